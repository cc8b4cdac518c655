/*
 * Each test opens a fresh schema in a temporary folder, fills it with Demo::vulDemo and checks the
 * result. Two tests compare every stored inheritance and gift row field by field with what
 * CalcErfbelasting or CalcSchenkbelasting returns for the same example input, leaving out the keys
 * Nr and KlantNr. The others check three things: a second fill adds nothing, a database that
 * already has a client refuses the demo, and recalculating the stored returns leaves every Suc
 * table as it was. init and cleanup open and close the connection named "demo", and db() and the
 * helpers look it up by that name, so they only work between those two calls.
 */
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"

#include "TestOpslag.h"
#include "db/JsonRij.h"
#include "demo/DemoDatabase.h"
#include "schema/Velden.h"
#include "schenking/CalcSchenkbelasting.h"
#include "successie/CalcErfbelasting.h"
#include "successie/TDataModuleSuccessie.h"

#include <QJsonArray>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The demo database: every sample return is stored complete, passes the module's checks and
// holds exactly what `quira calc erfbelasting` answers for the same input.
class TstDemo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aangiftenKloppenMetCalc();
    void schenkingenKloppenMetCalc();
    void tweedeKeerNietsDubbel();
    void echteKlantenBlijvenOnvermengd();
    void opnieuwBerekenenVerandertNiets();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("demo")); }
    // An unknown code gives an invalid QVariant, which toLongLong turns into 0; callers catch that
    // with their nr > 0 check.
    qint64 klantNr(const QString &code)
    {
        return Database::waarde(db(), QStringLiteral("SELECT Klantnr FROM \"Klanten\" WHERE Klantcode = :C"),
                                {{QStringLiteral("C"), code}})
            .toLongLong();
    }
    int aantalKlanten()
    {
        return Database::waarde(db(), QStringLiteral("SELECT COUNT(*) FROM \"Klanten\"")).toInt();
    }

    // One folder serves all tests of this object, so init deletes the database file in it to start
    // every test from an empty schema.
    QTemporaryDir m_map;
};

void TstDemo::init()
{
    QFile::remove(m_map.filePath(Database::BestandsNaam));
    QString fout;
    // On failure the text in fout becomes the test's message.
    QVERIFY2(Database::open(QStringLiteral("demo"), TestOpslag::nieuwePlaats(m_map.path()), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
}

void TstDemo::cleanup() { Database::sluit(QStringLiteral("demo")); }

// The stored rows without their keys, which differ between two databases.
static QJsonObject zonderSleutels(QJsonObject o)
{
    o.remove(QStringLiteral("Nr"));
    o.remove(QStringLiteral("KlantNr"));
    return o;
}

void TstDemo::aangiftenKloppenMetCalc()
{
    QString fout;
    QVERIFY2(Demo::vulDemo(db(), &fout), qPrintable(fout));
    const QList<QJsonObject> voorbeelden = Demo::successieVoorbeelden();
    // vulDemo stores one client per inheritance example plus one per gift example, so the client
    // table must hold exactly their sum and nothing else.
    QCOMPARE(aantalKlanten(), voorbeelden.size() + Demo::schenkingVoorbeelden().size());
    // The fill also stores a Consulent row; isValid fails when the query returns no row at all.
    QVERIFY(Database::waarde(db(), QStringLiteral("SELECT INT_Naam FROM \"Consulent\"")).isValid());

    for (const QJsonObject &invoer : voorbeelden) {
        const QString code = invoer.value(QStringLiteral("Klanten")).toObject().value(QStringLiteral("Klantcode")).toString();
        const qint64 nr = klantNr(code);
        QVERIFY2(nr > 0, qPrintable(code));

        OpnameMeldingen m;
        HuidigeKlant klant;
        klant.zetKlantNr(nr);
        // The module reads the stored return of the client whose number was set on klant.
        TDataModuleSuccessie module(db(), m, klant);
        // The five checks are chained with &&, so the first failing one stops the rest; the
        // failure message joins every text recorded so far.
        QVERIFY2(module.CheckInvoerVoorCalcSaldo() && module.CheckInvoerVoorCalcBerekening()
                     && module.CheckInvoerVoorCalcAanslag() && module.CheckErfdelenTotaal()
                     && module.CheckInvoerVoorPrinten(),
                 qPrintable(code + QStringLiteral(": ") + m.teksten().join(u' ')));
        // A check can pass while still recording messages; warnings may remain, but no message of
        // kind Fout may.
        for (const auto &melding : m.meldingen())
            QVERIFY2(melding.soort != Meldingen::Soort::Fout, qPrintable(code + QStringLiteral(": ") + melding.tekst));

        QJsonObject calc;
        QVERIFY2(CalcErfbelasting(invoer, calc, fout), qPrintable(fout));
        QVERIFY2(calc.value(QStringLiteral("ok")).toBool(), qPrintable(code));

        // value(0) yields an empty Rij when the module has no total row, so the comparison below
        // fails instead of reading out of range.
        const Rij totaal = module.rijen(TDataModuleSuccessie::Weergave::TableSucTotaal).value(0);
        QCOMPARE(zonderSleutels(JsonRij::vanRij(QStringLiteral("SucTotaal"), totaal)),
                 zonderSleutels(calc.value(QStringLiteral("SucTotaal")).toObject()));
        const QList<Rij> erfgenamen = module.rijen(TDataModuleSuccessie::Weergave::TableSucAanslagen);
        const QJsonArray verwacht = calc.value(QStringLiteral("SucErfgenamen")).toArray();
        // Sizes are compared first so the loop never indexes past the expected array.
        QCOMPARE(erfgenamen.size(), verwacht.size());
        bool belastingBerekend = false;
        for (int i = 0; i < erfgenamen.size(); ++i) {
            QCOMPARE(zonderSleutels(JsonRij::vanRij(QStringLiteral("SucErfgenamen"), erfgenamen[i])),
                     zonderSleutels(verwacht[i].toObject()));
            // At least one heir must have TotaalVerkrijging filled; otherwise an example where
            // nothing was calculated would pass, with stored row and calculation agreeing on
            // empty.
            belastingBerekend = belastingBerekend || !erfgenamen[i].isLeeg(QStringLiteral("TotaalVerkrijging"));
        }
        QVERIFY2(belastingBerekend, qPrintable(code));
    }
}

void TstDemo::schenkingenKloppenMetCalc()
{
    QString fout;
    QVERIFY2(Demo::vulDemo(db(), &fout), qPrintable(fout));
    QList<Rij> opgeslagen;
    for (const QJsonObject &invoer : Demo::schenkingVoorbeelden()) {
        const QString code = invoer.value(QStringLiteral("Klanten")).toObject().value(QStringLiteral("Klantcode")).toString();
        const QList<Rij> rijen = Database::lees(db(), QStringLiteral("SchAlgemeen"), QStringLiteral("KlantNr = :K"),
                                                {{QStringLiteral("K"), klantNr(code)}});
        // Every gift client must have exactly one SchAlgemeen row.
        QCOMPARE(rijen.size(), 1);
        QJsonObject calc;
        QVERIFY2(CalcSchenkbelasting(invoer, calc, fout), qPrintable(fout));
        QVERIFY2(calc.value(QStringLiteral("ok")).toBool(), qPrintable(code));
        QCOMPARE(zonderSleutels(JsonRij::vanRij(QStringLiteral("SchAlgemeen"), rijen.first())),
                 zonderSleutels(calc.value(QStringLiteral("SchAlgemeen")).toObject()));
        // Rows are kept in example order so the checks below can address the first and second gift
        // example by index.
        opgeslagen << rijen.first();
    }
    // The child's one-off raised exemption for a home; the donor who pays has the gift grossed up.
    QCOMPARE(opgeslagen[0].bedrag(QStringLiteral("Vrijstelling")), Currency::fromEuros(52752));
    QVERIFY(opgeslagen[0].bedrag(QStringLiteral("TotaalTeBetalen")) > Currency::fromEuros(0));
    QCOMPARE(opgeslagen[1].geheel(QStringLiteral("WieBetaaldSchenkingsrecht")), 1);
    // A gross total above the net one shows the grossing-up was applied to the stored row.
    QVERIFY(opgeslagen[1].bedrag(QStringLiteral("TotaalSchenkingBruto")) > opgeslagen[1].bedrag(QStringLiteral("TotaalSchenkingNetto")));
}

void TstDemo::tweedeKeerNietsDubbel()
{
    QString fout;
    QVERIFY2(Demo::vulDemo(db(), &fout), qPrintable(fout));
    const int aantal = aantalKlanten();
    QVERIFY2(Demo::vulDemo(db(), &fout), qPrintable(fout));
    // The second fill must succeed, yet leave the client count and the single Consulent row as
    // they were.
    QCOMPARE(aantalKlanten(), aantal);
    QCOMPARE(Database::waarde(db(), QStringLiteral("SELECT COUNT(*) FROM \"Consulent\"")).toInt(), 1);
}

void TstDemo::echteKlantenBlijvenOnvermengd()
{
    // One client stored directly, without the demo, is enough to make the database count as not
    // empty.
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Klantcode, "ECHT");
    Database::voegToe(db(), QStringLiteral("Klanten"), k);
    QString fout;
    QVERIFY(!Demo::vulDemo(db(), &fout));
    QCOMPARE(fout, QStringLiteral("De database bevat al klanten; de voorbeelden komen alleen in een lege database."));
    // The refusal writes nothing: the one own client is all the table holds.
    QCOMPARE(aantalKlanten(), 1);
}

// Every stored value of the inheritance tables, an empty one told apart from 0, without the row
// versions a write raises.
static QStringList inhoud(QSqlDatabase db)
{
    QStringList uit;
    // Only tables whose name starts with "Suc" are listed, so gift tables and clients are outside
    // this comparison.
    for (const auto &tabel : Schema::tabellen()) {
        if (!tabel.naam.startsWith(QStringLiteral("Suc")))
            continue;
        // ORDER BY rowid fixes the row order, which lets the two lists be compared entry by entry.
        QSqlQuery q = Database::vraag(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Database::aanhalen(tabel.naam)));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i) != Database::VersieKolom)
                    uit << QStringLiteral("%1.%2=%3").arg(tabel.naam, q.record().fieldName(i),
                                                          q.isNull(i) ? QStringLiteral("leeg") : q.value(i).toString());
    }
    return uit;
}

// The demo's returns are as their calculation leaves them: calculating one again, as opening its
// page "Aanslag" does, changes nothing (the heirs' joint row included).
void TstDemo::opnieuwBerekenenVerandertNiets()
{
    QString fout;
    QVERIFY2(Demo::vulDemo(db(), &fout), qPrintable(fout));
    const QStringList voor = inhoud(db());
    for (const QJsonObject &invoer : Demo::successieVoorbeelden()) {
        OpnameMeldingen m;
        HuidigeKlant klant;
        klant.zetKlantNr(klantNr(invoer.value(QStringLiteral("Klanten")).toObject().value(QStringLiteral("Klantcode")).toString()));
        TDataModuleSuccessie module(db(), m, klant);
        // The steps run in the order the page runs them: saldo, berekening, aanslagen; && stops at
        // the first step that fails.
        QVERIFY(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen());
    }
    const QStringList na = inhoud(db());
    // Equal sizes first, so rows added or removed fail at once; the per-entry comparison then
    // names the first table, field and value that differ.
    QCOMPARE(na.size(), voor.size());
    for (int i = 0; i < voor.size(); ++i)
        QCOMPARE(na[i], voor[i]);
}

// No window is shown in these tests, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
