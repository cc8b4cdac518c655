// How long a capital lasts with a long list of pots: 50 pots whose withdrawal never uses them up,
// so the calculation runs the full 100 years. What a press on "Bereken" costs without the window
// (post the changed withdrawal, read the pots, calculate, write every result back in one
// transaction on a file database that flushes every commit), and laying out its letter, which breaks over pages. Both must stay well
// within a frame (16 ms) for the window to stay responsive.
#include "TijdenReporter.h"
#include "advies/AdviesAfdruk.h"
#include "advies/AdviesModule.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "advies/hoelangmiljoen/ppReportHoeLangMiljoen.h"
#include "reports/Lettertypen.h"

#include "adviesvenster/Rekenvenster.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "widgets/PanelKnop.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

struct Kantoor {
    QTemporaryDir map;
    QSqlDatabase db;
    AdviesModule::Klant klant;

    Kantoor()
    {
        QString fout;
        Database::open(QStringLiteral("bench-miljoen"), map.path(), true, &fout);
        db = QSqlDatabase::database(QStringLiteral("bench-miljoen"), false);
        Database::maakSchema(db, &fout);
        Rij k;
        k.zet(QStringLiteral("Achternaam"), QStringLiteral("Roos"));
        klant.klantNr = Database::voegToe(db, QStringLiteral("Klanten"), k);
        Rij a;
        a.zet(QStringLiteral("KlantNr"), klant.klantNr);
        a.zet(QStringLiteral("OpnameMaand"), Currency::fromEuros(4000));
        Database::voegToe(db, QStringLiteral("AdvAlgemeen"), a);
        for (int i = 0; i < 50; ++i) {
            Rij p;
            p.zet(QStringLiteral("KlantNr"), klant.klantNr);
            p.zet(QStringLiteral("Omschrijving"), QStringLiteral("Rekening %1").arg(i + 1));
            p.zet(QStringLiteral("BedragBegin"), Currency::fromEuros(20000 + 1000 * i));
            p.zet(QStringLiteral("PercentageJaar"), Currency::fromRaw(5000 + 1000 * ((i * 37) % 50)));
            Database::voegToe(db, QStringLiteral("AdvMiljoen"), p);
        }
    }
};

Kantoor *kantoor = nullptr;

void BM_Bereken50Potten100Jaar(benchmark::State &state)
{
    OpnameMeldingen m;
    int opname = 4000;
    for (auto _ : state) {
        // A changed withdrawal, posted as the window posts it, so every result is written anew.
        opname = opname == 4000 ? 4001 : 4000;
        Opslag::zet(kantoor->db, QStringLiteral("AdvAlgemeen"),
                    {{QStringLiteral("OpnameMaand"), QVariant::fromValue<qlonglong>(Currency::fromEuros(opname).raw())}},
                    Opslag::Waar(QStringLiteral("KlantNr"), kantoor->klant.klantNr));
        AdviesModule::Miljoen uit;
        AdviesModule::CalcAdvMiljoen(kantoor->db, kantoor->klant, m, uit);
        benchmark::DoNotOptimize(uit);
    }
}
BENCHMARK(BM_Bereken50Potten100Jaar)->Unit(benchmark::kMillisecond);

void BM_Brief50Potten(benchmark::State &state)
{
    AdviesAfdruk afdruk(kantoor->db, kantoor->klant.klantNr);
    const AdviesBriefGegevens g = afdruk.brief();
    for (auto _ : state) {
        RapportDocument doc;
        QString fout;
        ppReportHoeLangMiljoen::maak(g, ppReportHoeLangMiljoen::Afdruk::lees(kantoor->db, kantoor->klant.klantNr), doc, fout);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Brief50Potten)->Unit(benchmark::kMillisecond);

// The window itself: a changed withdrawal typed and "Bereken" pressed (post, calculate, read the
// records again, fill both grids of 50 rows and the results).
void BM_VensterBereken50Potten(benchmark::State &state)
{
    OpnameMeldingen m;
    HuidigeKlant klant;
    klant.zetKlantNr(kantoor->klant.klantNr);
    TDataModuleAdvies dm(kantoor->db, klant);
    QDialog *w = Rekenvensters::zoek(QStringLiteral("HoeLangMiljoen"))->maak(dm, m, nullptr);
    w->show();
    auto *opname = w->findChild<QLineEdit *>(QStringLiteral("DBEditOpnameMaand"));
    auto *bereken = w->findChild<PanelKnop *>(QStringLiteral("PanelBereken"));
    int bedrag = 4000;
    for (auto _ : state) {
        bedrag = bedrag == 4000 ? 4001 : 4000;
        opname->setText(QString::number(bedrag));
        emit bereken->geklikt();
    }
    w->close();
    delete w;
    if (!m.teksten().isEmpty())
        state.SkipWithError("het venster meldde iets");
}
BENCHMARK(BM_VensterBereken50Potten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString fout;
    if (!Lettertypen::laad(fout)) {
        std::cerr << fout.toStdString() << std::endl;
        return 1;
    }
    Kantoor k;
    kantoor = &k;
    OpnameMeldingen m;
    AdviesModule::Miljoen uit;
    AdviesModule::CalcAdvMiljoen(k.db, k.klant, m, uit);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\n50 pots (" << uit.algemeen.geheel(QStringLiteral("LooptijdJaar")) << " years): calculate and store "
              << reporter.tijd("BM_Bereken50Potten100Jaar") * 1e3 << " ms, lay out the letter "
              << reporter.tijd("BM_Brief50Potten") * 1e3 << " ms, the window's \"Bereken\" "
              << reporter.tijd("BM_VensterBereken50Potten") * 1e3 << " ms (target: each < 16 ms, one frame)" << std::endl;
    benchmark::Shutdown();
    return 0;
}
