/*
 * Runs QtTest cases on the printing of inheritance tax returns: the letters, the cover data, the
 * on-screen preview and the program's print command. Most tests build an Aangifte, which loads a
 * golden case from test data into a fresh database, calculates it and wraps it in print modules
 * with a fixed date. The tests then read the resulting RapportDocument pages or the written PDFs.
 * The command-line tests run the program itself and check its exit code, its error output and the
 * files it leaves behind. PDFs are inspected through the external pdfinfo and pdftotext tools, so
 * both must be on the path.
 */
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/JsonInvoer.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "../QuiraProgramma.h"
#include "db/JsonRij.h"
#include "rapportvenster/RapportUitvoer.h"
#include "rapportvenster/TRapportVoorbeeld.h"
#include "reports/Lettertypen.h"
#include "reports/Meting.h"
#include "successie/ppReportBiljet.h"
#include "successie/ppReportSpecVVR.h"
#include "successie/CalcErfbelasting.h"
#include "successie/SuccessieAfdruk.h"
#include "successie/SuccessieAfdrukActies.h"
#include "successie/TDataModuleSuccessie.h"
#include "successie/ppReportAanslag.h"
#include "TestOpslag.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a PDF's page count from the "Pages:" line of pdfinfo, waiting at most 30 seconds. For
// example, "Pages:          4" leaves "          4" after the six-character label, which trims to
// 4. It returns -1 when no such line appears, as when the tool cannot run.
int pdfPaginas(const QString &pad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pad});
    p.waitForFinished(30000);
    const QString uit = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype i = uit.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? -1 : uit.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Gets the plain text of a PDF from pdftotext. -layout keeps columns in place and "-" sends the
// text to standard output. The result is empty if the tool cannot run.
QString pdfTekst(const QString &pad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A calculated return of a golden case in a private database, with the modules on it.
struct Aangifte {
    // Handle on the private "afdrukken" connection; the destructor clears it before that
    // connection is closed.
    QSqlDatabase db;
    // Collects the messages the modules report; tests read it and clear it between steps.
    OpnameMeldingen meldingen;
    HuidigeKlant klant;
    // Held by pointer so the modules can be built after the case is stored and torn down in a set
    // order.
    std::unique_ptr<TDataModuleSuccessie> module;
    std::unique_ptr<TDataModuleAdvies> advies;
    std::unique_ptr<SuccessieAfdruk> afdruk;
    // The case's Consulent row, kept so printUitDatabase can copy it into a second database.
    Rij consulent;

    explicit Aangifte(const QString &geval)
    {
        QString fout;
        // A failed check returns from the constructor early and fails the running test, and the
        // members after it stay empty. The connection name is fixed, so each test here keeps only
        // one Aangifte alive at a time.
        QVERIFY2(Database::open(QStringLiteral("afdrukken"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
        db = QSqlDatabase::database(QStringLiteral("afdrukken"));
        QVERIFY2(Database::maakSchema(db, &fout), qPrintable(fout));
        // The case is read from gevallen/<geval>/invoer.json under the test data directory.
        QFile f(QStringLiteral(QUIRA_TEST_DATA_DIR "/gevallen/%1/invoer.json").arg(geval));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QJsonObject invoer;
        QVERIFY2(JsonInvoer::leesObject(f.readAll(), invoer, fout), qPrintable(fout));
        ErfbelastingInvoer gelezen;
        QVERIFY2(LeesErfbelastingInvoer(invoer, gelezen, fout, {QStringLiteral("Consulent"), QStringLiteral("Instellingen")}),
                 qPrintable(fout));
        // Stores the read input and makes its returned client number the current client, which is
        // passed to the modules built below.
        klant.zetKlantNr(BewaarErfbelastingInvoer(db, gelezen));
        // The consultant row is read on its own and inserted into the Consulent table.
        QVERIFY(JsonRij::leesRij(invoer, QStringLiteral("Consulent"), consulent, fout));
        Database::voegToe(db, QStringLiteral("Consulent"), consulent);
        module = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
        advies = std::make_unique<TDataModuleAdvies>(db, klant);
        // Calculated in this order; && stops at the first step that returns false, and the check
        // then fails.
        QVERIFY(module->CalculateSaldo() && module->CalculateBerekening() && module->CalculateAanslagen());
        afdruk = std::make_unique<SuccessieAfdruk>(*module, *advies, meldingen);
        // A fixed print date keeps the output the same on every run; printUitDatabase passes the
        // same day with --datum.
        afdruk->zetDatum(QDate(2015, 9, 15));
    }
    ~Aangifte()
    {
        // afdruk was built on references to module and advies, so it goes first, and all three go
        // before the connection. Clearing db drops this object's handle, so none is left when the
        // connection is closed.
        afdruk.reset();
        advies.reset();
        module.reset();
        db = QSqlDatabase();
        Database::sluit(QStringLiteral("afdrukken"));
    }
};

} // namespace

class TstAfdrukken : public QObject
{
    Q_OBJECT

private slots:
    // Fonts are loaded once before any test; if this fails, QtTest runs none of the tests.
    void initTestCase()
    {
        QString fout;
        QVERIFY2(Lettertypen::laad(fout), qPrintable(fout));
    }

    // "Print aanslagen": one print dialog for the whole run; the estate's own row gets no letter;
    // cancelling the dialog prints nothing and tells the window to stop.
    void printAanslagenEenDialoog()
    {
        Aangifte a(QStringLiteral("ongehuwd-legaat-vrij-van-recht"));
        // The heirs together, as the row that bears the secondary duty: no letter of its own.
        Rij samen;
        // The joint row belongs to the same client, with group 99.
        samen.zet(QStringLiteral("KlantNr"), a.klant.klantNr());
        samen.zet(QStringLiteral("Naam"), QStringLiteral("Gezamenlijke erfgenamen"));
        samen.zet(QStringLiteral("Groep"), 99);
        Database::voegToe(a.db, QStringLiteral("SucErfgenamen"), samen);
        QTemporaryDir dir;
        // Cancel first, then confirm, on the same Aangifte. Each pass gets its own session, so the
        // dialog count and session state start fresh.
        for (const bool bevestigd : {false, true}) {
            RapportUitvoer::PrinterSessie sessie;
            int dialogen = 0;
            const QString pad = dir.filePath(bevestigd ? QStringLiteral("ja.pdf") : QStringLiteral("nee.pdf"));
            // Replaces the dialog with a function that counts its calls and sends the output to a
            // PDF in the temporary directory; its return value acts as the user's choice.
            sessie.printDialoog = [&](QPrinter &printer) {
                ++dialogen;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pad);
                return bevestigd;
            };
            QStringList geprint;
            // Each letter goes through the session, and a false from sessie.druk, as after a
            // cancelled dialog, is passed back to PrintAanslagen. Page counts are collected only
            // to count the letters printed.
            const int aantal = a.afdruk->PrintAanslagen([&](const RapportDocument &brief, bool eerste) {
                if (!sessie.druk(brief, eerste))
                    return false;
                geprint << QString::number(brief.paginas.size());
                return true;
            });
            // One dialog per run, however many letters. Confirming yields 3 letters, with none for
            // the group-99 row; cancelling yields 0 and sets PrintingCanceled.
            QCOMPARE(dialogen, 1);
            QCOMPARE(a.afdruk->PrintingCanceled, !bevestigd);
            QCOMPARE(aantal, bevestigd ? 3 : 0);
            QCOMPARE(geprint.size(), aantal);
        }
    }

    // The tax office on the cover: name, and the address as listed with number, ten blanks,
    // postcode, two blanks and town; an office that is not in the list, or no office at all,
    // leaves both lines empty after the lookup's own message.
    void inspectieOpVoorblad()
    {
        Aangifte a(QStringLiteral("weduwe-twee-kinderen"));
        // Offices are looked up in the CSV from the source tree.
        a.afdruk->zetInspectieBestand(QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv"));
        AfdrukGegevens g = a.afdruk->gegevens();
        QCOMPARE(g.inspectieNaam, QStringLiteral("Belastingdienst/Noord/kantoor Groningen"));
        QCOMPARE(g.inspectieAdres, QStringLiteral("Kempkensberg 12          9722 TB  Groningen"));

        // Messages are cleared before each lookup so the comparison sees only that lookup's
        // message.
        a.meldingen.wis();
        // Sets the office code to 999, which the list does not hold.
        Database::voerUit(a.db, QStringLiteral("UPDATE \"Klanten\" SET Inspectie = '999'"));
        g = a.afdruk->gegevens();
        QCOMPARE(g.inspectieNaam, QString());
        QCOMPARE(g.inspectieAdres, QString());
        QCOMPARE(a.meldingen.teksten(), QStringList{QStringLiteral("Belastingkantoor 999 komt niet voor in de lijst van "
                                                                   "belastingkantoren. Kies het kantoor met de knop \"...\" "
                                                                   "bij Inspectie in de klantgegevens.")});

        a.meldingen.wis();
        // NULL gives a different message from an unknown code; only the address line is checked
        // here.
        Database::voerUit(a.db, QStringLiteral("UPDATE \"Klanten\" SET Inspectie = NULL"));
        g = a.afdruk->gegevens();
        QCOMPARE(g.inspectieAdres, QString());
        QCOMPARE(a.meldingen.teksten(), QStringList{QStringLiteral("Er is geen geldig inspectienummer opgegeven.")});
    }

    // The usufruct line of a letter: caption and sign by the estate's legacy of usufruct, the
    // recipient's group and the recipient's own legacy.
    void vruchtgebruikTitelEnTeken_data()
    {
        // totaalLegaat is the estate's legacy of usufruct in euros, geheel the whole-estate flag
        // and eigenLegaat the recipient's own legacy.
        QTest::addColumn<int>("totaalLegaat");
        QTest::addColumn<int>("groep");
        QTest::addColumn<bool>("geheel");
        QTest::addColumn<int>("eigenLegaat");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("teken");
        const QString cw = QStringLiteral("Vruchtgebruik / contante waarde");
        const QString ol = QStringLiteral("Vruchtgebruik over legaat");
        // Without an estate legacy, the caption is the cash-value one, with "+" for group 1 and
        // "-" for group 2. With a legacy of 50000, the caption changes; the sign is "+" for an own
        // legacy of 50000 or the whole-estate flag, and "-" for a group-1 row with neither.
        QTest::newRow("geen legaat, partner") << 0 << 1 << false << 0 << cw << "+";
        QTest::newRow("geen legaat, kind") << 0 << 2 << false << 0 << cw << "-";
        QTest::newRow("legaat, ontvanger") << 50000 << 2 << false << 50000 << ol << "+";
        QTest::newRow("legaat, gehele nalatenschap") << 50000 << 2 << true << 0 << ol << "+";
        QTest::newRow("legaat, ander") << 50000 << 1 << false << 0 << ol << "-";
    }

    void vruchtgebruikTitelEnTeken()
    {
        QFETCH(int, totaalLegaat);
        QFETCH(int, groep);
        QFETCH(bool, geheel);
        QFETCH(int, eigenLegaat);
        // Only what the two functions read is filled in: one total row in an otherwise default
        // AfdrukGegevens, and one recipient row e.
        AfdrukGegevens g;
        Rij totaal;
        totaal.zet(QStringLiteral("TotaalLegaatVanVruchtgebr"), Currency::fromEuros(totaalLegaat));
        g.aangifte.totaal = {totaal};
        Rij e;
        e.zet(QStringLiteral("Groep"), groep);
        e.zet(QStringLiteral("LegaatvVrGebr100Perc"), geheel);
        e.zet(QStringLiteral("LegaatVanVruchtgebr"), Currency::fromEuros(eigenLegaat));
        QTEST(ppReportAanslag::vruchtgebruikTitel(g), "titel");
        QTEST(ppReportAanslag::vruchtgebruikTeken(g, e), "teken");
    }

    // The window's print buttons: the return form with one signature block per signatory (and
    // the list emptied after), the heirs' own row previewed as the statement of legacies free
    // of duty, an unknown row doing nothing, and a cancelled print dialog printing nothing.
    void afdrukknoppen()
    {
        Aangifte a(QStringLiteral("volledig-tien-verkrijgers"));
        SuccessieAfdrukActies acties(*a.module, *a.afdruk);
        QList<QPair<QString, RapportUitvoer::Apparaat>> getoond;
        RapportDocument laatste;
        // Nothing is displayed: each call records the title and device and keeps the last document
        // so its text can be read.
        acties.toon = [&](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
            getoond.append({doc.titel, apparaat});
            laatste = doc;
            return true;
        };
        QVERIFY(acties.PrintBiljet(RapportUitvoer::Apparaat::Scherm));
        QCOMPARE(getoond.last().first, QStringLiteral("Aangifte Erfbelasting Biljet"));
        // Counts "Handtekening" over all pages. Three blocks are expected, and the list of
        // signatories must be empty after printing.
        int handtekeningen = 0;
        for (int p = 0; p < laatste.paginas.size(); ++p)
            handtekeningen += laatste.teksten(p).count(QStringLiteral("Handtekening"));
        QCOMPARE(handtekeningen, 3);
        QVERIFY(a.afdruk->listondertekenaars.isEmpty());

        Rij samen;
        samen.zet(QStringLiteral("KlantNr"), a.klant.klantNr());
        samen.zet(QStringLiteral("Groep"), 99);
        // The id returned by the insert of a group-99 row selects the statement of legacies free
        // of duty, and the PDF device is passed through unchanged.
        const qint64 nr99 = Database::voegToe(a.db, QStringLiteral("SucErfgenamen"), samen);
        QVERIFY(acties.PrintAanslag(nr99, RapportUitvoer::Apparaat::PDF));
        QCOMPARE(getoond.last(), qMakePair(QStringLiteral("Specificatie legaten vrij van recht"), RapportUitvoer::Apparaat::PDF));
        // Row 2 is an existing recipient whose name appears on the letter's first page.
        QVERIFY(acties.PrintAanslag(2, RapportUitvoer::Apparaat::Scherm));
        QCOMPARE(getoond.last().first, QStringLiteral("Aanslag Erfbelasting"));
        QVERIFY(laatste.teksten(0).contains(QStringLiteral("Jansen, P.")));
        // An id with no row returns false, and the unchanged count shows that nothing was
        // displayed.
        const int voor = int(getoond.size());
        QVERIFY(!acties.PrintAanslag(12345, RapportUitvoer::Apparaat::Scherm));
        QCOMPARE(getoond.size(), voor);

        int dialogen = 0;
        // The comma operator counts the call and then returns false, as a cancelled dialog would.
        acties.printer.printDialoog = [&](QPrinter &) { return ++dialogen, false; };
        QCOMPARE(acties.PrintAanslagen(), 0);
        QCOMPARE(dialogen, 1);
        QVERIFY(a.afdruk->PrintingCanceled);
    }

    // A stored return of the configured database, printed by client code as the window prints
    // it; an unknown code is refused.
    void printUitDatabase()
    {
        QTemporaryDir dir;
        {
            // The inner scope ends the Aangifte, and its calculation with it, before the program
            // runs; only the copy stored in dir is used.
            Aangifte a(QStringLiteral("weduwe-twee-kinderen"));
            QString fout;
            QVERIFY2(Database::open(QStringLiteral("bestand"), dir.path(), true, &fout), qPrintable(fout));
            {
                // In its own scope so this handle is gone before sluit closes the connection.
                QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bestand"));
                QVERIFY(Database::maakSchema(db, &fout));
                // The calculated return copied over table by table, as the window would have left it.
                const SuccessieGegevens g = a.module->laad(a.klant.klantNr());
                // The client goes in first so its new number can be written into every copied row.
                // kopie takes the rows by value and changes each copy.
                const qint64 nr = Database::voegToe(db, QStringLiteral("Klanten"), g.klant);
                auto kopie = [&](const QString &tabel, QList<Rij> rijen) {
                    for (Rij r : rijen) {
                        r.zet(QStringLiteral("KlantNr"), nr);
                        Database::voegToe(db, tabel, r);
                    }
                };
                Database::voegToe(db, QStringLiteral("Consulent"), a.consulent);
                kopie(QStringLiteral("SucAlgemeen"), {g.algemeen});
                kopie(QStringLiteral("SucBezittingen"), g.bezittingen);
                kopie(QStringLiteral("SucSchulden"), g.schulden);
                kopie(QStringLiteral("SucBegrafenis"), g.begrafenis);
                kopie(QStringLiteral("SucSaldo"), g.saldo);
                kopie(QStringLiteral("SucTotaal"), g.totaal);
                kopie(QStringLiteral("SucErfgenamen"), g.erfgenamen);
                // A second client with only a client row and no return data, used below for the
                // refused case.
                Rij zonder;
                zonder.zet(QStringLiteral("Klantcode"), QStringLiteral("LEEG\"\"1"));
                zonder.zet(QStringLiteral("Achternaam"), QStringLiteral("Zonder aangifte"));
                Database::voegToe(db, QStringLiteral("Klanten"), zonder);
            }
            Database::sluit(QStringLiteral("bestand"));
        }
        // Points the current alias at dir, where the program finds the stored database.
        Aliassen::zetPad(Aliassen::Huidig, dir.path());
        const QString pdf = dir.filePath(QStringLiteral("uit.pdf"));
        // The shared arguments end with --klant, so each run only appends the client code.
        const QStringList basis{QStringLiteral("print"), QStringLiteral("erfbelasting"), QStringLiteral("aanslagen"),
                                QStringLiteral("--pdf"), pdf, QStringLiteral("--datum"), QStringLiteral("2015-09-15"),
                                QStringLiteral("--klant")};
        const QuiraUitkomst goed = draaiQuira(basis + QStringList{QStringLiteral("VISSER1")});
        QVERIFY2(goed.code == 0, goed.fout.constData());
        const QString tekst = pdfTekst(pdf);
        // The text must hold the phrase exactly twice, and the date line comes from --datum.
        QCOMPARE(tekst.count(QStringLiteral("Af te dragen erfbelasting")), 2);
        QVERIFY(tekst.contains(QStringLiteral("Utrecht, 15 september 2015")));
        // Rows copied in without their calculation's stamp: calculated anew before printing, and
        // said so; the second print finds the results current.
        QVERIFY2(QString::fromUtf8(goed.fout).contains(SuccessieAfdruk::HerberekendTekst), goed.fout.constData());
        const QuiraUitkomst weer = draaiQuira(basis + QStringList{QStringLiteral("VISSER1")});
        QVERIFY2(weer.code == 0 && !QString::fromUtf8(weer.fout).contains(SuccessieAfdruk::HerberekendTekst),
                 weer.fout.constData());

        // Removed so the final exists check shows that neither failing run wrote a PDF.
        QFile::remove(pdf);
        const QuiraUitkomst onbekend = draaiQuira(basis + QStringList{QStringLiteral("BESTAATNIET")});
        // An unknown code exits with 2 and exactly this message; a client without a return exits
        // with 1.
        QCOMPARE(onbekend.code, 2);
        QCOMPARE(QString::fromUtf8(onbekend.fout).trimmed(), QStringLiteral("Er is geen klant met klantcode \"BESTAATNIET\"."));
        const QuiraUitkomst geenAangifte = draaiQuira(basis + QStringList{QStringLiteral("LEEG\"\"1")});
        QCOMPARE(geenAangifte.code, 1);
        QVERIFY(geenAangifte.fout.contains("heeft geen aangifte erfbelasting"));
        QVERIFY(!QFile::exists(pdf));
        Aliassen::verwijder(Aliassen::Huidig);
    }

    // A disk that fills up while the PDF is written: exit 1 with a message naming the file, and
    // the PDF printed before stays as it was.
    void printOpVolleSchijf()
    {
        QTemporaryDir dir;
        // The input is read once and given to both runs.
        QFile f(QStringLiteral(QUIRA_TEST_DATA_DIR "/gevallen/weduwe-twee-kinderen/invoer.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray invoer = f.readAll();
        const QString pdf = dir.filePath(QStringLiteral("uit.pdf"));
        const QStringList args{QStringLiteral("print"), QStringLiteral("erfbelasting"), QStringLiteral("biljet"),
                               QStringLiteral("--pdf"), pdf, QStringLiteral("--datum"), QStringLiteral("2015-09-15")};
        const QuiraUitkomst goed = draaiQuira(args, invoer);
        QVERIFY2(goed.code == 0, goed.fout.constData());
        QFile uit(pdf);
        QVERIFY(uit.open(QIODevice::ReadOnly));
        const QByteArray eerder = uit.readAll();
        uit.close();
        // The PDF must be larger than the 12288 passed to the second run, so the disk fills before
        // that run has written the whole file.
        QVERIFY(eerder.size() > 12288);

        const QuiraUitkomst vol = draaiQuira(args, invoer, 12288);
        QCOMPARE(vol.code, 1);
        QVERIFY2(QString::fromUtf8(vol.fout).contains(QStringLiteral("Het PDF-bestand \"%1\" kan niet worden geschreven").arg(pdf)),
                 vol.fout.constData());
        QVERIFY(uit.open(QIODevice::ReadOnly));
        // The same bytes as before and no other file in dir: the failed write left neither a
        // partial PDF nor a leftover file.
        QCOMPARE(uit.readAll(), eerder);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("uit.pdf")});
    }

    // Extreme texts and settings stay on the paper: a 128-character name of the deceased and of a
    // recipient, a long tax office, an address margin beyond the paper.
    void nietsBuitenHetPapier()
    {
        Aangifte a(QStringLiteral("volledig-tien-verkrijgers"));
        AfdrukGegevens g = a.afdruk->gegevens();
        // 88 characters plus 40 W's make 128 in all, so left(128) keeps the whole string and
        // left(32) cuts the town to its first 32.
        const QString lang = QStringLiteral("Van Oldenbarnevelt-Wttewaall van Stoetwegen tot de Brakel en Ravesteyn-Schimmelpenninck ") + QString(40, u'W');
        g.aangifte.klant.zet(QStringLiteral("Achternaam"), lang.left(128));
        g.aangifte.erfgenamen[1].zet(QStringLiteral("Naam"), lang.left(128));
        g.aangifte.erfgenamen[1].zet(QStringLiteral("Woonplaats"), lang.left(32));
        g.inspectieNaam = lang;
        // An address margin of 500 on a page 210 wide.
        g.instellingen.zet(QStringLiteral("MargeLinksAdreslabel"), Currency::fromEuros(500));
        g.ondertekenaars = {QStringLiteral("1")};
        // The page is taken as 210 by 297 with 6.35 kept free on every edge, plus 0.01 for
        // rounding.
        const qreal rechts = 210 - 6.35 + 0.01;
        for (const RapportDocument &doc : {ppReportBiljet::maak(g), ppReportAanslag::alle(g), ppReportSpecVVR::maak(g)}) {
            for (int p = 0; p < doc.paginas.size(); ++p)
                for (const RapportItem &it : doc.paginas[p].items) {
                    QVERIFY2(it.rect.bottom() <= 297 - 6.35 + 0.01, qPrintable(it.tekst));
                    if (it.soort != RapportItem::Soort::Tekst)
                        continue;
                    const qreal breed = Meting::breedte(it.tekst, it.letter);
                    // Right-aligned text ends at rect.right(), so it starts one width to the left.
                    // A right edge of 200 and a width of 50 give a left of 150. Non-text items get
                    // only the bottom check.
                    const qreal links = it.uitlijning & Qt::AlignRight ? it.rect.right() - breed : it.rect.left();
                    QVERIFY2(links >= 6.35 - 0.01 && links + breed <= rechts,
                             qPrintable(QStringLiteral("%1 pagina %2: %3").arg(doc.titel).arg(p + 1).arg(it.tekst)));
                }
        }
    }

    // The preview opens maximised at 100 % on the first page; keys page through it and zoom;
    // printing and saving go through their dialogs and write what the preview shows.
    void voorbeeldVenster()
    {
        Aangifte a(QStringLiteral("volledig-tien-verkrijgers"));
        // Three signatories are filled in before the biljet is built.
        a.afdruk->vulOndertekenaars(3);
        const RapportDocument doc = a.afdruk->ppReportBiljet();
        TRapportVoorbeeld venster(doc);
        // The window is already maximised at construction, before show.
        QVERIFY(venster.windowState() & Qt::WindowMaximized);
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        QCOMPARE(venster.zoom(), 100);
        QCOMPARE(venster.pagina(), 0);
        // Keys go to whichever widget has focus, as a user's would.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Two PageDowns from page 0 reach page 2. Ctrl+End goes to the last page, and a further
        // PageDown stays there.
        QTest::keyClick(focus, Qt::Key_PageDown);
        QTest::keyClick(focus, Qt::Key_PageDown);
        QCOMPARE(venster.pagina(), 2);
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(venster.pagina(), venster.aantalPaginas() - 1);
        QTest::keyClick(focus, Qt::Key_PageDown);
        QCOMPARE(venster.pagina(), venster.aantalPaginas() - 1);
        // Ctrl+Plus steps the zoom from 100 to 125.
        QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(venster.zoom(), 125);

        QTemporaryDir dir;
        // The suggested name is the document's own title.
        QVERIFY(RapportUitvoer::standaardPdfPad().endsWith(QStringLiteral("/Document.pdf")));
        QVERIFY(RapportUitvoer::standaardPdfPad(QStringLiteral("Brief: a/b?")).endsWith(QStringLiteral("/Brief ab.pdf")));
        QString voorgesteld;
        // The save dialog records the suggested name and answers with a path in dir.
        venster.bestandDialoog = [&](const QString &voorstel) {
            voorgesteld = voorstel;
            return dir.filePath(QStringLiteral("opgeslagen.pdf"));
        };
        QVERIFY(venster.bewaarAlsPdf());
        QCOMPARE(voorgesteld, RapportUitvoer::standaardPdfPad(doc.titel));
        QCOMPARE(pdfPaginas(dir.filePath(QStringLiteral("opgeslagen.pdf"))), venster.aantalPaginas());

        // A cancelled dialog makes drukAf return false.
        venster.printDialoog = [](QPrinter &) { return false; };
        QVERIFY(!venster.drukAf());
        venster.printDialoog = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
            return true;
        };
        QVERIFY(venster.drukAf());
        QCOMPARE(pdfPaginas(dir.filePath(QStringLiteral("printer.pdf"))), venster.aantalPaginas());
        // Printed to a file from the print dialog is the same PDF as saved: one path, one text.
        QVERIFY(pdfTekst(dir.filePath(QStringLiteral("printer.pdf"))).contains(QStringLiteral("Berekening zuiver saldo van de nalatenschap")));
        QCOMPARE(pdfTekst(dir.filePath(QStringLiteral("printer.pdf"))), pdfTekst(dir.filePath(QStringLiteral("opgeslagen.pdf"))));

        // No printer at all: said in Dutch, nothing reported as printed.
        // (what the toolkit gives where no printer is installed: a file printer without a file).
        QPrinter geen;
        geen.setOutputFormat(QPrinter::PdfFormat);
        geen.setOutputFileName(QString());
        QString fout;
        // Printing to a file printer with no file name fails, and the message starts with the
        // no-printer sentence.
        QVERIFY(!RapportUitvoer::drukAf(doc, geen, &fout));
        QVERIFY2(fout.startsWith(QStringLiteral("Er is geen printer beschikbaar.")), qPrintable(fout));
    }
};

QTEST_MAIN(TstAfdrukken)
#include "tst_afdrukken.moc"
