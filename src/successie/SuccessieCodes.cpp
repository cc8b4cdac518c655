/*
 * Maps the numeric codes of relationship groups and benefit kinds to their display texts and
 * markers by table lookup, code n reading entry n - 1. Codes outside the tables answer empty
 * strings.
 */
#include "successie/SuccessieCodes.h"

#include <array>

namespace SuccessieCodes {

namespace {

const std::array<const char *, 9> Verwantschap{
    "Echtgenoot of geregistreerd partner",
    "Kind Algemeen (eigen, stief- of pleeg-kind)",
    "Kind Invalide en grotendeels onderhouden",
    "Ouders",
    "Kleinkinderen",
    "Rechtspersonen algemeen nut (ANBI/SBBI) (0%)",
    "Overige",
    "Ex-echtgenoot / echtgenoot in sp\u00e9",
    "(Achter-)achterkleinkinderen",
};

const std::array<const char *, 6> Pensioen{
    "Afhankelijk van het leven van 1 persoon",
    "Afhankelijk van geen enkel leven",
    "Tbv 2 of meer personen eindigend bij overlijden langstlevende",
    "Tbv 2 of meer personen eindigend bij overlijden eerststervende",
    "Afhankelijk van het leven van 1 persoon",
    "Afhankelijk van geen enkel leven",
};

} // namespace

QString verwantschapMarker(qint64 groep)
{
    // Only groups 1 and 8 carry a marker.
    return groep == 1 || groep == 8 ? QStringLiteral("* ") : QString();
}

QString verwantschapTekst(qint64 groep)
{
    // Group 2 reads the second entry; 0 or 10 give an empty string.
    return groep >= 1 && groep <= 9 ? QString::fromUtf8(Verwantschap[size_t(groep - 1)]) : QString();
}

QString pensioenMarker(qint64 code)
{
    if (code >= 1 && code <= 4)
        return QStringLiteral("*  ");
    if (code == 5 || code == 6)
        return QStringLiteral("** ");
    return {};
}

QString pensioenTekst(qint64 code)
{
    // Codes 5 and 6 share their texts with codes 1 and 2, so only the marker or pensioenSoort
    // tells them apart.
    return code >= 1 && code <= 6 ? QString::fromUtf8(Pensioen[size_t(code - 1)]) : QString();
}

QString pensioenSoort(qint64 code)
{
    // Code 5, for example, gives "Bepaalde tijd - Afhankelijk van het leven van 1 persoon".
    if (code >= 1 && code <= 4)
        return QStringLiteral("Onbepaalde tijd - ") + pensioenTekst(code);
    if (code == 5 || code == 6)
        return QStringLiteral("Bepaalde tijd - ") + pensioenTekst(code);
    return {};
}

} // namespace SuccessieCodes
