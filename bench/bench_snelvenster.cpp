// How long a quick calculator keeps the user waiting: from the click on its panel on the main
// window to the first paint of its window, which shows the first result (the calculation runs
// when the window shows, before anything is painted). Measured on the running program's own
// windows (Programma), offscreen, both the first opening (the window is made then) and an
// opening later on. Each repetition is one click; the median of the repetitions is the figure.
// A frame is 16.7 ms; the program ends with a failure when a median is above it.
#include "advies/Rekenmodule.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "shell/Programma.h"
#include "widgets/PanelKnop.h"
#include "TijdenReporter.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>

namespace {

constexpr double Frame = 1.0 / 60.0;

struct Kantoor {
    QTemporaryDir map;
    QSqlDatabase db;
    OpnameMeldingen meldingen;
    HuidigeKlant klant;

    Kantoor()
    {
        QString fout;
        if (!Database::open(QStringLiteral("bench-snel"), map.path(), true, &fout)
            || !Database::maakSchema(QSqlDatabase::database(QStringLiteral("bench-snel")), &fout))
            qFatal("%s", qPrintable(fout));
        db = QSqlDatabase::database(QStringLiteral("bench-snel"), false);
        // A few hundred clients in the list, and the office's details, so the main window is as
        // it is on a working day.
        Transactie t(db);
        for (int i = 1; i <= 500; ++i) {
            Rij k;
            k.zet(QStringLiteral("Klantcode"), QStringLiteral("K%1").arg(i));
            k.zet(QStringLiteral("Achternaam"), QStringLiteral("Klant %1").arg(i));
            Database::voegToe(db, QStringLiteral("Klanten"), k);
        }
        Rij kantoor;
        kantoor.zet(QStringLiteral("INT_Naam"), QStringLiteral("Notariskantoor"));
        Database::voegToe(db, QStringLiteral("Consulent"), kantoor);
        t.commit();
    }
};

Kantoor *kantoor = nullptr;

// Notes the first paint of any widget of the window it watches.
class EersteVerf : public QObject
{
public:
    QDialog *venster = nullptr;
    bool geverfd = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && venster && !geverfd)
            if (auto *w = qobject_cast<QWidget *>(o); w && w->window() == venster)
                geverfd = true;
        return false;
    }
};

// The main window shown and settled; the calculator's window shown without a modal loop, so the
// benchmark can wait for its paint itself.
struct Hoofdvenster {
    Programma programma{kantoor->db, kantoor->meldingen, kantoor->klant};
    EersteVerf verf;
    PanelKnop *paneel = nullptr;

    explicit Hoofdvenster(const Rekenmodule &m)
    {
        programma.hoofd.zetToonModaal([this](QDialog *d) {
            verf.venster = d;
            d->show();
            return int(QDialog::Accepted);
        });
        programma.hoofd.show();
        programma.hoofd.PageControlMain->setCurrentWidget(m.paneel.tab == Rekenmodule::Tab::Advies
                                                              ? programma.hoofd.TabSheetAdviesProgs
                                                              : programma.hoofd.TabSheetFinancieleProgs);
        paneel = programma.hoofd.launchPanelen.value(m.paneel.naam);
        if (!paneel || !paneel->isEnabled())
            qFatal("Het paneel van %s is er niet of staat uit.", qPrintable(m.naam));
        if (!QTest::qWaitForWindowExposed(&programma.hoofd))
            qFatal("Het hoofdvenster werd niet getoond.");
        QApplication::processEvents();
        qApp->installEventFilter(&verf);
    }
    ~Hoofdvenster() { qApp->removeEventFilter(&verf); }

    // One click to the first paint, in seconds; -1 when nothing was painted within 5 seconds.
    double klik()
    {
        verf.geverfd = false;
        verf.venster = nullptr;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(paneel, Qt::LeftButton);
        while (!verf.geverfd && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents);
        const double s = t.nsecsElapsed() / 1e9;
        if (verf.venster)
            verf.venster->close();
        // The panel's pressed look goes back after its timer; the next click starts from rest.
        QTest::qWait(1);
        return verf.geverfd ? s : -1;
    }
};

const Rekenmodule &calculator(const std::string &naam)
{
    const Rekenmodule *m = Rekenmodules::zoek(QString::fromStdString(naam));
    if (!m)
        qFatal("Onbekende calculator %s", naam.c_str());
    return *m;
}

// The window is made by the click: a new program for every repetition.
void BM_EersteKeer(benchmark::State &state, const std::string &naam)
{
    const Rekenmodule &m = calculator(naam);
    for (auto _ : state) {
        Hoofdvenster h(m);
        const double s = h.klik();
        if (s < 0)
            state.SkipWithError("het venster werd niet getekend");
        state.SetIterationTime(std::max(s, 0.0));
    }
}

// The window exists since an earlier click.
void BM_Opnieuw(benchmark::State &state, const std::string &naam)
{
    const Rekenmodule &m = calculator(naam);
    Hoofdvenster h(m);
    h.klik();
    for (auto _ : state) {
        const double s = h.klik();
        if (s < 0)
            state.SkipWithError("het venster werd niet getekend");
        state.SetIterationTime(std::max(s, 0.0));
    }
}

const char *const Snel[] = {"QuickSchenking", "QuickSuccessie", "QuickWaardePU", "QuickVruchtgebruik",
                            "QuickLegaatVruchtgebruik"};

void registreer()
{
    for (const char *naam : Snel) {
        for (auto [soort, f] : {std::pair{"EersteKeer", &BM_EersteKeer}, std::pair{"Opnieuw", &BM_Opnieuw}})
            benchmark::RegisterBenchmark((std::string("BM_") + soort + "/" + naam).c_str(), f, std::string(naam))
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(21)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

// The offscreen platform says on every window that it keeps no size hints: nothing to measure.
QtMessageHandler vorige = nullptr;

void stil(QtMsgType type, const QMessageLogContext &context, const QString &tekst)
{
    if (tekst.contains(QLatin1String("propagateSizeHints")))
        return;
    if (vorige)
        vorige(type, context, tekst);
    else
        std::fprintf(stderr, "%s\n", qPrintable(tekst));
}

int main(int argc, char **argv)
{
    vorige = qInstallMessageHandler(stil);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows read and write settings: a private place, never the user's own.
    QTemporaryDir instellingen;
    qputenv("XDG_CONFIG_HOME", instellingen.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Kantoor k;
    kantoor = &k;
    registreer();
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int uitkomst = reporter.fouten() == 0 ? 0 : 1;
    for (const char *naam : Snel)
        for (const char *soort : {"EersteKeer", "Opnieuw"}) {
            const double mediaan = reporter.tijd(std::string("BM_") + soort + "/" + naam);
            std::printf("snelvenster %s %s mediaan %.2f ms%s\n", naam, soort, mediaan * 1000,
                        mediaan > Frame ? " (boven een frame)" : "");
            if (mediaan > Frame)
                uitkomst = 1;
        }
    return uitkomst;
}
