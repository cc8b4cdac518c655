/*
 * Builds Rij test rows from 'Veld=waarde' strings, choosing each value's type from fixed
 * field-name lists; eur parses one money amount the same way.
 */
#pragma once

#include "core/Rij.h"

#include <QStringList>

// Rows for the gift tests written as "Veld=waarde" pairs: money as exact decimal text, dates
// as yyyy-MM-dd, whole numbers for the integer fields, everything else as text.
inline Rij rij(const QStringList &paren)
{
    // Field names must match these lists exactly, case included. Any field not in a list is stored
    // as plain text.
    static const QStringList geld{"Subtotaal",         "EerdereSchBedrag",         "EerdereSchBetaald", "TotaalWOZ",
                                  "VrijstAndereBedrag", "BedragEerderBetOverdrBel", "NettoSchenking",    "Bedrag",
                                  "Betaald",          "TotaalTeBetalen",          "CorrectTeBetalen",  "Vrijstelling",
                                  "Belastinggrondslag", "TotaalSchenkingNetto",   "TotaalSchenkingBruto"};
    static const QStringList datum{"DatumSchenking", "VerkGeboortedatum", "Datum", "DatumAkte"};
    static const QStringList geheel{"VerkGroep", "WieBetaaldSchenkingsrecht", "PercOverdrBel", "Categorie",
                                    "Bedrijfsopvolging", "NrX", "KlantNr"};
    Rij r;
    for (const QString &paar : paren) {
        // The name is the text before the first '=' and the value is everything after it, so a
        // value may itself contain '='. For example, 'Datum=2015-04-01' stores a QDate and 'NrX=3'
        // stores 3 as a qlonglong.
        const QString veld = paar.section(u'=', 0, 0);
        const QString waarde = paar.section(u'=', 1);
        if (geld.contains(veld))
            r.zet(veld, *Currency::parse(waarde));
        else if (datum.contains(veld))
            r.zet(veld, QDate::fromString(waarde, Qt::ISODate));
        else if (geheel.contains(veld))
            r.zet(veld, waarde.toLongLong());
        else
            r.zet(veld, waarde);
    }
    return r;
}

inline Currency eur(const QString &s)
{
    return *Currency::parse(s);
}
