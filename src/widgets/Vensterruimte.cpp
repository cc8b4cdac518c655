#include "widgets/Vensterruimte.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace Vensterruimte {

namespace {

// What the window manager's title bar takes above a window; the screen's free part already
// leaves out the panels.
constexpr int TitelBalk = 32;
// A window made smaller than its design can go down to this; the rest scrolls.
const QSize KleinsteVenster(320, 240);

// Moves the anchored controls along when the scrolled content is larger than its design.
class Ankerhouder : public QObject
{
public:
    Ankerhouder(QWidget *inhoud, const QSize &ontwerp, const QList<Vastgemaakt> &ankers)
        : QObject(inhoud), m_inhoud(inhoud), m_ontwerp(ontwerp)
    {
        for (const Vastgemaakt &a : ankers)
            if (a.control)
                m_controls.append({a.control, a.control->geometry(), a.ankers});
        inhoud->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_inhoud && event->type() == QEvent::Resize)
            schik();
        return false;
    }

private:
    void schik()
    {
        const int dx = std::max(0, m_inhoud->width() - m_ontwerp.width());
        const int dy = std::max(0, m_inhoud->height() - m_ontwerp.height());
        for (const Control &c : std::as_const(m_controls)) {
            if (!c.control)
                continue;
            QRect g = c.ontwerp;
            if (c.ankers & Breder)
                g.setWidth(g.width() + dx);
            if (c.ankers & Hoger)
                g.setHeight(g.height() + dy);
            if (c.ankers & NaarRechts)
                g.translate(dx, 0);
            if (c.ankers & NaarOnder)
                g.translate(0, dy);
            c.control->setGeometry(g);
        }
    }

    struct Control {
        QPointer<QWidget> control;
        QRect ontwerp;
        Ankers ankers;
    };
    QWidget *m_inhoud;
    QSize m_ontwerp;
    QList<Control> m_controls;
};

class Schermpasser : public QObject
{
public:
    explicit Schermpasser(QWidget *venster) : QObject(venster), m_venster(venster) { venster->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_venster && event->type() == QEvent::Show)
            pas();
        return false;
    }

private:
    void pas()
    {
        if (m_venster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        const QSize r = ruimte(m_venster);
        const QSize nu = m_venster->size();
        const QSize past = nu.boundedTo(r).expandedTo(m_venster->minimumSize());
        if (past != nu)
            m_venster->resize(past);
        // A window placed by the program (a dialog over its owner) is kept on the screen; one
        // never placed is left to the window manager.
        if (!m_venster->testAttribute(Qt::WA_Moved) || !m_venster->screen())
            return;
        const QRect vrij = m_venster->screen()->availableGeometry();
        const QRect g = m_venster->frameGeometry();
        const int x = std::clamp(g.x(), vrij.left(), std::max(vrij.left(), vrij.right() + 1 - g.width()));
        const int y = std::clamp(g.y(), vrij.top(), std::max(vrij.top(), vrij.bottom() + 1 - g.height() - TitelBalk));
        if (x != g.x() || y != g.y())
            m_venster->move(x, y);
    }

    QWidget *m_venster;
};

} // namespace

QSize ruimte(const QWidget *venster)
{
    const QScreen *scherm = venster->screen();
    if (!scherm)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect vrij = scherm->availableGeometry();
    return QSize(vrij.width(), std::max(0, vrij.height() - TitelBalk));
}

QScrollArea *schuifvlak(QWidget *inhoud, QWidget *ouder)
{
    auto *schuif = new QScrollArea(ouder);
    schuif->setObjectName(QStringLiteral("Schuifvlak"));
    schuif->setFrameShape(QFrame::NoFrame);
    schuif->setWidgetResizable(true);
    // The window's own background shows behind the controls, as before.
    schuif->setAutoFillBackground(false);
    schuif->viewport()->setAutoFillBackground(false);
    if (inhoud) {
        schuif->setWidget(inhoud);
        // Taking the widget fills its background; what showed behind it before shows again.
        inhoud->setAutoFillBackground(false);
    }
    return schuif;
}

void pasOpScherm(QWidget *venster)
{
    new Schermpasser(venster);
}

QScrollArea *maakSchuifbaar(QWidget *venster, const QList<Vastgemaakt> &ankers)
{
    auto *hoofd = qobject_cast<QMainWindow *>(venster);
    const QSize vensterOntwerp = venster->size();
    auto *schuif = schuifvlak(nullptr, venster);

    QWidget *inhoud = nullptr;
    QMenuBar *menu = nullptr;
    QSize ontwerp;
    if (hoofd) {
        inhoud = hoofd->takeCentralWidget();
    } else {
        // The controls move into the scrolled content; made inside the same window first, so
        // the focus order of the controls stays as it was.
        inhoud = new QWidget(venster);
        // A menu bar along the top stays there, above what scrolls.
        menu = venster->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        const int menuHoogte = menu && menu->y() == 0 ? menu->height() : 0;
        if (!menuHoogte)
            menu = nullptr;
        const QObjectList kinderen = venster->children();
        for (QObject *o : kinderen) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w == inhoud || w == schuif || w == menu || w->isWindow())
                continue;
            w->setParent(inhoud);
            w->move(w->x(), w->y() - menuHoogte);
        }
        ontwerp = vensterOntwerp - QSize(0, menuHoogte);
    }
    if (hoofd)
        ontwerp = inhoud->size();
    inhoud->setObjectName(inhoud->objectName().isEmpty() ? QStringLiteral("Schuifinhoud") : inhoud->objectName());
    inhoud->setMinimumSize(ontwerp);
    inhoud->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    inhoud->resize(ontwerp);
    new Ankerhouder(inhoud, ontwerp, ankers);
    schuif->setWidget(inhoud);
    inhoud->setAutoFillBackground(false);

    if (hoofd) {
        hoofd->setCentralWidget(schuif);
    } else {
        auto *laag = new QVBoxLayout(venster);
        laag->setContentsMargins(0, 0, 0, 0);
        laag->setSpacing(0);
        if (menu)
            laag->setMenuBar(menu);
        laag->addWidget(schuif);
    }
    venster->setMinimumSize(vensterOntwerp.boundedTo(KleinsteVenster));
    venster->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    venster->resize(vensterOntwerp);
    pasOpScherm(venster);
    return schuif;
}

} // namespace Vensterruimte
