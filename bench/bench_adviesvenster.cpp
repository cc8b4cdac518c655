// What the user waits for in an advice window: leaving a changed field (post, recalculate on the
// stored records, read back, show) and choosing another period or year. The database is a file
// with the program's own durability settings (every post is a commit flushed to disk) and 1 000
// other clients with their records, as in a busy office.
#include "advies/lijfrente/TFormLijfrente.h"
#include "advies/middeling/TFormMiddeling.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Whole euros to raw ten-thousandths: eur(20000) is 200000000.
QVariant eur(qint64 e) { return QVariant::fromValue<qlonglong>(e * 10000); }

// One file database shared by all three benchmarks, filled once in main before any run: 1000
// clients, each with six years (2010 to 2015) of Middeling and Lijfrente rows, 12 000 rows in all.
// They go in under one transaction, so the setup does not pay a flushed commit per insert.
struct Kantoor {
    QTemporaryDir map;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleAdvies> dm;

    Kantoor()
    {
        QString fout;
        // The connection name is fixed, so only one Kantoor can exist at a time.
        Database::open(QStringLiteral("bench-venster"), map.path(), true, &fout);
        db = QSqlDatabase::database(QStringLiteral("bench-venster"), false);
        Database::maakSchema(db, &fout);
        Transactie t(db);
        for (int i = 1; i <= 1000; ++i) {
            Rij k;
            k.zet(QStringLiteral("Achternaam"), QStringLiteral("Klant %1").arg(i));
            // Taking the day modulo 28 keeps every date valid in every month.
            k.zet(QStringLiteral("Geboortedatum"), QDate(1940 + i % 50, 1 + i % 12, 1 + i % 28));
            // A different number for each client, from 100000001 to 100001000.
            k.zet(QStringLiteral("Sofinummer"), QString::number(100000000 + i));
            const qint64 nr = Database::voegToe(db, QStringLiteral("Klanten"), k);
            for (int jaar = 2010; jaar <= 2015; ++jaar) {
                Rij m;
                m.zet(QStringLiteral("KlantNr"), nr);
                m.zet(QStringLiteral("Jaar"), jaar);
                m.zet(QStringLiteral("InkomenBox1"), eur(20000 + (i * jaar) % 60000));
                Database::voegToe(db, QStringLiteral("Middeling"), m);
                Rij l;
                l.zet(QStringLiteral("KlantNr"), nr);
                l.zet(QStringLiteral("Jaar"), jaar);
                l.zet(QStringLiteral("PersoonlijkInkomen"), eur(30000 + (i * jaar) % 90000));
                Database::voegToe(db, QStringLiteral("Lijfrente"), l);
            }
        }
        t.commit();
        // Number 500 is the current client the windows open on.
        klant.zetKlantNr(500);
        dm = std::make_unique<TDataModuleAdvies>(db, klant);
    }
};

// Set in main before the runs: a benchmark function gets only its State.
Kantoor *kantoor = nullptr;

void BM_MiddelingVeldVerlaten(benchmark::State &state)
{
    TFormMiddeling w(*kantoor->dm, kantoor->meldingen);
    w.show();
    int i = 0;
    for (auto _ : state) {
        // The text changes on every iteration (30001 up to 30099, then 30000, then again), so each
        // post is a real change. herbereken is called directly, standing in for focus leaving the
        // field.
        w.DBEditInkomenBox1[1]->setText(QString::number(30000 + (++i % 100)));
        w.herbereken();
    }
    w.close();
}
BENCHMARK(BM_MiddelingVeldVerlaten)->Unit(benchmark::kMillisecond);

void BM_MiddelingPeriodeKiezen(benchmark::State &state)
{
    TFormMiddeling w(*kantoor->dm, kantoor->meldingen);
    w.show();
    int i = 0;
    for (auto _ : state)
        w.ComboBoxJaar->setCurrentIndex(++i % 2 ? 10 : 11);
    w.close();
}
BENCHMARK(BM_MiddelingPeriodeKiezen)->Unit(benchmark::kMillisecond);

void BM_LijfrenteVeldVerlaten(benchmark::State &state)
{
    TFormLijfrente w(*kantoor->dm, kantoor->meldingen);
    w.show();
    int i = 0;
    for (auto _ : state) {
        // The same alternating change as in Middeling, from 50001 upwards.
        w.DBEditPersoonlijkInkomen->setText(QString::number(50000 + (++i % 100)));
        w.herbereken();
    }
    w.close();
}
BENCHMARK(BM_LijfrenteVeldVerlaten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Without a display the windows are drawn offscreen. A platform chosen by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Made after QApplication and kept alive until after the runs.
    Kantoor k;
    kantoor = &k;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Any message recorded by the windows during the runs makes the program end with 1.
    return k.meldingen.teksten().isEmpty() ? 0 : 1;
}
