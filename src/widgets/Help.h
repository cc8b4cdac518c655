#pragma once

#include <QString>

class Meldingen;

// The manual: HTML pages that ship beside the program, opened in the user's web browser.
namespace Help {

// Opens `pagina` of the manual (its first page when empty or when that page is missing).
// The copy opened is the copy found, so a stale or missing manual is never shown instead.
// Missing manual: "Help bestand is niet gevonden." and nothing opened; answers false.
bool open(Meldingen &meldingen, const QString &pagina = {});

} // namespace Help
