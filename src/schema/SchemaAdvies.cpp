/*
 * Declares the ten advice-calculator tables. Most field lists are built by concatenating a fixed
 * Nr, KlantNr, Jaar head with runs of Currency fields, so a field's position is its place in that
 * concatenation. Every table gets the same single, non-unique KlantNr index.
 */
#include "schema/Schema.h"

namespace Schema {

namespace {

// Makes each name a Currency field, in the given order; an empty list gives an empty vector.
std::vector<Veld> bedragen(std::initializer_list<const char *> namen)
{
    std::vector<Veld> velden;
    for (const char *n : namen)
        velden.push_back(bedrag(QLatin1String(n)));
    return velden;
}

// Appends b after a and returns a, so nested calls read left to right: samen(samen(x, y), samen(z,
// w)) gives x, y, z, w.
std::vector<Veld> samen(std::vector<Veld> a, const std::vector<Veld> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// The advice calculators: one table each, rows per client and (except the two tables of the
// "how long does a million last" calculator) per year. Every table gets an auto-increment Nr
// so that a single record can always be addressed, also where no calculator needs it.
std::vector<Tabel> tabellenAdvies()
{
    // One KlantNr index, copied into every table below, so each table's rows can be found per
    // client.
    const std::vector<Index> perKlant{klantNrIndex()};

    // Nr, KlantNr and Jaar take positions 0 to 2 and the nine amounts take 3 to 11, which puts the
    // Boolean ReedsGemiddeld last, at position 12.
    Tabel middeling{QStringLiteral("Middeling"),
                    samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                          samen(bedragen({"InkomenBox1", "BelastingBerekend", "BelastingGeheven",
                                          "InkomenBox1Gemiddeld", "BelastingGemiddeld",
                                          "InkomenBox1Buitenland", "InkomenBox1Binnenland",
                                          "BelastingBerekendBuitenl", "BelastingGehevenBuitenl"}),
                                {waarheid("ReedsGemiddeld")})),
                    perKlant};

    // Fourteen fields: the three head fields and eleven totals, with no Boolean as Middeling has.
    Tabel middelingTotaal{QStringLiteral("MiddelingTotaal"),
                          samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                                bedragen({"TotaalInkomenBox1Totaal", "TotaalBelastingBerekend",
                                          "TotaalBelastingGeheven", "TotaalBelastingGemiddeld",
                                          "TotaalInkomenBox1Buitenl", "TotaalInkomenBox1Binnenl",
                                          "TotaalBelastingGehBuitenl", "Verschil", "VerschilBeperkt",
                                          "AftrekBuitenland", "GeraamdeTeruggave"})),
                          perKlant};

    // The one-character SoortLijfrente lies between the two runs of amounts. Three head fields and
    // eleven amounts come before it, so it sits at position 14.
    Tabel lijfrente{QStringLiteral("Lijfrente"),
                    samen(samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                                bedragen({"PersoonlijkInkomen", "Premiegrondslag", "SubtotaalJaarruimte",
                                          "PensioenGroeiDitJaar", "PensioenGroeiTotaal", "ToenameFOR",
                                          "SpaarloonPensioen", "TotaalJaarruimte", "JaarruimteNietBenut",
                                          "JaarruimteBenut", "Reserveringsruimte"})),
                          samen({tekst("SoortLijfrente", 1)},
                                bedragen({"OmzettingFOR", "OmzettingStakingswinst", "TotaleAftrek",
                                          "TotaalReserveringsruimte", "AftrekbareFOR", "Reisaftrek"}))),
                    perKlant};

    // Code, ages and term are integers; only the yearly payment and the value are Currency, held
    // as ten-thousandths.
    Tabel waardePU{QStringLiteral("WaardePU"),
                   {autoInc("Nr"), geheel("KlantNr"), geheel("Jaar"), geheel("Code"),
                    bedrag("JaarlijkseUitkering"), geheel("LeeftijdOudste"), geheel("LeeftijdJongste"),
                    geheel("LeeftijdIngangPU"), geheel("Looptijd"), bedrag("WaardePU")},
                   perKlant};

    // Has the same head and age fields as WaardePU, with the value split into bare ownership and
    // usufruct. AantalBlootEigenaren is an integer between two amounts.
    Tabel waardeVruchtgebruik{QStringLiteral("WaardeVruchtgebruik"),
                              {autoInc("Nr"), geheel("KlantNr"), geheel("Jaar"), geheel("Code"),
                               geheel("LeeftijdOudste"), geheel("LeeftijdJongste"),
                               geheel("LeeftijdIngangPU"), geheel("Looptijd"), bedrag("WaardeWoning"),
                               bedrag("JaarlijkseUitkering"), bedrag("WaardeBlootEigendom"),
                               bedrag("WaardeVruchtgebruik"), geheel("AantalBlootEigenaren"),
                               bedrag("WaardeBlootEigendomPP")},
                              perKlant};

    // Fifteen amounts follow the three head fields, 18 fields in all.
    Tabel bijleenregeling{QStringLiteral("Bijleenregeling"),
                          samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                                bedragen({"EWReserveEindjaar", "OpbrengstEWOud", "VerkoopkostenEWOud",
                                          "EWSchuldOud", "AandeelEWOud", "EWRVerleden",
                                          "AankoopprijsEWNieuw", "AankoopkostenEWNieuw", "EWSchuldNieuw",
                                          "KostenVerbEWNieuw", "SchuldVerbEWNieuw", "AflosEWSchuldNieuw",
                                          "AandeelEWNieuw", "Box1Schuld", "Box3Schuld"})),
                          perKlant};

    // One of the two tables with no Jaar field, so there are rows per client only; the term is
    // split into whole years and months.
    Tabel advAlgemeen{QStringLiteral("AdvAlgemeen"),
                      {autoInc("Nr"), geheel("KlantNr"), bedrag("OpnameMaand"), bedrag("RenteVoorOpname"),
                       bedrag("BedragEind"), geheel("LooptijdJaar"), geheel("LooptijdMaand")},
                      perKlant};

    // The percentages are declared Currency, so they are kept as ten-thousandths like the amounts.
    // A longer Omschrijving is cut at 128 characters on store.
    Tabel advMiljoen{QStringLiteral("AdvMiljoen"),
                     {autoInc("Nr"), geheel("KlantNr"), tekst("Omschrijving", 128), bedrag("BedragBegin"),
                      bedrag("BedragEind"), bedrag("PercentageJaar"), bedrag("PercentageMaandSamengest"),
                      geheel("LooptijdJaar"), geheel("LooptijdMaand")},
                     perKlant};

    // Fuel use and fuel price are Currency too. Only the two kilometre counts are integers, placed
    // after the first three amounts.
    Tabel advAutoZaak{QStringLiteral("AdvAutoZaak"),
                      samen(samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                                  bedragen({"CatalogusWaarde", "BrandstofVerbruik", "BrandstofPrijs"})),
                            samen({geheel("KilometersTotaal"), geheel("KilometersZakelijk")},
                                  bedragen({"GemiddeldeBelastingdruk", "ZakLeasePrijsMaand",
                                            "ZakLeasePrijsJaar", "ZakBrandstofJaar", "ZakBijtellingPerc",
                                            "ZakBijtellingBedrag", "ZakOBPriveGebruik", "ZakAutoKostenBruto",
                                            "ZakLeasePrijsJaarNetto", "ZakBrandstofJaarNetto",
                                            "ZakBijtellingBedragNetto", "ZakOBPriveGebruikNetto",
                                            "ZakAutoKostenNetto", "PrivKostenNetto", "PrivBrandstofNetto",
                                            "PrivKilometerVergBruto", "PrivKilometerVergNetto",
                                            "PrivAutoKostenNetto", "ZakWerkelijkeKostenBruto",
                                            "ZakBijtellingFictieBruto", "ZakBasisOBPriveGebruik",
                                            "ZakKoopKostenJaarBruto", "ZakKoopKostenJaarNetto",
                                            "ZakKoopWerkelijkeKosten", "ZakKoopBijtelBedragBruto",
                                            "ZakKoopBijtelBedragNetto", "ZakKoopAutoKostenNetto",
                                            "PrivKosten", "PrivKostenGeenBTW"}))),
                      perKlant};

    // Looptijd is the one integer after the head, between the five purchase inputs and the
    // fourteen result amounts.
    Tabel advHurenKopen{QStringLiteral("AdvHurenKopen"),
                        samen(samen({autoInc("Nr"), geheel("KlantNr"), geheel("Jaar")},
                                    bedragen({"HuurPrijsMaand", "WoningKostenAankoop", "WoningKostenJaar",
                                              "HypotheekBedrag", "HypotheekPerc"})),
                              samen({geheel("Looptijd")},
                                    bedragen({"GemVerwInflatie", "GemVerwStijgOnrGoed",
                                              "GemiddeldeBelastingdruk", "TotHuurPrijsMaandEind",
                                              "TotHuurPrijs", "TotHypotheekJaar", "TotHypotheekBruto",
                                              "TotHypotheekNetto", "TotWoningWaarde",
                                              "TotWoningWaardestijging", "TotWoningKostenAankoop",
                                              "TotWoningKostenJaarEind", "TotWoningKosten",
                                              "TotWoningWinst"}))),
                        perKlant};

    // This order is the order these tables take within tabellen(), after the client, inheritance
    // and gift tables. Table keys count positions in that vector, so reordering here shifts them.
    return {middeling, middelingTotaal, lijfrente, waardePU, waardeVruchtgebruik, bijleenregeling,
            advAlgemeen, advMiljoen, advAutoZaak, advHurenKopen};
}

} // namespace Schema
