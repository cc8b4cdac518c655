// `quira calc schenkbelasting` as a caller sees it: JSON in, the stored results out, messages
// with their kind, the one confirmation answered by "bevestig", and exit code 2 for bad input.
#include "../QuiraProgramma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

using Run = CalcUitkomst;

// Runs the schenkbelasting calculation on the given bytes and returns its exit code, its parsed
// JSON output in uit and its error text in fout.
Run quira(const QByteArray &invoer)
{
    return draaiCalc(QStringLiteral("schenkbelasting"), invoer);
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A gift of money to a child aged 17 on the gift date, with the one-off raised exemption.
QJsonObject kind17(const QJsonValue &bevestig)
{
    // Born 1997-06-02, the recipient turns 18 the day after the gift on 2015-06-01, so is 17 on
    // the gift date. The second SchGegevens entry is an empty object. The customer code and
    // surname carry a double quote and an apostrophe.
    QJsonObject in{
        {"Klanten", QJsonObject{{"Klantcode", "AB\"1"}, {"Achternaam", "O'Brien"}}},
        {"SchAlgemeen", QJsonObject{{"DatumSchenking", "2015-06-01"}, {"MeerdereSchDitJaar", "N"},
                                    {"WieBetaaldSchenkingsrecht", 1}, {"VerkNaam", "Kind"}, {"VerkGroep", 2},
                                    {"VerkGeboortedatum", "1997-06-02"}, {"VrijstEenmaligVerhoogd", "J"}}},
        {"SchGegevens", QJsonArray{QJsonObject{{"Categorie", 1}, {"Omschrijving", "geld"}, {"Bedrag", 100000}},
                                   QJsonObject{}}}};
    // Undefined leaves the bevestig key out entirely, which is the default case tested below.
    if (!bevestig.isUndefined())
        in["bevestig"] = bevestig;
    return in;
}

} // namespace

class TstCalcSchenkbelasting : public QObject
{
    Q_OBJECT
private slots:
    void bevestiging();
    void nettoBrutoEnCorrectie();
    void uitgewerkteAangiften_data();
    void uitgewerkteAangiften();
    void fouteInvoer_data();
    void fouteInvoer();
};

void TstCalcSchenkbelasting::bevestiging()
{
    // Default: the confirmation is cancelled, the return stays reset.
    const Run nee = quira(json(kind17(QJsonValue::Undefined)));
    // An unanswered confirmation is not bad input: the exit code is 0, ok is false, and the one
    // message has kind 'bevestiging'.
    QCOMPARE(nee.code, 0);
    QCOMPARE(nee.uit["ok"].toBool(), false);
    const QJsonArray meldingen = nee.uit["meldingen"].toArray();
    QCOMPARE(meldingen.size(), 1);
    QCOMPARE(meldingen[0]["soort"].toString(), QString("bevestiging"));
    QVERIFY(meldingen[0]["tekst"].toString().endsWith("Weet u zeker dat u door wilt gaan ?"));
    // Nothing is computed: the amount due is 0, and the category total and NettoBruto are null.
    QCOMPARE(nee.uit["SchAlgemeen"]["TotaalTeBetalen"].toDouble(), 0.0);
    QVERIFY(nee.uit["SchAlgemeen"]["TotaalCat1"].isNull());
    QVERIFY(nee.uit["NettoBruto"].isNull());

    // Confirmed: 100 000 - 25 322 = 74 678, grossed up because the donor pays.
    const Run ja = quira(json(kind17(true)));
    QCOMPARE(ja.code, 0);
    QCOMPARE(ja.uit["ok"].toBool(), true);
    const QJsonObject r = ja.uit["SchAlgemeen"].toObject();
    // The expected figures fit together. 100 000 + 8 297 = 108 297 gross, less the 25 322
    // exemption gives the base 82 975, and 8 297 is a tenth of that base in whole euros (8 297.5
    // rounded down).
    QCOMPARE(r["Vrijstelling"].toDouble(), 25322.0);
    QCOMPARE(r["TotaalTeBetalen"].toDouble(), 8297.0);
    QCOMPARE(r["Belastinggrondslag"].toDouble(), 82975.0);
    QCOMPARE(r["TotaalSchenkingBruto"].toDouble(), 108297.0);
    QCOMPARE(r["TotaalCat1"].toDouble(), 100000.0);
    QVERIFY(r["CorrectieReden"].isNull());
    // The birth date comes back in the same yyyy-MM-dd form it went in.
    QCOMPARE(r["VerkGeboortedatum"].toString(), QString("1997-06-02"));
}

void TstCalcSchenkbelasting::nettoBrutoEnCorrectie()
{
    // A second gift in the same year, after one of 20 000 on which 3 000.25 was paid, with the
    // recipient paying and a net gift of 100 000 for the net-to-gross part.
    const QJsonObject in{
        {"SchAlgemeen", QJsonObject{{"DatumSchenking", "2015-03-01"}, {"MeerdereSchDitJaar", "J"},
                                    {"WieBetaaldSchenkingsrecht", 2}, {"VerkNaam", "Kind"}, {"VerkGroep", 2},
                                    {"VerkGeboortedatum", "1980-01-01"}, {"NettoSchenking", 100000}}},
        {"SchEerdere", QJsonArray{QJsonObject{{"Datum", "2015-01-10"}, {"Bedrag", 20000}, {"Betaald", 3000.25}}}},
        {"SchGegevens", QJsonArray{QJsonObject{{"Categorie", 1}, {"Bedrag", 10000}}}}};
    const Run r = quira(json(in));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.uit["ok"].toBool(), true);
    QVERIFY(r.uit["meldingen"].toArray().isEmpty());
    const QJsonObject a = r.uit["SchAlgemeen"].toObject();
    QCOMPARE(a["TotaalTeBetalen"].toDouble(), 2472.0);
    // The correction subtracts what was paid before: 2 472 - 3 000.25 = -528.25.
    QCOMPARE(a["CorrectTeBetalen"].toDouble(), -528.25);
    QCOMPARE(a["CorrectieReden"].toString(), QString("i.v.m. reeds betaald schenkingsrecht"));
    QCOMPARE(a["EerdereSchBetaald"].toDouble(), 3000.25);
    const QJsonObject nb = r.uit["NettoBruto"].toObject();
    // Net to gross: 100 000 + 10 524 = 110 524 gross. Less the 5 277 exemption, that leaves the
    // base 105 247, of which 10 524 is a tenth in whole euros.
    QCOMPARE(nb["NettoTeBetalen"].toDouble(), 10524.0);
    QCOMPARE(nb["NettoBelastinggrondslag"].toDouble(), 105247.0);
    QCOMPARE(nb["NettoVrijstelling"].toDouble(), 5277.0);
    QCOMPARE(nb["BrutoSchenking"].toDouble(), 110524.0);
}

// Returns worked out by hand, compared field by field after the round trip through the store.
void TstCalcSchenkbelasting::uitgewerkteAangiften_data()
{
    // The rows below can be checked by hand. For the house: 250 000 - 2 111 = 247 889 base and 250
    // 000 + 67 406 = 317 406 gross, and the correction is 67 406 - (14 273 - 1 000) = 54 133. For
    // the ex-partner: 60 001 + 6 432 = 66 433 gross and 66 433 - 2 111 = 64 322 base.
    QTest::addColumn<QJsonObject>("invoer");
    QTest::addColumn<QJsonObject>("verwacht");

    // Grandchild, a house of 250 000 (WOZ 240 000, 6%), recipient pays. Tariff group 2 above the
    // bracket: 21 833 + 126 593 x 36% = 67 406.48 -> 67 406. Transfer tax (240 000 - 2 111) x 6%
    // = 14 273.34 -> 14 273, less 1 000 paid earlier (1 000.40 in whole euros).
    QTest::newRow("kleinkind met woning") << QJsonObject{
        {"SchAlgemeen", QJsonObject{{"DatumSchenking", "2015-04-01"}, {"MeerdereSchDitJaar", "N"},
                                    {"WieBetaaldSchenkingsrecht", 2}, {"VerkNaam", "Kleinkind"}, {"VerkGroep", 3},
                                    {"TotaalWOZ", 240000}, {"PercOverdrBel", 6}, {"BedragEerderBetOverdrBel", 1000.4}}},
        {"SchWoning", QJsonArray{QJsonObject{{"KadastraleGemeente", "Utrecht"}, {"Bedrag", 250000}}}}}
        << QJsonObject{{"TotaalWoning", 250000}, {"Subtotaal", 250000}, {"Vrijstelling", 2111},
                       {"Belastinggrondslag", 247889}, {"TotaalTeBetalen", 67406}, {"CorrectTeBetalen", 54133},
                       {"CorrectieReden", "i.v.m. verschuldigde overdrachtsbelasting"},
                       {"TotaalSchenkingNetto", 250000}, {"TotaalSchenkingBruto", 317406}};

    // Ex-partner, donor pays, 60 000.75 counted as 60 001: base 57 890, tax 5 789 raised to 6 367,
    // 6 425, 6 431, 6 432 and stable at 6 432 (base 64 322). The empty item row is dropped.
    QTest::newRow("ex-partner, schenker betaalt") << QJsonObject{
        {"SchAlgemeen", QJsonObject{{"DatumSchenking", "2015-04-01"}, {"MeerdereSchDitJaar", "N"},
                                    {"WieBetaaldSchenkingsrecht", 1}, {"VerkNaam", "Ex"}, {"VerkGroep", 6},
                                    {"SchenkingOokGift", "J"}}},
        {"SchGegevens", QJsonArray{QJsonObject{{"Categorie", 1}, {"Bedrag", 50000.5}}, QJsonObject{},
                                   QJsonObject{{"Categorie", 7}, {"Bedrag", 10000.25}}}}}
        << QJsonObject{{"TotaalCat1", 50000.5}, {"TotaalCat7", 10000.25}, {"Subtotaal", 60000.75},
                       {"Vrijstelling", 2111}, {"Belastinggrondslag", 64322}, {"TotaalTeBetalen", 6432},
                       {"CorrectTeBetalen", 6432}, {"CorrectieReden", QJsonValue::Null},
                       {"TotaalSchenkingNetto", 60001}, {"TotaalSchenkingBruto", 66433}};
}

void TstCalcSchenkbelasting::uitgewerkteAangiften()
{
    QFETCH(QJsonObject, invoer);
    QFETCH(QJsonObject, verwacht);
    const Run r = quira(json(invoer));
    QCOMPARE(r.code, 0);
    // On failure the error text fout is shown.
    QVERIFY2(r.uit["ok"].toBool(), r.fout.constData());
    QVERIFY(r.uit["meldingen"].toArray().isEmpty());
    const QJsonObject a = r.uit["SchAlgemeen"].toObject();
    // Only the listed fields are compared, by QJsonValue equality. A field expected as null must
    // be present as null, because a missing key reads as undefined and does not compare equal.
    for (auto it = verwacht.begin(); it != verwacht.end(); ++it)
        QVERIFY2(a.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TstCalcSchenkbelasting::fouteInvoer_data()
{
    QTest::addColumn<QByteArray>("invoer");
    // Each of these counts as bad input: malformed JSON, a misspelt table or field name, rows that
    // are not an array, a missing or null return, a non-boolean bevestig or toelichting, or an
    // amount finer than allowed.
    QTest::newRow("geen JSON") << QByteArray("{\"SchAlgemeen\":");
    QTest::newRow("onbekende tabel") << QByteArray("{\"SchEerdre\":[]}");
    QTest::newRow("onbekend veld") << QByteArray("{\"SchAlgemeen\":{\"Bestaatniet\":1}}");
    QTest::newRow("rijen geen lijst") << QByteArray("{\"SchAlgemeen\":{},\"SchGegevens\":5}");
    QTest::newRow("geen aangifte") << QByteArray("{}");
    QTest::newRow("aangifte null") << QByteArray("{\"SchAlgemeen\":null}");
    QTest::newRow("bevestig geen waarheid") << QByteArray("{\"bevestig\":\"ja\"}");
    QTest::newRow("toelichting geen waarheid") << QByteArray("{\"SchAlgemeen\":{},\"toelichting\":1}");
    QTest::newRow("bedrag te fijn") << QByteArray("{\"SchAlgemeen\":{},\"SchGegevens\":[{\"Bedrag\":1.00001}]}");
}

void TstCalcSchenkbelasting::fouteInvoer()
{
    QFETCH(QByteArray, invoer);
    const Run r = quira(invoer);
    // Bad input gives exit code 2, no JSON output and an error text of exactly one line.
    QCOMPARE(r.code, 2);
    QVERIFY(r.uit.isEmpty());
    QCOMPARE(r.fout.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TstCalcSchenkbelasting)
#include "tst_calcschenkbelasting.moc"
