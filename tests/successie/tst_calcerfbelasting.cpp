// `quira calc erfbelasting` as a caller sees it: a whole return in, the stored results of the
// three calculation stages out, messages with their kind, and exit code 2 for bad input.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    int code = -1;
    QJsonObject uit;
    QByteArray fout;
};

Run quira(const QByteArray &invoer)
{
    QProcess p;
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"), {"calc", "erfbelasting"});
    p.write(invoer);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    Run r;
    r.code = p.exitCode();
    r.uit = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    r.fout = p.readAllStandardError();
    return r;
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

void TstCalcErfbelasting::fouteInvoer_data()
{
    QTest::addColumn<QByteArray>("invoer");
    QTest::newRow("geen json") << QByteArray("{niet");
    QTest::newRow("onbekende tabel") << QByteArray(R"({"Klanten":{},"SucErfgenaam":[]})");
    QTest::newRow("onbekend veld") << QByteArray(R"({"Klanten":{},"SucErfgenamen":[{"Bestaatniet":1}]})");
    QTest::newRow("geen klant") << QByteArray(R"({"SucAlgemeen":{}})");
    QTest::newRow("lijst verwacht") << QByteArray(R"({"Klanten":{},"SucBezittingen":5})");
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
