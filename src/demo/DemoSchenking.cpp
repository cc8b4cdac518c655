#include "demo/DemoDatabase.h"

#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "schenking/CalcSchenkbelasting.h"
#include "schenking/TDataModuleSchenking.h"

#include <QJsonDocument>

namespace {

// Two gift returns of different shapes. The people, addresses and numbers are invented; the
// citizen service numbers lie in the range kept for testing, so none belongs to anyone.

// A mother gives her daughter of 31 money towards her first home and claims the one-off raised
// exemption for a home; the daughter pays the tax.
const char *const KindEigenWoning = R"json({
  "Klanten": {"Klantcode": "VERMEULEN", "Achternaam": "Vermeulen", "Voorletters": "C.M.", "Geslacht": "V",
              "Geboortedatum": "1955-08-19", "Sofinummer": "999990184", "Straat": "Prinses Irenelaan",
              "Huisnummer": "22", "Postcode": "2641 CD", "Woonplaats": "Pijnacker", "Land": "Nederland",
              "Inspectie": "7"},
  "SchAlgemeen": {"SchenkingsNr": "2015-101", "DatumSchenking": "2015-04-15", "SchenkingOokGift": "N",
                  "MeerdereSchDitJaar": "N", "VrijstEenmaligVerhoogd": "J", "VrijstEenmVerhEerder": "N",
                  "VrijstEenmVerhWoning": "J", "VrijstAndereBijzondere": "N", "WieBetaaldSchenkingsrecht": 2,
                  "AkteGemaakt": "N", "OndernemingAandelen": "N", "AantalBijlagen": 1,
                  "Toelichting": "Het geschonken bedrag is besteed aan de aankoop van de woning Havenstraat 5 te Delft.",
                  "VerkNaam": "Vermeulen, L.A.", "VerkAdres": "Havenstraat 5", "VerkPostcode": "2611 AB",
                  "VerkWoonplaats": "Delft", "VerkLand": "Nederland", "VerkGeboortedatum": "1984-02-07",
                  "VerkGeslacht": "V", "VerkSofinummer": "999990196", "VerkVerwantschap": "Dochter",
                  "VerkGroep": 2, "VerkGezamenlijkeHH": "N"},
  "SchGegevens": [
    {"Categorie": 1, "Omschrijving": "Overboeking voor de aankoop van de eigen woning", "Bedrag": 70000}
  ]
})json";

// An uncle gives his niece money and shares and pays the tax himself, so the gift is grossed up;
// earlier this year he already gave her a smaller amount.
const char *const SchenkerBetaalt = R"json({
  "Klanten": {"Klantcode": "DEKKER", "Achternaam": "Dekker", "Voorletters": "R.", "Geslacht": "M",
              "Geboortedatum": "1949-12-01", "Sofinummer": "999990202", "Straat": "Dorpsstraat", "Huisnummer": "41",
              "Postcode": "1721 BG", "Woonplaats": "Broek op Langedijk", "Land": "Nederland", "Inspectie": "4"},
  "SchAlgemeen": {"SchenkingsNr": "2015-102", "DatumSchenking": "2015-09-01", "SchenkingOokGift": "N",
                  "MeerdereSchDitJaar": "J", "VrijstEenmaligVerhoogd": "N", "VrijstAndereBijzondere": "N",
                  "WieBetaaldSchenkingsrecht": 1, "AkteGemaakt": "J", "DatumAkte": "2015-09-01",
                  "NotarisNaamPlaats": "mr. P. Kramer, Alkmaar", "OndernemingAandelen": "N",
                  "VerkNaam": "Zwart, E.", "VerkAdres": "Kanaalweg 8", "VerkPostcode": "1813 KC",
                  "VerkWoonplaats": "Alkmaar", "VerkLand": "Nederland", "VerkGeboortedatum": "1990-05-23",
                  "VerkGeslacht": "V", "VerkSofinummer": "999990214", "VerkVerwantschap": "Nicht",
                  "VerkGroep": 5, "VerkGezamenlijkeHH": "N"},
  "SchEerdere": [
    {"Datum": "2015-02-14", "Omschrijving": "Geldbedrag", "AangifteDatum": "2015-03-01", "SchenkingsNr": "2015-021",
     "Bedrag": 1500, "Betaald": 0}
  ],
  "SchGegevens": [
    {"Categorie": 1, "Omschrijving": "Geldbedrag", "Bedrag": 20000},
    {"Categorie": 2, "Omschrijving": "200 aandelen \"Noordzee Beleggingen\" à 37,50", "Bedrag": 7500}
  ]
})json";

QJsonObject lees(const char *json)
{
    QJsonParseError f;
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json), &f);
    Q_ASSERT_X(f.error == QJsonParseError::NoError, "Demo", qPrintable(f.errorString()));
    return d.object();
}

} // namespace

namespace Demo {

QList<QJsonObject> schenkingVoorbeelden()
{
    return {lees(KindEigenWoning), lees(SchenkerBetaalt)};
}

bool voegSchenkingVoorbeeldenToe(QSqlDatabase db, QString *fout)
{
    for (const QJsonObject &json : schenkingVoorbeelden()) {
        SchenkbelastingInvoer invoer;
        QString reden;
        if (!LeesSchenkbelastingInvoer(json, invoer, reden)) {
            *fout = reden;
            return false;
        }
        qint64 nr = 0;
        const qint64 klantNr = BewaarSchenkbelastingInvoer(db, invoer, nr);
        // As "-> Berekening" in the return window; no sample asks for a confirmation.
        OpnameMeldingen meldingen;
        HuidigeKlant klant;
        klant.zetKlantNr(klantNr);
        TDataModuleSchenking module(db, meldingen, klant);
        module.zetHuidigeAangifte(nr);
        if (!module.CalculateBerekening() || !module.CheckInvoerVoorPrinten()) {
            *fout = QStringLiteral("De voorbeeldaangifte van %1 is niet te berekenen: %2")
                        .arg(invoer.klant.tekst(QStringLiteral("Klantcode")), meldingen.teksten().join(u' '));
            return false;
        }
    }
    return true;
}

} // namespace Demo
