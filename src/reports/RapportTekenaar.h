#pragma once

#include "reports/RapportDocument.h"

#include <QImage>

class QPainter;

// Paints laid-out pages on any device: the PDF writer, a printer, the preview. The painter's
// origin must be the paper's top left corner.
namespace RapportTekenaar {

void tekenPagina(QPainter &painter, const RapportPagina &pagina);
// Writes the whole document as an archivable PDF (PDF/A-1b, the document name as title, fonts
// embedded). Answers false with a Dutch message when the file cannot be written completely; a
// file that was there before then stays as it was.
bool schrijfPdf(const RapportDocument &doc, const QString &pad, QString &fout);
// One page as an image at the given resolution (white paper).
QImage beeld(const RapportDocument &doc, int pagina, qreal dpi);

} // namespace RapportTekenaar
