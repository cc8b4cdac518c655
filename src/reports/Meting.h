#pragma once

#include "reports/RapportDocument.h"

#include <QStringList>

class QPaintDevice;

// Measures text in millimetres on a fixed reference resolution (1200 dots per inch, the PDF
// writer's own), so line breaks are decided once, the same for every device.
namespace Meting {

qreal breedte(const QString &tekst, const Letter &letter);
// Height of one line of text in this letter (ascent + descent + leading).
qreal regelHoogte(const Letter &letter);
// The text broken into lines no wider than `breedteMm`; explicit line breaks are kept, an empty
// text gives no lines.
QStringList regels(const QString &tekst, const Letter &letter, qreal breedteMm);
// Font size that makes the answer-box glyph cell exactly `hoogteMm` high.
qreal glyphPunten(qreal hoogteMm);

// Laid-out height of an HTML document at the given width, and the tops of its lines (mm), where
// the document may be cut between pages.
struct HtmlMaat {
    qreal hoogte = 0;
    QList<qreal> regelGrenzen;
};
HtmlMaat html(const QString &html, qreal breedteMm);

// The reference paint device itself (for laying out rich text).
QPaintDevice *referentie();
constexpr qreal ReferentieDpi = 1200;
inline qreal naarMm(qreal px) { return px * 25.4 / ReferentieDpi; }
inline qreal naarPx(qreal mm) { return mm * ReferentieDpi / 25.4; }

} // namespace Meting
