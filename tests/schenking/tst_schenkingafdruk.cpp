// The printed gift return and assessment letter: the print-time choices (addressee, title,
// salutation, boxes, lines that only print when they apply, the frame), the sections that only
// print when the return has their rows, and printing a stored return through the command line.
#include "../QuiraProgramma.h"
#include "RijHulp.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "reports/BriefBlok.h"
#include "reports/Lettertypen.h"
#include "reports/Meting.h"
#include "schenking/SchenkingAanslag.h"
#include "schenking/SchenkingAfdruk.h"
#include "schenking/SchenkingBiljet.h"
#include "schenking/SchenkingCodes.h"
#include "schenking/TDataModuleSchenking.h"
#include "TestOpslag.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Collects the texts of every page in page order, so a test can look for a text anywhere in a
// document of several pages. A document without pages gives an empty list.
QStringList alleTeksten(const RapportDocument &doc)
{
    QStringList uit;
    for (int p = 0; p < doc.paginas.size(); ++p)
        uit << doc.teksten(p);
    return uit;
}

// The text item with this text on the page, or null.
const RapportItem *zoek(const RapportPagina &pagina, const QString &tekst)
{
    for (const RapportItem &it : pagina.items)
        if (it.soort == RapportItem::Soort::Tekst && it.tekst == tekst)
            return &it;
    return nullptr;
}

// Whether a frame is drawn around the line whose caption is `label`.
bool omkaderd(const RapportPagina &pagina, const QString &label)
{
    // The caption must match a text item exactly; if it does not, the answer is false and no frame
    // is looked at.
    const RapportItem *regel = zoek(pagina, label);
    if (!regel)
        return false;
    // Any Kader item whose rectangle starts at or above the caption's top and ends at or below its
    // bottom counts. Horizontal position is not compared.
    for (const RapportItem &it : pagina.items)
        if (it.soort == RapportItem::Soort::Kader && it.rect.top() <= regel->rect.top()
            && it.rect.bottom() >= regel->rect.bottom())
            return true;
    return false;
}

// Builds print data for a male donor client writing to a female recipient in group 2, with fixed
// totals. Fields in `algemeen` are appended after these defaults. The rows of brief_data rely on a
// later entry replacing the default: "VerkGeslacht=" is expected to give an address without a
// title.
SchenkingAfdrukGegevens brief(const QStringList &algemeen)
{
    SchenkingAfdrukGegevens g;
    g.aangifte.klant = rij({"Achternaam=Smits", "Voorletters=A.M.", "Geslacht=M", "Straat=Molenweg", "Huisnummer=7",
                            "Postcode=3811AA", "Woonplaats=Amersfoort", "Land=Nederland"});
    g.aangifte.algemeen = rij(QStringList{"VerkNaam=Smits, L.", "VerkGeslacht=V", "VerkAdres=Kerkstraat 21",
                                          "VerkPostcode=3512CD", "VerkWoonplaats=Utrecht", "VerkLand=Nederland",
                                          "VerkGroep=2", "Subtotaal=38500", "TotaalTeBetalen=3322",
                                          "CorrectTeBetalen=3322"}
                              + algemeen);
    // A fixed date keeps the date line predictable; brief() looks for ", 15 september 2015".
    g.vandaag = QDate(2015, 9, 15);
    return g;
}

// Runs pdftotext with -layout and writes to standard output ("-"), waiting at most 30 seconds. If
// the tool is missing or does not finish in time, the result is empty, so the caller's contains
// check fails instead of the test hanging.
QString pdfTekst(const QString &pad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstSchenkingAfdruk : public QObject
{
    Q_OBJECT

private slots:
    // Fonts must be loaded before any report is built. On failure the text that laad filled in
    // becomes the test message.
    void initTestCase()
    {
        QString fout;
        QVERIFY2(Lettertypen::laad(fout), qPrintable(fout));
    }

    void titelEnAanhef_data()
    {
        QTest::addColumn<QString>("geslacht");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("aanhef");
        // Only the exact letters "M" and "V" get a title. A lowercase "m" is treated like an empty
        // value: it gets no title and the combined salutation.
        QTest::newRow("man") << "M" << "De heer " << "Geachte heer, ";
        QTest::newRow("vrouw") << "V" << "Mevrouw " << "Geachte mevrouw, ";
        QTest::newRow("leeg") << "" << "" << "Geachte heer, mevrouw, ";
        QTest::newRow("kleine letter") << "m" << "" << "Geachte heer, mevrouw, ";
    }

    void titelEnAanhef()
    {
        QFETCH(QString, geslacht);
        // QTEST compares the result with the column of that name in the current data row.
        QTEST(BriefBlok::titelAdres(geslacht), "titel");
        QTEST(BriefBlok::aanhef(geslacht), "aanhef");
    }

    // Group texts exist for 1 to 6 only; the multi-answer questions tick exactly one box.
    void codesEnVakken()
    {
        QCOMPARE(SchenkingCodes::verwantschapTekst(3), QStringLiteral("((Achter-)achter-)kleinkind van de schenker"));
        QCOMPARE(SchenkingCodes::verwantschapTekst(6), QStringLiteral("Ex-echtgenoot / echtgenoot in sp\u00e9"));
        // 0, 7 and -1 lie outside 1 to 6, so each gives an empty string.
        for (qint64 g : {0, 7, -1})
            QCOMPARE(SchenkingCodes::verwantschapTekst(g), QString());
        // Pairs of a field and the box index expected for it. A missing value, 1 and 4 all give
        // box 0; 2 gives box 1; 3 gives box 2.
        const std::pair<const char *, int> opvolging[] = {{"", 0}, {"Bedrijfsopvolging=1", 0}, {"Bedrijfsopvolging=2", 1},
                                                          {"Bedrijfsopvolging=3", 2}, {"Bedrijfsopvolging=4", 0}};
        for (const auto &[veld, vak] : opvolging)
            QCOMPARE(SchenkingBiljet::bedrijfsopvolgingVak(rij(QString::fromLatin1(veld).isEmpty() ? QStringList{}
                                                                                                   : QStringList{veld})),
                     vak);
        QCOMPARE(SchenkingBiljet::betalerVak(rij({"WieBetaaldSchenkingsrecht=1"})), 0);
        QCOMPARE(SchenkingBiljet::betalerVak(rij({"WieBetaaldSchenkingsrecht=2"})), 1);
        // A missing answer ticks the same box as 2, not the one for 1.
        QCOMPARE(SchenkingBiljet::betalerVak(rij({})), 1);
    }

    // The letter goes to whoever pays; the lines of earlier gifts, the gross-up and the
    // correction print only when they apply, and the frame marks the amount that is due.
    void brief_data()
    {
        QTest::addColumn<QStringList>("velden");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("aanhef");
        QTest::addColumn<QString>("vanAan");
        QTest::addColumn<bool>("eerdere");
        QTest::addColumn<bool>("gebruteerd");
        QTest::addColumn<bool>("gecorrigeerd");
        // When the recipient pays, the letter goes to the recipient and says "van" the donor. When
        // the donor pays, it goes to the donor and says "aan" the recipient, and the
        // TotaalSchenkingBruto value makes the gross-up line appear.
        QTest::newRow("verkrijger betaalt") << QStringList{"WieBetaaldSchenkingsrecht=2"} << "Mevrouw Smits, L."
                                            << "Geachte mevrouw, " << "van Smits, A.M." << false << false << false;
        QTest::newRow("schenker betaalt") << QStringList{"WieBetaaldSchenkingsrecht=1", "TotaalSchenkingBruto=41822"}
                                          << "De heer Smits, A.M." << "Geachte heer, " << "aan Smits, L." << false << true
                                          << false;
        // The tiny EerdereSchBedrag of 0.0001 is still enough for the earlier-gift lines to print.
        // CorrectTeBetalen of 3000 differs from TotaalTeBetalen of 3322, and a reason is given;
        // this is the case with a correction.
        QTest::newRow("verkrijger zonder geslacht, eerdere, correctie")
            << QStringList{"WieBetaaldSchenkingsrecht=2", "VerkGeslacht=", "EerdereSchBedrag=0.0001",
                           "CorrectTeBetalen=3000", "CorrectieReden=i.v.m. reeds betaald schenkingsrecht"}
            << "Smits, L." << "Geachte heer, mevrouw, " << "van Smits, A.M." << true << false << true;
    }

    void brief()
    {
        QFETCH(QStringList, velden);
        QFETCH(bool, eerdere);
        QFETCH(bool, gebruteerd);
        QFETCH(bool, gecorrigeerd);
        // The leading :: picks the helper in the unnamed namespace, because the member function
        // brief hides it here.
        const RapportDocument doc = SchenkingAanslag::maak(::brief(velden));
        QCOMPARE(doc.titel, QStringLiteral("Aanslag Schenkbelasting"));
        QCOMPARE(doc.paginas.size(), 1);
        const QStringList t = doc.teksten(0);
        // The first text on the page is expected to be the addressee line.
        QTEST(t.value(0), "adres");
        QVERIFY(t.contains(QStringLiteral(", 15 september 2015")));
        QFETCH(QString, aanhef);
        // The salutation from the data column ends in a space, while the page holds it trimmed, so
        // the trimmed form is searched. On failure all texts are shown, joined by '|'.
        QVERIFY2(t.contains(aanhef.trimmed()), qPrintable(t.join(u'|')));
        QFETCH(QString, vanAan);
        QVERIFY(t.contains(vanAan));
        QCOMPARE(t.contains(QStringLiteral("Totaal eerdere schenkingen")), eerdere);
        // QStringList::contains matches whole entries. "Totaal verkrijging" is therefore a
        // different entry from "Totaal verkrijging, gebruteerd", and it prints together with the
        // earlier-gift lines.
        QCOMPARE(t.contains(QStringLiteral("Totaal verkrijging")), eerdere);
        QCOMPARE(t.contains(QStringLiteral("Totaal verkrijging, gebruteerd")), gebruteerd);
        QCOMPARE(t.contains(QStringLiteral("Gecorrigeerd")), gecorrigeerd);
        QCOMPARE(t.contains(QStringLiteral("i.v.m. reeds betaald schenkingsrecht")), gecorrigeerd);
        // The frame moves: without a correction it surrounds the amount due; with one it surrounds
        // only the Gecorrigeerd line.
        QCOMPARE(omkaderd(doc.paginas[0], QStringLiteral("Af te dragen schenkbelasting")), !gecorrigeerd);
        QCOMPARE(omkaderd(doc.paginas[0], QStringLiteral("Gecorrigeerd")), gecorrigeerd);
    }

    // The gift explanation and the list of earlier gifts print only when the return has them;
    // the specification lists only the categories with rows, and without any rows it is its
    // heading alone on a page of its own.
    void biljetSecties()
    {
        // First case: no gift, no earlier gifts, group 7 and no item rows at all.
        SchenkingAfdrukGegevens g;
        g.aangifte.algemeen = rij({"SchenkingOokGift=N", "MeerdereSchDitJaar=N", "VerkGroep=7"});
        RapportDocument doc = SchenkingBiljet::maak(g);
        QStringList t = alleTeksten(doc);
        QVERIFY(t.contains(QStringLiteral("Bestaat de schenking uit een gift ?")));
        QVERIFY(!t.contains(QStringLiteral("Nadere gegevens van de bevoordeling")));
        QVERIFY(!t.contains(QStringLiteral("Gegevens van andere schenkingen")));
        // The last page holds only the header texts: the donor caption with an empty name, the
        // number caption with an empty number, the heading, and a page counter such as "3 / 3". So
        // the empty specification stands alone on the final page.
        const QStringList laatste = doc.teksten(int(doc.paginas.size()) - 1);
        QCOMPARE(laatste, (QStringList{QStringLiteral("Schenking van"), QString(), QStringLiteral("Schenkingsnummer"),
                                       QString(), QStringLiteral("Specificatie"),
                                       QStringLiteral("%1 / %1").arg(doc.paginas.size())}));

        g.aangifte.algemeen = rij({"SchenkingOokGift=J", "GiftRechtshandeling=Akte", "GiftGegevens=Waardering",
                                   "MeerdereSchDitJaar=J"});
        g.aangifte.eerdere = {rij({"Datum=2015-02-01", "Omschrijving=Eerder", "Bedrag=5000"})};
        // Categories 2 and 7 each print their own section; the Effecten section also prints its
        // column line. The row without a category is left out entirely, and categories without
        // rows, such as Geldbedrag and Onroerende zaken, print no heading.
        g.aangifte.gegevens = {rij({"Categorie=2", "Omschrijving=Fonds", "Bedrag=100"}),
                               rij({"Categorie=7", "Omschrijving=Lening", "Bedrag=200"}),
                               rij({"Omschrijving=Zonder categorie", "Bedrag=300"})};
        doc = SchenkingBiljet::maak(g);
        t = alleTeksten(doc);
        QVERIFY(t.contains(QStringLiteral("Waardering")));
        QVERIFY(t.contains(QStringLiteral("Gegevens van andere schenkingen")));
        // The stored ISO date 2015-02-01 is printed day first with dashes.
        QVERIFY(t.contains(QStringLiteral("01-02-2015")));
        QVERIFY(t.contains(QStringLiteral("Effecten (geen AB aandelen)")));
        QVERIFY(t.contains(QStringLiteral("Nominale waarde / Aantal / Naam van het fonds / Koers")));
        QVERIFY(t.contains(QStringLiteral("Giften overig")));
        QVERIFY(!t.contains(QStringLiteral("Geldbedrag")));
        QVERIFY(!t.contains(QStringLiteral("Onroerende zaken")));
        QVERIFY(!t.contains(QStringLiteral("Zonder categorie")));
    }

    // From the stored tables of the module's current return: the module's own rows stay as
    // they were (every category), the cover looks the tax office up with its message, the
    // letter does not.
    void uitDeModule()
    {
        // The inner block ends the QSqlDatabase handle and the module objects before
        // Database::sluit closes the connection.
        QVERIFY(Database::open("afdruk", TestOpslag::nieuwePlaats(), true, nullptr));
        {
            QSqlDatabase db = QSqlDatabase::database("afdruk");
            QVERIFY(Database::maakSchema(db, nullptr));
            const qint64 klant = Database::voegToe(db, "Klanten", rij({"Achternaam=Smits", "Voorletters=A.M."}));
            // The return is tied to the client by KlantNr, and its item rows are tied to the
            // return by NrX.
            const qint64 nr = Database::voegToe(db, "SchAlgemeen",
                                                rij({QString("KlantNr=%1").arg(klant), "VerkNaam=Smits, L.",
                                                     "SchenkingsNr=S-1", "TotaalCat1=30000"}));
            // One row in each of categories 1 to 3. Printing must leave all of them in the module,
            // even though the printed specification drops categories without rows.
            for (int c = 1; c <= 3; ++c)
                Database::voegToe(db, "SchGegevens",
                                  rij({QString("NrX=%1").arg(nr), QString("Categorie=%1").arg(c), "Omschrijving=Post",
                                       "Bedrag=10"}));
            OpnameMeldingen meldingen;
            HuidigeKlant huidig;
            huidig.zetKlantNr(klant);
            TDataModuleSchenking module(db, meldingen, huidig);
            TDataModuleAdvies advies(db, huidig);
            module.OpenTables();
            QCOMPARE(module.gegevens().size(), 3);
            SchenkingAfdruk afdruk(module, advies, meldingen);
            // The client has no Inspectie value, so building the cover looks it up in the CSV and
            // reports exactly one message about a missing valid inspection number.
            afdruk.zetInspectieBestand(QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv"));
            const RapportDocument biljet = afdruk.ppReportBiljet();
            QVERIFY(alleTeksten(biljet).contains(QStringLiteral("S-1")));
            QCOMPARE(meldingen.teksten(), QStringList{QStringLiteral("Er is geen geldig inspectienummer opgegeven.")});
            QCOMPARE(module.gegevens().size(), 3);
            // The messages are cleared so the letter can be shown to add none of its own.
            meldingen.wis();
            QVERIFY(alleTeksten(afdruk.ppReportAanslag()).contains(QStringLiteral("van Smits, A.M.")));
            QVERIFY(meldingen.teksten().isEmpty());
            module.PostNCloseTables();
        }
        Database::sluit("afdruk");
    }

    // `quira print schenkbelasting --klant`: a client with one return prints it; with several
    // the number chooses, and without one the choices are listed; unknown codes and clients
    // without a return are refused.
    void printUitDatabase()
    {
        QTemporaryDir dir;
        // The return numbers of client TWEE, later passed with --nr.
        QList<qint64> nrs; // the two returns of client TWEE
        qint64 nr = 0;     // the one return of client EEN"1
        QVERIFY(Database::open("bestand", dir.path(), true, nullptr));
        {
            QSqlDatabase db = QSqlDatabase::database("bestand");
            QVERIFY(Database::maakSchema(db, nullptr));
            // Each client gets Inspectie=1 and the given code, and the lambda returns the new row
            // number.
            auto klant = [&](const QString &code) {
                Rij k = rij({"Achternaam=Smits", "Voorletters=A.M.", "Inspectie=1"});
                k.zet("Klantcode", code);
                return Database::voegToe(db, "Klanten", k);
            };
            // Fields of a return complete enough for the command to print it, including the
            // recipient's number and birth date.
            const QStringList goed{"DatumSchenking=2015-05-12", "MeerdereSchDitJaar=N", "WieBetaaldSchenkingsrecht=2",
                                   "VerkSofinummer=123456782", "VerkGroep=2", "VerkGeboortedatum=1985-02-03"};
            // The code contains a double quote; the command must still find this client by it.
            const qint64 een = klant("EEN\"1");
            nr = Database::voegToe(db, "SchAlgemeen", rij(goed + QStringList{QString("KlantNr=%1").arg(een),
                                                                                         "VerkNaam=Dochter"}));
            Database::voegToe(db, "SchGegevens", rij({QString("NrX=%1").arg(nr), "Categorie=1", "Bedrag=30000"}));
            const qint64 twee = klant("TWEE");
            // The two returns of TWEE differ only in the recipient's name, which the choice list
            // and the PDF use to tell them apart.
            for (const char *naam : {"VerkNaam=Eerste", "VerkNaam=Tweede"})
                nrs << Database::voegToe(db, "SchAlgemeen", rij(goed + QStringList{QString("KlantNr=%1").arg(twee), naam}));
            klant("GEEN");
        }
        // The connection is closed before the program runs as a separate process on the same
        // files.
        Database::sluit("bestand");
        // Points the Huidig alias at the temporary directory for the command runs; the alias is
        // removed at the end.
        Aliassen::zetPad(Aliassen::Huidig, dir.path());
        const QString pdf = dir.filePath("uit.pdf");
        const QStringList basis{"print", "schenkbelasting", "biljet", "--pdf", pdf, "--datum", "2015-09-15", "--klant"};

        // Stored results that do not belong to the input (never calculated here, then a gift
        // changed after the calculation) are calculated anew before printing, and said so.
        auto opgeslagen = [&](const QString &sql) {
            QVariant v;
            if (Database::open("kijk", dir.path(), false, nullptr))
                v = Database::waarde(QSqlDatabase::database("kijk"), sql, {{"Nr", nr}});
            Database::sluit("kijk");
            return v;
        };
        const QString belasting = QStringLiteral("SELECT TotaalTeBetalen FROM \"SchAlgemeen\" WHERE Nr = :Nr");
        const QString herberekend = SchenkingAfdruk::HerberekendTekst;
        // First run: the stored results were never calculated, so the program recalculates and
        // prints HerberekendTekst in u.fout.
        QuiraUitkomst u = draaiQuira(basis + QStringList{"EEN\"1"});
        QVERIFY2(u.code == 0, u.fout.constData());
        QVERIFY(QFile::exists(pdf));
        QVERIFY2(QString::fromUtf8(u.fout).contains(herberekend), u.fout.constData());
        // The recalculation stored a positive tax amount, which is kept to compare against later.
        const qint64 eerst = opgeslagen(belasting).toLongLong();
        QVERIFY(eerst > 0);
        // Second run: the stored results now match the input, so no recalculation is reported.
        u = draaiQuira(basis + QStringList{"EEN\"1"});
        QVERIFY2(u.code == 0 && !QString::fromUtf8(u.fout).contains(herberekend), u.fout.constData());
        // Doubling every item amount after the calculation makes the stored results stale; the
        // next run must recalculate and store a higher tax.
        opgeslagen(QStringLiteral("UPDATE \"SchGegevens\" SET Bedrag = Bedrag * 2 WHERE NrX = :Nr"));
        u = draaiQuira(basis + QStringList{"EEN\"1"});
        QVERIFY2(u.code == 0 && QString::fromUtf8(u.fout).contains(herberekend), u.fout.constData());
        QVERIFY(opgeslagen(belasting).toLongLong() > eerst);

        // The PDF is removed so that later checks on the file only reflect the runs after this
        // point.
        QFile::remove(pdf);
        u = draaiQuira(basis + QStringList{"TWEE"});
        // Two returns without --nr give exit code 2 and a list of the choices, each with its name
        // and a date in dd/MM/yyyy form.
        QCOMPARE(u.code, 2);
        QVERIFY2(u.fout.contains("heeft 2 aangiften schenkbelasting; kies er een met --nr: ") && u.fout.contains("(Tweede, 12/05/2015)"),
                 u.fout.constData());
        u = draaiQuira(basis + QStringList{"TWEE", "--nr", QString::number(nrs[1])});
        QVERIFY2(u.code == 0, u.fout.constData());
        QVERIFY(pdfTekst(pdf).contains(QStringLiteral("Tweede")));
        QFile::remove(pdf);
        // A return number that belongs to another client is refused with code 2.
        u = draaiQuira(basis + QStringList{"TWEE", "--nr", QString::number(nr)});
        QCOMPARE(u.code, 2);
        QVERIFY2(u.fout.contains("geen aangifte schenkbelasting met nummer"), u.fout.constData());

        // A known client without any return gives code 1 and exactly this message, with the code
        // in quotes.
        u = draaiQuira(basis + QStringList{"GEEN"});
        QCOMPARE(u.code, 1);
        QCOMPARE(QString::fromUtf8(u.fout).trimmed(), QStringLiteral("Klant \"GEEN\" heeft geen aangifte schenkbelasting."));
        // An unknown code gives code 2 and writes no PDF; the file was removed after the previous
        // successful run.
        u = draaiQuira(basis + QStringList{"ONBEKEND"});
        QCOMPARE(u.code, 2);
        QVERIFY(!QFile::exists(pdf));
        Aliassen::verwijder(Aliassen::Huidig);
    }
};

QTEST_MAIN(TstSchenkingAfdruk)
#include "tst_schenkingafdruk.moc"
