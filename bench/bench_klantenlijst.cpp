// The client list with 10 000 clients, on a SQLite file and on a PostgreSQL server: opening it in
// the order of each named index (the count and the rows a grid shows first), and finding the
// current client's row after a re-sort. Each against its floor on the same back end: the same
// reads of the store (count, page, position) without the list model. Both must stay far below
// what a user notices (a few tens of milliseconds).
#include "BenchServer.h"
#include "TijdenReporter.h"
#include "clients/TDataModuleAdvies.h"
#include "db/Database.h"
#include "db/TabelBron.h"
#include "forms/RijenModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>

namespace {

// One connection per back end: 0 SQLite, 1 PostgreSQL.
const QString Verbinding[] = {QStringLiteral("bench-sqlite"), QStringLiteral("bench-pg")};
const char *const Achterkant[] = {"SQLite", "PostgreSQL"};

QSqlDatabase db(const benchmark::State &state)
{
    return QSqlDatabase::database(Verbinding[state.range(1)]);
}

void vul(const QString &verbinding, const QString &plaats)
{
    QString fout;
    if (!Database::open(verbinding, plaats, true, &fout)
        || !Database::maakSchema(QSqlDatabase::database(verbinding), &fout)) {
        std::cerr << "bench: " << fout.toStdString() << "\n";
        std::exit(1);
    }
    QSqlDatabase db = QSqlDatabase::database(verbinding);
    Transactie t(db);
    for (int i = 0; i < 10000; ++i) {
        const int j = (i * 7919) % 10000;
        Database::voerUit(db,
                          QStringLiteral("INSERT INTO \"Klanten\" (Klantcode, Achternaam, Sofinummer, Postcode, Woonplaats) "
                                         "VALUES (:c, :a, :s, :p, :w)"),
                          {{QStringLiteral("c"), QStringLiteral("k%1").arg(j)},
                           {QStringLiteral("a"), QStringLiteral("Naam%1").arg((i * 31) % 10000)},
                           {QStringLiteral("s"), QString::number(100000000 + j)},
                           {QStringLiteral("p"), QStringLiteral("%1 AB").arg(9999 - i % 9000)},
                           {QStringLiteral("w"), QStringLiteral("Plaats %1").arg(j % 500)}});
    }
    t.commit();
}

// The columns of the main window's grid.
QList<RijenModel::Kolom> kolommen()
{
    auto veld = [](const char *v) { return QString::fromLatin1(v); };
    return {{veld("Klantcode"), veld("Klantcode")},
            {veld("Sofinummer"), veld("Sofinummer")},
            {veld("CalcZoeknaam"), veld("Naam"), {veld("Achternaam"), veld("Voorletters"), veld("Tussenvoegsel")},
             [](const Rij &k) { return TDataModuleAdvies::CalcZoeknaam(k); }},
            {veld("Postcode"), veld("Postcode")},
            {veld("Woonplaats"), veld("Woonplaats")}};
}

const QStringList Indexen{QString(), QStringLiteral("Klantcode"), QStringLiteral("Sofinummer"),
                          QStringLiteral("Achternaam"), QStringLiteral("Postcode"), QStringLiteral("Woonplaats")};

// What the list reads: the fields of its columns, in the order of the index.
Selectie selectie(const QString &index)
{
    Selectie s;
    s.velden = QStringList{"Klantcode", "Sofinummer", "Achternaam", "Voorletters", "Tussenvoegsel", "Postcode",
                           "Woonplaats"};
    s.index = index;
    return s;
}

void label(benchmark::State &state, const QString &index)
{
    state.SetLabel(std::string(Achterkant[state.range(1)]) + " " + (index.isEmpty() ? "Klantnr" : index.toStdString()));
}

void BM_LijstOpenen(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(db(state), QStringLiteral("Klanten"));
    RijenModel model(bron, kolommen());
    for (auto _ : state) {
        model.zetVolgorde(index);
        // The first screenful the grid paints.
        benchmark::DoNotOptimize(model.data(model.index(17, 2)));
    }
    label(state, index);
}
BENCHMARK(BM_LijstOpenen)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMillisecond);

// The floor of opening: the count and the first page, read from the store without the model.
void BM_LijstOpenenVloer(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(db(state), QStringLiteral("Klanten"));
    const Selectie s = selectie(index);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bron.aantal(s));
        benchmark::DoNotOptimize(bron.pagina(s, 0, RijenModel::PaginaGrootte));
    }
    label(state, index);
}
BENCHMARK(BM_LijstOpenenVloer)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMillisecond);

// Re-sort and put the cursor back on a client near the end of the new order.
void BM_HersorterenEnTerugvinden(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(db(state), QStringLiteral("Klanten"));
    RijenModel model(bron, kolommen());
    for (auto _ : state) {
        model.zetVolgorde(index);
        const int rij = model.rijVan(4711);
        // The screenful around it.
        benchmark::DoNotOptimize(model.data(model.index(rij, 2)));
    }
    label(state, index);
}
BENCHMARK(BM_HersorterenEnTerugvinden)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMillisecond);

// Its floor: the count, the client's position in the new order and the page that holds it.
void BM_HersorterenVloer(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(db(state), QStringLiteral("Klanten"));
    const Selectie s = selectie(index);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bron.aantal(s));
        const int rij = bron.positie(s, 4711);
        benchmark::DoNotOptimize(
            bron.pagina(s, rij / RijenModel::PaginaGrootte * RijenModel::PaginaGrootte, RijenModel::PaginaGrootte));
    }
    label(state, index);
}
BENCHMARK(BM_HersorterenVloer)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchServer server;
    QTemporaryDir map;
    vul(Verbinding[0], map.path());
    vul(Verbinding[1], TestOpslag::nieuwePlaats());
    benchmark::Initialize(&argc, argv);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nback end     operation   index   list   floor   ratio\n";
    for (int achterkant : {0, 1})
        for (const auto &[lijst, vloer] : {std::pair{"BM_LijstOpenen", "BM_LijstOpenenVloer"},
                                           std::pair{"BM_HersorterenEnTerugvinden", "BM_HersorterenVloer"}})
            for (int i = 0; i < Indexen.size(); ++i) {
                const std::string naam = "/" + std::to_string(i) + "/" + std::to_string(achterkant);
                const double t = reporter.tijd(lijst + naam), v = reporter.tijd(vloer + naam);
                if (t > 0 && v > 0)
                    std::cout << Achterkant[achterkant] << "   " << lijst << "   "
                              << (Indexen[i].isEmpty() ? "Klantnr" : Indexen[i].toStdString()) << "   " << t * 1e3
                              << " ms   " << v * 1e3 << " ms   " << t / v << "\n";
            }
    // The server beside the file: the same list, the same re-sort and find.
    std::cout << "\nre-sort and find   index   SQLite   PostgreSQL   PostgreSQL / SQLite\n";
    for (int i = 0; i < Indexen.size(); ++i) {
        const std::string naam = "BM_HersorterenEnTerugvinden/" + std::to_string(i) + "/";
        const double bestand = reporter.tijd(naam + "0"), server = reporter.tijd(naam + "1");
        if (bestand > 0 && server > 0)
            std::cout << "re-sort and find   " << (Indexen[i].isEmpty() ? "Klantnr" : Indexen[i].toStdString()) << "   "
                      << bestand * 1e3 << " ms   " << server * 1e3 << " ms   " << server / bestand << "\n";
    }
    benchmark::Shutdown();
    for (const QString &v : Verbinding)
        Database::sluit(v);
    return reporter.fouten() == 0 ? 0 : 1;
}
