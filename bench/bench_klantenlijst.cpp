// The client list with 10 000 clients: opening it in the order of each named index (the
// count and the rows a grid shows first), and finding the current client's row after a re-sort.
// Both must stay far below what a user notices (a few tens of milliseconds).
#include "clients/TDataModuleAdvies.h"
#include "db/Database.h"
#include "db/TabelBron.h"
#include "forms/RijenModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString Verbinding = QStringLiteral("bench");

void vul()
{
    QString fout;
    Database::open(Verbinding, QStringLiteral(":memory:"), true, &fout);
    QSqlDatabase db = QSqlDatabase::database(Verbinding);
    Database::maakSchema(db, &fout);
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

void BM_LijstOpenen(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(QSqlDatabase::database(Verbinding), QStringLiteral("Klanten"));
    RijenModel model(bron, kolommen());
    for (auto _ : state) {
        model.zetVolgorde(index);
        // The first screenful the grid paints.
        benchmark::DoNotOptimize(model.data(model.index(17, 2)));
    }
    state.SetLabel(index.isEmpty() ? "Klantnr" : index.toStdString());
}
BENCHMARK(BM_LijstOpenen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Re-sort and put the cursor back on a client near the end of the new order.
void BM_HersorterenEnTerugvinden(benchmark::State &state)
{
    const QString index = Indexen[int(state.range(0))];
    TabelBron bron(QSqlDatabase::database(Verbinding), QStringLiteral("Klanten"));
    RijenModel model(bron, kolommen());
    for (auto _ : state) {
        model.zetVolgorde(index);
        const int rij = model.rijVan(4711);
        // The screenful around it.
        benchmark::DoNotOptimize(model.data(model.index(rij, 2)));
    }
    state.SetLabel(index.isEmpty() ? "Klantnr" : index.toStdString());
}
BENCHMARK(BM_HersorterenEnTerugvinden)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vul();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Database::sluit(Verbinding);
    return 0;
}
