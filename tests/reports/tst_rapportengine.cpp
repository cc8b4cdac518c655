/*
 * Exercises the report engine end to end: check-box state and glyphs, band layout across pages,
 * loading letters with placeholder substitution and size or nesting limits, and PDF output. Most
 * tests build a Rapport from Band objects and call maak() to lay it out into a RapportDocument.
 * The tests then inspect each page's item texts and rectangles, in millimetres. Other tests render
 * pages with RapportTekenaar to an image or a PDF and read the PDF back through the pdftotext,
 * pdfinfo and pdffonts tools. Fonts are loaded once in initTestCase, before any test measures or
 * draws text.
 */
#include "reports/BriefBlok.h"
#include "reports/Formulier.h"
#include "reports/Lettertypen.h"
#include "reports/Meting.h"
#include "reports/Rapport.h"
#include "reports/RapportTekenaar.h"
#include "reports/TmyCheckBox.h"
#include "../VolleSchijf.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs pdftotext with -layout, which keeps the physical layout so a box glyph and the label after
// it come out on one line. The '-' target sends the text to stdout. It waits at most 30 s and
// returns whatever output arrived, which is empty when the tool cannot start.
QString pdfTekst(const QString &pad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs a tool such as pdfinfo or pdffonts with the file as its only argument and returns its
// stdout decoded as UTF-8, under the same 30 s wait.
QString pdfInfo(const QString &programma, const QString &pad)
{
    QProcess p;
    p.start(programma, {pad});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns a pointer to the first item on the page whose text equals the given text exactly, or
// nullptr. The pointer points into pagina.items, so it is valid only while that page is alive and
// unchanged.
const RapportItem *zoek(const RapportPagina &pagina, const QString &tekst)
{
    for (const RapportItem &it : pagina.items)
        if (it.tekst == tekst)
            return &it;
    return nullptr;
}

} // namespace

class TstRapportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Loads the report fonts once for the whole run, since every later measurement and rendering
    // depends on them. On failure, the message laad wrote into fout becomes the failure text.
    void initTestCase()
    {
        QString fout;
        QVERIFY2(Lettertypen::laad(fout), qPrintable(fout));
    }

    // Each row gives a field value and the two strings that map a value to checked. Matching is
    // case-sensitive, so 'true' is not 'True'. With only BooleanFalse set, anything unequal to it
    // ticks the box. With both strings empty, a stored false still ticks it while a null value
    // does not.
    void dbCheckBox_data()
    {
        QTest::addColumn<QVariant>("waarde");
        QTest::addColumn<QString>("booleanTrue");
        QTest::addColumn<QString>("booleanFalse");
        QTest::addColumn<bool>("aangevinkt");
        QTest::newRow("waar") << QVariant(true) << "True" << "False" << true;
        QTest::newRow("onwaar") << QVariant(false) << "True" << "False" << false;
        QTest::newRow("leeg") << QVariant() << "True" << "False" << false;
        QTest::newRow("hoofdletters tellen") << QVariant(QStringLiteral("true")) << "True" << "False" << false;
        QTest::newRow("alleen False: anders dan False") << QVariant(QStringLiteral("J")) << "" << "False" << true;
        QTest::newRow("alleen False: gelijk") << QVariant(false) << "" << "False" << false;
        QTest::newRow("beide leeg: tekst False telt") << QVariant(false) << "" << "" << true;
        QTest::newRow("beide leeg: leeg") << QVariant() << "" << "" << false;
    }

    void dbCheckBox()
    {
        QFETCH(QVariant, waarde);
        QFETCH(QString, booleanTrue);
        QFETCH(QString, booleanFalse);
        QFETCH(bool, aangevinkt);
        // The box reads the named field from this row, so the value must be stored before
        // GetChecked is asked.
        Rij rij;
        rij.zet(QStringLiteral("IsErfgenaam"), waarde);
        TmyDBCheckBox box(&rij, QStringLiteral("IsErfgenaam"));
        box.SetBooleanTrue(booleanTrue);
        box.SetBooleanFalse(booleanFalse);
        QCOMPARE(box.GetChecked(), aangevinkt);
    }

    // Without a row, or with a field name the row lacks, the box is unchecked and its draw command
    // carries the empty-box glyph.
    void dbCheckBoxZonderBronOfVeld()
    {
        TmyDBCheckBox zonderBron;
        QVERIFY(!zonderBron.GetChecked());
        Rij rij;
        rij.zet(QStringLiteral("IsErfgenaam"), true);
        TmyDBCheckBox onbekendVeld(&rij, QStringLiteral("BestaatNiet"));
        QVERIFY(!onbekendVeld.GetChecked());
        QCOMPARE(onbekendVeld.tekenOpdracht().tekst, QStringLiteral(u"\u2610"));
    }

    void stijlen()
    {
        using S = TmyCheckStyleType;
        // Checked styles map to box-with-tick, box-with-X, tick and X. Unchecked, both box styles
        // show an empty box and both mark styles show a space. A style value outside the enum
        // falls back to a space.
        QCOMPARE(TmyCustomCheckBox::glyph(S::csCheckInBox, true), QStringLiteral(u"\u2611"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csXInBox, true), QStringLiteral(u"\u2612"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csCheckMark, true), QStringLiteral(u"\u2713"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csXMark, true), QStringLiteral(u"\u2717"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csCheckInBox, false), QStringLiteral(u"\u2610"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csXInBox, false), QStringLiteral(u"\u2610"));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csCheckMark, false), QStringLiteral(" "));
        QCOMPARE(TmyCustomCheckBox::glyph(S::csXMark, false), QStringLiteral(" "));
        QCOMPARE(TmyCustomCheckBox::glyph(static_cast<S>(7), true), QStringLiteral(" "));

        // Each glyph is drawn inside the box, at its size.
        TmyCheckBox box(true, 10, 20);
        // The same checked box at 10 mm, 20 mm is drawn once per style, each time on a page of its
        // own at 150 dpi.
        for (S s : {S::csCheckInBox, S::csXInBox, S::csCheckMark, S::csXMark}) {
            box.SetStyle(s);
            RapportDocument doc;
            doc.paginas.append({{box.tekenOpdracht()}});
            const QImage b = RapportTekenaar::beeld(doc, 0, 150);
            // 150 dpi over 25.4 mm per inch is about 5.906 px per mm. The box rectangle then
            // starts at pixel 59, 118 and is qRound(37.5) = 38 px square, because 6.35 mm is
            // exactly a quarter inch.
            const qreal pxPerMm = 150 / 25.4;
            const QRect binnen(qRound(10 * pxPerMm), qRound(20 * pxPerMm), qRound(6.35 * pxPerMm), qRound(6.35 * pxPerMm));
            // Every pixel with grey below 128 counts as ink. More than 20 must lie inside the box
            // and none outside, so the glyph must be visible and must not spill past the box size.
            int zwartBinnen = 0, zwartTotaal = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (qGray(b.pixel(x, y)) < 128) {
                        ++zwartTotaal;
                        zwartBinnen += binnen.contains(x, y);
                    }
            QVERIFY2(zwartBinnen > 20, qPrintable(QString::number(int(s))));
            QCOMPARE(zwartBinnen, zwartTotaal);
        }
    }

    void eigenschappenEnTekstExport()
    {
        TmyCheckBox box;
        QVERIFY(box.GetChecked()); // a new box is ticked until a layout says otherwise
        QCOMPARE(box.tekstEquivalent(), QStringLiteral("True"));
        // Setting the state the box already has counts neither a change nor a restart; only the
        // real change to false counts one restart.
        box.SetChecked(true);
        QCOMPARE(box.wijzigingen(), 0);
        QCOMPARE(box.herstarts(), 0);
        box.SetChecked(false);
        QCOMPARE(box.herstarts(), 1);
        QCOMPARE(box.tekstEquivalent(), QStringLiteral("False"));

        // While zetAfdrukkend(true) is in force the text setters have no effect, so both strings
        // stay at their defaults 'True' and 'False'.
        box.zetAfdrukkend(true);
        box.SetBooleanTrue(QStringLiteral("Ja"));
        box.SetBooleanFalse(QStringLiteral("Nee"));
        QCOMPARE(box.BooleanTrue(), QStringLiteral("True"));
        QCOMPARE(box.BooleanFalse(), QStringLiteral("False"));
        box.zetAfdrukkend(false);
        // Once printing is off again the setter takes effect, and an unchecked box exports the
        // BooleanFalse text as its text equivalent.
        box.SetBooleanFalse(QStringLiteral("Nee"));
        QCOMPARE(box.tekstEquivalent(), QStringLiteral("Nee"));
    }

    // 300 rows under a heading: no row is cut by a page end, the heading moves with its first
    // row, every page has its "n / N", and the header is left off the first page.
    void lijstVanDriehonderdRijen()
    {
        Rapport r(QStringLiteral("Proef"));
        // With the second argument false, the checks below expect the header band on every page
        // except the first. The lambda ignores its two int parameters.
        r.zetKoptekst([](int, int) {
            Band b(8);
            b.label(0, 0, QStringLiteral("Kop"), Letter{9, true});
            return b;
        }, false);
        // The footer's page-number text is expected as the last text on every page, in the form 'p
        // / n' with the final page count n.
        r.zetVoettekst(Rapport::paginaNummerVoet(r.breedte()));
        Band inleiding;
        inleiding.zetMinHoogte(275); // leaves room for the heading alone, not for its first row
        inleiding.label(0, 0, QStringLiteral("Inleiding"));
        r.voegToe(inleiding);
        QList<Band> rijen;
        for (int i = 1; i <= 300; ++i) {
            Band b;
            b.label(0, 0, QStringLiteral("Rij %1").arg(i));
            b.label(100, 0, QStringLiteral("1.234"), {}, 40, Qt::AlignRight);
            rijen << b;
        }
        Band kop;
        kop.label(0, 0, QStringLiteral("Omschrijving"), Letter{9, true});
        // The list heading is kept with its first row. The introduction leaves no room for both,
        // so neither appears on page 0.
        r.voegLijstToe(kop, rijen);
        r.voegLijstToe(Band(), {}); // an empty list adds nothing, not even its heading

        const RapportDocument doc = r.maak();
        const int n = int(doc.paginas.size());
        QVERIFY(n >= 4);
        QVERIFY(!zoek(doc.paginas[0], QStringLiteral("Omschrijving")));
        QVERIFY(!zoek(doc.paginas[0], QStringLiteral("Kop")));
        // On page 1 the heading is expected at 14.35 mm: 6.35 mm from the top edge plus the 8 mm
        // header band.
        QCOMPARE(zoek(doc.paginas[1], QStringLiteral("Omschrijving"))->rect.top(), 6.35 + 8);
        QVERIFY(zoek(doc.paginas[1], QStringLiteral("Rij 1")));
        int gezien = 0;
        for (int p = 0; p < n; ++p) {
            const QStringList teksten = doc.teksten(p);
            QCOMPARE(teksten.last(), QStringLiteral("%1 / %2").arg(p + 1).arg(n));
            QCOMPARE(teksten.contains(QStringLiteral("Kop")), p > 0);
            for (const RapportItem &it : doc.paginas[p].items) {
                // No item may reach below 297 - 6.35 mm, the lowest point these tests allow on an
                // A4-height page; 1e-6 absorbs floating-point error.
                QVERIFY(it.rect.bottom() <= 297 - 6.35 + 1e-6);
                gezien += it.tekst.startsWith(QStringLiteral("Rij "));
            }
        }
        // All 300 rows are counted exactly once across the pages, so a page break neither drops
        // nor repeats a row.
        QCOMPARE(gezien, 300);
    }

    // A table that runs over a page end shows its heading again above the rows it continues with.
    void tabelKopOpVolgendePagina()
    {
        Rapport r(QStringLiteral("Proef"));
        Formulier f(r);
        f.tabelKop({0, 150}, {QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")}, {false, true});
        for (int i = 1; i <= 150; ++i)
            f.tabelRij({QStringLiteral("Post %1").arg(i), QStringLiteral("1.000")});
        f.alinea(QStringLiteral("Na de tabel"));
        const RapportDocument doc = r.maak();
        QVERIFY(doc.paginas.size() >= 3);
        // The first two texts on every page must be the column headings and the third a table row.
        // So a repeated heading comes before the continued rows, and the last page still starts
        // with rows before the closing paragraph.
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const QStringList t = doc.teksten(p);
            QCOMPARE(t.value(0), QStringLiteral("Omschrijving"));
            QCOMPARE(t.value(1), QStringLiteral("Bedrag"));
            QVERIFY(t.value(2).startsWith(QStringLiteral("Post ")));
        }
    }

    // A block that does not fit on the rest of a page but fits on a page of its own moves to
    // the next page whole; a block longer than a page starts where it is and flows on.
    void blokBlijftBijElkaar_data()
    {
        // With 250 mm already taken by the first band, 20 lines fit on a fresh page, so the whole
        // block and its heading move to page 1. Ninety lines exceed a page, so the heading stays
        // on page 0.
        QTest::addColumn<int>("regels");
        QTest::addColumn<int>("paginaVanKop");
        QTest::newRow("past op een eigen pagina") << 20 << 1;
        QTest::newRow("langer dan een pagina") << 90 << 0;
    }

    void blokBlijftBijElkaar()
    {
        QFETCH(int, regels);
        QFETCH(int, paginaVanKop);
        Rapport r(QStringLiteral("Proef"));
        Formulier f(r);
        Band vol(250); // most of the first page
        vol.label(0, 0, QStringLiteral("Vooraf"));
        r.voegToe(vol);
        // The band count before the heading marks where the block begins. houdSamen binds the
        // bands from that index on, so it is called after the last line is added and before maak.
        const int begin = r.aantalBanden();
        f.kop(QStringLiteral("Blok"));
        for (int i = 1; i <= regels; ++i)
            f.veld(QStringLiteral("Regel %1").arg(i), QString());
        r.houdSamen(begin);
        const RapportDocument doc = r.maak();
        QVERIFY(doc.teksten(paginaVanKop).contains(QStringLiteral("Blok")));
        QVERIFY(doc.teksten(paginaVanKop).contains(QStringLiteral("Regel 1")));
        // Only the moved block is checked for its last line on page 1; the long block flows on
        // over later pages.
        if (paginaVanKop == 1)
            QVERIFY(doc.teksten(1).contains(QStringLiteral("Regel %1").arg(regels)));
    }

    void verborgenSectieNeemtGeenRuimte()
    {
        // Builds the same report with and without the middle band. A skipped band takes no space,
        // so without it the last label sits exactly one default line height higher.
        auto maak = [](bool metMidden) {
            Rapport r(QStringLiteral("Proef"));
            for (const char *t : {"Boven", "Midden", "Onder"}) {
                if (QByteArray(t) == "Midden" && !metMidden)
                    continue;
                Band b;
                b.label(0, 0, QString::fromLatin1(t));
                r.voegToe(b);
            }
            return r.maak();
        };
        const RapportDocument met = maak(true), zonder = maak(false);
        const qreal regel = Meting::regelHoogte(Letter{});
        QCOMPARE(zoek(met.paginas[0], QStringLiteral("Onder"))->rect.top() - regel,
                 zoek(zonder.paginas[0], QStringLiteral("Onder"))->rect.top());
    }

    void memoBreektBinnenBreedteEnOverPaginas()
    {
        // Four hundred numbered words make the memo longer than a page, and the blank line before
        // 'slot' starts a new paragraph.
        QString tekst;
        for (int i = 0; i < 400; ++i)
            tekst += QStringLiteral("toelichting%1 ").arg(i);
        Rapport r(QStringLiteral("Proef"));
        Band b;
        b.memo(10, 0, 80, tekst + QStringLiteral("\n\nslot"));
        r.voegToe(b);
        const RapportDocument doc = r.maak();
        QVERIFY(doc.paginas.size() >= 2);
        QStringList alles;
        for (int p = 0; p < doc.paginas.size(); ++p)
            for (const RapportItem &it : doc.paginas[p].items) {
                // Each laid-out line must measure at most the 80 mm memo width in its own font.
                QVERIFY(Meting::breedte(it.tekst, it.letter) <= 80 + 1e-6);
                QVERIFY(it.rect.bottom() <= 297 - 6.35 + 1e-6);
                alles << it.tekst;
            }
        // Joining all items with single spaces must give back the original words in order. So
        // lines break only at spaces, no word is split or lost, and the blank line yields no empty
        // text item.
        QCOMPARE(alles.join(QLatin1Char(' ')), tekst.trimmed() + QStringLiteral(" slot"));
    }

    void briefMetPlaatsvervangers()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath(QStringLiteral("Brief.html"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The letter holds one placeholder as a raw tag and the other twice as escaped text, once
        // in capitals.
        f.write("<p>Geachte <naam>,</p><p>Uw bedrag is &lt;bedrag&gt; en &LT;BEDRAG&GT;.</p>");
        f.close();
        QString html, fout;
        // Values are inserted as HTML text, so the ampersand in the name comes out escaped, and
        // both escaped spellings of the amount placeholder are replaced.
        QVERIFY(BriefBlok::laad(pad, {{QStringLiteral("naam"), QStringLiteral("De Vries & Zn")},
                                      {QStringLiteral("bedrag"), QStringLiteral("€ 1.234")}}, html, fout));
        QVERIFY(html.contains(QStringLiteral("Geachte De Vries &amp; Zn,")));
        QCOMPARE(html.count(QStringLiteral("€ 1.234")), 2);

        // A missing file makes laad return false with a message naming the full path.
        QVERIFY(!BriefBlok::laad(dir.filePath(QStringLiteral("Weg.html")), {}, html, fout));
        QCOMPARE(fout, QStringLiteral("Het bestand met de brieftekst \"%1\" is niet gevonden.")
                           .arg(dir.filePath(QStringLiteral("Weg.html"))));

        // A long letter runs over onto the next page between its lines.
        Rapport r(QStringLiteral("Brief"));
        Band b;
        // Sixty copies of the letter at 150 mm width must need at least two pages.
        b.html(0, 0, 150, html.repeated(60));
        r.voegToe(b);
        QString pdfFout;
        const RapportDocument doc = r.maak();
        QVERIFY(doc.paginas.size() >= 2);
        QVERIFY(RapportTekenaar::schrijfPdf(doc, dir.filePath(QStringLiteral("brief.pdf")), pdfFout));
        const QString tekst = pdfTekst(dir.filePath(QStringLiteral("brief.pdf")));
        // The greeting is counted in the PDF text with the entity turned back into a plain
        // ampersand. Sixty hits shows each copy printed once, none lost or doubled at a page
        // break.
        QCOMPARE(tekst.count(QStringLiteral("Geachte De Vries & Zn,")), 60);
    }

    // A letter file an office damaged (or that was tampered with) is refused, naming the file,
    // before any layout starts: too deeply nested, or too large. A letter as an office might
    // save it from a word processor still loads.
    void kwaadaardigeBrief_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding"); // empty: loads
        // Nesting is what is limited. Twenty open tables are already refused, and upper-case tags
        // count too. Thirty pairs of div and blockquote make 60 nested blocks.
        QTest::newRow("3000 open tables") << QByteArray("<table><tr><td>x").repeated(3000) << "te veel tabellen";
        QTest::newRow("20 open tables") << QByteArray("<TABLE><tr><td>x").repeated(20) << "te veel tabellen";
        QTest::newRow("blocks in blocks") << QByteArray("<div><blockquote>").repeated(30) << "te veel tabellen of blokken";
        // Each paragraph is 29 bytes, so 40 000 copies come to 1 160 000 bytes.
        QTest::newRow("1 MB") << QByteArray("<p>Geachte heer, mevrouw,</p>").repeated(40000) << "is te groot";
        // Two hundred copies of a table inside a table stay at depth two, however many tables
        // there are in total, and must still load.
        QTest::newRow("tables side by side") << QByteArray("<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>"
                                                       "<p>tekst</p>").repeated(200)
                                             << "";
    }
    void kwaadaardigeBrief()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        const QString pad = dir.filePath(QStringLiteral("Brief.html"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();
        QString html, fout;
        // laad succeeds exactly when no message is expected. A refusal must start with the
        // standard sentence naming the file and must contain the expected text.
        QCOMPARE(BriefBlok::laad(pad, {}, html, fout), melding.isEmpty());
        if (!melding.isEmpty()) {
            QVERIFY2(fout.startsWith(QStringLiteral("Het bestand met de brieftekst \"%1\"").arg(pad)), qPrintable(fout));
            QVERIFY2(fout.contains(melding), qPrintable(fout));
        }
    }

    // Every shipped letter text loads, and its placeholders are replaced wherever the text has them.
    void meegeleverdeBrieven()
    {
        // Each shipped file is paired with the placeholder names it contains. An empty list only
        // checks that the file loads and lays out.
        const QHash<QString, QStringList> plaatsvervangers{
            {QStringLiteral("QuiraAdviesMidVerzoek1.html"), {QStringLiteral("MidJaarBegin"), QStringLiteral("MidJaarEind")}},
            {QStringLiteral("QuiraAdviesMidVerzoek2.html"), {QStringLiteral("bedrag")}},
            {QStringLiteral("QuiraAdviesLijfrente1.html"), {QStringLiteral("JaarAangifte"), QStringLiteral("JaarGegevens")}},
            {QStringLiteral("QuiraAdviesWaardePU1.html"), {}},
            {QStringLiteral("QuiraAdviesWaardeVG1.html"), {}},
            {QStringLiteral("QuiraAdviesBijleenreg1.html"), {}},
            {QStringLiteral("QuiraAdviesMiljoen1.html"), {}},
            {QStringLiteral("QuiraAdviesBvJaofNee1.html"), {}},
        };
        const QString map = QStringLiteral(QUIRA_SOURCE_DIR "/data/brieven");
        for (auto it = plaatsvervangers.cbegin(); it != plaatsvervangers.cend(); ++it) {
            QHash<QString, QString> waarden;
            for (const QString &p : it.value())
                waarden.insert(p, QStringLiteral("[%1 ingevuld]").arg(p));
            QString html, fout;
            QVERIFY2(BriefBlok::laad(map + u'/' + it.key(), waarden, html, fout), qPrintable(fout));
            for (const QString &p : it.value()) {
                QVERIFY2(html.contains(QStringLiteral("[%1 ingevuld]").arg(p)), qPrintable(it.key() + u' ' + p));
                // No '<name>' form of the placeholder may survive, in any letter case.
                QVERIFY(!html.contains(u'<' + p + u'>', Qt::CaseInsensitive));
            }
            // Laid out at width 180, the letter must come out with a height above 10, so it is not
            // empty.
            QVERIFY(Meting::html(html, 180).hoogte > 10);
        }
    }

    void pdfArchiefMetTitelEnIngebeddeLetters()
    {
        QTemporaryDir dir;
        Rapport r(QStringLiteral("Aangifte Erfbelasting Biljet"));
        Band b;
        b.label(0, 0, QStringLiteral("Saldo bezittingen en schulden"), Letter{10, true});
        b.label(100, 0, QStringLiteral("€ 12.345"), {}, 50, Qt::AlignRight);
        // A ticked box at 0, 6 mm and an empty one at 30, 6 mm. Each is followed by its label 8 mm
        // to the right and 1 mm lower, so with -layout each glyph reads on the same line as its
        // label.
        TmyCheckBox ja(true, 0, 6), nee(false, 30, 6);
        b.vinkje(ja);
        b.label(8, 7, QStringLiteral("Ja"));
        b.vinkje(nee);
        b.label(38, 7, QStringLiteral("Nee"));
        r.voegToe(b);
        const QString pad = dir.filePath(QStringLiteral("uit.pdf"));
        QString fout;
        QVERIFY2(RapportTekenaar::schrijfPdf(r.maak(), pad, fout), qPrintable(fout));
        const QString tekst = pdfTekst(pad);
        QVERIFY(tekst.contains(QStringLiteral("Saldo bezittingen en schulden")));
        QVERIFY(tekst.contains(QStringLiteral("€ 12.345")));
        QVERIFY(tekst.contains(QStringLiteral(u"\u2611 Ja")));
        QVERIFY(tekst.contains(QStringLiteral(u"\u2610 Nee")));
        // pdfinfo must report the report name as the document title.
        QVERIFY(pdfInfo(QStringLiteral("pdfinfo"), pad).contains(QStringLiteral("Aangifte Erfbelasting Biljet")));
        const QString fonts = pdfInfo(QStringLiteral("pdffonts"), pad);
        QVERIFY(fonts.contains(QStringLiteral("LiberationSans")));
        // mid(2) skips the two header lines of the pdffonts output. Every remaining font row must
        // contain ' yes ', and LiberationSans must be among the fonts.
        for (const QString &regel : fonts.split(QLatin1Char('\n')).mid(2))
            if (!regel.isEmpty())
                QVERIFY2(regel.contains(QStringLiteral(" yes ")), qPrintable(regel));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw file must carry the pdfaid:part key of PDF/A identification metadata.
        QVERIFY(f.readAll().contains("pdfaid:part"));

        // A target folder that does not exist makes schrijfPdf return false with a message
        // starting 'Het PDF-bestand'.
        QVERIFY(!RapportTekenaar::schrijfPdf(r.maak(), dir.filePath(QStringLiteral("geen/map/uit.pdf")), fout));
        QVERIFY(fout.startsWith(QStringLiteral("Het PDF-bestand")));
    }

    // A disk that fills up half-way: the writer itself does not notice, so the failure must come
    // from the file; the PDF that was there stays whole and nothing else is left behind.
    void pdfOpVolleSchijf()
    {
        QTemporaryDir dir;
        Rapport r(QStringLiteral("Vol"));
        // Two hundred bands make a multi-page file; the check below requires it to be larger than
        // 8192 bytes.
        for (int i = 0; i < 200; ++i) {
            Band b;
            b.label(0, 0, QStringLiteral("Regel %1 van een lang overzicht").arg(i));
            r.voegToe(b);
        }
        const QString pad = dir.filePath(QStringLiteral("uit.pdf"));
        QString fout;
        QVERIFY2(RapportTekenaar::schrijfPdf(r.maak(), pad, fout), qPrintable(fout));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes of the first, successful write are the reference that the failed write must
        // leave untouched.
        const QByteArray goed = f.readAll();
        f.close();
        QVERIFY(goed.size() > 8192);
        {
            // The VolleSchijf::Zolang object, given half the good file's size as an rlim_t, lives
            // only for this scope, and the second write inside it must fail.
            VolleSchijf::Zolang vol(rlim_t(goed.size() / 2));
            QVERIFY(!RapportTekenaar::schrijfPdf(r.maak(), pad, fout));
        }
        QVERIFY2(fout.startsWith(QStringLiteral("Het PDF-bestand \"%1\" kan niet worden geschreven").arg(pad)), qPrintable(fout));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file on disk must still match the first write byte for byte, and the folder must
        // hold only uit.pdf, so no partial or temporary file is left.
        QCOMPARE(f.readAll(), goed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("uit.pdf")});
    }
};

QTEST_MAIN(TstRapportEngine)
#include "tst_rapportengine.moc"
