// The printed inheritance return to PDF against a bare QPdfWriter run that draws the same text at
// the same places (no layout, no engine), side by side in one run; and the assessment letters of
// 1, 10 and 100 recipients in one file, which must grow linearly.
#include "TijdenReporter.h"

#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/JsonInvoer.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "reports/Lettertypen.h"
#include "reports/Meting.h"
#include "reports/RapportTekenaar.h"
#include "successie/CalcErfbelasting.h"
#include "successie/SuccessieAfdruk.h"
#include "successie/TDataModuleSuccessie.h"
#include "successie/ppReportAanslag.h"
#include "successie/ppReportBiljet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <iostream>

namespace {

// The realistic return: ten recipients, every list filled, about a dozen pages.
AfdrukGegevens &gegevens()
{
    // Built on the first call only and kept for every benchmark. The case file is read into the
    // entered return, stored in an in-memory database with its adviser row, and calculated in the
    // three stages. The printed data is then copied out before the database goes away.
    static AfdrukGegevens g = [] {
        AfdrukGegevens uit;
        QFile f(QStringLiteral(QUIRA_SOURCE_DIR "/tests/reports/gevallen/volledig-tien-verkrijgers/invoer.json"));
        f.open(QIODevice::ReadOnly);
        QJsonObject invoer;
        QString fout;
        JsonInvoer::leesObject(f.readAll(), invoer, fout);
        ErfbelastingInvoer gelezen;
        LeesErfbelastingInvoer(invoer, gelezen, fout, {QStringLiteral("Consulent"), QStringLiteral("Instellingen")});
        Rij consulent;
        JsonRij::leesRij(invoer, QStringLiteral("Consulent"), consulent, fout);
        Database::metGeheugenDatabase(
            [&](QSqlDatabase db) {
                HuidigeKlant klant;
                klant.zetKlantNr(BewaarErfbelastingInvoer(db, gelezen));
                Database::voegToe(db, QStringLiteral("Consulent"), consulent);
                OpnameMeldingen meldingen;
                TDataModuleSuccessie module(db, meldingen, klant);
                TDataModuleAdvies advies(db, klant);
                // The chain stops at the first stage that returns false. Its result is not used.
                module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen();
                SuccessieAfdruk afdruk(module, advies, meldingen);
                // A fixed date and three signatories, so every run prints the same content.
                afdruk.zetDatum(QDate(2015, 9, 15));
                afdruk.vulOndertekenaars(3);
                uit = afdruk.gegevens();
                return true;
            },
            fout);
        return uit;
    }();
    return g;
}

// One temporary folder for the whole process: every iteration of every benchmark overwrites the
// same bench.pdf.
QString pad()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("bench.pdf"));
}

// Each iteration builds the document and writes the PDF. The page count comes from the last
// iteration.
void BM_Biljet(benchmark::State &state)
{
    const AfdrukGegevens &g = gegevens();
    int paginas = 0;
    for (auto _ : state) {
        const RapportDocument doc = ppReportBiljet::maak(g);
        QString fout;
        RapportTekenaar::schrijfPdf(doc, pad(), fout);
        paginas = int(doc.paginas.size());
    }
    state.counters["paginas"] = paginas;
}

// The floor: the same texts, fonts and places straight onto a QPdfWriter.
void BM_KaleQPdfWriter(benchmark::State &state)
{
    // The document is built once, outside the loop, so the floor times only drawing and writing.
    const RapportDocument doc = ppReportBiljet::maak(gegevens());
    for (auto _ : state) {
        QPdfWriter pdf(pad());
        pdf.setResolution(int(Meting::ReferentieDpi));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        // Item rectangles are in millimetres. One inch, 25.4 mm, is ReferentieDpi device pixels at
        // the resolution set above.
        const qreal pxPerMm = Meting::ReferentieDpi / 25.4;
        for (int i = 0; i < doc.paginas.size(); ++i) {
            // The writer starts with one page, so a new page is added before every page but the
            // first.
            if (i > 0)
                pdf.newPage();
            for (const RapportItem &it : doc.paginas[i].items) {
                // Each text is drawn with its baseline at the bottom-left of its rectangle. Items
                // other than text and check marks are not drawn.
                if (it.soort == RapportItem::Soort::Tekst) {
                    p.setFont(Lettertypen::tekst(it.letter));
                    p.drawText(QPointF(it.rect.left(), it.rect.bottom()) * pxPerMm, it.tekst);
                } else if (it.soort == RapportItem::Soort::Vinkje) {
                    p.setFont(Lettertypen::symbolen(it.glyphPunten));
                    p.drawText(QPointF(it.rect.left(), it.rect.bottom()) * pxPerMm, it.tekst);
                }
            }
        }
        p.end();
    }
}

// The letters of n recipients in one file (the ten of the return, repeated).
void BM_Aanslagen(benchmark::State &state)
{
    const AfdrukGegevens &g = gegevens();
    QList<Rij> ontvangers;
    // Rows of group 99 are left out. At least one recipient must remain, since letters are chosen
    // by i modulo this count.
    for (const Rij &e : g.aangifte.erfgenamen)
        if (e.geheel(QStringLiteral("Groep")) != 99)
            ontvangers.append(e);
    for (auto _ : state) {
        RapportDocument doc;
        doc.titel = ppReportAanslag::Documentnaam;
        // The recipients are repeated in turn: with ten recipients and 100 letters, each recipient
        // gets ten letters.
        for (int i = 0; i < state.range(0); ++i)
            doc.paginas.append(ppReportAanslag::maak(g, ontvangers[i % ontvangers.size()]).paginas);
        QString fout;
        RapportTekenaar::schrijfPdf(doc, pad(), fout);
    }
    // Counted in letters, so the report shows letters per second for each size.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Biljet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleQPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aanslagen)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Without a display, fonts and PDF drawing go through the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString fout;
    // The fonts are loaded before any run. Without them the program stops with the reason and 1.
    if (!Lettertypen::laad(fout)) {
        std::cerr << fout.toStdString() << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    TijdenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double biljet = reporter.tijd("BM_Biljet"), kaal = reporter.tijd("BM_KaleQPdfWriter");
    // Both times are needed: when either benchmark was filtered out, no ratio is printed.
    if (biljet > 0 && kaal > 0)
        std::cout << "\nreturn form " << biljet * 1e3 << " ms, bare QPdfWriter " << kaal * 1e3 << " ms, ratio "
                  << biljet / kaal << " (at most 2)\n";
    const double een = reporter.tijd("BM_Aanslagen/1");
    for (const char *n : {"10", "100"}) {
        const double t = reporter.tijd(std::string("BM_Aanslagen/") + n);
        // Each size is compared per letter with the single letter. For example, 100 letters in 500
        // ms is 5 ms per letter; against a single letter of 5 ms that prints 1, which is linear
        // growth.
        if (een > 0 && t > 0)
            std::cout << n << " letters: " << t * 1e3 << " ms, per letter " << t / std::stod(n) * 1e3 << " ms ("
                      << t / std::stod(n) / een << " x one letter)\n";
    }
    benchmark::Shutdown();
    return 0;
}
