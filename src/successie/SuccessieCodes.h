#pragma once

#include <QString>

// The fixed code tables of the inheritance return: the relationship group of a recipient and
// the kind of a periodic benefit. The pickers show the marker before the text; printed forms
// show the text alone.
namespace SuccessieCodes {

// Marker ("* " or "") and text of relationship group 1 to 9; both empty for any other value.
QString verwantschapMarker(qint64 groep);
QString verwantschapTekst(qint64 groep);
// Marker ("*  " for codes 1 to 4, "** " for 5 and 6) and text of a benefit kind; empty otherwise.
QString pensioenMarker(qint64 code);
QString pensioenTekst(qint64 code);
// The kind as printed: "Onbepaalde tijd - " or "Bepaalde tijd - " before the text.
QString pensioenSoort(qint64 code);

} // namespace SuccessieCodes
