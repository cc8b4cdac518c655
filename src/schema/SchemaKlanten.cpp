/*
 * Declares the client table and two settings tables, the first list that tabellen() joins. Klanten
 * has five lookup indexes plus a unique partial one on Klantcode. Consulent and Instellingen have
 * no AutoInc field and no indexes.
 */
#include "schema/Schema.h"

namespace Schema {

std::vector<Tabel> tabellenKlanten()
{
    // The key is spelled "Klantnr" here and "KlantNr" in other tables; lookups ignore case.
    // Klantcode, Achternaam, Postcode and Woonplaats are indexed for case-insensitive ordering,
    // Sofinummer literally. The unique index leaves out NULL and empty codes, so any number of
    // clients may have no code.
    Tabel klanten{QStringLiteral("Klanten"),
                  {autoInc("Klantnr"), tekst("Klantcode", 16), tekst("Achternaam", 128),
                   tekst("Voorletters", 16), tekst("Tussenvoegsel", 16), tekst("Geslacht", 1),
                   datum("Geboortedatum"), datum("Overlijdensdatum"), tekst("Sofinummer", 9),
                   waarheid("Gehuwd"), tekst("Partner_Achternaam", 64),
                   tekst("Partner_Voorletters", 16), tekst("Partner_Tussenvoegsel", 16),
                   tekst("Partner_Geslacht", 1), datum("Partner_Geboortedatum"),
                   tekst("Partner_Sofinummer", 9), tekst("Titel", 16), tekst("Straat", 48),
                   tekst("Huisnummer", 8), tekst("Achtervoegsel", 8), tekst("Postcode", 10),
                   tekst("Woonplaats", 32), tekst("Land", 32), tekst("TelefoonPrive", 16),
                   tekst("TelefoonWerk", 16), tekst("TelefoonMobiel", 16), tekst("Telefax", 16),
                   tekst("Email", 128), tekst("WIDType", 32), tekst("WIDNummer", 32),
                   datum("WIDGeldigheid"), tekst("Inspectie", 8), memo("Aantekening"),
                   tekst("TeamDossiernr", 11), geheel("KlantNrVorigJaar")},
                  {{QStringLiteral("Klantcode"), {QStringLiteral("Klantcode")}, false, true, {}},
                   {QStringLiteral("Sofinummer"), {QStringLiteral("Sofinummer")}, false, false, {}},
                   {QStringLiteral("Achternaam"), {QStringLiteral("Achternaam")}, false, true, {}},
                   {QStringLiteral("Postcode"), {QStringLiteral("Postcode")}, false, true, {}},
                   {QStringLiteral("Woonplaats"), {QStringLiteral("Woonplaats")}, false, true, {}},
                   // Two workstations must not both give out a code; an empty code is no code.
                   // Literal comparison, as the duplicate check makes it.
                   {QStringLiteral("KlantcodeUniek"), {QStringLiteral("Klantcode")}, true, false,
                    QStringLiteral("\"Klantcode\" IS NOT NULL AND \"Klantcode\" <> ''")}}};

    // Seven text fields with fixed widths, then six Show flags. With no AutoInc field, the table
    // has no declared key.
    Tabel consulent{QStringLiteral("Consulent"),
                    {tekst("INT_Nummer", 17), tekst("INT_Naam", 35), tekst("INT_Adres", 41),
                     tekst("INT_Postcode", 6), tekst("INT_Woonplaats", 24),
                     tekst("INT_Telefoon", 25), tekst("ContactPersoon", 35), waarheid("ShowNaam"),
                     waarheid("ShowAdres"), waarheid("ShowPostcode"), waarheid("ShowPlaats"),
                     waarheid("ShowTelefoon"), waarheid("ShowContactnaam")},
                    {}};

    // The rate and the label margin are Currency, so they are held as ten-thousandths;
    // DatumLinksRechts is a plain integer.
    Tabel instellingen{QStringLiteral("Instellingen"),
                       {bedrag("WettelijkeRente"), bedrag("MargeLinksAdreslabel"),
                        geheel("DatumLinksRechts")},
                       {}};

    // Klanten comes first, so it is created before any table whose KlantNr refers to its rows.
    return {klanten, consulent, instellingen};
}

} // namespace Schema
