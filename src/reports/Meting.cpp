/*
 * Measures text and rich text in millimetres by laying it out against one shared 1200-dpi image,
 * so every metric comes back in reference dots that naarMm converts. breedte and regelHoogte read
 * font metrics, and regels breaks each paragraph with QTextLayout. glyphPunten scales the symbol
 * font from a single measurement. html lays out an HTML document the same way RapportTekenaar's
 * Html case does, so the measured line tops are where the drawing breaks.
 */
#include "reports/Meting.h"

#include "reports/Lettertypen.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Meting {

QPaintDevice *referentie()
{
    // Built on the first call and then shared. Only its dots per metre matter: 1200 / 0.0254 =
    // 47244.09, stored as 47244. Its single pixel is never painted.
    static QImage beeld = [] {
        QImage b(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(ReferentieDpi / 0.0254);
        b.setDotsPerMeterX(dpm);
        b.setDotsPerMeterY(dpm);
        return b;
    }();
    return &beeld;
}

qreal breedte(const QString &tekst, const Letter &letter)
{
    return naarMm(QFontMetricsF(Lettertypen::tekst(letter), referentie()).horizontalAdvance(tekst));
}

qreal regelHoogte(const Letter &letter)
{
    return naarMm(QFontMetricsF(Lettertypen::tekst(letter), referentie()).height());
}

QStringList regels(const QString &tekst, const Letter &letter, qreal breedteMm)
{
    QStringList uit;
    if (tekst.isEmpty())
        return uit;
    const QFont font = Lettertypen::tekst(letter);
    QString genormaliseerd = tekst;
    // CRLF goes first, so "a\r\nb" gives two paragraphs, not two plus an empty one. A lone CR left
    // over after that also ends a line.
    genormaliseerd.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &alinea : genormaliseerd.split(QLatin1Char('\n'))) {
        // A blank paragraph still gives a line, an empty string, so blank lines keep their height
        // in the output.
        if (alinea.isEmpty()) {
            uit << QString();
            continue;
        }
        QTextLayout layout(alinea, font, referentie());
        QTextOption optie;
        // A word wider than breedteMm is cut inside the word instead of running past the edge.
        optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(optie);
        layout.beginLayout();
        for (QTextLine regel = layout.createLine(); regel.isValid(); regel = layout.createLine()) {
            regel.setLineWidth(naarPx(breedteMm));
            // trimmed drops the space a word-boundary break leaves at the end of the line.
            uit << alinea.mid(regel.textStart(), regel.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return uit;
}

qreal glyphPunten(qreal hoogteMm)
{
    // Measured once at 100 points, and glyph height grows in proportion to the size. If the cell
    // were 40 mm at 100 points, a 6.35 mm box would need 100 × 6.35 / 40 = 15.875 points.
    static const qreal hoogteBij100 = naarMm(QFontMetricsF(Lettertypen::symbolen(100), referentie()).height());
    return 100 * hoogteMm / hoogteBij100;
}

HtmlMaat html(const QString &inhoud, qreal breedteMm)
{
    QTextDocument doc;
    // Same device, default font, zero margin and width as the Html case in RapportTekenaar; if
    // these differ, the page cuts fall between different lines than the ones drawn.
    doc.documentLayout()->setPaintDevice(referentie());
    doc.setDefaultFont(Lettertypen::tekst(Letter{10}));
    doc.setDocumentMargin(0);
    doc.setHtml(inhoud);
    doc.setTextWidth(naarPx(breedteMm));
    HtmlMaat maat;
    maat.hoogte = naarMm(doc.documentLayout()->documentSize().height());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF blok = doc.documentLayout()->blockBoundingRect(b);
        const QTextLayout *l = b.layout();
        // A line's top is its block's top plus the line's offset inside the block, converted to
        // mm. A block without a layout adds no cut points.
        for (int i = 0; l && i < l->lineCount(); ++i)
            maat.regelGrenzen << naarMm(blok.top() + l->lineAt(i).y());
    }
    return maat;
}

} // namespace Meting
