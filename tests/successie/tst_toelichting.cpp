// The explanation sheets of both returns: the tariff lines add up to the tax, and for many
// random returns every recipient's sheet is present, its sums add up and every amount that names
// a stored field equals that field; a return changed after its calculation has no sheet.
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "fiscal/Fiscaal.h"
#include "fiscal/Toelichting.h"
#include "schenking/CalcSchenkbelasting.h"
#include "schenking/TDataModuleSchenking.h"
#include "successie/CalcErfbelasting.h"
#include "successie/TDataModuleSuccessie.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

// Reads one worked return from the test data directory; a missing file stops the whole run with
// qFatal, since every test built on it would prove nothing.
QJsonObject bestand(const char *naam)
{
    QFile f(QStringLiteral(QUIRA_TEST_DATA_DIR "/data/") + QString::fromLatin1(naam));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing %s", naam);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// JSON amounts are exact decimals of at most four places: compare them in ten-thousandths.
qint64 raw(const QJsonValue &v) { return std::llround(v.toDouble() * 10000); }

// Checks one sheet against the stored row it explains; answers what is wrong, empty when fine.
QString controleer(const QJsonArray &regels, const QJsonObject &rij, const QStringList &verplicht)
{
    // som holds the posts since the last heading or total; gezien records every stored field the
    // sheet names, for the required-field check at the end.
    qint64 som = 0;
    QStringList gezien;
    for (const QJsonValue &v : regels) {
        const QJsonObject r = v.toObject();
        const QString soort = r["soort"].toString();
        const QString veld = r["veld"].toString();
        // A line naming a field must show exactly the stored value: 1234.5 on both sides gives
        // 12345000 twice and passes, while 1234.4999 gives 12344999 and fails.
        if (!veld.isEmpty()) {
            gezien << veld;
            if (raw(r["bedrag"]) != raw(rij[veld]))
                return QStringLiteral("%1: %2 op het blad, %3 opgeslagen (%4)")
                    .arg(veld)
                    .arg(r["bedrag"].toDouble())
                    .arg(rij[veld].toDouble())
                    .arg(r["tekst"].toString());
        }
        // A total must equal the posts since the previous heading or total and then starts a new
        // run; a heading only resets. For example, posts of 100 and 250.5 make som 3505000, so a
        // total of 350.5 passes. Lines of any other kind neither add nor reset.
        if (soort == "post") {
            som += raw(r["bedrag"]);
        } else if (soort == "totaal") {
            if (som != raw(r["bedrag"]))
                return QStringLiteral("de posten tellen op tot %1, niet tot %2 (%3)")
                    .arg(som / 10000.0)
                    .arg(r["bedrag"].toDouble())
                    .arg(r["tekst"].toString());
            som = 0;
        } else if (soort == "kop") {
            som = 0;
        }
    }
    // Required fields are checked only after every line passed, so a wrong amount is reported
    // before a missing one; the first absent field in verplicht order is named.
    for (const QString &v : verplicht)
        if (!gezien.contains(v))
            return QStringLiteral("geen regel voor ") + v;
    return {};
}

// A variation of a worked return: amounts, ages, groups, legacies and the other additions
// drawn at random, the shares kept (so the checks still accept most of them).
QJsonObject varieer(QJsonObject in, QRandomGenerator &rnd)
{
    // A whole-euro amount from 0 up to max − 1.
    auto bedrag = [&](int max) { return double(rnd.bounded(max)); };
    // Every amount of the estate times one factor, so the balance rows still match the items.
    const int factor = 1 + rnd.bounded(5);
    // Any number in these rows except Categorie is multiplied.
    for (const char *tabel : {"SucBezittingen", "SucSchulden", "SucBegrafenis", "SucOndernemingen", "SucSaldo"}) {
        QJsonArray rijen = in[QLatin1String(tabel)].toArray();
        for (auto it = rijen.begin(); it != rijen.end(); ++it) {
            QJsonObject r = it->toObject();
            for (const QString &k : r.keys())
                if (k != "Categorie" && r[k].isDouble())
                    r[k] = r[k].toDouble() * factor;
            *it = r;
        }
        in[QLatin1String(tabel)] = rijen;
    }
    // Group 2 appears twice, so it is drawn two times in ten, each other group once.
    static const int groepen[] = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    QJsonArray erf = in["SucErfgenamen"].toArray();
    bool eerste = true;
    for (auto it = erf.begin(); it != erf.end(); ++it) {
        QJsonObject e = it->toObject();
        // The first heir keeps its template group; only the later ones are redrawn.
        if (!eerste)
            e["Groep"] = groepen[rnd.bounded(10)];
        // Scaled with the estate, so the share still relates to the scaled businesses.
        if (e.contains("BedrijfsopvAandeel"))
            e["BedrijfsopvAandeel"] = e["BedrijfsopvAandeel"].toDouble() * factor;
        eerste = false;
        // Birth years 1920 to 2009; the day stops at 28 so every month gives a valid date.
        e["Geboortedatum"] = QDate(1920 + rnd.bounded(90), 1 + rnd.bounded(12), 1 + rnd.bounded(28)).toString(Qt::ISODate);
        e["Geslacht"] = rnd.bounded(2) ? "M" : "V";
        const int g = e["Groep"].toInt();
        // Only groups 2, 3 and 4 can be a carer, and then one time in eight.
        e["Mantelzorger"] = (g == 2 || g == 3 || g == 4) && rnd.bounded(8) == 0;
        // Each addition is drawn on its own: a legacy one time in three, the gift amounts one in
        // four, the others one in five.
        if (rnd.bounded(3) == 0) {
            e["IsLegataris"] = true;
            e["LegaatWaarde"] = bedrag(200000);
            e["LegaatVrijVanRecht"] = rnd.bounded(2) == 0;
            e["LegaatNietAanvaard"] = rnd.bounded(6) == 0;
        }
        if (rnd.bounded(4) == 0)
            e["FicVerWrdSchenkingGedaan"] = bedrag(50000);
        if (rnd.bounded(4) == 0)
            e["FicVerBelSchenkingGedaan"] = bedrag(5000);
        if (rnd.bounded(5) == 0)
            e["LastbevoordelingWaarde"] = bedrag(30000);
        if (rnd.bounded(5) == 0)
            e["ErfdeelCorrectieWaarde"] = bedrag(40000) - 20000;
        if (rnd.bounded(5) == 0)
            e["VoorlopigeAanslag"] = bedrag(60000);
        *it = e;
    }
    in["SucErfgenamen"] = erf;
    QJsonArray pensioen;
    // Half the time one pension, always on the first heir's Nr, with code 1 to 6 and a premium one
    // time in three.
    if (rnd.bounded(2) == 0 && !erf.isEmpty()) {
        const int code = 1 + rnd.bounded(6);
        pensioen.append(QJsonObject{{"NrX", erf[0].toObject()["Nr"]}, {"PensioenCode", code}, {"PensioenJaarlijks", bedrag(40000)},
                                    {"PensioenPremie", rnd.bounded(3) == 0 ? bedrag(20000) : 0},
                                    {"PensioenLooptijd", 1 + rnd.bounded(40)}, {"PensioenLeeftijdOudste", 50 + rnd.bounded(40)},
                                    {"PensioenLeeftijdJongste", 20 + rnd.bounded(40)}});
    }
    // Written even when empty, so any pension rows of the template are replaced.
    in["SucPensioen"] = pensioen;
    QJsonObject alg = in["SucAlgemeen"].toObject();
    if (rnd.bounded(2) == 0) {
        // A percentage from 0.0 to 8.9 in steps of 0.1.
        alg["PercVruchtgebRentClausule"] = rnd.bounded(90) / 10.0;
        alg["PercVrGebSamengesteld"] = rnd.bounded(2) ? "J" : "N";
    }
    in["SucAlgemeen"] = alg;
    return in;
}

} // namespace

class TstToelichting : public QObject
{
    Q_OBJECT
private slots:
    void tariefregels_data();
    void tariefregels();
    void willekeurigeErfbelasting();
    void willekeurigeSchenkbelasting();
    void verouderdeAangifteGeenBlad();
};

void TstToelichting::tariefregels_data()
{
    QTest::addColumn<qint64>("grondslag");
    QTest::addColumn<int>("tariefgroep");
    QTest::addColumn<QStringList>("teksten");
    QTest::newRow("kind boven de schijfgrens")
        << qint64(133628) << 1
        << QStringList{"€ 12.129 over de eerste € 121.296", "20 % over € 12.332 = € 2.466,40",
                       "afgerond naar beneden op hele euro's",
                       "Belasting (tariefgroep 1) over € 133.628: samen € 14.595"};
    // Rows with an empty text list skip the text comparison and check only the sums: just below,
    // exactly on and far above the bracket edge, and a single euro.
    QTest::newRow("eerste schijf, afgekapt") << qint64(121295) << 1 << QStringList{};
    QTest::newRow("precies op de grens") << qint64(121296) << 3 << QStringList{};
    QTest::newRow("een euro") << qint64(1) << 2 << QStringList{};
    QTest::newRow("groot") << qint64(987654321) << 3 << QStringList{};
}

void TstToelichting::tariefregels()
{
    QFETCH(qint64, grondslag);
    QFETCH(int, tariefgroep);
    QFETCH(QStringList, teksten);
    // Toelicht::tarief fills t with the lines and returns the tax, which must match the plain
    // calculation, be repeated by the last line as a total and be the sum of the posts.
    Toelichting t;
    const Currency belasting = Toelicht::tarief(&t, grondslag, tariefgroep, "Belasting", "TotaalBerekend");
    QCOMPARE(belasting, Fiscaal::CalcTeBetalenBelasting(grondslag, tariefgroep));
    QCOMPARE(t.last().soort, ToelichtingRegel::Soort::Totaal);
    QCOMPARE(*t.last().bedrag, belasting);
    Currency som;
    for (const ToelichtingRegel &r : t)
        if (r.soort == ToelichtingRegel::Soort::Post)
            som += *r.bedrag;
    QCOMPARE(som, belasting);
    // The texts are compared only for the first row.
    if (!teksten.isEmpty()) {
        QStringList gekregen;
        for (const ToelichtingRegel &r : t)
            gekregen << r.tekst;
        QCOMPARE(gekregen, teksten);
        // The third line carries the cut cents: 12.129 plus 2.466,40 is 14.595,40, rounded down to
        // 14.595.
        QCOMPARE(*t[2].bedrag, Currency::fromRaw(-4000));
    }
}

void TstToelichting::willekeurigeErfbelasting()
{
    // A fixed seed, so the return numbered i in a failure message is the same on every run.
    QRandomGenerator rnd(20151231);
    const char *sjablonen[] = {"vruchtgebruik.json", "volledig.json", "bedrijf_en_legaat.json",
                               "pensioenen_zonder_testament.json"};
    int berekend = 0;
    // The four templates are cycled, sixty variations each.
    for (int i = 0; i < 240; ++i) {
        QJsonObject in = varieer(bestand(sjablonen[i % 4]), rnd);
        in["toelichting"] = true;
        QJsonObject uit;
        QString fout;
        // A false result means the calculation could not run at all; a rejected return only sets
        // ok to false and must then come without any sheet.
        QVERIFY2(CalcErfbelasting(in, uit, fout), qPrintable(fout));
        if (!uit["ok"].toBool()) {
            QVERIFY(uit["toelichting"].isNull());
            continue;
        }
        ++berekend;
        QHash<qint64, QJsonObject> rijen;
        int verkrijgers = 0;
        // Group 99 rows get no sheet; every other recipient is indexed by Nr and counted, and the
        // number of sheets must match that count.
        for (const QJsonValue &v : uit["SucErfgenamen"].toArray())
            if (v["Groep"].toInt() != 99) {
                rijen.insert(v["Nr"].toInteger(), v.toObject());
                ++verkrijgers;
            }
        const QJsonArray bladen = uit["toelichting"].toArray();
        QCOMPARE(bladen.size(), verkrijgers);
        for (const QJsonValue &blad : bladen) {
            // Each sheet is checked against the stored row of the recipient its Nr names.
            const QJsonObject rij = rijen.value(blad["Nr"].toInteger());
            const QString fout = controleer(blad["regels"].toArray(), rij,
                                            {"TotaalVerkrijging", "Vrijstelling", "Belastinggrondslag", "TotaalBerekend",
                                             "TotaalTeBetalen"});
            QVERIFY2(fout.isEmpty(), qPrintable(QStringLiteral("aangifte %1, %2: %3").arg(i).arg(rij["Naam"].toString(), fout)));
        }
    }
    // The variations must mostly get through the checks, or the test proves little.
    QVERIFY2(berekend > 150, qPrintable(QString::number(berekend)));
}

void TstToelichting::willekeurigeSchenkbelasting()
{
    // A seed of its own, so this loop does not depend on the other test's draws.
    QRandomGenerator rnd(20150601);
    for (int i = 0; i < 300; ++i) {
        // The recipient's tariff group is drawn from 1 to 6.
        const int groep = 1 + rnd.bounded(6);
        QJsonObject alg{{"DatumSchenking", "2015-06-01"}, {"VerkNaam", "Verkrijger"}, {"VerkGroep", groep},
                        {"VerkGeboortedatum", "1985-01-01"}, {"WieBetaaldSchenkingsrecht", 1 + rnd.bounded(2)},
                        {"MeerdereSchDitJaar", rnd.bounded(3) == 0 ? "J" : "N"}};
        // The raised one-time exemption is only tried for group 2, half the time, with its three
        // sub-answers random.
        if (groep == 2 && rnd.bounded(2) == 0) {
            alg["VrijstEenmaligVerhoogd"] = "J";
            alg["VrijstEenmVerhWoning"] = rnd.bounded(2) ? "J" : "N";
            alg["VrijstEenmVerhStudie"] = rnd.bounded(2) ? "J" : "N";
            alg["VrijstEenmVerhEerder"] = rnd.bounded(2) ? "J" : "N";
        }
        // A property value one time in four, with a transfer tax of 2 or 6 percent.
        if (rnd.bounded(4) == 0) {
            alg["TotaalWOZ"] = double(rnd.bounded(500000));
            alg["PercOverdrBel"] = rnd.bounded(2) ? 2 : 6;
        }
        QJsonArray gegevens;
        // n starts at 0 to 3 and counts down to 0 inclusive, so there are one to four items, each
        // with cents.
        for (int n = rnd.bounded(4); n >= 0; --n)
            gegevens.append(QJsonObject{{"Categorie", 1 + rnd.bounded(7)}, {"Omschrijving", "post"},
                                        {"Bedrag", rnd.bounded(400000) + rnd.bounded(100) / 100.0}});
        QJsonArray eerdere;
        // An earlier gift is only added when several gifts this year was answered J.
        if (alg["MeerdereSchDitJaar"] == "J")
            eerdere.append(QJsonObject{{"Bedrag", double(rnd.bounded(50000))}, {"Betaald", double(rnd.bounded(3000))}});
        const QJsonObject in{{"Klanten", QJsonObject{{"Achternaam", "Schenker"}}}, {"SchAlgemeen", alg},
                             {"SchGegevens", gegevens}, {"SchEerdere", eerdere}, {"bevestig", true}, {"toelichting", true}};
        QJsonObject uit;
        QString fout;
        QVERIFY2(CalcSchenkbelasting(in, uit, fout), qPrintable(fout));
        if (!uit["ok"].toBool()) {
            QVERIFY(uit["toelichting"].isNull());
            continue;
        }
        // The gift return has one sheet, checked against the general row of the output.
        const QString wat = controleer(uit["toelichting"].toArray(), uit["SchAlgemeen"].toObject(),
                                       {"TotaalSchenkingNetto", "Vrijstelling", "Belastinggrondslag", "TotaalTeBetalen",
                                        "CorrectTeBetalen"});
        QVERIFY2(wat.isEmpty(), qPrintable(QStringLiteral("aangifte %1: %2").arg(i).arg(wat)));
    }
}

void TstToelichting::verouderdeAangifteGeenBlad()
{
    // Calculated, then an heir's correction changed: the stored results no longer belong to the
    // input, so there is no sheet, and asking for one stores nothing.
    const QJsonObject in = bestand("vruchtgebruik.json");
    // The template is read into the input structure and stored as a client, so the module works on
    // real tables.
    ErfbelastingInvoer invoer;
    QString fout;
    QVERIFY2(LeesErfbelastingInvoer(in, invoer, fout), qPrintable(fout));
    // The callback runs on an in-memory database; it returns true, and a failure to set up the
    // database is reported in fout.
    const bool gedaan = Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            OpnameMeldingen meldingen;
            HuidigeKlant klant;
            klant.zetKlantNr(BewaarErfbelastingInvoer(db, invoer));
            TDataModuleSuccessie module(db, meldingen, klant);
            // The test macros return from the function they are in, which the bool callback cannot
            // take; the immediately called lambda confines that return, and a failure still marks
            // the test failed.
            [&] { QVERIFY(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen()); }();
            QList<ToelichtingVerkrijger> bladen;
            QString reden;
            [&] { QVERIFY2(module.MaakToelichting(bladen, reden), qPrintable(reden)); }();
            // This template gives three recipients with a sheet.
            [&] { QCOMPARE(bladen.size(), 3); }();

            // Heir 2's correction changes after the calculation, so the stored results no longer
            // follow from the input.
            Opslag::zet(db, QStringLiteral("SucErfgenamen"), {{QStringLiteral("ErfdeelCorrectieWaarde"), 10000}},
                        Opslag::Waar(QStringLiteral("Nr"), 2));
            // A snapshot taken before the refused request, to show afterwards that the request
            // wrote nothing.
            const QList<Rij> voor = Opslag::lees(db, QStringLiteral("SucErfgenamen"), Opslag::Waar());
            [&] {
                // bladen still held three sheets, so an empty list proves the refusal clears it.
                QVERIFY(!module.MaakToelichting(bladen, reden));
                QCOMPARE(reden, TDataModuleSuccessie::ToelichtingVerouderd);
                QVERIFY(bladen.isEmpty());
            }();
            const QList<Rij> na = Opslag::lees(db, QStringLiteral("SucErfgenamen"), Opslag::Waar());
            [&] {
                // The rows are compared by position, so both reads must return them in the same
                // order.
                QCOMPARE(na.size(), voor.size());
                for (int i = 0; i < na.size(); ++i)
                    QCOMPARE(na[i].bedrag(QStringLiteral("TotaalTeBetalen")), voor[i].bedrag(QStringLiteral("TotaalTeBetalen")));
            }();
            [&] {
                // After a fresh calculation the sheet is available again.
                QVERIFY(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen());
                QVERIFY2(module.MaakToelichting(bladen, reden), qPrintable(reden));
            }();
            return true;
        },
        fout);
    QVERIFY2(gedaan, qPrintable(fout));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstToelichting)
#include "tst_toelichting.moc"
