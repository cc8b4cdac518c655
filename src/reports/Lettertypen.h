#pragma once

#include "reports/RapportDocument.h"

#include <QFont>
#include <QString>

// The fonts every report prints in. They are loaded from files the install script puts in a known
// folder, never looked up by name among whatever the machine has, so one input gives the same
// PDF text and the same line breaks on every machine. Needs a QGuiApplication.
namespace Lettertypen {

// Loads the fonts once; answers false with a Dutch message naming the missing file.
bool laad(QString &fout);
// The text font (a metric-compatible sans serif) in the given letter.
QFont tekst(const Letter &letter);
// The font that holds the answer-box glyphs.
QFont symbolen(qreal punten);

} // namespace Lettertypen
