// `quira calc advies` as a caller sees it: each calculator's worked numbers, the stops with
// their exact Dutch texts, the readings of typed text, and exit code 2 for input it refuses.
#include "../QuiraProgramma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Runs the "advies" calculator of the calc command on the given JSON bytes. The result carries the
// exit code, the parsed output object and the error text.
CalcUitkomst advies(const QByteArray &invoer)
{
    return draaiCalc(QStringLiteral("advies"), invoer);
}

// Whether every field of `verwacht` is in `werkelijk` with the same value (objects by key,
// lists element by element and of the same length); the first difference goes to `waar`.
bool bevat(const QJsonValue &werkelijk, const QJsonValue &verwacht, const QString &pad, QString &waar)
{
    // Every key of the expected object must be present and match recursively, but extra keys in
    // the output are allowed. A case therefore lists only the fields it pins down; for example,
    // {"Jaar":2013} matches a full row.
    if (verwacht.isObject()) {
        if (!werkelijk.isObject()) {
            waar = pad + QStringLiteral(": geen object");
            return false;
        }
        const QJsonObject w = werkelijk.toObject(), v = verwacht.toObject();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!w.contains(it.key())) {
                waar = pad + u'.' + it.key() + QStringLiteral(": ontbreekt");
                return false;
            }
            if (!bevat(w.value(it.key()), it.value(), pad + u'.' + it.key(), waar))
                return false;
        }
        return true;
    }
    // Lists must match in length exactly, so an expected [{},{},{}] asserts three rows without
    // checking any of their fields.
    if (verwacht.isArray()) {
        // toArray on a non-array yields an empty list, so the isArray test below is what reports a
        // scalar where a list was expected.
        const QJsonArray w = werkelijk.toArray(), v = verwacht.toArray();
        if (!werkelijk.isArray() || w.size() != v.size()) {
            waar = pad + QStringLiteral(": lijst van andere lengte");
            return false;
        }
        for (qsizetype i = 0; i < v.size(); ++i)
            if (!bevat(w[i], v[i], pad + QStringLiteral("[%1]").arg(i), waar))
                return false;
        return true;
    }
    // Leaves must be equal as QJsonValue, so an expected null needs a null in the output; a
    // missing key has already failed above.
    if (werkelijk != verwacht) {
        // Each value is wrapped in a one-element array because QJsonDocument serialises only
        // objects and arrays. The message then reads like "[10] in plaats van [11]".
        waar = pad + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(QJsonArray{werkelijk}).toJson(QJsonDocument::Compact))
               + QStringLiteral(" in plaats van ")
               + QString::fromUtf8(QJsonDocument(QJsonArray{verwacht}).toJson(QJsonDocument::Compact));
        return false;
    }
    return true;
}

QJsonObject lees(const char *tekst)
{
    QJsonParseError e;
    // A non-object document gives an empty object, which matches any output. A parse error aborts
    // the whole run, because then the test table itself is broken.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray(tekst), &e).object();
    if (e.error != QJsonParseError::NoError)
        qFatal("testinvoer is geen JSON: %s", tekst);
    return o;
}

} // namespace

class TstCalcAdvies : public QObject
{
    Q_OBJECT
private slots:
    void uitkomsten_data();
    void uitkomsten();
    void geweigerdeInvoer_data();
    void geweigerdeInvoer();
    void tabelRijenEnNummers();
};

void TstCalcAdvies::uitkomsten_data()
{
    QTest::addColumn<QByteArray>("invoer");
    QTest::addColumn<QByteArray>("verwacht");
    // Each row pairs a calculator's input with the subset of its output that must appear.
    auto rij = [](const char *naam, const char *in, const char *uit) { QTest::newRow(naam) << QByteArray(in) << QByteArray(uit); };

    // --- income averaging ---
    rij("middeling gelijk inkomen, geheven = berekend",
        R"({"calculator":"Middeling","Klanten":{"Geboortedatum":"1970-01-01"},"Middeling":[
            {"InkomenBox1":30000,"BelastingGeheven":10907},{"InkomenBox1":30000,"BelastingGeheven":11617},
            {"InkomenBox1":30000,"BelastingGeheven":11469}]})",
        R"({"Middeling":[{"Jaar":2012,"BelastingBerekend":10907,"InkomenBox1Gemiddeld":30000,"BelastingGemiddeld":10907,
            "InkomenBox1Binnenland":null},{"Jaar":2013,"BelastingGemiddeld":11617},{"Jaar":2014,"BelastingGemiddeld":11469}],
            "MiddelingTotaal":{"Jaar":2014,"TotaalInkomenBox1Totaal":90000,"Verschil":0,"GeraamdeTeruggave":0},
            "MiddelingLeeftijdJaar":[42,43,44],"MiddelingAOWLeeftJaar":[false,false,false],"MiddelingWarning7":false,
            "uitlegBuitenland":null,"meldingen":[]})");
    // 10 + 10 + 11 = 31 spread over three years is 10.33, and every year expects 10, so the
    // average is truncated.
    rij("middeling gemiddelde afgekapt",
        R"({"calculator":"Middeling","Middeling":[{"InkomenBox1":10},{"InkomenBox1":10},{"InkomenBox1":11}]})",
        R"({"Middeling":[{"InkomenBox1Gemiddeld":10},{"InkomenBox1Gemiddeld":10},{"InkomenBox1Gemiddeld":10}]})");
    // periode 12 moves the three years to 2013–2015, one later than the default 2012–2014 seen in
    // the first case. The geheven marker shows up only for the third year, the one with income.
    rij("middeling inkomen op schijfgrens valt in de hogere schijf",
        R"({"calculator":"Middeling","periode":12,"Klanten":{"Geboortedatum":"1980-01-01"},
            "Middeling":[{},{},{"InkomenBox1":19822}]})",
        R"({"Middeling":[{"Jaar":2013},{"Jaar":2014},{"Jaar":2015,"BelastingBerekend":7234}],
            "tekens":{"geheven":[false,false,true]}})");
    // The flags are [false,true,true], yet the taxes equal the first case's 10907, 11617 and
    // 11469, so a mix of years keeps the ordinary rate everywhere.
    rij("middeling alleen jaar 2 en 3 na AOW-leeftijd: overal het gewone tarief",
        R"({"calculator":"Middeling","Klanten":{"Geboortedatum":"1947-06-15"},"Middeling":[
            {"InkomenBox1":30000},{"InkomenBox1":30000},{"InkomenBox1":30000}]})",
        R"({"MiddelingAOWLeeftJaar":[false,true,true],"Middeling":[{"BelastingBerekend":10907},
            {"BelastingBerekend":11617},{"BelastingBerekend":11469}]})");
    // With all three years flagged, year one drops from 10907 to 5537.
    rij("middeling alle jaren na AOW-leeftijd: het AOW-tarief",
        R"({"calculator":"Middeling","Klanten":{"Geboortedatum":"1940-01-01"},"Middeling":[
            {"InkomenBox1":30000},{"InkomenBox1":30000},{"InkomenBox1":30000}]})",
        R"({"MiddelingAOWLeeftJaar":[true,true,true],"Middeling":[{"BelastingBerekend":5537},{},{}]})");
    // Together with the next case this pins the boundary: a difference of 545 yields 0 and 546
    // yields 1.
    rij("middeling verschil 545 geeft geen teruggave",
        R"({"calculator":"Middeling","Middeling":[{"BelastingGeheven":545},{},{}]})",
        R"({"MiddelingTotaal":{"Verschil":545,"VerschilBeperkt":545,"GeraamdeTeruggave":0}})");
    rij("middeling verschil 546 geeft 1",
        R"({"calculator":"Middeling","Middeling":[{"BelastingGeheven":546},{},{}]})",
        R"({"MiddelingTotaal":{"GeraamdeTeruggave":1}})");
    // Levying 1 against a much higher computed tax clamps Verschil to 0 and raises warning 7.
    rij("middeling minder voordelig",
        R"({"calculator":"Middeling","Middeling":[{"InkomenBox1":30000,"BelastingGeheven":1},{},{}]})",
        R"({"MiddelingTotaal":{"Verschil":0},"MiddelingWarning7":true})");
    // Without levied tax the foreign share would divide by zero. The explanation text still shows
    // the "/ 0" term, and the deduction becomes 0 instead of an error.
    rij("middeling zonder geheven belasting maar met buitenlandse: geen 0 / 0",
        R"({"calculator":"Middeling","Middeling":[{"InkomenBox1":40000,"InkomenBox1Buitenland":10000,
            "BelastingGehevenBuitenl":3000},{},{}]})",
        R"({"MiddelingTotaal":{"TotaalBelastingGeheven":0,"TotaalBelastingGehBuitenl":3000,"VerschilBeperkt":0,
            "AftrekBuitenland":0,"GeraamdeTeruggave":0},
            "uitlegBuitenland":"Aftrek ivm buitenlands inkomen bedraagt: \n\n0 - (( 3.000 / 0 ) * 0 ) = 0","meldingen":[]})");
    // Levied tax totals 20000 + 1000 + 1000 = 22000 and the averaged tax is 21398, so Verschil is
    // 602. The foreign share is 10000 / 22000 × 602 = 273.6, kept as 273, and 602 − 273 = 329.
    // Domestic income is 60000 − 20000 = 40000.
    rij("middeling buitenland beperkt het verschil",
        R"({"calculator":"Middeling","periode":11,"Klanten":{"Geboortedatum":"1980-01-01"},"Middeling":[
            {"InkomenBox1":60000,"BelastingGeheven":20000,"InkomenBox1Buitenland":20000,"BelastingGehevenBuitenl":10000},
            {"BelastingGeheven":1000},{"BelastingGeheven":1000}]})",
        R"({"Middeling":[{"BelastingBerekend":23855,"InkomenBox1Binnenland":40000,"BelastingBerekendBuitenl":15105,
            "BelastingGemiddeld":6712},{"InkomenBox1Binnenland":0,"BelastingGemiddeld":7417},{"BelastingGemiddeld":7269}],
            "MiddelingTotaal":{"TotaalBelastingGemiddeld":21398,"Verschil":602,"VerschilBeperkt":273,"AftrekBuitenland":329,
            "TotaalInkomenBox1Binnenl":40000,"GeraamdeTeruggave":0},
            "tekens":{"gehevenBuitenl":[false,false,false]},
            "uitlegBuitenland":"Aftrek ivm buitenlands inkomen bedraagt: \n\n602 - (( 10.000 / 22.000 ) * 602 ) = 329"})");

    // --- annuity room ---
    rij("lijfrente 2015 inkomen boven maximum",
        R"({"calculator":"Lijfrente","jaar":2015,"Klanten":{"Geboortedatum":"1970-05-05"},"Lijfrente":{"PersoonlijkInkomen":120000}})",
        R"({"Lijfrente":{"Jaar":2015,"Nr":1,"KlantNr":1,"Premiegrondslag":88064,"SubtotaalJaarruimte":12153,
            "TotaalJaarruimte":12153,"TotaalReserveringsruimte":7052},"LijfrenteMaxResRuimte":7052,
            "LijfrenteWarning0":true,"LijfrenteWarning1":false,"LijfrenteWarning2":false})");
    // Without jaar the year is 2014. Its cap of 162457 clamps 200000 without raising warning 0.
    rij("lijfrente 2014 grondslag begrensd zonder waarschuwing",
        R"({"calculator":"Lijfrente","Lijfrente":{"PersoonlijkInkomen":200000}})",
        R"({"Lijfrente":{"Jaar":2014,"Premiegrondslag":162457},"LijfrenteWarning0":false})");
    rij("lijfrente 2008 met het lage maximum van dat jaar",
        R"({"calculator":"Lijfrente","jaar":2008,"Lijfrente":{"PersoonlijkInkomen":150000}})",
        R"({"Lijfrente":{"Premiegrondslag":104806,"SubtotaalJaarruimte":17818,"TotaalJaarruimte":17818}})");
    // A negative ToenameFOR gives 0 deductible, and the reservation of 20000 is cut to 6301. The
    // total deduction adds the 500 OmzettingFOR: 6301 + 500 = 6801. Warnings 1 and 2 are set.
    rij("lijfrente afname FOR, niet benut boven jaarruimte, reservering boven maximum",
        R"({"calculator":"Lijfrente","jaar":2015,"Klanten":{"Geboortedatum":"1959-01-01"},"Lijfrente":{
            "PersoonlijkInkomen":50000,"ToenameFOR":-1000,"JaarruimteNietBenut":99999,"Reserveringsruimte":20000,
            "OmzettingFOR":500}})",
        R"({"Lijfrente":{"Premiegrondslag":37064,"AftrekbareFOR":0,"SubtotaalJaarruimte":5115,"JaarruimteBenut":0,
            "TotaalReserveringsruimte":6301,"Reserveringsruimte":6301,"TotaleAftrek":6801},"LijfrenteMaxResRuimte":13927,
            "LijfrenteWarning1":true,"LijfrenteWarning2":true})");

    // --- periodic payments and usufruct (age on 1 January 2014) ---
    rij("PU code 1 man 64", R"({"calculator":"WaardePU","Klanten":{"Geboortedatum":"1949-06-01","Geslacht":"M"},
            "WaardePU":{"Code":1,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":11000,"Jaar":2014},"WaardePULeeftijdCorr":64})");
    // One year older, at 65, the same payment drops to 9000.
    rij("PU code 1 man 65", R"({"calculator":"WaardePU","Klanten":{"Geboortedatum":"1948-06-01","Geslacht":"M"},
            "WaardePU":{"Code":1,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":9000}})");
    // For a woman the age is corrected from 64 to 59, which raises the value to 13000.
    rij("PU code 1 vrouw 64 telt als 59", R"({"calculator":"WaardePU","Klanten":{"Geboortedatum":"1949-06-01","Geslacht":"V"},
            "WaardePU":{"Code":1,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":13000},"WaardePULeeftijdCorr":59})");
    rij("PU code 3", R"({"calculator":"WaardePU","WaardePU":{"Code":3,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":24000}})");
    rij("PU code 8 looptijd 7", R"({"calculator":"WaardePU","WaardePU":{"Code":8,"JaarlijkseUitkering":1000,"Looptijd":7}})",
        R"({"WaardePU":{"WaardePU":6050}})");
    // A looptijd of 75 is capped, giving the same 24000 as code 3.
    rij("PU code 8 looptijd 75 begrensd", R"({"calculator":"WaardePU","WaardePU":{"Code":8,"JaarlijkseUitkering":1000,"Looptijd":75}})",
        R"({"WaardePU":{"WaardePU":24000}})");
    rij("PU code 6 leeftijd 50", R"({"calculator":"WaardePU","Klanten":{"Geboortedatum":"1963-06-01","Geslacht":"M"},
            "WaardePU":{"Code":6,"JaarlijkseUitkering":1000,"Looptijd":3}})",
        R"({"WaardePU":{"WaardePU":2670}})");
    // A starting age equal to the current age makes code 7 value like code 6 (2670) with no
    // warning, while code 2 in the next case gives 0 and a warning.
    rij("PU code 7 ingaand op de huidige leeftijd als code 6", R"({"calculator":"WaardePU",
            "Klanten":{"Geboortedatum":"1963-06-01","Geslacht":"M"},
            "WaardePU":{"Code":7,"JaarlijkseUitkering":1000,"Looptijd":3,"LeeftijdIngangPU":50}})",
        R"({"WaardePU":{"WaardePU":2670},"meldingen":[]})");
    rij("PU code 2 ingaand op de huidige leeftijd", R"({"calculator":"WaardePU",
            "Klanten":{"Geboortedatum":"1963-06-01","Geslacht":"M"},
            "WaardePU":{"Code":2,"JaarlijkseUitkering":1000,"LeeftijdIngangPU":50}})",
        R"({"WaardePU":{"WaardePU":0},"meldingen":[{"soort":"waarschuwing","tekst":"Indien een uitkering nog niet ingegaan is,\ndient de leeftijd waarop de uitkering ingaat\nhoger te zijn dan de huidige leeftijd."}]})");
    rij("PU code 2 voor 2006", R"({"calculator":"WaardePU","jaar":2005,"WaardePU":{"Code":2,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":0,"Jaar":2005},"meldingen":[{"soort":"waarschuwing","tekst":"Geselecteerde code is niet toegestaan voor het geselecteerde jaar."}]})");
    // Codes 4 and 5 with the youngest or eldest at 0 both value at 0, but the age correction
    // differs: 0 versus 5.
    rij("PU code 4 jongste 0", R"({"calculator":"WaardePU","WaardePU":{"Code":4,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":0},"WaardePULeeftijdCorr":0,"meldingen":[]})");
    rij("PU code 5 oudste 0", R"({"calculator":"WaardePU","WaardePU":{"Code":5,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":0},"WaardePULeeftijdCorr":5})");
    rij("PU code 9", R"({"calculator":"WaardePU","WaardePU":{"Code":9,"JaarlijkseUitkering":1000}})",
        R"({"WaardePU":{"WaardePU":0},"meldingen":[{"soort":"waarschuwing","tekst":"Geselecteerde code valt niet in het geldige bereik."}]})");
    // Yearly 12000 on a home of 300000, valued at 96000. The remaining 300000 − 96000 = 204000 is
    // split over three owners as 68000 each.
    rij("vruchtgebruik woning 300000 man 70 drie bloot eigenaren", R"({"calculator":"WaardeVruchtgebruik",
            "Klanten":{"Geboortedatum":"1943-06-01","Geslacht":"M"},
            "WaardeVruchtgebruik":{"Code":1,"WaardeWoning":300000,"AantalBlootEigenaren":3}})",
        R"({"WaardeVruchtgebruik":{"Nr":1,"Jaar":2014,"JaarlijkseUitkering":12000,"WaardeVruchtgebruik":96000,
            "WaardeBlootEigendom":204000,"WaardeBlootEigendomPP":68000}})");
    // 100001 gives a yearly 4000 (4000.04 cut), and 100001 − 96000 = 4001. Zero bare owners
    // becomes 1.
    rij("vruchtgebruik 100001 en geen bloot eigenaren", R"({"calculator":"WaardeVruchtgebruik",
            "WaardeVruchtgebruik":{"Code":3,"WaardeWoning":100001}})",
        R"({"WaardeVruchtgebruik":{"JaarlijkseUitkering":4000,"WaardeVruchtgebruik":96000,"AantalBlootEigenaren":1,
            "WaardeBlootEigendomPP":4001}})");
    rij("vruchtgebruik code 4 jongste 5", R"({"calculator":"WaardeVruchtgebruik",
            "WaardeVruchtgebruik":{"Code":4,"WaardeWoning":100000,"LeeftijdJongste":5}})",
        R"({"WaardeVruchtgebruik":{"WaardeVruchtgebruik":88000},"WaardeVruchtgebruikLeeftijdCorr":-5})");

    // --- borrowing rule ---
    rij("bijleenregeling", R"({"calculator":"Bijleenregeling","Bijleenregeling":{"OpbrengstEWOud":300000,
            "VerkoopkostenEWOud":10000,"EWSchuldOud":200000,"AandeelEWOud":100,"AankoopprijsEWNieuw":350000,
            "AankoopkostenEWNieuw":20000,"EWSchuldNieuw":300000,"AandeelEWNieuw":100}})",
        R"({"Bijleenregeling":{"Jaar":2014,"Box1Schuld":280000,"Box3Schuld":20000,"EWReserveEindjaar":20000}})");
    // At a 50% share the old negative surplus of 200001 − 250001 = −50000 gives a reserve of
    // −25000, and box 3 stays 0.
    rij("bijleenregeling halve aandelen, negatieve overwaarde", R"({"calculator":"Bijleenregeling","Bijleenregeling":{
            "OpbrengstEWOud":200001,"EWSchuldOud":250001,"AandeelEWOud":50,"AankoopprijsEWNieuw":300001,
            "EWSchuldNieuw":300001,"AandeelEWNieuw":50}})",
        R"({"Bijleenregeling":{"Box1Schuld":150001,"Box3Schuld":0,"EWReserveEindjaar":-25000}})");

    // --- how long does a million last ---
    rij("miljoen tegen 0 procent", R"({"calculator":"HoeLangMiljoen","AdvAlgemeen":{"OpnameMaand":10000},
            "AdvMiljoen":[{"Omschrijving":"spaar","BedragBegin":1000000,"PercentageJaar":0}]})",
        R"({"AdvAlgemeen":{"LooptijdJaar":8,"LooptijdMaand":4,"BedragEind":0,"RenteVoorOpname":0},
            "AdvMiljoen":[{"Nr":1,"LooptijdJaar":8,"LooptijdMaand":4,"BedragEind":0,"PercentageMaandSamengest":0}]})");
    // Without pots the runtime is 0 and RenteVoorOpname is null rather than 0.
    rij("miljoen zonder potten", R"({"calculator":"HoeLangMiljoen","AdvAlgemeen":{"OpnameMaand":10000}})",
        R"({"AdvAlgemeen":{"LooptijdJaar":0,"LooptijdMaand":0,"BedragEind":0,"RenteVoorOpname":null},"AdvMiljoen":[]})");
    // With no withdrawal the pot keeps its 5000 and the runtime stays 0 instead of endless.
    rij("miljoen zonder opname", R"({"calculator":"HoeLangMiljoen","AdvAlgemeen":{"OpnameMaand":0},
            "AdvMiljoen":[{"BedragBegin":5000,"PercentageJaar":3}]})",
        R"({"AdvAlgemeen":{"LooptijdJaar":0,"LooptijdMaand":0,"BedragEind":0},
            "AdvMiljoen":[{"BedragEind":5000,"LooptijdJaar":0,"LooptijdMaand":0}]})");
    // 5% of 100000 yields 5000 a year, more than the 1200 withdrawn, so the runtime stops at the
    // cap of 100 years.
    rij("miljoen opname onder de rente: honderd jaar", R"({"calculator":"HoeLangMiljoen","AdvAlgemeen":{"OpnameMaand":100},
            "AdvMiljoen":[{"BedragBegin":100000,"PercentageJaar":5}]})",
        R"({"AdvAlgemeen":{"LooptijdJaar":100,"LooptijdMaand":0},"AdvMiljoen":[{"LooptijdJaar":100,"LooptijdMaand":0}]})");

    // --- company car ---
    rij("auto 2015 lease", R"({"calculator":"AutoVdZaak","AdvAutoZaak":{"CatalogusWaarde":30000,"ZakBijtellingPerc":25,
            "ZakLeasePrijsMaand":500,"KilometersTotaal":20000,"BrandstofVerbruik":15,"BrandstofPrijs":1.5,
            "GemiddeldeBelastingdruk":42}})",
        R"({"AdvAutoZaak":{"Jaar":2015,"ZakBrandstofJaar":1652,"ZakBrandstofJaarNetto":958,"ZakBijtellingFictieBruto":7500,
            "ZakBasisOBPriveGebruik":30000,"ZakOBPriveGebruik":810,"ZakOBPriveGebruikNetto":469,
            "ZakLeasePrijsJaar":6000,"ZakLeasePrijsJaarNetto":3480,"ZakWerkelijkeKostenBruto":7652,
            "ZakBijtellingBedrag":7500,"ZakBijtellingBedragNetto":3150,"ZakAutoKostenNetto":8057,
            "PrivBrandstofNetto":2000,"PrivAutoKostenNetto":2000,"ZakAutoKostenBruto":0},"AdvAutoZaakError":-1})");
    // Up to 2011 the VAT correction is based on the bijtelling (7500), not on the catalogue value
    // (30000) used in the 2015 case.
    rij("auto tot 2011: btw-correctie over de bijtelling", R"({"calculator":"AutoVdZaak","jaar":2010,"AdvAutoZaak":{
            "CatalogusWaarde":30000,"ZakBijtellingPerc":25,"ZakLeasePrijsMaand":500,"KilometersTotaal":20000,
            "BrandstofVerbruik":15,"BrandstofPrijs":1.5,"GemiddeldeBelastingdruk":42}})",
        R"({"AdvAutoZaak":{"ZakBrandstofJaar":1680,"ZakBijtellingBedrag":7500,"ZakBasisOBPriveGebruik":7500,
            "ZakOBPriveGebruik":900}})");
    // Actual costs are 4000 + 1680 = 5680. This is below 25% of 30000, so the bijtelling and the
    // VAT base both become 5680.
    rij("auto tot 2011 gekocht", R"({"calculator":"AutoVdZaak","jaar":2011,"AdvAutoZaak":{
            "CatalogusWaarde":30000,"ZakBijtellingPerc":25,"ZakKoopKostenJaarBruto":4000,"KilometersTotaal":20000,
            "BrandstofVerbruik":15,"BrandstofPrijs":1.5,"GemiddeldeBelastingdruk":42}})",
        R"({"AdvAutoZaak":{"ZakKoopWerkelijkeKosten":5680,"ZakKoopBijtelBedragBruto":5680,"ZakBasisOBPriveGebruik":5680,
            "ZakOBPriveGebruik":681}})");
    // A price typed without a comma, 159, is read as 1.59.
    rij("auto brandstofprijs zonder komma", R"({"calculator":"AutoVdZaak","AdvAutoZaak":{"BrandstofPrijs":159}})",
        R"({"AdvAutoZaak":{"BrandstofPrijs":1.59}})");
    // Business kilometres above the total are reset to 0 with an error message, yet the
    // calculation still completes with exit code 0.
    rij("auto zakelijke km boven totaal", R"({"calculator":"AutoVdZaak","AdvAutoZaak":{"CatalogusWaarde":30000,
            "KilometersTotaal":20000,"KilometersZakelijk":25000,"BrandstofVerbruik":15,"BrandstofPrijs":1.5,
            "GemiddeldeBelastingdruk":42}})",
        R"({"AdvAutoZaak":{"KilometersZakelijk":0,"PrivKilometerVergBruto":0,"PrivAutoKostenNetto":0},"AdvAutoZaakError":1,
            "meldingen":[{"soort":"fout","tekst":"Aantal zakelijke kilometers kan niet groter zijn dan het totaal aantal kilometers.\nZakelijke kilometers wordt nu op 0 gezet."}]})");
    // Without GemiddeldeBelastingdruk, the fuel and lease year amounts stay 0.
    rij("auto zonder belastingdruk", R"({"calculator":"AutoVdZaak","AdvAutoZaak":{"CatalogusWaarde":30000,
            "KilometersTotaal":20000,"BrandstofVerbruik":15,"BrandstofPrijs":1.5,"ZakLeasePrijsMaand":500}})",
        R"({"AdvAutoZaak":{"ZakBrandstofJaar":0,"ZakLeasePrijsJaar":0}})");

    // --- rent or buy ---
    rij("huren looptijd 31", R"({"calculator":"HurenKopen","AdvHurenKopen":{"Looptijd":31,"HuurPrijsMaand":1000}})",
        R"({"AdvHurenKopen":{"Looptijd":0,"TotHuurPrijs":0},"AdvHurenKopenError":1,
            "meldingen":[{"soort":"fout","tekst":"In verband met aftrekbaarheid hypotheekrente is de maximale looptijd 30 jaar."}]})");
    // Rent is 12000 in year one and 12240 after 2% inflation, 24240 in total; the end monthly rent
    // is 1000 × 1.02² = 1040.4. The home becomes 200000 × 1.03² = 212180, and costs are 1500 +
    // 1530 = 3030.
    rij("huren of kopen twee jaar", R"({"calculator":"HurenKopen","AdvHurenKopen":{"Looptijd":2,"HuurPrijsMaand":1000,
            "GemVerwInflatie":2,"HypotheekBedrag":200000,"HypotheekPerc":5,"WoningKostenAankoop":200000,
            "GemVerwStijgOnrGoed":3,"GemiddeldeBelastingdruk":42,"WoningKostenJaar":1500}})",
        R"({"AdvHurenKopen":{"TotHuurPrijs":24240,"TotHuurPrijsMaandEind":1040.4,"TotHypotheekJaar":10000,
            "TotHypotheekBruto":16955,"TotHypotheekNetto":9834,"TotWoningWaarde":212180,"TotWoningWaardestijging":12180,
            "TotWoningKostenAankoop":20000,"TotWoningKosten":3030,"TotWoningKostenJaarEind":1560.6,
            "TotWoningWinst":-10850},"AdvHurenKopenError":-1})");

    // A rent too large for an amount stops the calculation with a message. Input totals such as
    // TotWoningWinst are reset to 0 while Looptijd keeps its 2.
    rij("huren met een huur buiten het bereik van een bedrag", R"({"calculator":"HurenKopen","AdvHurenKopen":{"Looptijd":2,
            "HuurPrijsMaand":90000000000000,"TotWoningWinst":5}})",
        R"({"AdvHurenKopen":{"TotHuurPrijs":0,"TotWoningWinst":0,"Looptijd":2},"AdvHurenKopenError":-1,
            "meldingen":[{"soort":"fout","tekst":"De berekening is gestopt: een uitkomst valt buiten het bereik van een bedrag."}]})");

    // --- incorporate or not ---
    rij("BV 2015 alle aftrekken en loon", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":"2015","winst":"100000",
            "vbloondga":"40000","ibiszelfstaftr":true,"ibisstartaftr":true,"ibismkbwinstvr":true}})",
        R"({"RecBVJaNee":{"ibzelfstaftrek":7280,"ibstartaftrek":2123,"ibsubtotaal":90597,"ibmkbwinstvr":12684,
            "ibbelwinst":77913,"ibpvv":33663,"ibsaldo":33663,"vbibpvvbox1":15707,"vbbelwinst":60000,"vb":12000,
            "vbsubtotaal":48000,"vbibpvvbox2":12000,"vbsaldo":39707}})");
    // Over 65 both deductions roughly halve: 7280 to 3640 and 2123 to 1062.
    rij("BV 65-plus", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":2015,"is65plus":true,"winst":100000,
            "ibiszelfstaftr":true,"ibisstartaftr":true}})",
        R"({"RecBVJaNee":{"ibzelfstaftrek":3640,"ibstartaftrek":1062}})");
    rij("BV 65-plus voor 2007 en vrijstelling voor 2007", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":2006,"is65plus":true,
            "winst":100000,"ibiszelfstaftr":true,"ibisstartaftr":true,"ibismkbwinstvr":true}})",
        R"({"RecBVJaNee":{"ibzelfstaftrek":0,"ibstartaftrek":0,"ibmkbwinstvr":0}})");
    // A wage above profit gives negative subtotals, 5000 − 8000 = −3000, while the taxes stay 0
    // rather than going negative.
    rij("BV loon boven winst, aftrek boven winst", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":"2014",
            "winst":"5000","vbloondga":"8000","ibiszelfstaftr":true}})",
        R"({"RecBVJaNee":{"ibsubtotaal":-2280,"ibpvv":0,"vbbelwinst":-3000,"vb":0,"vbibpvvbox2":0}})");
    rij("BV 2007 box 2 boven 250000", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":2007,"winst":"402353"}})",
        R"({"RecBVJaNee":{"vb":100525,"vbsubtotaal":301828,"vbibpvvbox2":67957}})");
    rij("BV 2007 onder 250000", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":2007,"winst":"70000"}})",
        R"({"RecBVJaNee":{"vb":15775,"vbsubtotaal":54225,"vbibpvvbox2":11929}})");
    // " 2015" is trimmed, "12,5" reads its comma as a decimal point, and "1.000.000" is not a
    // number, so it becomes 0 instead of being refused.
    rij("BV tekst als getypt", R"({"calculator":"BVJaNee","RecBVJaNee":{"jaar":" 2015","winst":"1.000.000","vbloondga":"12,5"}})",
        R"({"RecBVJaNee":{"jaar":2015,"winst":0,"vbloondga":12.5}})");

    // --- quick calculators ---
    rij("snel erfbelasting groep 6 zonder belasting", R"({"calculator":"QuickSuccessie","bedrag":"500000","groep":"6"})",
        R"({"WaardeErfdeel":500000,"TotaalTeBetalen":0})");
    rij("snel erfbelasting onder de vrijstelling", R"({"calculator":"QuickSuccessie","bedrag":"1000","groep":"2"})",
        R"({"Grondslag":0,"TotaalTeBetalen":0})");
    // Non-numeric text becomes 0 here rather than a refusal with exit code 2.
    rij("snel erfbelasting geen getal", R"({"calculator":"QuickSuccessie","bedrag":"12a","groep":"x"})",
        R"({"WaardeErfdeel":0,"Vrijstelling":0,"Grondslag":0,"TotaalTeBetalen":0})");
    // 30000 − 25322 = 4678 taxable, and the corrected line stays hidden.
    rij("snel schenking eenmalig verhoogd", R"({"calculator":"QuickSchenking","groep":"2","eenmaligVerhoogd":true,
            "totaleWaarde":"30000"})",
        R"({"Vrijstelling":25322,"WaardeSchenking":30000,"Grondslag":4678,"GecorrigeerdZichtbaar":false})");
    rij("snel schenking groep 4 geen belasting", R"({"calculator":"QuickSchenking","groep":4,"totaleWaarde":100000,
            "schenkerBetaalt":true})",
        R"({"TotaalTeBetalen":0,"WaardeGebruteerd":100000})");
    rij("snel schenking onroerend zonder percentage", R"({"calculator":"QuickSchenking","groep":"3","totaleWaarde":"300000",
            "wozWaarde":"300000"})",
        R"({"Overdrachtsbelasting":0,"TeVerrekenen":0,"GecorrigeerdZichtbaar":false,"CorrectieReden":""})");
    // 100000 − 2111 = 97889 taxable, and the transfer tax of 5873 is offset: 17620 − 5873 = 11747.
    rij("snel schenking onroerend met 6 procent", R"({"calculator":"QuickSchenking","groep":"3","totaleWaarde":"100000",
            "wozWaarde":"100000","percentage":"6"})",
        R"({"Vrijstelling":2111,"Grondslag":97889,"TotaalTeBetalen":17620,"Overdrachtsbelasting":5873,"TeVerrekenen":5873,
            "Gecorrigeerd":11747,"GecorrigeerdZichtbaar":true,"CorrectieReden":"i.v.m. verschuldigde overdrachtsbelasting"})");
    // The transfer tax of 11873 exceeds the 1420 gift tax. After the earlier 100, the offset is
    // 11773, and the corrected amount floors at 0.
    rij("snel schenking overdrachtsbelasting boven de belasting", R"({"calculator":"QuickSchenking","groep":"3",
            "totaleWaarde":"10000","wozWaarde":"200000","percentage":6,"eerderBetaald":"100"})",
        R"({"TotaalTeBetalen":1420,"Overdrachtsbelasting":11873,"TeVerrekenen":11773,"Gecorrigeerd":0,
            "CorrectieReden":"i.v.m. verschuldigde overdrachtsbelasting"})");
    // The grossed-up value is 100000 + 21487 = 121487, and subtracting the 2111 exemption gives
    // the grondslag of 119376.
    rij("snel schenking schenker betaalt: belasting over de gebruteerde grondslag",
        R"({"calculator":"QuickSchenking","groep":"3","totaleWaarde":"100000","schenkerBetaalt":true})",
        R"({"Grondslag":119376,"TotaalTeBetalen":21487,"Gecorrigeerd":21487,"WaardeGebruteerd":121487})");
    // An unknown group gives no exemption and no tax, but "12,34" is still read as 12.34.
    rij("snel schenking ongeldige groep", R"({"calculator":"QuickSchenking","groep":"7","totaleWaarde":"1000",
            "eerderBetaald":"12,34"})",
        R"({"EerderBetaald":12.34,"Vrijstelling":0,"TotaalTeBetalen":0})");
    // The latent-claim value is 13000 × 0.7 = 9100.
    rij("snel PU code 1 leeftijd 45", R"({"calculator":"QuickWaardePU","code":"1","jaarlijks":"1000","leeftijd":"45"})",
        R"({"WaardePU":13000,"WaardeNaLatenteClaim":9100,"LeeftijdCorr":45})");
    rij("snel PU code 2", R"({"calculator":"QuickWaardePU","code":2,"jaarlijks":1000,"leeftijd":80})",
        R"({"WaardePU":17000})");
    rij("snel PU code 3 jongste 3", R"({"calculator":"QuickWaardePU","code":"3","jaarlijks":"1000","jongste":"3"})",
        R"({"LeeftijdCorr":0})");
    // The yearly right is 12000, and the usufruct of 84000 leaves 200000 − 84000 = 116000 of bare
    // ownership.
    rij("snel vruchtgebruik woning", R"({"calculator":"QuickVruchtgebruik","code":"1","woningwaarde":"200000","leeftijd":"70"})",
        R"({"Genotsrecht":12000,"Vruchtgebruik":84000,"BlootEigendom":116000})");
    rij("snel legaat samengesteld 0 procent", R"({"calculator":"QuickLegaatVruchtgebruik","bedrag":"100000",
            "percentage":"0","leeftijd":"70","geslacht":"M","samengesteld":"J"})",
        R"({"Vruchtgebruik":42000})");
    rij("snel legaat boven 6 procent", R"({"calculator":"QuickLegaatVruchtgebruik","bedrag":"100000",
            "percentage":"7","leeftijd":"70","geslacht":"M","samengesteld":"J"})",
        R"({"Vruchtgebruik":0})");

    // --- loans, present value, housing costs ---
    rij("annuiteit 12 procent 12 termijnen", R"({"calculator":"AnnuiteitenLening","bedrag":"100000","percentage":"12",
            "termijnenJaar":"12","termijnenTotaal":"12","belastingPerc":"0"})",
        R"({"FinAnnuiteitBankWaarde1":1.01,"FinAnnuiteitBankPercentage":12.682503,"FinAnnuiteitObjWaarde1":1.009489,
            "FinAnnuiteitObjAnnuiteit":8856.206739,"FinAnnuiteitBankAnnuiteit":8884.878868,
            "objNettoEerste":8856.206739,"bankNettoLaatste":8884.878868})");
    // The interest is 5% of 1000 = 50, and the net burden at 40% is 537.80 − 20 = 517.80. The rest
    // debt of 512.195122 then carries 25.609756 interest.
    rij("annuiteit een termijn per jaar: beide methoden gelijk", R"({"calculator":"AnnuiteitenLening","bedrag":"1000",
            "percentage":"5","termijnenJaar":"1","termijnenTotaal":"2","belastingPerc":"40"})",
        R"({"FinAnnuiteitObjAnnuiteit":537.804878,"FinAnnuiteitBankAnnuiteit":537.804878,"objNettoEerste":517.804878,
            "schemaObj":[{"termijn":0,"aflossing":487.804878,"rente":50,"nettoLast":517.804878,"restschuld":512.195122},
            {"termijn":1,"aflossing":512.195122,"rente":25.609756,"nettoLast":527.560976,"restschuld":0}]})");
    // A 0% rate leaves every result null, including the schedule.
    rij("annuiteit stopt bij 0", R"({"calculator":"AnnuiteitenLening","bedrag":"1000","percentage":"0","termijnenJaar":"1",
            "termijnenTotaal":"2"})",
        R"({"FinAnnuiteitBedrag":1000,"FinAnnuiteitPercentage":null,"FinAnnuiteitObjAnnuiteit":null,"schemaObj":null})");
    // Only the percentage is rejected; the amount stays 1000 and the tax percentage defaults to 0.
    rij("annuiteit -100 procent", R"({"calculator":"AnnuiteitenLening","bedrag":"1000","percentage":"-100",
            "termijnenJaar":"12","termijnenTotaal":"12"})",
        R"({"FinAnnuiteitBedrag":1000,"FinAnnuiteitPercentage":-100,"FinAnnuiteitBelastingPerc":0,
            "FinAnnuiteitObjWaarde1":null,"schemaObj":null,
            "meldingen":[{"soort":"fout","tekst":"De berekening is gestopt: een percentage van -100% of lager kan niet berekend worden."}]})");
    // 1000 / 3 is rounded up to 333.34 for the first terms, and the last term takes the remaining
    // 333.32. Interest is 1% a month: 10 + 6.6666 + 3.3332 = 19.9998.
    rij("vaste aflossing 1000 in 3", R"({"calculator":"LeningVasteAflossing","bedrag":"1000","percentage":"12",
            "termijnenJaar":"12","termijnenTotaal":"3","belastingPerc":"50"})",
        R"({"FinVasteAflosAflossing":333.34,"FinVasteAflosRentetotaal":19.9998,"nettoEerste":338.34,"nettoLaatste":334.9866,
            "schema":[{"aflossing":333.34,"rente":10,"restschuld":666.66},{"rente":6.6666,"restschuld":333.32},
            {"aflossing":333.32,"rente":3.3332,"nettoLast":334.9866,"restschuld":0}]})");
    // With one term, the interest is 6% / 4 = 1.5% of 100, so the first net payment is 101.5 and
    // there is no last one.
    rij("vaste aflossing een termijn", R"({"calculator":"LeningVasteAflossing","bedrag":"100","percentage":"6",
            "termijnenJaar":"4","termijnenTotaal":"1"})",
        R"({"FinVasteAflosAflossing":100,"nettoEerste":101.5,"nettoLaatste":null})");
    // 1000 / 1.1¹⁵ = 239.392. The prenumerando value is the postnumerando 7606.0795 × 1.1 =
    // 8366.6875.
    rij("contante waarde vast bedrag", R"({"calculator":"ContanteWaarde","soort":1,"bedrag":"1000","looptijd":"15","percentage":"10"})",
        R"({"ContanteWaarde":239.392})");
    rij("contante waarde postnumerando", R"({"calculator":"ContanteWaarde","soort":2,"bedrag":"1000","looptijd":"15","percentage":"10"})",
        R"({"ContanteWaarde":7606.0795})");
    rij("contante waarde prenumerando", R"({"calculator":"ContanteWaarde","soort":3,"bedrag":"1000","looptijd":"15","percentage":"10"})",
        R"({"ContanteWaarde":8366.6875})");
    rij("contante waarde looptijd 0", R"({"calculator":"ContanteWaarde","soort":3,"bedrag":"1000","looptijd":"0","percentage":"10"})",
        R"({"ContanteWaarde":1000})");
    // Without soort the value is 0 and no error is reported.
    rij("contante waarde zonder soort", R"({"calculator":"ContanteWaarde","bedrag":"1000","looptijd":"15","percentage":"10"})",
        R"({"ContanteWaarde":0})");
    rij("contante waarde -100 procent", R"({"calculator":"ContanteWaarde","soort":1,"bedrag":"1000","looptijd":"2","percentage":"-100"})",
        R"({"ContanteWaarde":null,"meldingen":[{"soort":"fout","tekst":"De berekening is gestopt: een percentage van -100% of lager kan niet berekend worden."}]})");
    rij("woonlasten 5 procent", R"({"calculator":"Woonlasten","bedrag":"1000","percentage":"5","termijnenJaar":"12",
            "termijnenTotaal":"360"})",
        R"({"Kapitaal":185428.5714})");
    rij("woonlasten 6 procent", R"({"calculator":"Woonlasten","bedrag":"1000","percentage":"6","termijnenJaar":"12",
            "termijnenTotaal":"360"})",
        R"({"Kapitaal":166800})");
    rij("woonlasten per kwartaal", R"({"calculator":"Woonlasten","bedrag":"1000","percentage":"6","termijnenJaar":"4",
            "termijnenTotaal":"120"})",
        R"({"Kapitaal":166500})");
    // 0.05% split over 12 terms rounds to a 0 rate, so Kapitaal is null and no message is added.
    rij("woonlasten rente per termijn rondt af op 0", R"({"calculator":"Woonlasten","bedrag":"1000","percentage":"0,05",
            "termijnenJaar":"12","termijnenTotaal":"360"})",
        R"({"Kapitaal":null,"meldingen":[]})");
    rij("woonlasten leeg", R"({"calculator":"Woonlasten","bedrag":"1000","percentage":"","termijnenJaar":"12",
            "termijnenTotaal":"360"})",
        R"({"Kapitaal":null})");
}

// Each case must exit with code 0, and the output must contain the expected subset. Differences
// are reported as a path starting with "uit".
void TstCalcAdvies::uitkomsten()
{
    QFETCH(QByteArray, invoer);
    QFETCH(QByteArray, verwacht);
    const CalcUitkomst u = advies(invoer);
    QVERIFY2(u.code == 0, u.fout.constData());
    QString waar;
    QVERIFY2(bevat(u.uit, lees(verwacht.constData()), QStringLiteral("uit"), waar), qPrintable(waar));
}

// Each input here breaks a rule of the input format, such as an unknown key, a wrong type, a value
// out of range or a duplicate.
void TstCalcAdvies::geweigerdeInvoer_data()
{
    QTest::addColumn<QByteArray>("invoer");
    auto rij = [](const char *naam, const char *in) { QTest::newRow(naam) << QByteArray(in); };
    rij("onbekende calculator", R"({"calculator":"Bestaatniet"})");
    rij("geen calculator", R"({"jaar":2014})");
    rij("lijfrentejaar buiten de tabel", R"({"calculator":"Lijfrente","jaar":2016})");
    rij("periode buiten 0-12", R"({"calculator":"Middeling","periode":13})");
    rij("periode geen geheel getal", R"({"calculator":"Middeling","periode":1.5})");
    rij("jaar als tekst", R"({"calculator":"WaardePU","jaar":"2014"})");
    rij("soort 4", R"({"calculator":"ContanteWaarde","soort":4})");
    rij("percentage 3", R"({"calculator":"QuickSchenking","percentage":3})");
    rij("onbekend veld in rij", R"({"calculator":"Bijleenregeling","Bijleenregeling":{"Onzin":1}})");
    rij("Nr in een tabel zonder nummer", R"({"calculator":"WaardePU","WaardePU":{"Nr":1}})");
    rij("onbekende sleutel", R"({"calculator":"QuickSuccessie","bedrag":"1","Klanten":{}})");
    rij("vier middelingsrijen", R"({"calculator":"Middeling","Middeling":[{},{},{},{}]})");
    rij("dubbel potnummer", R"({"calculator":"HoeLangMiljoen","AdvMiljoen":[{"Nr":2},{"Nr":2}]})");
    rij("geheel veld als breuk", R"({"calculator":"QuickWaardePU","code":1.5})");
    rij("waarheid als tekst", R"({"calculator":"BVJaNee","RecBVJaNee":{"is65plus":"J"}})");
}

// A refusal gives exit code 2, no output, and an error that is not empty and fits on one line.
void TstCalcAdvies::geweigerdeInvoer()
{
    QFETCH(QByteArray, invoer);
    const CalcUitkomst u = advies(invoer);
    QCOMPARE(u.code, 2);
    QVERIFY(u.uit.isEmpty());
    QVERIFY(!u.fout.trimmed().isEmpty());
    QVERIFY(!u.fout.trimmed().contains('\n'));
}

void TstCalcAdvies::tabelRijenEnNummers()
{
    // Rows carry exactly their table's fields: Nr only where the table declares one.
    const CalcUitkomst pu = advies(R"({"calculator":"WaardePU","Klanten":{"Klantnr":7},"WaardePU":{"Code":3}})");
    QCOMPARE(pu.code, 0);
    QVERIFY(!pu.uit["WaardePU"].toObject().contains("Nr"));
    QCOMPARE(pu.uit["WaardePU"].toObject()["KlantNr"].toInt(), 7);

    // Pots without a number take the free ones; the answer lists them by number.
    const CalcUitkomst m = advies(R"({"calculator":"HoeLangMiljoen","AdvAlgemeen":{"OpnameMaand":1000},"AdvMiljoen":[
        {"Omschrijving":"hoog","BedragBegin":10000,"PercentageJaar":5},{"Nr":1,"Omschrijving":"laag","BedragBegin":10000,
        "PercentageJaar":3}]})");
    QCOMPARE(m.code, 0);
    const QJsonArray potten = m.uit["AdvMiljoen"].toArray();
    QCOMPARE(potten.size(), 2);
    QCOMPARE(potten[0].toObject()["Omschrijving"].toString(), QStringLiteral("laag"));
    QCOMPARE(potten[1].toObject()["Nr"].toInt(), 2);
    // The 3 % pot is used first; the 5 % pot grows meanwhile and lasts past it.
    const QJsonObject laag = potten[0].toObject(), hoog = potten[1].toObject();
    QCOMPARE(laag["BedragEind"].toDouble(), 0.0);
    // "laag" holds 10000 at 1000 a month, which lasts 10 months.
    QCOMPARE(laag["LooptijdJaar"].toInt() * 12 + laag["LooptijdMaand"].toInt(), 10);
    QVERIFY(hoog["LooptijdMaand"].toInt() + hoog["LooptijdJaar"].toInt() * 12 >= 10);
    const QJsonObject alg = m.uit["AdvAlgemeen"].toObject();
    // The combined runtime comes to 20 months, and the total line carries no Nr.
    QCOMPARE(alg["LooptijdJaar"].toInt() * 12 + alg["LooptijdMaand"].toInt(), 20);
    QVERIFY(!alg.contains("Nr"));
}

QTEST_GUILESS_MAIN(TstCalcAdvies)
#include "tst_calcadvies.moc"
