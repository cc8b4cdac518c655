/*
 * Tests Verhuizing::verhuis and the --verhuis option of the QuiraAdviesAlias program. Each test
 * fills a temporary folder with the demo database and gets a target from TestOpslag::nieuwePlaats,
 * which is a server database in the server run and a folder otherwise. It then moves the data and
 * compares source and target row by row and by TabelInhoud counts. Refusals are checked for three
 * cases: a target that already holds data, another program's database, and a target that fails
 * partway, which must be left empty. Each helper opens its own fixed connection names and closes
 * them before returning.
 */
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/Controle.h"
#include "db/TabelInhoud.h"
#include "resultatencontrole/ResultatenControle.h"
#include "db/Verhuizing.h"
#include "demo/DemoDatabase.h"
#include "schema/Schema.h"
#include "TestOpslag.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Moving a database from a folder to the other back end and back: to a server in the run against
// the server, to another folder otherwise (see TestOpslag.h).
class TstVerhuizing : public QObject
{
    Q_OBJECT
private slots:
    void demoMovesTableByTableAndBack();
    void targetWithDataIsRefused();
    void failedMoveLeavesTargetEmpty();
    void setupProgramMovesAndPointsTheAlias();
};

namespace {

// A folder holding the demo database, closed again.
void demoIn(const QString &map)
{
    // Any failure aborts the whole run with qFatal, since every test builds on the demo data.
    QString fout;
    const QString v = QStringLiteral("demo-vullen");
    if (!Database::open(v, map, true, &fout) || !Database::maakSchema(QSqlDatabase::database(v), &fout)
        || !Demo::vulDemo(QSqlDatabase::database(v), &fout))
        qFatal("%s", qPrintable(fout));
    Database::sluit(v);
}

// Every table of two places read row by row through the ordinary read path, and the
// fingerprints of both; the first difference, or empty.
QString vergelijk(const QString &a, const QString &b)
{
    QString verschil;
    QString fout;
    // An open error is returned as the difference, so the caller's comparison with an empty string
    // fails and shows the reason.
    if (!Database::open(QStringLiteral("va"), a, false, &fout) || !Database::open(QStringLiteral("vb"), b, false, &fout))
        return fout;
    {
        QSqlDatabase da = QSqlDatabase::database(QStringLiteral("va")), dbb = QSqlDatabase::database(QStringLiteral("vb"));
        for (const auto &t : Schema::tabellen()) {
            // Rows are paired by position, so both sides must read the rows in the same order.
            const QList<Rij> x = Database::lees(da, t.naam), y = Database::lees(dbb, t.naam);
            if (x.size() != y.size()) {
                verschil = QStringLiteral("%1: %2 tegen %3 rijen").arg(t.naam).arg(x.size()).arg(y.size());
                break;
            }
            for (int i = 0; i < x.size() && verschil.isEmpty(); ++i) {
                // The row number and version must match as well as the fields; this is how the
                // test shows that identities and versions were carried over.
                if (x[i].rowid() != y[i].rowid() || x[i].versie() != y[i].versie())
                    verschil = QStringLiteral("%1: rij %2 heeft een ander nummer of een andere versie").arg(t.naam).arg(i);
                // Each check is guarded by verschil.isEmpty(), so only the first difference is
                // reported.
                for (const auto &v : t.velden)
                    if (verschil.isEmpty() && x[i].waarde(v.naam) != y[i].waarde(v.naam))
                        verschil = QStringLiteral("%1.%2 in rij %3: %4 tegen %5")
                                       .arg(t.naam, v.naam).arg(i).arg(x[i].waarde(v.naam).toString(), y[i].waarde(v.naam).toString());
            }
            if (!verschil.isEmpty())
                break;
        }
        // Only when every row matches are the per-table counts compared, as a last check.
        if (verschil.isEmpty())
            verschil = TabelInhoud::verschil(TabelInhoud::tel(da), TabelInhoud::tel(dbb));
    }
    Database::sluit(QStringLiteral("va"));
    Database::sluit(QStringLiteral("vb"));
    return verschil;
}

// A snapshot of the per-table counts, used to prove that a place was left unchanged.
QList<TabelInhoud::Telling> tellingen(const QString &plaats)
{
    QString fout;
    if (!Database::open(QStringLiteral("tel"), plaats, false, &fout))
        qFatal("%s", qPrintable(fout));
    const QList<TabelInhoud::Telling> t = TabelInhoud::tel(QSqlDatabase::database(QStringLiteral("tel")));
    Database::sluit(QStringLiteral("tel"));
    return t;
}

// Runs `werk` on the database at `plaats` (created with the schema when needed), then closes it.
void met(const QString &plaats, const std::function<void(QSqlDatabase)> &werk)
{
    QString fout;
    // Only a folder needs creating; a server place is a URL.
    if (!Database::isServer(plaats))
        QDir().mkpath(plaats);
    if (!Database::open(QStringLiteral("met"), plaats, true, &fout) || !Database::maakSchema(QSqlDatabase::database(QStringLiteral("met")), &fout))
        qFatal("%s", qPrintable(fout));
    werk(QSqlDatabase::database(QStringLiteral("met")));
    Database::sluit(QStringLiteral("met"));
}

} // namespace

void TstVerhuizing::demoMovesTableByTableAndBack()
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("werkplek"));
    QDir().mkpath(map);
    demoIn(map);
    const QList<TabelInhoud::Telling> voor = tellingen(map);
    // The folder name only counts outside the server run, where nieuwePlaats returns it as given.
    const QString doel = TestOpslag::nieuwePlaats(dir.filePath(QStringLiteral("kantoor")));

    const Verhuizing::Uitkomst u = Verhuizing::verhuis(map, doel);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    // The outcome lists one entry for each table that TabelInhoud names.
    QCOMPARE(u.tabellen.size(), int(TabelInhoud::namen().size()));
    QCOMPARE(vergelijk(map, doel), QString());
    // The calculation stamps came along: every moved return still counts as calculated on its
    // input, none as changed since.
    met(doel, [&](QSqlDatabase db) {
        // A non-empty Rekenstempels table shows the stamps moved. The check below must then pass
        // without calling any return "niet te controleren".
        QVERIFY(Database::waarde(db, QStringLiteral("SELECT count(*) FROM \"Rekenstempels\"")).toLongLong() > 0);
        const Controle::Rapport r = Controle::controleer(db, {ResultatenControle::controleer});
        QVERIFY2(r.gaaf(), qPrintable(r.tekst()));
        QVERIFY2(!r.tekst().contains(QStringLiteral("niet te controleren")), qPrintable(r.tekst()));
    });
    // The old place is left exactly as it was.
    QCOMPARE(TabelInhoud::verschil(voor, tellingen(map)), QString());

    // A client added after the move gets a number none of the moved ones has.
    qint64 hoogste = 0, nieuw = 0;
    met(doel, [&](QSqlDatabase db) {
        // The highest moved Klantnr is compared with the number voegToe gives the new client. If
        // the target's numbering did not continue past the moved rows, nieuw would not be larger.
        hoogste = Database::waarde(db, QStringLiteral("SELECT max(\"Klantnr\") FROM \"Klanten\"")).toLongLong();
        Rij k(*Schema::tabel(u"Klanten"));
        k.zet(QStringLiteral("Achternaam"), QStringLiteral("Na de verhuizing"));
        nieuw = Database::voegToe(db, QStringLiteral("Klanten"), k);
    });
    QVERIFY(nieuw > hoogste);

    // And back into a fresh folder.
    const QString terug = dir.filePath(QStringLiteral("terug"));
    // The move back goes to a folder that does not exist yet. It is compared with doel, not map,
    // because doel now also holds the client added above.
    const Verhuizing::Uitkomst t = Verhuizing::verhuis(doel, terug);
    QVERIFY2(t.gelukt, qPrintable(t.melding));
    QCOMPARE(vergelijk(doel, terug), QString());
}

void TstVerhuizing::targetWithDataIsRefused()
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("werkplek"));
    QDir().mkpath(map);
    demoIn(map);
    const QString doel = TestOpslag::nieuwePlaats(dir.filePath(QStringLiteral("kantoor")));
    // One client is enough to make the target count as holding data.
    met(doel, [](QSqlDatabase db) {
        Rij k(*Schema::tabel(u"Klanten"));
        k.zet(QStringLiteral("Achternaam"), QStringLiteral("Er al"));
        Database::voegToe(db, QStringLiteral("Klanten"), k);
    });
    const QList<TabelInhoud::Telling> doelVoor = tellingen(doel);

    const Verhuizing::Uitkomst u = Verhuizing::verhuis(map, doel);
    QVERIFY(!u.gelukt);
    QVERIFY2(u.melding.contains(QStringLiteral("bevat al gegevens")), qPrintable(u.melding));
    // The message must also say that nothing was changed, and the counts below confirm that the
    // target kept its own row.
    QVERIFY2(u.melding.contains(QStringLiteral("Er is niets veranderd.")), qPrintable(u.melding));
    QCOMPARE(TabelInhoud::verschil(doelVoor, tellingen(doel)), QString());

    // Another program's database is not a place to move to either.
    const QString vreemd = dir.filePath(QStringLiteral("vreemd"));
    QDir().mkpath(vreemd);
    // Another program's SQLite file is placed under the expected database file name; the move must
    // be refused with "ander programma".
    QVERIFY(QFile::copy(QStringLiteral(QUIRA_SOURCE_DIR "/tests/apps/vreemd.sqlite"), QDir(vreemd).filePath(Database::BestandsNaam)));
    const Verhuizing::Uitkomst v = Verhuizing::verhuis(map, vreemd);
    QVERIFY(!v.gelukt);
    QVERIFY2(v.melding.contains(QStringLiteral("ander programma")), qPrintable(v.melding));
}

void TstVerhuizing::failedMoveLeavesTargetEmpty()
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("werkplek"));
    QDir().mkpath(map);
    demoIn(map);
    const QString doel = TestOpslag::nieuwePlaats(dir.filePath(QStringLiteral("kantoor")));
    // The target refuses one of the last tables: everything written before it must go too.
    met(doel, [](QSqlDatabase db) {
        QString fout;
        // Every insert into SucTotaal fails. Because the earlier tables were already written by
        // then, the target being empty afterwards shows that the whole move was undone.
        QVERIFY2(TestOpslag::weiger(db, QStringLiteral("SucTotaal"), QStringLiteral("BEFORE INSERT"), {},
                                    QStringLiteral("schijf vol"), &fout), qPrintable(fout));
    });
    const Verhuizing::Uitkomst u = Verhuizing::verhuis(map, doel);
    QVERIFY(!u.gelukt);
    QVERIFY2(u.melding.contains(QStringLiteral("schijf vol")), qPrintable(u.melding));
    QString fout;
    QVERIFY(Database::open(QStringLiteral("leeg"), doel, false, &fout));
    QVERIFY(TabelInhoud::leeg(QSqlDatabase::database(QStringLiteral("leeg"))));
    Database::sluit(QStringLiteral("leeg"));
}

void TstVerhuizing::setupProgramMovesAndPointsTheAlias()
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("werkplek"));
    QDir().mkpath(map);
    demoIn(map);
    // The program moves whatever the Huidig alias points to, so the alias is aimed at the demo
    // folder first.
    Aliassen::zetPad(Aliassen::Huidig, map);
    const QString doel = TestOpslag::nieuwePlaats(dir.filePath(QStringLiteral("kantoor")));
    const auto alias = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/QuiraAdviesAlias/QuiraAdviesAlias"), args);
        // The program gets up to 120 seconds. Stdout and stderr are joined so that any message can
        // be searched and shown.
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    auto [code, tekst] = alias({QStringLiteral("--verhuis"), doel});
    QVERIFY2(code == 0, qPrintable(tekst));
    QVERIFY2(tekst.contains(QStringLiteral("Klanten")), qPrintable(tekst));
    // After success the alias points to the target: the URL as given on the server, the absolute
    // folder path otherwise.
    QCOMPARE(Aliassen::pad(Aliassen::Huidig), TestOpslag::opServer() ? doel : QDir(doel).absolutePath());
    QCOMPARE(vergelijk(map, doel), QString());
    // A second time the target holds data: refused, and the alias stays where it points.
    Aliassen::zetPad(Aliassen::Huidig, map);
    std::tie(code, tekst) = alias({QStringLiteral("--verhuis"), doel});
    QCOMPARE(code, 1);
    QVERIFY2(tekst.contains(QStringLiteral("bevat al gegevens")), qPrintable(tekst));
    QCOMPARE(Aliassen::pad(Aliassen::Huidig), QDir(map).absolutePath());
    // Without a target the program exits with 2, which is distinct from the 1 given for a refusal.
    std::tie(code, tekst) = alias({QStringLiteral("--verhuis")});
    QCOMPARE(code, 2);
}

QTEST_GUILESS_MAIN(TstVerhuizing)
#include "tst_verhuizing.moc"
