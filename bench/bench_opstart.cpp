// Start-up to a visible main window with 10 000 clients, against a bare Qt program that shows an
// empty table view: both are started in turn in one run, each as a fresh process that ends as soon
// as its window is on the screen. Run it under the display you want to measure (an X server with
// a window manager: `xvfb-run -a build/bench/bench_opstart`; offscreen when QT_QPA_PLATFORM says
// so). The ratio of the medians is printed last; the target is at most 1.5.
#include "db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

QTemporaryDir *werk = nullptr;
std::vector<double> quiraTijden, kaalTijden;

QProcessEnvironment omgeving()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), werk->filePath(QStringLiteral("config")));
    e.insert(QStringLiteral("XDG_DATA_HOME"), werk->filePath(QStringLiteral("data")));
    e.insert(QStringLiteral("QUIRA_STOP_ALS_ZICHTBAAR"), QStringLiteral("1"));
    // Without any display (`make bench` on a server) both run offscreen.
    if (!e.contains(QStringLiteral("QT_QPA_PLATFORM")) && !e.contains(QStringLiteral("DISPLAY"))
        && !e.contains(QStringLiteral("WAYLAND_DISPLAY")))
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

// Milliseconds from starting the program to its end (its window shown); exits the bench when the
// program fails, so a broken start never reads as a fast one.
double draai(const QString &programma, const QStringList &args = {})
{
    QProcess p;
    p.setProcessEnvironment(omgeving());
    QElapsedTimer t;
    t.start();
    p.start(programma, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::cerr << "bench: " << programma.toStdString() << " eindigde niet goed: "
                  << p.readAllStandardError().toStdString() << "\n";
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The database of the current alias in the work folder, made by the set-up program, with 10 000
// clients and the intermediary's name (without it the intermediary window opens at start-up).
void maakDatabase()
{
    const QString map = werk->filePath(QStringLiteral("db"));
    QDir().mkpath(map);
    QProcess p;
    p.setProcessEnvironment(omgeving());
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/QuiraAdviesAlias/QuiraAdviesAlias"), {QStringLiteral("--dir"), map});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::cerr << "bench: QuiraAdviesAlias --dir faalde: " << p.readAllStandardError().toStdString() << "\n";
        std::exit(1);
    }
    QString fout;
    const QString verbinding = QStringLiteral("bench");
    if (!Database::open(verbinding, map, false, &fout)) {
        std::cerr << "bench: " << fout.toStdString() << "\n";
        std::exit(1);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(verbinding);
        Transactie t(db);
        for (int i = 0; i < 10000; ++i)
            Database::voerUit(db,
                              QStringLiteral("INSERT INTO \"Klanten\" (Klantcode, Achternaam, Sofinummer, Postcode, Woonplaats) "
                                             "VALUES (:c, :a, :s, :p, :w)"),
                              {{QStringLiteral("c"), QStringLiteral("k%1").arg(i)},
                               {QStringLiteral("a"), QStringLiteral("Naam%1").arg((i * 31) % 10000)},
                               {QStringLiteral("s"), QString::number(100000000 + i)},
                               {QStringLiteral("p"), QStringLiteral("%1 AB").arg(9999 - i % 9000)},
                               {QStringLiteral("w"), QStringLiteral("Plaats %1").arg(i % 500)}});
        Database::voerUit(db, QStringLiteral("INSERT INTO \"Consulent\" (INT_Naam) VALUES (:n)"),
                          {{QStringLiteral("n"), QStringLiteral("Notariskantoor")}});
        t.commit();
    }
    Database::sluit(verbinding);
}

double mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One iteration starts each program once, the bare one first, so both see the same machine.
void BM_OpstartNaarZichtbaar(benchmark::State &state)
{
    for (auto _ : state) {
        const double kaal = draai(QStringLiteral(QUIRA_BINARY_DIR "/bench/kaal_venster"));
        const double quira = draai(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira-advies/quira-advies"));
        kaalTijden.push_back(kaal);
        quiraTijden.push_back(quira);
        state.SetIterationTime(quira / 1000);
    }
    state.counters["quira_ms"] = mediaan(quiraTijden);
    state.counters["kaal_ms"] = mediaan(kaalTijden);
    state.counters["verhouding"] = mediaan(kaalTijden) > 0 ? mediaan(quiraTijden) / mediaan(kaalTijden) : 0;
}
BENCHMARK(BM_OpstartNaarZichtbaar)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    werk = &map;
    maakDatabase();
    // A first start of each warms the disk cache, so the first measured run is not an outlier.
    draai(QStringLiteral(QUIRA_BINARY_DIR "/bench/kaal_venster"));
    draai(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira-advies/quira-advies"));
    quiraTijden.clear();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::cout << "opstart quira-advies " << mediaan(quiraTijden) << " ms, kale Qt " << mediaan(kaalTijden)
              << " ms, verhouding " << (mediaan(quiraTijden) / mediaan(kaalTijden)) << " (doel <= 1,5)\n";
    return 0;
}
