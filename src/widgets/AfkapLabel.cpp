/*
 * Draws a label's text cut to its current width and shows the whole text as a tool tip only when
 * the cut hides part of it.
 */
#include "widgets/AfkapLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString AfkapLabel::getoondeTekst() const
{
    // contentsRect leaves out the frame and margins, so the cut matches the drawn area.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void AfkapLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    // TextSingleLine keeps line breaks in the text from adding lines.
    style()->drawItemText(&p, contentsRect(), alignment() | Qt::TextSingleLine, palette(), isEnabled(),
                          getoondeTekst(), foregroundRole());
}

bool AfkapLabel::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        if (getoondeTekst() != text())
            QToolTip::showText(h->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Consumed in both branches, so QLabel's own tool tip never appears. hideText removes a
        // stale tip once the text fits.
        return true;
    }
    return QLabel::event(e);
}
