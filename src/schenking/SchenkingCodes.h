#pragma once

#include <QString>

// The fixed code tables of the gift return: the relationship group of the recipient and the
// categories of the gift's items. The group picker shows the marker before the text; printed
// forms show the text alone.
namespace SchenkingCodes {

// Marker ("* " for the groups with special partner rules, else "") and text of group 1 to 6;
// both empty for any other value.
QString verwantschapMarker(qint64 groep);
QString verwantschapTekst(qint64 groep);

// The heading an item category (1 to 7) prints under in the specification; empty otherwise.
QString categorieKop(qint64 categorie);

} // namespace SchenkingCodes
