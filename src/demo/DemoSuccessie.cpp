/*
 * Holds four invented inheritance returns as JSON text in the shape LeesErfbelastingInvoer reads,
 * and stores and calculates them. successieVoorbeelden parses the texts into objects in a fixed
 * order. voegSuccessieVoorbeeldenToe walks that list: it reads each object into an
 * ErfbelastingInvoer, stores it as a client, and runs the saldo, berekening and aanslagen stages
 * of a TDataModuleSuccessie built for that client. The first sample that fails to read or to
 * calculate stops the walk with a Dutch reason in fout, and the samples before it stay stored; the
 * caller's transaction, as in vulDemo, decides whether they remain.
 */
#include "demo/DemoDatabase.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "successie/CalcErfbelasting.h"
#include "successie/TDataModuleSuccessie.h"

#include <QJsonDocument>

namespace {

// Four returns of different shapes. The people, addresses and numbers are invented; the
// citizen service numbers lie in the range kept for testing, so none belongs to anyone.

// A husband dies under community of property without a will: his wife and two children inherit
// a third each; the wife also receives a survivor's pension.
const char *const PartnerEnKinderen = R"json({
  "Klanten": {"Klantcode": "BOSMAN", "Achternaam": "Bosman", "Voorletters": "H.W.", "Geslacht": "M",
              "Geboortedatum": "1946-04-12", "Overlijdensdatum": "2015-03-02", "Sofinummer": "999990007",
              "Gehuwd": true, "Partner_Achternaam": "Verhoef", "Partner_Voorletters": "M.J.",
              "Partner_Geslacht": "V", "Partner_Geboortedatum": "1949-09-23", "Partner_Sofinummer": "999990019",
              "Straat": "Lindenlaan", "Huisnummer": "14", "Postcode": "3722 GK", "Woonplaats": "Bilthoven",
              "Land": "Nederland", "Inspectie": "7"},
  "SucAlgemeen": {"GemeenschapVanGoederen": "J", "TestamentGemaakt": "N", "LaatKinderenNa": "J",
                  "AantalKinderen": 2, "AantalOndertekenaars": 1, "AfzonderlijkBiljet": true, "SuccessieNr": "999990007E05"},
  "SucWoning": {"Adres": "Lindenlaan 14", "Plaats": "Bilthoven", "KorteOmschrijving": "Woonhuis met tuin",
                "JuridischeBenaming": "Eigendom", "Bedrag": 385000},
  "SucBezittingen": [
    {"Categorie": 2, "Omschrijving": "Spaarrekening", "Bedrag": 142500},
    {"Categorie": 3, "Omschrijving": "Beleggingsrekening", "Bedrag": 61200},
    {"Categorie": 7, "Omschrijving": "Personenauto", "Bedrag": 9500},
    {"Categorie": 8, "Omschrijving": "Inboedel", "Bedrag": 12000}
  ],
  "SucSchulden": [
    {"Categorie": 1, "Omschrijving": "Hypotheek Lindenlaan 14", "Bedrag": 120000},
    {"Categorie": 3, "Omschrijving": "Inkomstenbelasting 2015", "Bedrag": 1840}
  ],
  "SucBegrafenis": [{"Categorie": 1, "Omschrijving": "Uitvaartkosten", "Bedrag": 8650}],
  "SucErfgenamen": [
    {"Nr": 1, "Naam": "Verhoef, M.J.", "Geboortedatum": "1949-09-23", "Geslacht": "V", "Sofinummer": "999990019",
     "Adres": "Lindenlaan 14", "Postcode": "3722 GK", "Woonplaats": "Bilthoven", "Land": "Nederland",
     "Verwantschap": "Echtgenote", "Groep": 1, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 3},
    {"Nr": 2, "Naam": "Bosman, P.H.", "Geboortedatum": "1975-06-08", "Geslacht": "M", "Sofinummer": "999990020",
     "Adres": "Vinkenstraat 3", "Postcode": "3514 BK", "Woonplaats": "Utrecht", "Land": "Nederland",
     "Verwantschap": "Zoon", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 3},
    {"Nr": 3, "Naam": "Bosman, L.A.", "Geboortedatum": "1978-11-21", "Geslacht": "V", "Sofinummer": "999990032",
     "Adres": "Kastanjelaan 27", "Postcode": "3833 AN", "Woonplaats": "Leusden", "Land": "Nederland",
     "Verwantschap": "Dochter", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 3}
  ],
  "SucPensioen": [
    {"NrX": 1, "PensioenJaarlijks": 9600, "PensioenCode": 1,
     "PensioenUitkerendeInstant": "Stichting Pensioenfonds Metaalwaren"}
  ]
})json";

// A wife dies with a will that leaves her husband the usufruct of the estate; he and their
// three children inherit a quarter each.
const char *const TestamentMetVruchtgebruik = R"json({
  "Klanten": {"Klantcode": "DEGROOT", "Achternaam": "Groot", "Voorletters": "J.C.", "Tussenvoegsel": "de",
              "Geslacht": "V", "Geboortedatum": "1950-01-30", "Overlijdensdatum": "2015-06-18",
              "Sofinummer": "999990044", "Gehuwd": true, "Partner_Achternaam": "Groot", "Partner_Voorletters": "A.",
              "Partner_Tussenvoegsel": "de", "Partner_Geslacht": "M", "Partner_Geboortedatum": "1947-07-05",
              "Partner_Sofinummer": "999990056", "Straat": "Molenweg", "Huisnummer": "3", "Postcode": "7211 BB",
              "Woonplaats": "Eefde", "Land": "Nederland", "Inspectie": "4"},
  "SucAlgemeen": {"GemeenschapVanGoederen": "J", "TestamentGemaakt": "J", "DatumTestament": "2004-10-11",
                  "NotarisNaamPlaats": "mr. E.J. Lammers, Zutphen", "SuccessieNr": "999990044E05", "VruchtgebrLangstlevende": "J",
                  "PercVruchtgebRentClausule": 6, "PercVrGebSamengesteld": "N",
                  "LaatKinderenNa": "J", "AantalKinderen": 3, "AantalOndertekenaars": 1},
  "SucWoning": {"Adres": "Molenweg 3", "Plaats": "Eefde", "KorteOmschrijving": "Vrijstaande woning",
                "JuridischeBenaming": "Eigendom", "Bedrag": 420000},
  "SucBezittingen": [
    {"Categorie": 2, "Omschrijving": "Spaarrekeningen", "Bedrag": 210000},
    {"Categorie": 9, "Omschrijving": "Sieraden en schilderijen", "Bedrag": 15000}
  ],
  "SucSchulden": [{"Categorie": 1, "Omschrijving": "Hypotheek Molenweg 3", "Bedrag": 95000}],
  "SucBegrafenis": [{"Categorie": 1, "Omschrijving": "Crematie", "Bedrag": 9800}],
  "SucErfgenamen": [
    {"Nr": 11, "Naam": "Groot, A. de", "Geboortedatum": "1947-07-05", "Geslacht": "M", "Sofinummer": "999990056",
     "Adres": "Molenweg 3", "Postcode": "7211 BB", "Woonplaats": "Eefde", "Land": "Nederland",
     "Verwantschap": "Echtgenoot", "Groep": 1, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 4},
    {"Nr": 12, "Naam": "Groot, M. de", "Geboortedatum": "1974-02-14", "Geslacht": "M", "Sofinummer": "999990068",
     "Adres": "Spoorstraat 88", "Postcode": "7201 HL", "Woonplaats": "Zutphen", "Land": "Nederland",
     "Verwantschap": "Zoon", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 4},
    {"Nr": 13, "Naam": "Visscher-de Groot, E.", "Geboortedatum": "1976-08-30", "Geslacht": "V",
     "Sofinummer": "999990081", "Adres": "Eikenlaan 12", "Postcode": "7312 GB", "Woonplaats": "Apeldoorn",
     "Land": "Nederland", "Verwantschap": "Dochter", "Groep": 2, "IsErfgenaam": true,
     "ErfdeelTeller": 1, "ErfdeelNoemer": 4},
    {"Nr": 14, "Naam": "Groot, T. de", "Geboortedatum": "1981-04-03", "Geslacht": "M", "Sofinummer": "999990093",
     "Adres": "Oude Markt 5", "Postcode": "7411 KE", "Woonplaats": "Deventer", "Land": "Nederland",
     "Verwantschap": "Zoon", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 4}
  ],
  "SucPensioen": []
})json";

// A widower leaves his contracting business to his son, who asks for the conditional exemption;
// his daughter, who does not continue the business, has a claim on her brother.
const char *const Bedrijfsopvolging = R"json({
  "Klanten": {"Klantcode": "HUISMAN", "Achternaam": "Huisman", "Voorletters": "G.J.", "Geslacht": "M",
              "Geboortedatum": "1952-11-03", "Overlijdensdatum": "2015-09-09", "Sofinummer": "999990111",
              "Gehuwd": false, "Straat": "Dorpsstraat", "Huisnummer": "41", "Postcode": "9451 AC",
              "Woonplaats": "Rolde", "Land": "Nederland", "Inspectie": "1"},
  "SucAlgemeen": {"GemeenschapVanGoederen": "N", "TestamentGemaakt": "J", "DatumTestament": "2009-02-16",
                  "NotarisNaamPlaats": "mr. H. Oosting, Assen", "SuccessieNr": "999990111E05", "WettelijkErfZonderRentecl": "J",
                  "LaatKinderenNa": "J", "AantalKinderen": 2, "AantalOndertekenaars": 1},
  "SucBezittingen": [{"Categorie": 2, "Omschrijving": "Spaarrekening", "Bedrag": 85000}],
  "SucSchulden": [{"Categorie": 5, "Omschrijving": "Rekening garage", "Bedrag": 4200}],
  "SucBegrafenis": [{"Categorie": 1, "Omschrijving": "Uitvaartkosten", "Bedrag": 7900}],
  "SucOndernemingen": [
    {"Naam": "Huisman Loonbedrijf", "OndernemingsvermBalans": 380000, "BedragStilleReserves": 70000,
     "TotaleOndernemingsverm": 450000, "WaardeAandeelOverledene": 450000}
  ],
  "SucSaldo": [{"Categorie": 2, "BankGiroTegoeden": 85000, "OndernemingsvermAandelen": 450000,
                "OverigeSchulden": 4200}],
  "SucErfgenamen": [
    {"Nr": 21, "Naam": "Huisman, R.", "Geboortedatum": "1980-05-17", "Geslacht": "M", "Sofinummer": "999990123",
     "Adres": "Dorpsstraat 41", "Postcode": "9451 AC", "Woonplaats": "Rolde", "Land": "Nederland",
     "Verwantschap": "Zoon", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 2,
     "BedrijfsopvFacKwijtsch": true, "BedrijfsopvAandeel": 450000},
    {"Nr": 22, "Naam": "Huisman, A.", "Geboortedatum": "1983-01-09", "Geslacht": "V", "Sofinummer": "999990135",
     "Adres": "Brink 9", "Postcode": "9401 HS", "Woonplaats": "Assen", "Land": "Nederland",
     "Verwantschap": "Dochter", "Groep": 2, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 2,
     "BedrijfsopvFacNee": true, "BedrijfsopvVordering": 188550}
  ],
  "SucPensioen": []
})json";

// An unmarried woman without children leaves her estate to a nephew and a niece, with two
// legacies free of duty: to a hospice and to an old friend.
const char *const LegatenVrijVanRecht = R"json({
  "Klanten": {"Klantcode": "VANDAM", "Achternaam": "Dam", "Voorletters": "W.", "Tussenvoegsel": "van",
              "Geslacht": "V", "Geboortedatum": "1931-05-22", "Overlijdensdatum": "2015-02-11",
              "Sofinummer": "999990147", "Gehuwd": false, "Straat": "Kerkstraat", "Huisnummer": "7",
              "Postcode": "4331 LE", "Woonplaats": "Middelburg", "Land": "Nederland", "Inspectie": "10"},
  "SucAlgemeen": {"GemeenschapVanGoederen": "N", "TestamentGemaakt": "J", "DatumTestament": "2011-05-03",
                  "NotarisNaamPlaats": "mr. C. Verburg, Middelburg", "SuccessieNr": "999990147E05", "WettelijkErfZonderRentecl": "J",
                  "LaatKinderenNa": "N", "AantalOndertekenaars": 1},
  "SucBezittingen": [
    {"Categorie": 2, "Omschrijving": "Spaarrekening", "Bedrag": 265000},
    {"Categorie": 3, "Omschrijving": "Aandelen en obligaties", "Bedrag": 88000},
    {"Categorie": 8, "Omschrijving": "Inboedel", "Bedrag": 3500},
    {"Categorie": 9, "Omschrijving": "Schilderijen", "Bedrag": 24000}
  ],
  "SucSchulden": [{"Categorie": 5, "Omschrijving": "Huur en thuiszorg", "Bedrag": 2300}],
  "SucBegrafenis": [{"Categorie": 1, "Omschrijving": "Uitvaartkosten", "Bedrag": 6900}],
  "SucSaldo": [{"Categorie": 2, "BankGiroTegoeden": 265000, "Effecten": 88000, "RoerendeZaken": 27500,
                "OverigeSchulden": 2300}],
  "SucErfgenamen": [
    {"Nr": 31, "Naam": "Dam, K. van", "Geboortedatum": "1962-10-12", "Geslacht": "M", "Sofinummer": "999990159",
     "Adres": "Havenweg 21", "Postcode": "4381 BP", "Woonplaats": "Vlissingen", "Land": "Nederland",
     "Verwantschap": "Neef", "Groep": 7, "IsErfgenaam": true, "ErfdeelTeller": 1, "ErfdeelNoemer": 2},
    {"Nr": 32, "Naam": "Kramer-van Dam, S.", "Geboortedatum": "1965-03-27", "Geslacht": "V",
     "Sofinummer": "999990160", "Adres": "Noordstraat 50", "Postcode": "4461 HM", "Woonplaats": "Goes",
     "Land": "Nederland", "Verwantschap": "Nicht", "Groep": 7, "IsErfgenaam": true,
     "ErfdeelTeller": 1, "ErfdeelNoemer": 2},
    {"Nr": 33, "Naam": "Stichting Hospice De Vlinder", "Adres": "Zuidsingel 2", "Postcode": "4331 AB",
     "Woonplaats": "Middelburg", "Land": "Nederland", "Verwantschap": "Goed doel (ANBI)", "Groep": 6,
     "IsLegataris": true, "LegaatWaarde": 25000, "LegaatVrijVanRecht": true,
     "LegaatOmschrijving": "Geldsom"},
    {"Nr": 34, "Naam": "Jansen, T.", "Geboortedatum": "1940-12-01", "Geslacht": "V", "Sofinummer": "999990172",
     "Adres": "Lange Delft 63", "Postcode": "4331 AP", "Woonplaats": "Middelburg", "Land": "Nederland",
     "Verwantschap": "Vriendin", "Groep": 7, "IsLegataris": true, "LegaatWaarde": 15000,
     "LegaatVrijVanRecht": true, "LegaatOmschrijving": "Schilderij en geldsom"}
  ],
  "SucPensioen": []
})json";

// Parses one sample text. It sits in the anonymous namespace, so this lees and the one in the gift
// samples' file are separate functions that do not clash when linked.
QJsonObject lees(const char *json)
{
    // Receives the parser's result; its error is NoError when the text is valid JSON.
    QJsonParseError f;
    // The QByteArray takes the raw literal up to its terminating zero, so the whole sample text is
    // parsed.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json), &f);
    // A broken sample stops a debug build here with the parser's message. In a release build the
    // assertion is compiled out, and object() of a document that holds no object is an empty
    // QJsonObject.
    Q_ASSERT_X(f.error == QJsonParseError::NoError, "Demo", qPrintable(f.errorString()));
    // The top level of each sample is an object keyed by table name, such as Klanten, SucAlgemeen
    // and SucErfgenamen, and is passed on whole.
    return d.object();
}

} // namespace

namespace Demo {

// Parses all four texts anew on every call. vulDemo calls it to look up the Klantcodes, and
// voegSuccessieVoorbeeldenToe calls it to store the returns.
QList<QJsonObject> successieVoorbeelden()
{
    // This order is the order in which clients are stored and their numbers appended to klantNrs:
    // PartnerEnKinderen, TestamentMetVruchtgebruik, Bedrijfsopvolging, LegatenVrijVanRecht.
    return {lees(PartnerEnKinderen), lees(TestamentMetVruchtgebruik), lees(Bedrijfsopvolging),
            lees(LegatenVrijVanRecht)};
}

// fout must point to a string, because it is written without a check; klantNrs may be null.
// Numbers are appended and the list is never cleared, so entries already in it stay in front.
bool voegSuccessieVoorbeeldenToe(QSqlDatabase db, QString *fout, QList<qint64> *klantNrs)
{
    // Stops at the first failure. If the third sample refuses to calculate, two clients are stored
    // and calculated, the third is stored without a successful calculation, and the fourth is
    // never read.
    for (const QJsonObject &json : successieVoorbeelden()) {
        // A fresh input per sample, so nothing read for the previous return carries over.
        ErfbelastingInvoer invoer;
        // Local to each sample and copied to fout only when reading fails.
        QString reden;
        // A read failure is reported with the reader's reason alone, without the Klantcode prefix
        // that a calculation failure gets.
        if (!LeesErfbelastingInvoer(json, invoer, reden)) {
            *fout = reden;
            // Nothing has been stored for this sample yet, but the earlier samples stay in the
            // database unless the caller's transaction is left uncommitted.
            return false;
        }
        // Stores the read return and answers the new client's number. Nothing in this function
        // catches exceptions, so any exception thrown while storing or calculating passes to the
        // caller; vulDemo catches DatabaseFout.
        const qint64 klantNr = BewaarErfbelastingInvoer(db, invoer);
        // The number is appended before the calculation, so a sample that fails to calculate still
        // has its number in the list.
        if (klantNrs)
            klantNrs->append(klantNr);
        // The same three stages as opening the page "Aanslag" of the return window.
        OpnameMeldingen meldingen;
        // The client number is set before the module is built and handed this klant, so the module
        // works on the sample just stored.
        HuidigeKlant klant;
        klant.zetKlantNr(klantNr);
        // One module per sample, on the same database connection as the inserts. Inside vulDemo's
        // transaction it therefore works on rows that are not yet committed.
        TDataModuleSuccessie module(db, meldingen, klant);
        // The && chain runs the stages in the order saldo, berekening, aanslagen and stops at the
        // first false, so a failed saldo skips the other two.
        if (!(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen())) {
            *fout = QStringLiteral("De voorbeeldaangifte van %1 is niet te berekenen: %2")
                        .arg(invoer.klant.tekst(QStringLiteral("Klantcode")), meldingen.teksten().join(u' '));
            // The reason is the sample's Klantcode followed by every collected message, joined by
            // single spaces. With no messages the text ends after the colon and space.
            return false;
        }
    }
    // Reached only when every sample has been read, stored and calculated.
    return true;
}

} // namespace Demo
