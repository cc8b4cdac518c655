/*
 * Paints laid-out pages. tekenPagina converts each item's millimetres to the device's logical
 * pixels and draws it by kind. Html items are laid out again on the reference device and scaled
 * down, so their lines break where Meting measured them. schrijfPdf sets up a PDF writer with the
 * paper size, zero margins and the reference resolution, then paints page after page through one
 * painter. beeld paints one page onto a white image of the requested resolution.
 */
#include "reports/RapportTekenaar.h"

#include "core/Uitvoerbestand.h"
#include "reports/Lettertypen.h"
#include "reports/Meting.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace RapportTekenaar {

void tekenPagina(QPainter &p, const RapportPagina &pagina)
{
    // An example: at 1200 dpi pxPerMm is 47.24, and at 96 dpi it is 3.78.
    const qreal pxPerMm = p.device()->logicalDpiX() / 25.4;
    auto px = [pxPerMm](const QRectF &r) {
        return QRectF(r.left() * pxPerMm, r.top() * pxPerMm, r.width() * pxPerMm, r.height() * pxPerMm);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const RapportItem &it : pagina.items) {
        switch (it.soort) {
        case RapportItem::Soort::Tekst:
            p.setPen(it.kleur);
            p.setFont(Lettertypen::tekst(it.letter));
            // AlignTop is always added, so the line hangs from the rect's top whatever vertical
            // alignment the item asked for. TextDontClip lets a line a little wider than measured
            // still show.
            p.drawText(px(it.rect), int(it.uitlijning | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip, it.tekst);
            break;
        case RapportItem::Soort::Lijn:
            // FlatCap ends the line exactly at its end points. The thickness is given in mm and
            // converted here.
            p.setPen(QPen(it.kleur, it.lijnDikte * pxPerMm, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(it.rect.left(), it.rect.top()) * pxPerMm, QPointF(it.rect.right(), it.rect.bottom()) * pxPerMm);
            break;
        case RapportItem::Soort::Kader:
            p.setPen(QPen(it.kleur, it.lijnDikte * pxPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(px(it.rect));
            break;
        case RapportItem::Soort::Vinkje:
            // An invalid colour means transparent: no fill.
            if (it.achtergrond.isValid())
                p.fillRect(px(it.rect), it.achtergrond);
            p.setPen(it.kleur);
            p.setFont(Lettertypen::symbolen(it.glyphPunten));
            p.drawText(px(it.rect), Qt::AlignCenter | Qt::TextDontClip, it.tekst);
            break;
        case RapportItem::Soort::Html: {
            // Laid out on the reference device, so the lines break where the layout measured them.
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(Meting::referentie());
            doc.setDefaultFont(Lettertypen::tekst(Letter{10}));
            doc.setDocumentMargin(0);
            doc.setHtml(it.tekst);
            doc.setTextWidth(Meting::naarPx(it.rect.width()));
            // schaal is the number of device pixels per reference dot: 1 on the 1200-dpi PDF
            // writer and 96 / 1200 = 0.08 on a 96-dpi preview.
            const qreal schaal = pxPerMm * 25.4 / Meting::ReferentieDpi;
            p.save();
            p.translate(it.rect.left() * pxPerMm, it.rect.top() * pxPerMm);
            p.scale(schaal, schaal);
            // The document is shifted up by htmlVanaf, so the part of the document that starts
            // there lands at the rect's top.
            p.translate(0, -Meting::naarPx(it.htmlVanaf));
            // One reference dot in from both cut edges, so the line on either side of a page
            // break is drawn on one page only.
            const QRectF zichtbaar(0, Meting::naarPx(it.htmlVanaf) + 1, Meting::naarPx(it.rect.width()) + 1,
                                   Meting::naarPx(it.rect.height()) - 2);
            // The clip rectangle is in document coordinates. It covers only this part, so whatever
            // lies beyond the cut is not drawn.
            doc.drawContents(&p, zichtbaar);
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

bool schrijfPdf(const RapportDocument &doc, const QString &pad, QString &fout)
{
    Uitvoerbestand bestand(pad, QStringLiteral("PDF-bestand"));
    if (!bestand.open()) {
        fout = bestand.fout();
        return false;
    }
    {
        // The painter and the writer end with this block, before voltooi runs.
        QPdfWriter pdf(bestand.apparaat());
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pdf.setTitle(doc.titel);
        pdf.setCreator(QStringLiteral("Quira Advies 2015"));
        // Matches the reference resolution, so tekenPagina's pxPerMm makes schaal exactly 1 for
        // Html items.
        pdf.setResolution(int(Meting::ReferentieDpi));
        pdf.setPageSize(QPageSize(QSizeF(doc.breedte, doc.hoogte), QPageSize::Millimeter));
        // Zero margins put the painter's origin at the paper's top left corner, as tekenPagina
        // requires.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p;
        if (!p.begin(&pdf)) {
            bestand.verwerp();
            fout = QStringLiteral("Het PDF-bestand \"%1\" kan niet worden geschreven.").arg(QDir::toNativeSeparators(pad));
            return false;
        }
        for (int i = 0; i < doc.paginas.size(); ++i) {
            // begin already opened the first page, so a new page is added only before each later
            // one.
            if (i > 0)
                pdf.newPage();
            tekenPagina(p, doc.paginas[i]);
        }
        if (!p.end()) {
            bestand.verwerp();
            fout = QStringLiteral("Het PDF-bestand \"%1\" kan niet worden geschreven.").arg(QDir::toNativeSeparators(pad));
            return false;
        }
    }
    // The writer does not look at what its device answers: the file checks every write itself.
    if (!bestand.voltooi()) {
        fout = bestand.fout();
        return false;
    }
    return true;
}

QImage beeld(const RapportDocument &doc, int pagina, qreal dpi)
{
    // An example: 210 mm at 96 dpi is 793.7 pixels, rounded to 794.
    QImage b(qRound(doc.breedte / 25.4 * dpi), qRound(doc.hoogte / 25.4 * dpi), QImage::Format_RGB32);
    b.setDotsPerMeterX(qRound(dpi / 0.0254));
    b.setDotsPerMeterY(qRound(dpi / 0.0254));
    b.fill(Qt::white);
    QPainter p(&b);
    // A page number out of range gives a plain white page.
    if (pagina >= 0 && pagina < doc.paginas.size())
        tekenPagina(p, doc.paginas[pagina]);
    return b;
}

} // namespace RapportTekenaar
