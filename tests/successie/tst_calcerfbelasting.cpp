// `quira calc erfbelasting` as a caller sees it: a whole return in, the stored results of the
// three calculation stages out, messages with their kind, and exit code 2 for bad input.
#include <QFile>
#include "../QuiraProgramma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

using Run = CalcUitkomst;

Run quira(const QByteArray &invoer)
{
    return draaiCalc(QStringLiteral("erfbelasting"), invoer);
}

QByteArray bestand(const char *naam)
{
    QFile f(QStringLiteral(QUIRA_TEST_DATA_DIR "/data/") + QString::fromLatin1(naam));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing %s", naam);
    return f.readAll();
}

double veld(const QJsonValue &rij, const char *naam) { return rij.toObject().value(QLatin1String(naam)).toDouble(); }

} // namespace

class TstCalcErfbelasting : public QObject
{
    Q_OBJECT
private slots:
    void vruchtgebruikPartner();
    void volledigeAangifte();
    void weigeringMetMelding();
    void handberekend_data();
    void handberekend();
    void fouteInvoer_data();
    void fouteInvoer();
};

void TstCalcErfbelasting::vruchtgebruikPartner()
{
    // Partner aged 70 next to two children, no interest percentage: the usufruct is worth
    // 6 x 7 / 100 x 300,000 and the children each give up half of it.
    const Run r = quira(bestand("vruchtgebruik.json"));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.uit.value("ok").toBool(), true);
    QVERIFY(r.uit.value("gestopt_bij").isNull());
    const QJsonArray e = r.uit.value("SucErfgenamen").toArray();
    QCOMPARE(e.size(), 3);
    QCOMPARE(veld(e[0], "WaardeVruchtgebrContanteW"), 126000.0);
    QCOMPARE(veld(e[0], "TotaalVerkrijging"), 276000.0);
    QCOMPARE(veld(e[1], "WaardeVruchtgebrContanteW"), 63000.0);
    QCOMPARE(veld(e[2], "TotaalVerkrijging"), 87000.0);
    QCOMPARE(veld(r.uit.value("SucTotaal"), "VrGbrBerekendeWaarde"), 126000.0);
    QCOMPARE(r.uit.value("SucAlgemeen").toObject().value("VrGbrLeeftijd").toInt(), 70);
}

void TstCalcErfbelasting::volledigeAangifte()
{
    const Run r = quira(bestand("volledig.json"));
    QCOMPARE(r.code, 0);
    QVERIFY2(r.uit.value("ok").toBool(), r.fout.constData());
    QCOMPARE(r.uit.value("meldingen").toArray().size(), 0);

    const QJsonArray saldo = r.uit.value("SucSaldo").toArray();
    QCOMPARE(saldo.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(saldo[i].toObject().value("Categorie").toInt(), i + 1);
    QCOMPARE(veld(saldo[0], "TotaalSaldoBezitSchulden"), 360000.0);
    QCOMPARE(veld(saldo[3], "TotaalSaldoBezitSchulden"), 340000.0);
    // A sum over no rows stays null in the output.
    QVERIFY(saldo[0].toObject().value("OverigeOnroerendeZaken").isNull());

    const QJsonObject t = r.uit.value("SucTotaal").toObject();
    QCOMPARE(veld(t, "HelftSaldoVermogenHGG"), 170000.0);
    QCOMPARE(veld(t, "ZuiverSaldoNalatenschap"), 184000.0);
    QCOMPARE(veld(t, "TotaalWaardeLegaten"), 6237.0);
    QCOMPARE(veld(t, "TotaleVerkrijgErfgenamen"), 177763.0);

    const QJsonArray e = r.uit.value("SucErfgenamen").toArray();
    QCOMPARE(e.size(), 5);
    // Every field of the table is written, the input's Nr kept, the estate's row last.
    QCOMPARE(e[0].toObject().size(), e[4].toObject().size());
    QCOMPARE(e[0].toObject().value("Nr").toInt(), 11);
    QCOMPARE(e[0].toObject().value("Vrijstelling").toDouble(), 633014.0 - 33600.0);
    QCOMPARE(veld(e[1], "WaardeVruchtgebrContanteW"), 28441.76);
    QCOMPARE(veld(e[1], "TotaalTeBetalen"), 1076.0);
    QCOMPARE(veld(e[3], "LegaatBelastingVVR"), 1237.0);
    QCOMPARE(veld(e[3], "TotaalTeBetalen"), 0.0);
    QCOMPARE(e[4].toObject().value("Groep").toInt(), 99);
    QCOMPARE(e[4].toObject().value("Naam").toString(), QStringLiteral("De erven van Bakker, J.H. "));
    QCOMPARE(veld(e[4], "TotaalTeBetalen"), 1237.0);
}

void TstCalcErfbelasting::weigeringMetMelding()
{
    QJsonObject in = QJsonDocument::fromJson(bestand("volledig.json")).object();
    QJsonArray erfgenamen = in.value("SucErfgenamen").toArray();
    QJsonObject kind = erfgenamen[2].toObject();
    kind["ErfdeelNoemer"] = 4;
    erfgenamen[2] = kind;
    in["SucErfgenamen"] = erfgenamen;
    const Run r = quira(QJsonDocument(in).toJson());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.uit.value("ok").toBool(), false);
    QCOMPARE(r.uit.value("gestopt_bij").toString(), QStringLiteral("CalculateBerekening"));
    const QJsonArray m = r.uit.value("meldingen").toArray();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].toObject().value("soort").toString(), QStringLiteral("fout"));
    QCOMPARE(m[0].toObject().value("tekst").toString(),
             QStringLiteral("Het totaal van de erfdelen is niet gelijk aan 1:\n11 / 12"));
    QCOMPARE(r.uit.value("SucSaldo").toArray().size(), 4);
    QVERIFY(r.uit.value("SucTotaal").isNull());
}

void TstCalcErfbelasting::handberekend_data()
{
    // Each expectation reads "Tabel[rij].Veld=waarde" (no index for a one-row table); the values
    // were worked out by hand from the rules, not taken from a run.
    QTest::addColumn<QByteArray>("bestandsnaam");
    QTest::addColumn<QStringList>("verwacht");

    // Unmarried, two children, two businesses (one with a liquidation value above its going
    // concern value) and a legacy free of duty to a niece. The son defers on a share of 300,000:
    // Q = 0.8571, U = 42,855 + 904,260, so the whole share is exempt; his claim of 10,000 is
    // deferred. The niece's own tax (9,809) exceeds the grossed-up legacy tax (9,808) by the
    // last euro the gross-up loop leaves, and she pays that euro.
    QTest::newRow("bedrijf en legaat vrij van recht")
        << QByteArray("bedrijf_en_legaat.json")
        << QStringList{"SucAlgemeen.FicVerVergunningAanspraak=300000", "SucAlgemeen.FicVerBewaardeRoerendeZak=350000",
                       "SucAlgemeen.FicVerSchuldigErkend=50000", "SucAlgemeen.VrGbrLeeftijdFactor=0",
                       "SucTotaal.ZuiverSaldoNalatenschap=1340000", "SucTotaal.BegrafenisVergoeding=null",
                       "SucTotaal.TotaalWaardeLegaten=34808", "SucTotaal.TotaleVerkrijgErfgenamen=1305192",
                       "SucTotaal.VrGbrRestantVerkrijging=652596",
                       "SucErfgenamen[0].TotaalBerekend=114379", "SucErfgenamen[0].OnbelastGeconsWaarde=300000",
                       "SucErfgenamen[0].OnbelastGeconsBel=60000", "SucErfgenamen[0].BelastGeconsWaarde=10000",
                       "SucErfgenamen[0].BelastGeconsBel=2000", "SucErfgenamen[0].TotaalTeBetalen=52379",
                       "SucErfgenamen[1].TotaalVerkrijging=657596", "SucErfgenamen[1].NietteConsWaarde=5000",
                       "SucErfgenamen[1].FicVerBelTotaal=300", "SucErfgenamen[1].TotaalTeBetalen=15079",
                       "SucErfgenamen[2].LegaatGrondslagVVR=22889", "SucErfgenamen[2].LegaatBelastingVVR=9808",
                       "SucErfgenamen[2].TotaalVerkrijging=34808", "SucErfgenamen[2].TotaalBerekend=9809",
                       "SucErfgenamen[2].TotaalTeBetalen=1", "SucErfgenamen[3].Groep=99",
                       "SucErfgenamen[3].Naam=De erven van Boer, J. de", "SucErfgenamen[3].TotaalTeBetalen=9808",
                       "SucErfgenamen[3].Vrijstelling=0", "SucErfgenamen[3].VrijstellingOrg=2111",
                       "SucErfgenamen[3].TotaalVerkrijging=0"};

    // No will, community of property: the statutory usufruct of the partner (70, simple 2 %
    // over 13 years is 1.79 % compound) is 4.21 x 7 / 100 x 146,309 = 43,117. The partner's six
    // benefits (codes 1 to 6, one with a premium) take 80,810 off the exemption; the ex-spouse's
    // fixed-term benefit takes all of hers; the caregiver child gets the partner's exemption
    // and the charity pays nothing.
    QTest::newRow("pensioenen zonder testament")
        << QByteArray("pensioenen_zonder_testament.json")
        << QStringList{"SucAlgemeen.VruchtgebrGeenTestament=J", "SucAlgemeen.VrGbrLevensverwachting=13",
                       "SucAlgemeen.VrGbrOvereenkPercSamengst=1.79", "SucTotaal.HelftSaldoVermogenHGG=300617",
                       "SucTotaal.TotaalFictVerkrVruchtgebr=10000", "SucTotaal.VrGbrBerekendeWaarde=43117",
                       "SucErfgenamen[0].Verkrijging=146308", "SucErfgenamen[0].TotaalVerkrijging=189425",
                       "SucErfgenamen[0].VrijstCorrPensioenImp=80810", "SucErfgenamen[0].Vrijstelling=552204",
                       "SucErfgenamen[1].WaardeVruchtgebrContanteW=21558.3527",
                       "SucErfgenamen[1].TotaalVerkrijging=51595.6473", "SucErfgenamen[1].Vrijstelling=633014",
                       "SucErfgenamen[1].TotaalTeBetalen=0", "SucErfgenamen[2].TotaalVerkrijging=64596.0473",
                       "SucErfgenamen[2].Belastinggrondslag=44549", "SucErfgenamen[2].TotaalTeBetalen=3754",
                       "SucErfgenamen[3].VrijstellingOrg=2111", "SucErfgenamen[3].VrijstCorrPensioenImp=3150",
                       "SucErfgenamen[3].Vrijstelling=0", "SucErfgenamen[3].TotaalTeBetalen=500",
                       "SucErfgenamen[4].Belastinggrondslag=3000", "SucErfgenamen[4].TotaalTeBetalen=0"};
}

void TstCalcErfbelasting::handberekend()
{
    QFETCH(QByteArray, bestandsnaam);
    QFETCH(QStringList, verwacht);
    const Run r = quira(bestand(bestandsnaam.constData()));
    QCOMPARE(r.code, 0);
    QVERIFY2(r.uit.value("ok").toBool(), r.fout.constData());

    static const QRegularExpression vorm(QStringLiteral(R"(^(\w+)(?:\[(\d+)\])?\.(\w+)=(.*)$)"));
    for (const QString &regel : verwacht) {
        const QRegularExpressionMatch m = vorm.match(regel);
        QVERIFY2(m.hasMatch(), qPrintable(regel));
        const QJsonValue tabel = r.uit.value(m.captured(1));
        const QJsonObject rij = m.captured(2).isEmpty() ? tabel.toObject() : tabel.toArray().at(m.captured(2).toInt()).toObject();
        const QJsonValue waarde = rij.value(m.captured(3));
        const QString verwachtTekst = m.captured(4);
        bool getal = false;
        const double verwachtGetal = verwachtTekst.toDouble(&getal);
        if (verwachtTekst == QStringLiteral("null"))
            QVERIFY2(waarde.isNull(), qPrintable(regel));
        else if (getal)
            QVERIFY2(waarde.isDouble() && waarde.toDouble() == verwachtGetal,
                     qPrintable(regel + QStringLiteral(" but got ") + QString::number(waarde.toDouble(), 'f', 4)));
        else
            QVERIFY2(waarde.toString() == verwachtTekst, qPrintable(regel + QStringLiteral(" but got ") + waarde.toString()));
    }
}

void TstCalcErfbelasting::fouteInvoer_data()
{
    QTest::addColumn<QByteArray>("invoer");
    QTest::newRow("geen json") << QByteArray("{niet");
    QTest::newRow("onbekende tabel") << QByteArray(R"({"Klanten":{},"SucErfgenaam":[]})");
    QTest::newRow("onbekend veld") << QByteArray(R"({"Klanten":{},"SucErfgenamen":[{"Bestaatniet":1}]})");
    QTest::newRow("geen klant") << QByteArray(R"({"SucAlgemeen":{}})");
    QTest::newRow("geen aangifte") << QByteArray(R"({"Klanten":{}})");
    QTest::newRow("leeg") << QByteArray("{}");
    QTest::newRow("lijst verwacht") << QByteArray(R"({"Klanten":{},"SucBezittingen":5})");
    QTest::newRow("toelichting geen waarheid") << QByteArray(R"({"Klanten":{},"SucAlgemeen":{},"toelichting":"ja"})");
}

void TstCalcErfbelasting::fouteInvoer()
{
    QFETCH(QByteArray, invoer);
    const Run r = quira(invoer);
    QCOMPARE(r.code, 2);
    QVERIFY(!r.fout.trimmed().isEmpty());
    QVERIFY(!r.fout.trimmed().contains('\n'));
}

QTEST_GUILESS_MAIN(TstCalcErfbelasting)
#include "tst_calcerfbelasting.moc"
