/*
 * Draws one of three 16 by 16 marks on a transparent pixmap. soort picks the colour and shape, and
 * every value other than Goed or Fout gets the grey question mark.
 */
#include "widgets/Markeerbeeld.h"

#include <QFont>
#include <QPainter>
#include <QPen>

QPixmap Markeerbeeld::teken(int soort)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A 3-pixel antialiased pen keeps the lines visible at this small size.
    g.setPen(QPen(soort == Goed ? QColor(0, 160, 0) : soort == Fout ? QColor(210, 0, 0) : QColor(160, 160, 160), 3));
    if (soort == Goed) {
        g.drawLine(2, 9, 6, 13);
        g.drawLine(6, 13, 14, 3);
    } else if (soort == Fout) {
        g.drawLine(3, 3, 13, 13);
        g.drawLine(13, 3, 3, 13);
    } else {
        QFont f;
        // 15 pixels bold fills the 16-pixel square without clipping.
        f.setPixelSize(15);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    }
    return p;
}
