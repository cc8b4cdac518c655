/*
 * Maps the numeric codes of the recipient's relationship group and of an item's category to their
 * display texts by indexing fixed tables with the code minus one. Any code outside a table's range
 * gives an empty string instead of reading past the array.
 */
#include "schenking/SchenkingCodes.h"

#include <array>

namespace SchenkingCodes {

namespace {

const std::array<const char *, 6> Verwantschap{
    "Echtgenoot of partner",
    "Kind, stiefkind of pleegkind van de schenker",
    "((Achter-)achter-)kleinkind van de schenker",
    "Rechtspersonen algemeen nut (0%)",
    "Overige",
    "Ex-echtgenoot / echtgenoot in sp\u00e9",
};

const std::array<const char *, 7> Categorie{
    "Geldbedrag",
    "Effecten (geen AB aandelen)",
    "Ondernemingsvermogen / AB aandelen",
    "Overige zaken",
    "Afgezonderd particulier vermogen (APV)",
    "Giften onroerende zaken",
    "Giften overig",
};

} // namespace

QString verwantschapMarker(qint64 groep)
{
    // Groups 1 and 6 get the marker; every other value, valid or not, gets none.
    return groep == 1 || groep == 6 ? QStringLiteral("* ") : QString();
}

QString verwantschapTekst(qint64 groep)
{
    return groep >= 1 && groep <= 6 ? QString::fromUtf8(Verwantschap[size_t(groep - 1)]) : QString();
}

QString categorieKop(qint64 categorie)
{
    return categorie >= 1 && categorie <= 7 ? QString::fromUtf8(Categorie[size_t(categorie - 1)]) : QString();
}

} // namespace SchenkingCodes
