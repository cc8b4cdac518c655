/*
 * Small builders that place labels, headings, line edits and button panels at given pixel
 * positions. Also a parser that reads a typed amount as whole euros.
 */
#include "erfgenamenvenster/VensterOpmaak.h"

#include "core/Currency.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"

#include <QLabel>
#include <QLineEdit>

namespace VensterOpmaak {

QLabel *label(QWidget *ouder, const QString &tekst, int x, int y, int breedte, int hoogte)
{
    auto *l = new QLabel(tekst, ouder);
    l->setGeometry(x, y, breedte, hoogte);
    // Only a label taller than 20 pixels wraps. Heading labels are exactly 20, so they stay on one
    // line.
    if (hoogte > 20)
        l->setWordWrap(true);
    return l;
}

QLabel *kop(QWidget *ouder, const QString &tekst, int x, int y, int breedte)
{
    QLabel *l = label(ouder, tekst, x, y, breedte, 20);
    QFont b = l->font();
    b.setBold(true);
    b.setPointSize(9);
    l->setFont(b);
    return l;
}

QLineEdit *edit(QWidget *ouder, const QString &naam, int x, int y, int breedte, int maxLengte)
{
    auto *e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setGeometry(x, y, breedte, 21);
    e->setMaxLength(maxLengte);
    return e;
}

PanelKnop *panel(QWidget *ouder, const QString &naam, const QString &tekst, int x, int y, int breedte, int hoogte)
{
    auto *p = new PanelKnop(tekst, ouder);
    p->setObjectName(naam);
    p->setGeometry(x, y, breedte, hoogte);
    return p;
}

qint64 geheleEuros(const QString &tekst)
{
    QString t = tekst.trimmed();
    // Dots are treated as thousand separators and dropped; the comma becomes the decimal point.
    // "1.250,75" becomes "1250.75", giving 1250, while "12.5" becomes "125".
    t.remove(u'.').replace(u',', u'.');
    const std::optional<Currency> c = Currency::parse(t);
    return c ? c->euros(Rounding::TruncEuro) : 0;
}

} // namespace VensterOpmaak
