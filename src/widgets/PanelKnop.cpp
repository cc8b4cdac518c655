/*
 * A QLabel made to work as a button. It paints a raised or sunken frame and switches its
 * background between the rest, pressed and focus colours, which are kept in the Active and
 * Inactive Window roles of its own palette. It emits geklikt on a left click released inside it,
 * or on a plain space bar press. zetGedrukt and the focus events both pick the colour, so the
 * pressed colour wins over the focus colour until zetGedrukt(false) runs again. The focus frame is
 * painted on top of the label's own painting.
 */
#include "widgets/PanelKnop.h"

#include "widgets/Kleuren.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PanelKnop::PanelKnop(const QString &tekst, QWidget *parent) : QLabel(tekst, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(15);
    f.setBold(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Light, QColor(0, 140, 200));
    p.setColor(QPalette::Dark, QColor(0, 40, 70));
    // A panel that cannot be used is grey-blue with dimmed text, so it does not look clickable.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 180, 200));
    p.setColor(QPalette::Disabled, QPalette::Light, QColor(60, 110, 140));
    setPalette(p);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::TabFocus);
    zetGedrukt(false);
}

QColor PanelKnop::kleur() const { return palette().color(QPalette::Active, QPalette::Window); }

// Whatever colour is passed, the disabled group always gets the fixed disabled colour, so a
// disabled panel looks the same pressed or at rest.
void PanelKnop::zetKleur(const QColor &kleur)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Window, kleur);
    p.setColor(QPalette::Inactive, QPalette::Window, kleur);
    p.setColor(QPalette::Disabled, QPalette::Window, Kleuren::panelUitgeschakeld());
    setPalette(p);
}

void PanelKnop::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::changeEvent(e);
}

// On release the focus colour returns only when the panel has the focus and a focus colour was
// set; otherwise the rest colour is used.
void PanelKnop::zetGedrukt(bool gedrukt)
{
    m_gedrukt = gedrukt;
    setFrameShadow(gedrukt ? QFrame::Sunken : QFrame::Raised);
    setLineWidth(gedrukt ? 2 : 1);
    if (gedrukt)
        zetKleur(Kleuren::panelGedrukt());
    else
        zetKleur(hasFocus() && m_focusKleur.isValid() ? m_focusKleur : Kleuren::panelRust());
}

QRect PanelKnop::focusKader() const
{
    // Just inside the bevel, clear of the text in all but the smallest panels.
    const int binnen = lineWidth() + 2;
    // With lineWidth 1 (raised) the inset is 3, and with 2 (pressed) it is 4. So for a 100x31
    // panel the frame rectangle is 94x25 at rest and 92x23 while pressed.
    return rect().adjusted(binnen, binnen, -binnen, -binnen);
}

QColor PanelKnop::focusKaderKleur() { return QColor(255, 220, 0); }

void PanelKnop::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    QPen pen(focusKaderKleur(), FocusKaderDikte);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen straddles the path: half a pen inwards keeps the whole line within the rectangle.
    const qreal h = FocusKaderDikte / 2.0;
    p.drawRect(QRectF(focusKader()).adjusted(h, h, -h, -h));
}

void PanelKnop::keyPressEvent(QKeyEvent *e)
{
    // Auto-repeat is excluded so a held space bar fires once, and a space with modifiers goes on
    // to QLabel. A disabled panel still accepts the key, so it does not reach the parent either.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && e->modifiers() == Qt::NoModifier) {
        if (isEnabled())
            emit geklikt();
        e->accept();
        return;
    }
    QLabel::keyPressEvent(e);
}

void PanelKnop::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_muisOmlaag = true;
    QLabel::mousePressEvent(e);
}

void PanelKnop::mouseReleaseEvent(QMouseEvent *e)
{
    // Both the press and the release must use the left button, and the release must land inside
    // the panel, so dragging out before letting go cancels the click.
    const bool klik = m_muisOmlaag && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_muisOmlaag = false;
    QLabel::mouseReleaseEvent(e);
    if (klik && isEnabled())
        emit geklikt();
}

void PanelKnop::focusInEvent(QFocusEvent *e)
{
    // While pressed the colour is left alone: the pressed colour stays until zetGedrukt(false)
    // picks the colour again.
    if (m_focusKleur.isValid() && !m_gedrukt)
        zetKleur(m_focusKleur);
    QLabel::focusInEvent(e);
    update();
}

void PanelKnop::focusOutEvent(QFocusEvent *e)
{
    if (!m_gedrukt)
        zetKleur(Kleuren::panelRust());
    QLabel::focusOutEvent(e);
    update();
}
