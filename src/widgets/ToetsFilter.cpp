#include "widgets/ToetsFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ToetsFilter::ToetsFilter(Functie functie, QObject *parent) : QObject(parent), m_functie(functie) {}

void ToetsFilter::installeer(QWidget *veld, Functie functie)
{
    veld->installEventFilter(new ToetsFilter(functie, veld));
}

bool ToetsFilter::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    QChar c = k->text().at(0);
    const char16_t code = c.unicode();
    if (code != 8 && (code < 0x20 || code == 0x7f))
        return false;
    const QChar voor = c;
    m_functie(c);
    if (c.isNull())
        return true;
    if (c == voor)
        return false;
    // Upper-cased: deliver the changed character instead (it passes this filter again).
    QKeyEvent vervangen(QEvent::KeyPress, k->key(), k->modifiers() & ~Qt::ShiftModifier, QString(c));
    QCoreApplication::sendEvent(object, &vervangen);
    return true;
}
