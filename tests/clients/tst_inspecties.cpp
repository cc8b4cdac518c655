/*
 * Tests the tax-office lookup GetInspectieGegevens, the list reader
 * Inspecties::LeesInspectieLijst, the sort helper and the data file that ships with the program.
 * Each test writes its CSV content with schrijf and passes the returned path. That path is the
 * same Inspecties.csv in one temporary folder, so every write replaces the previous content. In
 * the test data an office is a group of three lines with one number and the types 15, 16 and 17,
 * and the expected result comes from the type-16 line. Messages go to an OpnameMeldingen that init
 * clears before each test, so each row checks exactly which message, if any, its own call
 * recorded.
 */
#include "clients/Inspecties.h"
#include "core/Meldingen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The list of tax offices: the lookup for the printed returns and the picker's list, on intact
// and damaged files, and the list that ships with the program.
class TstInspecties : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row: it makes sure the temporary folder
    // exists and empties the recorded messages.
    void init();
    void opzoeken_data();
    void opzoeken();
    void bestandOntbreekt();
    void lijstVoorDeKiezer();
    void sorteren();
    void meegeleverdeLijst();

private:
    // Writes the bytes unchanged to the fixed file name, truncating any earlier content, and
    // returns the full path for the call under test.
    QString schrijf(const QByteArray &inhoud);

    // One folder for the whole test object; QTemporaryDir removes it with its contents when the
    // object is destroyed.
    QTemporaryDir m_map;
    // Collects messages instead of showing them: meldingen() gives kind and text per message,
    // teksten() only the texts.
    OpnameMeldingen m;
};

namespace {

using Soort = Meldingen::Soort;
// The expected texts are compared literally, so any change of wording in the lookup must be made
// here too.
const QString GeenNummer = QStringLiteral("Er is geen geldig inspectienummer opgegeven.");
const QString Fout = QStringLiteral("Er is iets fout gegaan bij het ophalen van de inspectie-gegevens.");
const QString Leeg =
    QStringLiteral("Het inspectiebestand bevat geen kantoren; de gegevens van de inspectie kunnen niet worden opgehaald.");

// Header line that starts most files built here; it is never returned as an office, as the
// header-only rows show.
const QByteArray Kop = "Kantoor;Naam;Vrij;Soort;Straat;Nummer;Postcode;Plaats\n";
// A complete group for office 9. Its type-16 line has a ninth field, and the expected town
// "Negendorp; ingang Kerkstraat" shows that fields past the eighth are kept in the town, joined
// with their separator.
const QByteArray Negen = "9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n"
                         "9;Belastingdienst Negen;;16;Postbus;99;1111 AB;Negendorp; ingang Kerkstraat\n"
                         "9;Kantoor Negen;;17;Markt;1;1111AA;Negendorp\n";
// The same shape for office 10, with a type-16 line of exactly eight fields.
const QByteArray Tien = "10;Kantoor Tien;;15;Dorpsstraat;2;2222BB;Tienhoven\n"
                        "10;Belastingdienst Tien;;16;Postbus;10;2222 BC;Tienhoven\n"
                        "10;Kantoor Tien;;17;Dorpsstraat;2;2222BB;Tienhoven\n";

// Expected lookup result for office 9, taken field for field from the type-16 line of Negen.
TInspectie negen()
{
    return {QStringLiteral("Belastingdienst Negen"), QStringLiteral("Postbus"), QStringLiteral("99"),
            QStringLiteral("1111 AB"), QStringLiteral("Negendorp; ingang Kerkstraat")};
}

TInspectie tien()
{
    return {QStringLiteral("Belastingdienst Tien"), QStringLiteral("Postbus"), QStringLiteral("10"),
            QStringLiteral("2222 BC"), QStringLiteral("Tienhoven")};
}

} // namespace

void TstInspecties::init()
{
    QVERIFY(m_map.isValid());
    m.wis();
}

QString TstInspecties::schrijf(const QByteArray &inhoud)
{
    const QString pad = m_map.filePath(QStringLiteral("Inspecties.csv"));
    QFile f(pad);
    // qFatal stops the whole run, because a failed write would make every later row test a stale
    // or missing file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("kan %s niet schrijven", qPrintable(pad));
    f.write(inhoud);
    return pad;
}

void TstInspecties::opzoeken_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("nr");
    QTest::addColumn<bool>("gelukt");
    QTest::addColumn<TInspectie>("verwacht");
    QTest::addColumn<QString>("melding"); // empty: no message at all
    // Kind of the expected message as an int, or -1 (geen) when no message may be recorded at all.
    QTest::addColumn<int>("soort");

    const int geen = -1;
    const int fout = int(Soort::Fout);
    const int waarsch = int(Soort::Waarschuwing);
    // Header plus both groups, the base for most rows; the CRLF and CR copies check that all three
    // line-ending styles parse alike.
    const QByteArray goed = Kop + Negen + Tien;
    QByteArray crlf = goed;
    crlf.replace("\n", "\r\n");
    QByteArray cr = goed;
    cr.replace("\n", "\r");

    QTest::newRow("gevonden") << goed << "9" << true << negen() << "" << geen;
    QTest::newRow("tweede kantoor") << goed << "10" << true << tien() << "" << geen;
    QTest::newRow("nummer met voorloopnul en spaties") << goed << " 09 " << true << negen() << "" << geen;
    QTest::newRow("CRLF") << crlf << "10" << true << tien() << "" << geen;
    QTest::newRow("alleen CR") << cr << "10" << true << tien() << "" << geen;
    // chopped(1) drops only the final newline, so the last line of office 10 ends at the end of
    // the file.
    QTest::newRow("zonder laatste regeleinde") << goed.chopped(1) << "10" << true << tien() << "" << geen;
    // Blank lines after the header, between groups and at the end are skipped rather than
    // splitting or breaking a group.
    QTest::newRow("lege regels tussen groepen") << Kop + "\n" + Negen + "\n\n" + Tien + "\n\n" << "10" << true << tien() << "" << geen;
    // An office the list does not hold is said, never printed as an empty office; a list without
    // any office is a damaged file.
    QTest::newRow("onbekend kantoor") << goed << "77" << false << TInspectie{} << OnbekendKantoor(QStringLiteral("77")) << waarsch;
    // A header-only file and a zero-byte file both hold no office and give the same Leeg error of
    // kind Fout.
    QTest::newRow("alleen kopregel") << Kop << "9" << false << TInspectie{} << Leeg << fout;
    QTest::newRow("leeg bestand") << QByteArray() << "9" << false << TInspectie{} << Leeg << fout;

    // An empty number and one with a letter are both refused with GeenNummer as a warning, not an
    // error.
    QTest::newRow("geen nummer") << goed << "" << false << TInspectie{} << GeenNummer << waarsch;
    QTest::newRow("nummer is tekst") << goed << "9a" << false << TInspectie{} << GeenNummer << waarsch;

    // Broken group shapes each give the generic Fout text: a second line that is not type 16, a
    // second line from another office, a group that stops after its first line, and a type-16 line
    // with too few fields.
    QTest::newRow("tweede regel zonder 16")
        << Kop + "9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n"
        << "9" << false << TInspectie{} << Fout << fout;
    QTest::newRow("tweede regel van een ander kantoor")
        << Kop + "9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n" + Tien << "9" << false << TInspectie{} << Fout << fout;
    QTest::newRow("groep afgebroken aan het eind")
        << Kop + Tien + "9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n" << "9" << false << TInspectie{} << Fout << fout;
    QTest::newRow("tweede regel te kort")
        << Kop + "9;Kantoor Negen;;15;Markt;1;1111AA;Negendorp\n9;Belastingdienst Negen;;16;Postbus\n"
        << "9" << false << TInspectie{} << Fout << fout;
    // Damage in front of the wanted office also makes the lookup fail, whereas damage behind it
    // (the next row) is never reached.
    QTest::newRow("kantoornummer is geen getal")
        << Kop + "x;Kantoor X;;15;Markt;1;1111AA;Xdorp\n" + Negen << "9" << false << TInspectie{} << Fout << fout;
    QTest::newRow("regel zonder velden") << Kop + "zomaar wat tekst\n" + Negen << "9" << false << TInspectie{} << Fout << fout;
    QTest::newRow("schade na het gezochte kantoor stoort niet")
        << Kop + Negen + "x;kapot\n" << "9" << true << negen() << "" << geen;

    const TInspectie accenten{QStringLiteral("Belastingdienst Café € Noord"), QStringLiteral("Hoofdstraat"),
                              QStringLiteral("1"), QStringLiteral("3333 CC"), QStringLiteral("Ameland Ë")};
    // The accented name in the bytes of that code page. The type-16 line ends in CRLF while the
    // others end in LF, so mixed endings within one file must also parse.
    QTest::newRow("Windows-1252")
        << Kop + "5;K;;15;a;1;b;c\n5;Belastingdienst Caf\xe9 \x80 Noord;;16;Hoofdstraat;1;3333 CC;Ameland \xcb\r\n5;K;;17;a;1;b;c\n"
        << "5" << true << accenten << "" << geen;
    // The file starts with the UTF-8 byte-order mark. Both encodings must yield the same accenten
    // value, so the mark must not end up in the header or in the first field.
    QTest::newRow("UTF-8 met BOM")
        << "\xef\xbb\xbf" + Kop + "5;K;;15;a;1;b;c\n5;Belastingdienst Caf\xc3\xa9 \xe2\x82\xac Noord;;16;Hoofdstraat;1;3333 CC;Ameland \xc3\x8b\n5;K;;17;a;1;b;c\n"
        << "5" << true << accenten << "" << geen;
}

void TstInspecties::opzoeken()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, nr);
    QFETCH(bool, gelukt);
    QFETCH(TInspectie, verwacht);
    QFETCH(QString, melding);
    QFETCH(int, soort);

    TInspectie gevonden;
    QCOMPARE(GetInspectieGegevens(nr, gevonden, m, schrijf(inhoud)), gelukt);
    // Comparing the name on its own first makes a failing row print both names; operator== below
    // reports only true or false.
    QCOMPARE(gevonden.Naam, verwacht.Naam);
    QVERIFY(gevonden == verwacht);
    if (melding.isEmpty()) {
        // On unexpected messages the failure text lists every recorded message, joined with '|'.
        QVERIFY2(m.meldingen().isEmpty(), qPrintable(m.teksten().join(u'|')));
    } else {
        // Exactly one message: the lookup may not report the same fault twice or add a second
        // message.
        QCOMPARE(m.meldingen().size(), 1);
        QCOMPARE(m.meldingen().first().tekst, melding);
        QCOMPARE(int(m.meldingen().first().soort), soort);
    }
}

void TstInspecties::bestandOntbreekt()
{
    // A bad number is reported before the file is looked for; a missing file (or a folder in its
    // place) is reported once, by the lookup and by the picker alike.
    const QString weg = m_map.filePath(QStringLiteral("bestaat-niet.csv"));
    TInspectie i;
    // "x" is refused as a bad number before the file is looked for, so only GeenNummer is recorded
    // although the path does not exist.
    QVERIFY(!GetInspectieGegevens(QStringLiteral("x"), i, m, weg));
    QVERIFY(!GetInspectieGegevens(QStringLiteral("9"), i, m, weg));
    // The folder path itself stands in the place of the file and is reported like a missing file.
    QVERIFY(!GetInspectieGegevens(QStringLiteral("9"), i, m, m_map.path()));
    // The picker's reader returns a false-testing result when the file is missing and records the
    // same message.
    QVERIFY(!Inspecties::LeesInspectieLijst(weg, m));
    QCOMPARE(m.teksten(), (QStringList{GeenNummer, "Inspectiebestand niet gevonden", "Inspectiebestand niet gevonden",
                                       "Inspectiebestand niet gevonden"}));
    // at(1) is the first not-found message; its kind is Fout, unlike the GeenNummer warning before
    // it.
    QCOMPARE(m.meldingen().at(1).soort, Soort::Fout);
    // None of the failed calls wrote into i.
    QVERIFY(i == TInspectie{});
}

void TstInspecties::lijstVoorDeKiezer()
{
    // The first line of every group; short lines give empty cells, never a crash or a shift.
    const QByteArray inhoud = Kop + Negen + "12;Kort\n12\n12\n" + "\n" + Tien + "13\n";
    // Each entry holds the office number, the second field and the eighth field of the group's
    // first line. The malformed groups 12 and 13, which the lookup would refuse, are still listed
    // without any message.
    const auto lijst = Inspecties::LeesInspectieLijst(schrijf(inhoud), m);
    QVERIFY(lijst);
    // Entries keep file order; the reader does not sort.
    QCOMPARE(*lijst, (QList<InspectieRegel>{{"9", "Kantoor Negen", "Negendorp"},
                                            {"12", "Kort", ""},
                                            {"10", "Kantoor Tien", "Tienhoven"},
                                            {"13", "", ""}}));
    QVERIFY(m.meldingen().isEmpty());

    // A header-only file gives an empty list that still tests true and records no message, unlike
    // the lookup, which reports Leeg.
    const auto alleenKop = Inspecties::LeesInspectieLijst(schrijf(Kop), m);
    QVERIFY(alleenKop && alleenKop->isEmpty());
}

void TstInspecties::sorteren()
{
    QList<InspectieRegel> r{{"9", "b-kantoor", "Zwolle"}, {"10", "A-kantoor", "Assen"}, {"100", "C", "assen"}};
    // Column 0 compares the numbers as text: "10" < "100" < "9", not numerically.
    Inspecties::sorteer(r, 0);
    QCOMPARE(r, (QList<InspectieRegel>{{"10", "A-kantoor", "Assen"}, {"100", "C", "assen"}, {"9", "b-kantoor", "Zwolle"}}));
    // Column 1 compares names without regard to case: "A-kantoor" < "b-kantoor" < "C".
    Inspecties::sorteer(r, 1);
    QCOMPARE(r, (QList<InspectieRegel>{{"10", "A-kantoor", "Assen"}, {"9", "b-kantoor", "Zwolle"}, {"100", "C", "assen"}}));
    // Column 2 also ignores case, so "Assen" and "assen" tie and "10" stays in front of "100".
    Inspecties::sorteer(r, 2); // equal towns keep their order
    QCOMPARE(r, (QList<InspectieRegel>{{"10", "A-kantoor", "Assen"}, {"100", "C", "assen"}, {"9", "b-kantoor", "Zwolle"}}));
}

void TstInspecties::meegeleverdeLijst()
{
    // Every office in the shipped list has a complete correspondence address.
    const QString bestand = QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv");
    const auto lijst = Inspecties::LeesInspectieLijst(bestand, m);
    QVERIFY(lijst);
    QVERIFY(lijst->size() >= 10);
    QSet<QString> nummers;
    for (const InspectieRegel &r : *lijst) {
        // Each office number may head only one group in the shipped list.
        QVERIFY2(!nummers.contains(r.kantoor), qPrintable(r.kantoor));
        nummers.insert(r.kantoor);
        TInspectie i;
        QVERIFY2(GetInspectieGegevens(r.kantoor, i, m, bestand), qPrintable(r.kantoor));
        QVERIFY2(!i.Naam.isEmpty() && !i.Adres.isEmpty() && !i.Nummer.isEmpty() && !i.Postcode.isEmpty()
                     && !i.Plaats.isEmpty(), qPrintable(r.kantoor));
        QVERIFY(i.Naam.startsWith(QStringLiteral("Belastingdienst")));
    }
    QVERIFY(m.meldingen().isEmpty());
}

QTEST_GUILESS_MAIN(TstInspecties)
#include "tst_inspecties.moc"
