// The inheritance return window on a file database with 30 recipients and 300 assets: opening
// it, and changing to the page "Aanslag" (which recalculates the whole return), each side by side
// with its floor in the same run: the same reads of every view for opening, and the same three
// calculation stages plus those reads for the page change, without any window.
#include "TijdenReporter.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "successie/TDataModuleSuccessie.h"
#include "successievenster/TFormAangifteSuccessie.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

using W = TDataModuleSuccessie::Weergave;

QVariant eur(qint64 e) { return QVariant::fromValue<qlonglong>(e * 10000); }

struct Aangifte {
    QTemporaryDir map;
    QString verbinding;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleAdvies> advies;
    std::unique_ptr<TDataModuleSuccessie> dm;

    Aangifte()
    {
        static int teller = 0;
        verbinding = QStringLiteral("bench-venster-%1").arg(++teller);
        QString fout;
        Database::open(verbinding, map.path(), true, &fout);
        db = QSqlDatabase::database(verbinding, false);
        Database::maakSchema(db, &fout);
        Transactie t(db);
        Rij k;
        k.zet("Klantcode", "B1");
        k.zet("Achternaam", "Bank");
        k.zet("Geboortedatum", QDate(1940, 1, 1));
        k.zet("Overlijdensdatum", QDate(2015, 5, 5));
        k.zet("Gehuwd", true);
        const qint64 nr = Database::voegToe(db, "Klanten", k);
        auto voeg = [&](const char *tabel, Rij r) {
            r.zet("KlantNr", nr);
            return Database::voegToe(db, tabel, r);
        };
        Rij h;
        h.zet("SuccessieNr", "E1");
        h.zet("GemeenschapVanGoederen", "J");
        h.zet("TestamentGemaakt", "N");
        voeg("SucAlgemeen", h);
        for (int i = 0; i < 300; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 12);
            r.zet("Omschrijving", QStringLiteral("Bezitting %1").arg(i));
            r.zet("Bedrag", eur(10000 + i));
            voeg("SucBezittingen", r);
        }
        for (int i = 0; i < 20; ++i) {
            Rij r;
            r.zet("Categorie", 1 + i % 5);
            r.zet("Omschrijving", QStringLiteral("Schuld %1").arg(i));
            r.zet("Bedrag", eur(1000 + i));
            voeg("SucSchulden", r);
        }
        for (int i = 0; i < 30; ++i) {
            Rij e;
            e.zet("Naam", QStringLiteral("Verkrijger %1").arg(i));
            e.zet("Groep", i == 0 ? 1 : 2);
            e.zet("Geslacht", "V");
            e.zet("Geboortedatum", QDate(1950 + i % 40, 1, 1));
            e.zet("IsErfgenaam", true);
            e.zet("ErfdeelTeller", 1);
            e.zet("ErfdeelNoemer", 30);
            voeg("SucErfgenamen", e);
        }
        t.commit();
        klant.zetKlantNr(nr);
        advies = std::make_unique<TDataModuleAdvies>(db, klant);
        dm = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
    }
    ~Aangifte()
    {
        dm.reset();
        advies.reset();
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }
    // What the window reads to show the return: every view once, and the deceased.
    void leesAlles()
    {
        benchmark::DoNotOptimize(advies->HuidigeKlantRij());
        for (W w : TDataModuleSuccessie::alleWeergaven())
            if (w != W::TableSucPensioen && w != W::TableSpecVVR)
                benchmark::DoNotOptimize(dm->rijen(w));
    }
};

void BM_VensterOpenen(benchmark::State &state)
{
    Aangifte a;
    TFormAangifteSuccessie venster(*a.dm, *a.advies, a.meldingen);
    for (auto _ : state) {
        venster.show();
        QApplication::processEvents();
        state.PauseTiming();
        venster.close();
        state.ResumeTiming();
    }
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

void BM_VensterOpenenVloer(benchmark::State &state)
{
    Aangifte a;
    for (auto _ : state) {
        a.dm->OpenTables();
        a.dm->KopieerPartner();
        a.leesAlles();
        a.dm->PostNCloseTables();
    }
}

void BM_NaarAanslag(benchmark::State &state)
{
    Aangifte a;
    TFormAangifteSuccessie venster(*a.dm, *a.advies, a.meldingen);
    venster.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        venster.PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Vragen);
        QApplication::processEvents();
        state.ResumeTiming();
        venster.PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Aanslag);
        QApplication::processEvents();
    }
    venster.close();
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

void BM_NaarAanslagVloer(benchmark::State &state)
{
    Aangifte a;
    a.dm->OpenTables();
    for (auto _ : state) {
        const bool ok = a.dm->CalculateSaldo() && a.dm->CalculateBerekening() && a.dm->CalculateAanslagen();
        benchmark::DoNotOptimize(ok);
        a.leesAlles();
    }
    if (!a.meldingen.teksten().isEmpty())
        state.SkipWithError(a.meldingen.teksten().join(" | ").toStdString().c_str());
}

} // namespace

BENCHMARK(BM_VensterOpenen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VensterOpenenVloer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaarAanslag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaarAanslagVloer)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\n30 recipients, 300 assets   window   floor   ratio\n";
    for (const char *n : {"BM_VensterOpenen", "BM_NaarAanslag"}) {
        const double venster = reporter.tijd(n);
        const double vloer = reporter.tijd(std::string(n) + "Vloer");
        if (venster > 0 && vloer > 0)
            std::cout << n << "   " << venster * 1e3 << " ms   " << vloer * 1e3 << " ms   " << venster / vloer << "\n";
    }
    benchmark::Shutdown();
    return 0;
}
