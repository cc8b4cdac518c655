/*
 * Declares the four gift-return tables: SchAlgemeen as the header, found per client by KlantNr,
 * and three detail tables tied to it through NrX. Each detail table carries the same non-unique
 * NrX index. SchWoning alone has no AutoInc Nr.
 */
#include "schema/Schema.h"

namespace Schema {

// The gift return: one SchAlgemeen row per return, with its real estate, earlier gifts of the
// same year and gift items as detail rows carrying the return's Nr in NrX.
std::vector<Tabel> tabellenSchenking()
{
    // One index value, copied into each of the three detail tables below.
    const Index nrX{QStringLiteral("NrX"), {QStringLiteral("NrX")}, false, false, {}};

    // Several answers are one-character text rather than Boolean. The category totals, the taxable
    // base and the amounts to pay are Currency.
    Tabel algemeen{QStringLiteral("SchAlgemeen"),
                   {autoInc("Nr"), geheel("KlantNr"), tekst("SchenkingsNr", 32),
                    tekst("GekWplNaam", 128), tekst("GekWplAdres", 128), tekst("GekWplPostcode", 6),
                    tekst("GekWplPlaats", 128), tekst("GekWplTelefoon", 30),
                    waarheid("AfzonderlijkBiljet"), geheel("AantalBijlagen"), datum("DatumSchenking"),
                    tekst("SchenkingOokGift", 1), memo("GiftRechtshandeling"), memo("GiftGegevens"),
                    tekst("MeerdereSchDitJaar", 1), tekst("VrijstEenmaligVerhoogd", 1),
                    tekst("VrijstAndereBijzondere", 1), tekst("VrijstAndereOmschrijving", 255),
                    bedrag("VrijstAndereBedrag"), geheel("WieBetaaldSchenkingsrecht"),
                    tekst("AkteGemaakt", 1), datum("DatumAkte"), tekst("NotarisNaamPlaats", 128),
                    memo("Toelichting"), tekst("VerkNaam", 128), datum("VerkGeboortedatum"),
                    tekst("VerkSofinummer", 9), tekst("VerkGeslacht", 1), tekst("VerkAdres", 64),
                    tekst("VerkPostcode", 10), tekst("VerkWoonplaats", 32), tekst("VerkLand", 32),
                    tekst("VerkVerwantschap", 32), geheel("VerkGroep"),
                    tekst("VerkGezamenlijkeHH", 1), tekst("OndernemingAandelen", 1),
                    geheel("Bedrijfsopvolging"), bedrag("TotaalWoning"), bedrag("TotaalCat1"),
                    bedrag("TotaalCat2"), bedrag("TotaalCat3"), bedrag("TotaalCat4"),
                    bedrag("TotaalCat5"), bedrag("TotaalCat6"), bedrag("Subtotaal"),
                    bedrag("Vrijstelling"), tekst("VrijstellingReden", 128),
                    bedrag("Belastinggrondslag"), bedrag("TotaalTeBetalen"),
                    bedrag("CorrectTeBetalen"), tekst("CorrectieReden", 128),
                    bedrag("NettoSchenking"), bedrag("EerdereSchBedrag"),
                    bedrag("EerdereSchBetaald"), bedrag("TotaalSchenkingNetto"),
                    bedrag("TotaalSchenkingBruto"), bedrag("TotaalCat7"), bedrag("TotaalWOZ"),
                    tekst("VrijstEenmVerhWoning", 1), tekst("VrijstEenmVerhStudie", 1),
                    tekst("VrijstEenmVerhEerder", 1), geheel("PercOverdrBel"),
                    bedrag("BedragEerderBetOverdrBel")},
                   {klantNrIndex()}};

    // No key of its own: the rows are only ever read and deleted by NrX; the store's row id
    // serves for editing a single row.
    Tabel woning{QStringLiteral("SchWoning"),
                 {geheel("NrX"), tekst("KadastraleGemeente", 128), tekst("Sectie", 32),
                  tekst("Nummer", 32), tekst("Grootte", 32), bedrag("Bedrag")},
                 {nrX}};

    // Earlier gifts of the same year keep their own SchenkingsNr, the amount and what was paid on
    // it. Unlike SchWoning, each row has an Nr of its own.
    Tabel eerdere{QStringLiteral("SchEerdere"),
                  {autoInc("Nr"), geheel("NrX"), datum("Datum"), tekst("Omschrijving", 128),
                   datum("AangifteDatum"), tekst("SchenkingsNr", 32), bedrag("Bedrag"),
                   bedrag("Betaald")},
                  {nrX}};

    // Gift items: an integer Categorie, a description of at most 128 characters and an amount per
    // row.
    Tabel gegevens{QStringLiteral("SchGegevens"),
                   {autoInc("Nr"), geheel("NrX"), geheel("Categorie"), tekst("Omschrijving", 128),
                    bedrag("Bedrag")},
                   {nrX}};

    // The header comes first, then the detail tables; this is their order within tabellen().
    return {algemeen, woning, eerdere, gegevens};
}

} // namespace Schema
