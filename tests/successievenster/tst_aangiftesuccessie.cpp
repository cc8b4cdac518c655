// The inheritance return window driven as a user drives it, offscreen, on a real database: the
// enabling rules of the questions, the keyboard flow, the grids' key filters and lines, the
// recipients, and a whole return typed in and printed whose stored amounts equal the command
// line's answer for the same return.
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "db/Database.h"
#include "schema/Schema.h"
#include "schema/Velden.h"
#include "forms/FormBinder.h"
#include "forms/RijenGrid.h"
#include "forms/RijenLijst.h"
#include "reports/RapportTekenaar.h"
#include "successie/SuccessieAfdruk.h"
#include "successie/SuccessieAfdrukActies.h"
#include "successievenster/TFormAangifteSuccessie.h"
#include "rapportvenster/TFormToelichting.h"
#include "TestOpslag.h"
#include <QTableWidget>
#include "erfgenamenvenster/TFormSucErfgenamen.h"
#include "erfgenamenvenster/TFormSucOndernemingen.h"
#include "erfgenamenvenster/VinkjeMetVeto.h"
#include "widgets/OmbreekLabel.h"
#include "widgets/PanelKnop.h"
#include "widgets/Verfteller.h"
#include "../QuiraProgramma.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using W = TDataModuleSuccessie::Weergave;

namespace {

// A row made for its table, so a misspelt field in a fixture fails at once.
Rij rij(const char *tabel, std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    // The table definition comes from Schema::tabel and is dereferenced straight away, so the
    // table name must exist. Each zet below is then made against that table's fields.
    Rij r(*Schema::tabel(QString::fromLatin1(tabel)));
    // Each value goes to zet as the caller built the QVariant. Callers choose the type themselves:
    // QDate for dates, bool for flags, and qlonglong for the raw amounts in vulBerekenbaar.
    for (const auto &[naam, waarde] : velden)
        r.zet(QString::fromLatin1(naam), waarde);
    return r;
}

// "Veld=Waarde;..." as a stored general record: dates as yyyy-mm-dd, the percentage and the
// counts as numbers, the rest as text.
Rij algemeenUit(const QString &tekst)
{
    Rij r(*Schema::tabel(u"SucAlgemeen"));
    // Empty pieces are skipped, so "A=J;;B=N;" yields two fields and a trailing ';' is harmless.
    for (const QString &deel : tekst.split(u';', Qt::SkipEmptyParts)) {
        // section(u'=', 0, 0) takes the text before the first '=' and section(u'=', 1) takes
        // everything after it. For example, "NotarisNaamPlaats=Mr. Aa" gives the field
        // NotarisNaamPlaats and the value "Mr. Aa".
        const QString veld = deel.section(u'=', 0, 0);
        const QString w = deel.section(u'=', 1);
        // Every field whose name starts with Datum becomes a QDate parsed as ISO.
        // "DatumTestament=2001-02-03" gives 3 February 2001, and a malformed date gives an invalid
        // QDate rather than an error.
        if (veld.startsWith(QStringLiteral("Datum")))
            r.zet(veld, QDate::fromString(w, Qt::ISODate));
        else if (veld == QStringLiteral("PercVruchtgebRentClausule"))
            r.zet(veld, *Currency::parse(w));
        else if (veld.startsWith(QStringLiteral("Aantal")))
            r.zet(veld, w.toInt());
        else
            r.zet(veld, w);
    }
    // Fields not named in the text are never set on the row, so they stay as a fresh Rij of
    // SucAlgemeen leaves them.
    return r;
}

// Each test gets one database connection holding one client, an optional general record and a
// consultant row, with the data modules and the return window built on top. The members are
// declared in the order the constructor fills them.
struct Omgeving {
    // This is the Qt connection name for this environment's database. It is unique per Omgeving
    // through the counter in the constructor.
    QString verbinding;
    QSqlDatabase db;
    // The window and the modules report through this recorder. Tests read what was said with
    // teksten() and preset the answers to questions with zetAntwoorden, which are consumed in
    // order.
    OpnameMeldingen meldingen;
    // This is shared by reference with advies, dm and the window, so zetKlantNr switches all three
    // to another client without rebuilding them, as klantenNaElkaarOpenen does.
    HuidigeKlant klant;
    std::unique_ptr<TDataModuleAdvies> advies;
    std::unique_ptr<TDataModuleSuccessie> dm;
    std::unique_ptr<TFormAangifteSuccessie> venster;
    // This is the row number returned for the inserted client. It is the KlantNr that every return
    // table and lees() filter on.
    qint64 klantNr = 0;

    // An empty algemeen stores no general record. A caller passes its own plaats only when a
    // second connection must open the same file.
    explicit Omgeving(bool gehuwd = true, const Rij &algemeen = {}, const QString &plaats = TestOpslag::nieuwePlaats())
    {
        // The counter gives each environment in the process its own connection name: the first is
        // "tst-aangiftesuccessie-1", the next "-2", and so on. Consecutive tests therefore never
        // reuse a Qt connection name.
        static int teller = 0;
        verbinding = QStringLiteral("tst-aangiftesuccessie-%1").arg(++teller);
        QString fout;
        // A failure to open or to build the schema ends the whole run with qFatal instead of
        // failing one test, since no later step could work without it.
        if (!Database::open(verbinding, plaats, true, &fout))
            qFatal("%s", qPrintable(fout));
        // The already opened connection is fetched with open=false, so Qt does not try to open it
        // a second time.
        db = QSqlDatabase::database(verbinding, false);
        if (!Database::maakSchema(db, &fout))
            qFatal("%s", qPrintable(fout));
        // The client's Gehuwd flag comes from the parameter. regels and enterEnPijlen rely on it
        // to close or open the marriage questions.
        Rij k = rij("Klanten", {{"Klantcode", "K1"}, {"Achternaam", "Jansen"}, {"Voorletters", "P."}, {"Geslacht", "M"},
                     {"Sofinummer", "111222333"}, {"Straat", "Dorpsstraat"}, {"Huisnummer", "12"},
                     {"Postcode", "1234AB"}, {"Woonplaats", "Utrecht"}, {"Inspectie", "7"},
                     {"Geboortedatum", QDate(1940, 3, 12)}, {"Overlijdensdatum", QDate(2015, 6, 1)},
                     {"Gehuwd", gehuwd}});
        // Partner fields are set only for a married client. The verkrijgers test expects that
        // partner to appear as the single recipient once the window opens.
        if (gehuwd) {
            k.zet(QStringLiteral("Partner_Achternaam"), "Jansen-Smit");
            k.zet(QStringLiteral("Partner_Voorletters"), "M.");
            k.zet(QStringLiteral("Partner_Geslacht"), "V");
            k.zet(QStringLiteral("Partner_Geboortedatum"), QDate(1943, 5, 5));
            k.zet(QStringLiteral("Partner_Sofinummer"), "123456782");
        }
        // voegToe returns the new client's row number, which is kept as klantNr for every later
        // row and query.
        klantNr = Database::voegToe(db, QStringLiteral("Klanten"), k);
        // The consultant row holds the five intermediary values that the intermediair test expects
        // PanelConsulent to copy into the GekWpl fields.
        Database::voegToe(db, QStringLiteral("Consulent"),
                          rij("Consulent", {{"INT_Naam", "Notariskantoor De Linde"}, {"INT_Adres", "Lindelaan 14"},
                               {"INT_Postcode", "3511AB"}, {"INT_Woonplaats", "Utrecht"},
                               {"INT_Telefoon", "030-2345678"}}));
        // The caller's row is copied before KlantNr is set, so fixtures built by algemeenUit never
        // need to carry the client number.
        if (!algemeen.velden().isEmpty()) {
            Rij a = algemeen;
            a.zet(QStringLiteral("KlantNr"), klantNr);
            Database::voegToe(db, QStringLiteral("SucAlgemeen"), a);
        }
        // The client number is set before the modules are built, because they take klant by
        // reference and may read it as soon as they exist.
        klant.zetKlantNr(klantNr);
        // advies and dm both work on the same connection and client. The window then receives
        // references to dm, advies and meldingen, so all of them must outlive it.
        advies = std::make_unique<TDataModuleAdvies>(db, klant);
        dm = std::make_unique<TDataModuleSuccessie>(db, meldingen, klant);
        venster = std::make_unique<TFormAangifteSuccessie>(*dm, *advies, meldingen);
    }
    ~Omgeving()
    {
        // The window goes first, then dm, then advies, because the window holds references to both
        // modules. Reversing this would leave the window pointing at destroyed modules while it
        // closes.
        venster.reset();
        dm.reset();
        advies.reset();
        // The local QSqlDatabase copy is released before Database::sluit, because a Qt connection
        // that is still referenced by a copy cannot be removed cleanly.
        db = QSqlDatabase();
        Database::sluit(verbinding);
    }
    // Keyboard tests send keys to QApplication::focusWidget, so the window must be shown and truly
    // active before any typing starts.
    void open()
    {
        venster->show();
        QApplication::setActiveWindow(venster.get());
        // QVERIFY inside this helper returns only from open(). The calling test keeps running
        // after a recorded failure, so later steps may fail as a consequence.
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
    }
    // Only this client's rows are read, through the named :KlantNr binding, so rows that
    // klantenNaElkaarOpenen adds for a second client are not counted here.
    QList<Rij> lees(const char *tabel)
    {
        return Database::lees(db, QString::fromLatin1(tabel), QStringLiteral("KlantNr = :KlantNr"),
                              {{QStringLiteral("KlantNr"), klantNr}});
    }
    // qobject_cast yields null when the field's widget is not a QLineEdit, such as a check box.
    // Callers dereference the result directly, so they use it only for line-edit fields.
    QLineEdit *edit(const char *veld) { return qobject_cast<QLineEdit *>(venster->veld(QString::fromLatin1(veld))); }
    // Puts the cursor in a field and types, the way a user does.
    void typ(QWidget *w, const QString &tekst)
    {
        // Events are processed after setFocus so the focus change has arrived before the first key
        // is sent to whatever focusWidget then returns.
        w->setFocus();
        QApplication::processEvents();
        // A masked date is typed from its first position, as a click at its start does.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->inputMask().isEmpty())
            e->setCursorPosition(0);
        // With empty text, as regelsBijTypen uses it, typ only moves the focus.
        tik(tekst);
    }
    // The key goes to the focus widget of that moment, so after an Enter it reaches whatever the
    // window moved the focus to.
    void toets(int toets) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets)); }
    // Each key to whatever has the focus at that moment: the first key in a grid opens its cell.
    static void tik(const QString &tekst)
    {
        // Each character is sent as a Latin-1 key. The typed texts, such as "1.250,50" or
        // "E2015-0042", stay within Latin-1.
        for (QChar c : tekst)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // A return the window can calculate whole: one heir, and a niece whose legacy is free of
    // duty, so the calculation adds the heirs' own row (group 99) that pays her duty.
    void vulBerekenbaar()
    {
        // The row is taken by value, so each fixture row is completed with this client's KlantNr
        // before it is inserted.
        auto voeg = [&](const char *tabel, Rij r) {
            r.zet(QStringLiteral("KlantNr"), klantNr);
            Database::voegToe(db, QString::fromLatin1(tabel), r);
        };
        // The answers are community of property J and no will.
        voeg("SucAlgemeen", rij("SucAlgemeen", {{"SuccessieNr", "E1"}, {"GemeenschapVanGoederen", "J"}, {"TestamentGemaakt", "N"}}));
        // Twelve assets are inserted with categories 1 to 12. Each Bedrag is the raw qlonglong
        // 10000 × 10000 = 100,000,000, in the unit the column stores.
        for (int i = 0; i < 12; ++i)
            voeg("SucBezittingen", rij("SucBezittingen", {{"Categorie", 1 + i},
                                                          {"Omschrijving", QVariant(QStringLiteral("Bezitting %1").arg(i))},
                                                          {"Bedrag", QVariant::fromValue<qlonglong>(10000LL * 10000)}}));
        // The only heir is in group 2 with a share of 1/1, so the whole estate falls to her.
        voeg("SucErfgenamen", rij("SucErfgenamen", {{"Naam", "Kind"}, {"Groep", 2}, {"Geslacht", "V"}, {"Sofinummer", "222333443"},
                                                   {"Geboortedatum", QDate(1970, 1, 1)}, {"IsErfgenaam", true},
                                                   {"ErfdeelTeller", 1}, {"ErfdeelNoemer", 1}}));
        // The niece is a legatee in group 7 with the same raw amount as her legacy, flagged
        // LegaatVrijVanRecht. The toelichting and print tests look up the row that pays her duty.
        voeg("SucErfgenamen", rij("SucErfgenamen", {{"Naam", "Nicht"}, {"Groep", 7}, {"Geslacht", "V"}, {"Sofinummer", "333444553"},
                                                   {"Geboortedatum", QDate(1980, 1, 1)}, {"IsLegataris", true},
                                                   {"LegaatWaarde", QVariant::fromValue<qlonglong>(10000LL * 10000)},
                                                   {"LegaatVrijVanRecht", true}}));
    }
    // When nothing has focus this returns an empty name, so a QCOMPARE against an expected name
    // fails readably instead of dereferencing null.
    QString focusNaam() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

// The field names are built once per process by the static initialiser, then reused by every row
// of regels.
const QStringList &regelVelden()
{
    static const QStringList velden = [] {
        QStringList v;
        // The names are kept in the order regelsAlgemeen returns its rules, so regels checks the
        // fields in that same order.
        for (const VeldRegel &r : TDataModuleSuccessie::regelsAlgemeen(true))
            v << r.veld;
        return v;
    }();
    return velden;
}

} // namespace

// QtTest runs every private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TstAangifteSuccessie : public QObject
{
    Q_OBJECT
private slots:
    void regels_data();
    void regels();
    void klantenNaElkaarOpenen();
    void regelsBijTypen();
    void enterEnPijlen();
    void gridToetsenEnRegels_data();
    void gridToetsenEnRegels();
    void verkrijgers();
    void exportAlleenVanuitAanslag();
    void toelichtingVanGekozenVerkrijger();
    void brochureOntbreekt();
    void saldoCelRekentMeteen();
    void intermediair();
    void ondernemingen();
    void aangifteVerwijderen();
    void volledigeAangifte();
    void andereWerkplekWijzigdeAangifte();
    void aanslagAfdrukken();
    void paginaWisselVerftEenmaal();
    void ombrekendeTekstVolgtWijziging();
    void herberekenenHoudtRegel();
};

// Each row gives the client's marriage state, the stored general record as "Veld=Waarde" text, the
// fields expected closed and empty, and whether the two info labels show.
void TstAangifteSuccessie::regels_data()
{
    QTest::addColumn<bool>("gehuwd");
    QTest::addColumn<QString>("opgeslagen");
    QTest::addColumn<QStringList>("uit");
    QTest::addColumn<bool>("geenTestament");
    QTest::addColumn<bool>("legaatInfo");

    // These are the five testament forms. The rows below expect one answered J to close the other
    // four.
    const QStringList vijf{QStringLiteral("VruchtgebrLangstlevende"), QStringLiteral("BoedelverdMetRenteclausul"),
                           QStringLiteral("LegaatVanVruchtgebr"), QStringLiteral("TestamentWetVerdeling"),
                           QStringLiteral("WettelijkErfZonderRentecl")};
    // These are the will's own date and notary, closed whenever there is no will.
    const QStringList testament{QStringLiteral("DatumTestament"), QStringLiteral("NotarisNaamPlaats")};
    // These are the children's questions. Most rows expect all five closed, while the row with
    // LaatKinderenNa=J leaves the first three open.
    const QStringList kinderen{QStringLiteral("AantalKinderen"), QStringLiteral("AantalVooroverledenKinder"),
                               QStringLiteral("VooroverledenKindNakomel"), QStringLiteral("VorderingRenteLager6Proc"),
                               QStringLiteral("SchenkingOpPapierMin6Proc")};
    const QStringList samengesteld{QStringLiteral("PercVrGebSamengesteld")};
    // These are the interest questions. Only the rows whose testament form is not usufruct, or
    // that have no form at all, expect all three closed.
    const QStringList rente{QStringLiteral("PercVruchtgebRentClausule"), QStringLiteral("PercVrGebSamengesteld"),
                            QStringLiteral("DatumAfgewekenPercTestm")};

    // No will: every testament question closed, the note on the statutory interest shown.
    QTest::newRow("geen testament wist de vijf")
        << true << QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=N;VruchtgebrLangstlevende=J;DatumTestament=2001-02-03")
        << (QStringList{QStringLiteral("DatumHuwelijksVoorwaarden")} + testament + vijf + kinderen + samengesteld) << true
        << false;
    // An unmarried client gets all three marriage questions closed, and their stored answers, such
    // as DatumHuwelijksVoorwaarden 1970-05-01, are expected to be erased.
    QTest::newRow("ongehuwd wist de huwelijksvragen")
        << false << QStringLiteral("GemeenschapVanGoederen=N;GescheidenVanTafelEnBed=N;DatumHuwelijksVoorwaarden=1970-05-01")
        << (QStringList{QStringLiteral("GemeenschapVanGoederen"), QStringLiteral("GescheidenVanTafelEnBed"),
                        QStringLiteral("DatumHuwelijksVoorwaarden")}
            + testament + vijf + kinderen + samengesteld)
        << true << false;
    // With GemeenschapVanGoederen=N the date of the marriage settlement stays open. With
    // LaatKinderenNa=J the stored AantalKinderen=2 stays open, while the two claim questions
    // close.
    QTest::newRow("huwelijkse voorwaarden alleen bij N")
        << true << QStringLiteral("GemeenschapVanGoederen=N;LaatKinderenNa=J;AantalKinderen=2;VooroverledenKinderen=J")
        << (testament + vijf + QStringList{QStringLiteral("VorderingRenteLager6Proc"), QStringLiteral("SchenkingOpPapierMin6Proc")}
            + samengesteld)
        << true << false;
    // The first form answered "J" wins; a later "J" is erased.
    QTest::newRow("vruchtgebruik sluit de andere vier")
        << true
        << QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J;VruchtgebrLangstlevende=J;TestamentWetVerdeling=J;"
                          "PercVruchtgebRentClausule=4;VorderingDirectOpeisbaar=J;SchenkingOpPapier=J")
        << (QStringList{QStringLiteral("DatumHuwelijksVoorwaarden"), QStringLiteral("BoedelverdMetRenteclausul"),
                        QStringLiteral("LegaatVanVruchtgebr"), QStringLiteral("TestamentWetVerdeling"),
                        QStringLiteral("WettelijkErfZonderRentecl"), QStringLiteral("AantalKinderen"),
                        QStringLiteral("AantalVooroverledenKinder"), QStringLiteral("VooroverledenKindNakomel")})
        << false << false;
    // With the legacy-of-usufruct form, PercVrGebSamengesteld is closed but
    // PercVruchtgebRentClausule and DatumAfgewekenPercTestm stay open, and the legacy note is
    // shown.
    QTest::newRow("legaat van vruchtgebruik met zijn opmerking")
        << true << QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J;LegaatVanVruchtgebr=J")
        << (QStringList{QStringLiteral("DatumHuwelijksVoorwaarden"), QStringLiteral("VruchtgebrLangstlevende"),
                        QStringLiteral("BoedelverdMetRenteclausul"), QStringLiteral("TestamentWetVerdeling"),
                        QStringLiteral("WettelijkErfZonderRentecl")}
            + kinderen + samengesteld)
        << false << true;
    // The stored 5, J and 2015-07-01 in the three interest questions are all expected closed and
    // erased.
    QTest::newRow("andere testamentsvorm sluit de rente")
        << true
        << QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J;WettelijkErfZonderRentecl=J;PercVruchtgebRentClausule=5;"
                          "PercVrGebSamengesteld=J;DatumAfgewekenPercTestm=2015-07-01")
        << (QStringList{QStringLiteral("DatumHuwelijksVoorwaarden"), QStringLiteral("VruchtgebrLangstlevende"),
                        QStringLiteral("BoedelverdMetRenteclausul"), QStringLiteral("LegaatVanVruchtgebr"),
                        QStringLiteral("TestamentWetVerdeling")}
            + kinderen + rente)
        << false << false;
    // A will answered without any form leaves all five forms open. The stored percentage 0 and the
    // J for compound interest are still expected closed.
    QTest::newRow("testament zonder vorm: vijf open, rente dicht")
        << true << QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J;PercVruchtgebRentClausule=0;PercVrGebSamengesteld=J")
        << (QStringList{QStringLiteral("DatumHuwelijksVoorwaarden")} + kinderen + rente) << false << false;
}

void TstAangifteSuccessie::regels()
{
    QFETCH(bool, gehuwd);
    QFETCH(QString, opgeslagen);
    QFETCH(QStringList, uit);
    QFETCH(bool, geenTestament);
    QFETCH(bool, legaatInfo);

    // The general record is stored before the window exists, so the rules apply to it on opening,
    // not while typing.
    Omgeving o(gehuwd, algemeenUit(opgeslagen));
    o.open();
    for (const QString &veld : regelVelden()) {
        QWidget *w = o.venster->veld(veld);
        QVERIFY2(w, qPrintable(veld));
        // States are compared as text rather than as bools, so a failure names the field and both
        // states. For example, the actual "DatumTestament aan" is set against the expected
        // "DatumTestament uit".
        QCOMPARE(w->isEnabled() ? veld + QStringLiteral(" aan") : veld + QStringLiteral(" uit"),
                 uit.contains(veld) ? veld + QStringLiteral(" uit") : veld + QStringLiteral(" aan"));
        // A closed field must also be empty in the window's own row, not just greyed out.
        if (uit.contains(veld))
            QVERIFY2(o.venster->algemeen().rij().isLeeg(veld), qPrintable(veld));
    }
    // isHidden reads only the label's own hidden flag, while isVisible would also depend on its
    // tab page being current.
    QCOMPARE(!o.venster->LabelInfoGeenTestament->isHidden(), geenTestament);
    QCOMPARE(!o.venster->LabelInfoTestamentLegaatvVrGebr->isHidden(), legaatInfo);

    // Only shown, the return is not changed: closing the window untouched stores nothing.
    const Rij eerder = o.lees("SucAlgemeen").value(0);
    o.venster->close();
    const Rij na = o.lees("SucAlgemeen").value(0);
    // An unchanged version number shows that closing wrote nothing.
    QCOMPARE(na.versie(), eerder.versie());
    // The fixture is used only for its list of field names. The values are compared between the
    // two stored reads, because the stored record may already differ from the fixture after
    // opening.
    const Rij voor = algemeenUit(opgeslagen);
    for (const QString &veld : voor.velden())
        QCOMPARE(na.waarde(veld), eerder.waarde(veld));
    QVERIFY(o.meldingen.teksten().isEmpty());
}

// The window is opened for one client after another, as the main window does with its one
// return window: no return changes, however the rules of the next client close its answers.
void TstAangifteSuccessie::klantenNaElkaarOpenen()
{
    // A: married, in community of property, with a will; B: not married, so the rules close
    // the marriage questions; both already have their partner-less heirs, so opening adds none.
    Omgeving o(true, algemeenUit(QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J;VruchtgebrLangstlevende=J;"
                                                "DatumTestament=2001-02-03")));
    // Client B has no partner fields and is inserted directly. It shares the environment's
    // connection, modules and window with A.
    const qint64 a = o.klantNr;
    Rij kb = rij("Klanten", {{"Klantcode", "K2"}, {"Achternaam", "Bos"}, {"Voorletters", "A."}, {"Geslacht", "V"},
                             {"Geboortedatum", QDate(1945, 1, 1)}, {"Overlijdensdatum", QDate(2015, 3, 1)},
                             {"Inspectie", "7"}, {"Gehuwd", false}});
    const qint64 b = Database::voegToe(o.db, QStringLiteral("Klanten"), kb);
    Rij algemeenB = algemeenUit(QStringLiteral("TestamentGemaakt=N"));
    algemeenB.zet(QStringLiteral("KlantNr"), b);
    Database::voegToe(o.db, QStringLiteral("SucAlgemeen"), algemeenB);
    // Each client gets one heir row straight in the database before any opening.
    for (qint64 k : {a, b})
        Database::voegToe(o.db, QStringLiteral("SucErfgenamen"), rij("SucErfgenamen", {{"KlantNr", k}, {"Naam", "Kind"}}));

    // Every stored row of the return's tables, with its version, as one text per row.
    auto opgeslagen = [&] {
        // All clients' rows of six tables are listed without a KlantNr filter. Each row reads like
        // "SucAlgemeen #1 v2: Veld=J;...", so a write for either client shows up as a changed
        // version or value.
        QStringList uit;
        for (const char *tabel : {"SucAlgemeen", "SucErfgenamen", "SucWoning", "SucSaldo", "SucTotaal", "SucPensioen"})
            for (const Rij &r : Database::lees(o.db, QString::fromLatin1(tabel))) {
                QStringList velden;
                for (const QString &v : r.velden())
                    velden << v + u'=' + r.waarde(v).toString();
                uit << QStringLiteral("%1 #%2 v%3: %4").arg(QString::fromLatin1(tabel)).arg(r.rowid()).arg(r.versie()).arg(velden.join(u';'));
            }
        return uit;
    };
    // Escape is expected to close the window. Each call reopens it for the given client through
    // the shared klant.
    auto openEnSluit = [&](qint64 klant) {
        o.klant.zetKlantNr(klant);
        o.open();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!o.venster->isVisible());
    };
    // The first opening of each makes the records a return always has; from then on an opening
    // stores nothing.
    openEnSluit(a);
    openEnSluit(b);
    const QStringList voor = opgeslagen();
    // A's J survives B's opening, even though B's rules would close that question.
    QCOMPARE(o.lees("SucAlgemeen").value(0).tekst(QStringLiteral("GemeenschapVanGoederen")), QStringLiteral("J"));
    // Five more openings alternate between the clients. The snapshot must then match exactly: same
    // rows, versions and values.
    for (qint64 klant : {a, b, a, b, a})
        openEnSluit(klant);
    QCOMPARE(opgeslagen(), voor);
    QVERIFY(o.meldingen.teksten().isEmpty());

    // Shown for A, the answers B's rules would close are there and open.
    o.klant.zetKlantNr(a);
    o.open();
    QCOMPARE(o.edit("GemeenschapVanGoederen")->text(), QStringLiteral("J"));
    QVERIFY(o.edit("GemeenschapVanGoederen")->isEnabled());
    o.venster->close();
}

void TstAangifteSuccessie::regelsBijTypen()
{
    Omgeving o(true, algemeenUit(QStringLiteral("GemeenschapVanGoederen=J;TestamentGemaakt=J")));
    o.open();
    // Switching the sub-page puts the focus on its first question, so tik below types into
    // VruchtgebrLangstlevende.
    o.venster->PageControlAlgemeneVragen->setCurrentIndex(TFormAangifteSuccessie::Testamenten);
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditVruchtgebrLangstlevende"));
    const QStringList andere{QStringLiteral("BoedelverdMetRenteclausul"), QStringLiteral("LegaatVanVruchtgebr"),
                             QStringLiteral("TestamentWetVerdeling"), QStringLiteral("WettelijkErfZonderRentecl")};
    // A lower-case answer arrives upper-case; letters other than J and N never arrive.
    Omgeving::tik(QStringLiteral("xj"));
    QCOMPARE(o.edit("VruchtgebrLangstlevende")->text(), QStringLiteral("J"));
    for (const QString &v : andere)
        QVERIFY2(!o.venster->veld(v)->isEnabled(), qPrintable(v));
    // Backspace empties the answer before N is typed, and the four other forms are then expected
    // open again.
    o.toets(Qt::Key_Backspace);
    Omgeving::tik(QStringLiteral("N"));
    for (const QString &v : andere)
        QVERIFY2(o.venster->veld(v)->isEnabled(), qPrintable(v));

    // "N" to the will itself closes all five and shows the note with the statutory interest.
    o.venster->PageControlAlgemeneVragen->setCurrentIndex(TFormAangifteSuccessie::Algemeen);
    // Empty text only focuses TestamentGemaakt. Backspace then removes its stored J before the
    // lower-case n is typed.
    o.typ(o.edit("TestamentGemaakt"), QString());
    o.toets(Qt::Key_Backspace);
    Omgeving::tik(QStringLiteral("n"));
    QVERIFY(!o.venster->veld(QStringLiteral("VruchtgebrLangstlevende"))->isEnabled());
    QVERIFY(o.venster->algemeen().rij().isLeeg(QStringLiteral("VruchtgebrLangstlevende")));
    QVERIFY(o.venster->LabelInfoGeenTestament->text().contains(QStringLiteral("à 6% samengestelde rente.")));
    QVERIFY(!o.venster->LabelInfoGeenTestament->isHidden());
    // Changing page stores the answers.
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Woning);
    const Rij opgeslagen = o.lees("SucAlgemeen").value(0);
    QCOMPARE(opgeslagen.tekst(QStringLiteral("TestamentGemaakt")), QStringLiteral("N"));
    QVERIFY(opgeslagen.isLeeg(QStringLiteral("VruchtgebrLangstlevende")));
    // Exactly one row is expected, so storing on the page change updates the general record rather
    // than adding a second one.
    QCOMPARE(o.lees("SucAlgemeen").size(), 1);
}

void TstAangifteSuccessie::enterEnPijlen()
{
    // The client is unmarried, so the first question of the Algemeen sub-page is closed. The last
    // step below depends on that.
    Omgeving o(false);
    o.open();
    // Opening shows the first question of the cover page, whatever page was shown last.
    QCOMPARE(o.venster->PageControlMain->currentIndex(), int(TFormAangifteSuccessie::Vragen));
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditSuccessieNr"));
    // On opening, the focus sits in SuccessieNr, so these keys go straight into the return number.
    Omgeving::tik(QStringLiteral("E2015-77"));
    const QStringList volgorde{QStringLiteral("DBEditGekWplNaam"), QStringLiteral("DBEditGekWplAdres"),
                               QStringLiteral("DBEditGekWplPostcode"), QStringLiteral("DBEditGekWplPlaats"),
                               QStringLiteral("DBEditGekWplTelefoon"), QStringLiteral("DBCheckBoxAfzonderlijkBiljet"),
                               QStringLiteral("DBEditAantalBijlagen"), QStringLiteral("DBEditAantalOndertekenaars")};
    // Each Enter is expected to move to exactly the next name in this list, including the check
    // box in the middle.
    for (const QString &naam : volgorde) {
        o.toets(Qt::Key_Return);
        QCOMPARE(o.focusNaam(), naam);
    }
    // Every Enter stored what was typed.
    QCOMPARE(o.lees("SucAlgemeen").value(0).tekst(QStringLiteral("SuccessieNr")), QStringLiteral("E2015-77"));
    // Up and Down move between questions like Shift+Tab and Tab, without storing extra rows.
    o.toets(Qt::Key_Up);
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditAantalBijlagen"));
    o.toets(Qt::Key_Down);
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditAantalOndertekenaars"));
    // The x is refused, leaving "2" in AantalOndertekenaars.
    Omgeving::tik(QStringLiteral("2x"));
    QCOMPARE(o.edit("AantalOndertekenaars")->text(), QStringLiteral("2"));
    // Enter in the last question opens the next sub-page; without a marriage its first
    // question is closed, so the cursor goes to the children.
    o.toets(Qt::Key_Return);
    QCOMPARE(o.venster->PageControlAlgemeneVragen->currentIndex(), int(TFormAangifteSuccessie::Algemeen));
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditLaatKinderenNa"));
    // The count is stored as the integer 2, not as the text typed.
    QCOMPARE(o.lees("SucAlgemeen").value(0).geheel(QStringLiteral("AantalOndertekenaars")), 2);
    QVERIFY(o.meldingen.teksten().isEmpty());
}

void TstAangifteSuccessie::gridToetsenEnRegels_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("categorie");

    // In the debts grid the category refuses 6 and letters, so "6a3" leaves "3".
    QTest::newRow("schuld weigert 6 en letters") << int(TFormAangifteSuccessie::Schuld) << QStringLiteral("DBGridSchulden")
                                                 << QStringLiteral("6a3") << QStringLiteral("3");
    // The funeral grid accepts only 1 and 2, so "352" leaves "2".
    QTest::newRow("begrafenis alleen 1 en 2") << int(TFormAangifteSuccessie::Begrafenis)
                                              << QStringLiteral("DBGridBegrafenis") << QStringLiteral("352")
                                              << QStringLiteral("2");
    // Asset categories take any digits but nothing else, so "x1-2" leaves "12".
    QTest::newRow("bezit alleen cijfers") << int(TFormAangifteSuccessie::Bezit) << QStringLiteral("DBGridBezittingen")
                                          << QStringLiteral("x1-2") << QStringLiteral("12");
}

void TstAangifteSuccessie::gridToetsenEnRegels()
{
    QFETCH(int, pagina);
    QFETCH(QString, grid);
    QFETCH(QString, getypt);
    QFETCH(QString, categorie);

    Omgeving o;
    o.open();
    // Changing the main page is expected to put the focus in that page's grid, checked on the next
    // line.
    o.venster->PageControlMain->setCurrentIndex(pagina);
    auto *g = o.venster->findChild<RijenGrid *>(grid);
    QCOMPARE(QApplication::focusWidget(), g);
    // The first key opens the category cell in row 0, and the filter then drops the refused
    // characters.
    Omgeving::tik(getypt);
    o.toets(Qt::Key_Return);
    // Enter moves from the category (column 0) to the description (column 1).
    QCOMPARE(g->currentIndex().column(), 1);
    Omgeving::tik(QStringLiteral("Eerste"));
    o.toets(Qt::Key_Return);
    // Whole euros: the separators are refused.
    Omgeving::tik(QStringLiteral("1.250,50"));
    // Enter in the last column stores the line and opens a new one at its first column.
    o.toets(Qt::Key_Return);
    // After the amount, the new empty line is row 1, column 0. It is not stored yet, so the table
    // holds one row while the model shows two.
    QCOMPARE(g->currentIndex(), g->model()->index(1, 0));
    QCOMPARE(g->model()->rowCount(), 2);
    const char *tabel = grid == QStringLiteral("DBGridSchulden")      ? "SucSchulden"
                        : grid == QStringLiteral("DBGridBegrafenis") ? "SucBegrafenis"
                                                                      : "SucBezittingen";
    QList<Rij> regels = o.lees(tabel);
    QCOMPARE(regels.size(), 1);
    QCOMPARE(regels[0].tekst(QStringLiteral("Categorie")), categorie);
    QCOMPARE(regels[0].tekst(QStringLiteral("Omschrijving")), QStringLiteral("Eerste"));
    // With the separators refused, "1.250,50" arrives as 125050, which is compared as whole euros.
    QCOMPARE(regels[0].bedrag(QStringLiteral("Bedrag")), Currency::fromEuros(125050));
    // A second line; then the first is deleted after one confirmation.
    Omgeving::tik(QStringLiteral("1"));
    o.toets(Qt::Key_Return);
    Omgeving::tik(QStringLiteral("Tweede"));
    o.toets(Qt::Key_Return);
    QCOMPARE(o.lees(tabel).size(), 2);
    // Row 0 is selected, so the first line, "Eerste", is the one deleted.
    g->setCurrentIndex(g->model()->index(0, 0));
    // One Ok is queued for the single confirmation question. Its text is then checked exactly.
    o.meldingen.zetAntwoorden({Meldingen::Antwoord::Ok});
    o.venster->VerwijderRegel(g);
    QCOMPARE(o.meldingen.teksten(), QStringList{QStringLiteral("Wilt u de geselecteerde regel verwijderen ?")});
    regels = o.lees(tabel);
    QCOMPARE(regels.size(), 1);
    QCOMPARE(regels[0].tekst(QStringLiteral("Omschrijving")), QStringLiteral("Tweede"));
}

void TstAangifteSuccessie::verkrijgers()
{
    Omgeving o;
    o.open();
    // The partner came in as the first recipient when the return was opened.
    QCOMPARE(o.lees("SucErfgenamen").size(), 1);
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Verkrijgers);
    // This counts every modal dialog the window asks to show, whether or not it is the recipient
    // window.
    int getoond = 0;
    // The recipient window is shown and left with Escape, as a user cancels it.
    o.venster->toonModaal = [&](QDialog *d) {
        ++getoond;
        if (d != o.venster->FormSucErfgenamen)
            return -1;
        d->show();
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            return -1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return d->isVisible() ? -1 : d->result();
    };
    // A new recipient cancelled with Escape leaves nothing behind: no line, no benefit.
    QTest::mouseClick(o.venster->PanelNieuweErfgenaam, Qt::LeftButton);
    QCOMPARE(getoond, 1);
    QCOMPARE(o.lees("SucErfgenamen").size(), 1);
    QCOMPARE(o.venster->DBGridErfgenamen->model()->rowCount(), 1);
    // No SucPensioen rows may exist at all, for any client, after the cancel.
    QVERIFY(Database::lees(o.db, QStringLiteral("SucPensioen")).isEmpty());
    QVERIFY(o.meldingen.teksten().isEmpty());

    // A second heir is added directly in the database. RefreshTables is then needed before the
    // grid shows two rows.
    Database::voegToe(o.db, QStringLiteral("SucErfgenamen"), rij("SucErfgenamen", {{"KlantNr", o.klantNr}, {"Naam", "Kind"}}));
    o.dm->RefreshTables();
    QCOMPARE(o.venster->DBGridErfgenamen->model()->rowCount(), 2);
    // Pension rows refer to an heir through NrX, the heir's Nr. Code 1 belongs to the new heir and
    // code 2 to the partner in row 0.
    const qint64 nieuw = o.lees("SucErfgenamen").value(1).geheel(QStringLiteral("Nr"));
    Database::voegToe(o.db, QStringLiteral("SucPensioen"), rij("SucPensioen", {{"NrX", nieuw}, {"PensioenCode", 1}}));
    const qint64 partner = o.lees("SucErfgenamen").value(0).geheel(QStringLiteral("Nr"));
    Database::voegToe(o.db, QStringLiteral("SucPensioen"), rij("SucPensioen", {{"NrX", partner}, {"PensioenCode", 2}}));

    // Deleting it takes its benefits along, after one question; a refusal changes nothing.
    o.venster->DBGridErfgenamen->setCurrentIndex(o.venster->DBGridErfgenamen->model()->index(1, 0));
    // Cancel is queued first, so the first click asks and deletes nothing. The second click gets
    // Ok.
    o.meldingen.zetAntwoorden({Meldingen::Antwoord::Cancel});
    o.venster->PanelVerwijderErfgenaamClick();
    QCOMPARE(o.lees("SucErfgenamen").size(), 2);
    o.meldingen.zetAntwoorden({Meldingen::Antwoord::Ok});
    o.venster->PanelVerwijderErfgenaamClick();
    // Two questions are recorded in total, the refused one and the confirmed one, with the same
    // text.
    QCOMPARE(o.meldingen.teksten().size(), 2);
    QCOMPARE(o.meldingen.teksten().last(), QStringLiteral("Weet u zeker dat u de geselecteerde erfgenaam wilt verwijderen ?"));
    QCOMPARE(o.lees("SucErfgenamen").size(), 1);
    // Only the partner's pension remains, so deleting an heir removed just the rows whose NrX was
    // that heir's Nr.
    const QList<Rij> pensioenen = Database::lees(o.db, QStringLiteral("SucPensioen"));
    QCOMPARE(pensioenen.size(), 1);
    QCOMPARE(pensioenen[0].geheel(QStringLiteral("NrX")), partner);
    QCOMPARE(o.venster->DBGridErfgenamen->model()->rowCount(), 1);
}

// "Toelichting" on the assessment page shows the selected recipient's sheet in one window, whose
// last line is the amount the grid shows as due; its preview is the report of every recipient.
// The heirs' own row has no sheet of its own: one message, no window. Nothing is stored.
void TstAangifteSuccessie::toelichtingVanGekozenVerkrijger()
{
    Omgeving o;
    // The return is filled before opening, so the window loads it complete and PanelGoAanslagen
    // can calculate it.
    o.vulBerekenbaar();
    o.open();
    QList<QString> getoond;
    // toon is replaced so no preview appears. Each document's title is recorded and true is
    // returned, as if shown.
    o.venster->afdrukActies().toon = [&](const RapportDocument &doc, RapportUitvoer::Apparaat) {
        getoond.append(doc.titel);
        return true;
    };
    QTest::mouseClick(o.venster->PanelGoAanslagen, Qt::LeftButton);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    QAbstractItemModel *aanslagen = o.venster->DBGridAanslagen->model();
    // The rows are found by name, not by position. The group-99 row is the one whose name starts
    // with "De erven van".
    int rij99 = -1, rijKind = -1;
    for (int r = 0; r < aanslagen->rowCount(); ++r) {
        const QString naam = aanslagen->index(r, 0).data().toString();
        if (naam.startsWith(QStringLiteral("De erven van")))
            rij99 = r;
        else if (naam == QStringLiteral("Kind"))
            rijKind = r;
    }
    QVERIFY(rij99 >= 0 && rijKind >= 0);
    const QList<Rij> voor = o.lees("SucErfgenamen");

    int vensters = 0;
    QString kop, laatsteTekst, laatsteBedrag;
    // Only a TFormToelichting is handled. The header and the last grid row are read, the preview
    // is clicked, and Accepted is returned.
    o.venster->toonModaal = [&](QDialog *d) {
        ++vensters;
        auto *t = qobject_cast<TFormToelichting *>(d);
        if (!t)
            return -1;
        kop = t->LabelKop->text();
        const int n = t->GridRegels->rowCount();
        // The last row holds the text in column 0 and the amount in column 1.
        laatsteTekst = t->GridRegels->item(n - 1, 0)->text();
        laatsteBedrag = t->GridRegels->item(n - 1, 1)->text();
        QTest::mouseClick(t->PanelAfdrukvoorbeeld, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    o.venster->DBGridAanslagen->setCurrentIndex(aanslagen->index(rijKind, 0));
    o.venster->DBGridAanslagen->setFocus();
    QTest::mouseClick(o.venster->PanelToelichting, Qt::LeftButton);
    QCOMPARE(vensters, 1);
    QVERIFY(kop.contains(QStringLiteral("Verkrijger: Kind")));
    QCOMPARE(laatsteTekst, QStringLiteral("Te betalen"));
    // Grid column 4 is the amount due. The sheet's last amount is expected to be the same text
    // with "€ " before it.
    QCOMPARE(laatsteBedrag, QStringLiteral("€ ") + aanslagen->index(rijKind, 4).data().toString());
    // The preview click is expected to hand exactly one document to toon, titled "Toelichting
    // berekening".
    QCOMPARE(getoond, QList<QString>{QStringLiteral("Toelichting berekening")});
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));

    // For the group-99 row the counter must stay at 1, with one message instead of a window.
    o.venster->DBGridAanslagen->setCurrentIndex(aanslagen->index(rij99, 0));
    QTest::mouseClick(o.venster->PanelToelichting, Qt::LeftButton);
    QCOMPARE(vensters, 1);
    QCOMPARE(o.meldingen.teksten().size(), 1);

    // Heirs are compared by position, over every field that was stored before, to show that
    // neither click wrote anything.
    const QList<Rij> na = o.lees("SucErfgenamen");
    QCOMPARE(na.size(), voor.size());
    for (int i = 0; i < na.size(); ++i)
        for (const QString &veld : voor[i].velden())
            QCOMPARE(na[i].waarde(veld), voor[i].waarde(veld));
}

void TstAangifteSuccessie::exportAlleenVanuitAanslag()
{
    Omgeving o;
    o.open();
    int documenten = 0;
    // This counts documents reaching toon and always reports success, so a zero count proves
    // neither action got that far.
    o.venster->afdrukActies().toon = [&](const RapportDocument &, RapportUitvoer::Apparaat) { return ++documenten > 0; };
    // Both exports are triggered from the cover page. Each is expected to refuse with its own
    // message, in this order.
    o.venster->ExportaangiftePdf1->trigger();
    o.venster->ExportaanslagPdf1->trigger();
    QCOMPARE(o.meldingen.teksten(),
             (QStringList{QStringLiteral("Aangifte exporteren naar Pdf-bestand kan alleen vanuit het scherm Aanslag."),
                          QStringLiteral("Aanslagen exporteren naar Pdf-bestand kan alleen vanuit het scherm Aanslag.")}));
    QCOMPARE(documenten, 0);
}

void TstAangifteSuccessie::brochureOntbreekt()
{
    Omgeving o;
    // A temporary directory stands in as the program folder, so which brochure exists is under the
    // test's control.
    QTemporaryDir map;
    o.venster->programmaMap = map.path();
    QStringList geopend;
    // The hook records opened paths and reports success, so no viewer is started.
    o.venster->bestand = [&](const QString &pad) {
        geopend << pad;
        return true;
    };
    // Only "Brochure Erven.pdf" is created, and it is left empty.
    QFile f(QDir(map.path()).filePath(QStringLiteral("Brochure Erven.pdf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Item 1 is expected to open the existing file and item 3 to report its missing file, which
    // gives one path and one message.
    o.venster->brochureItems[1]->trigger();
    o.venster->brochureItems[3]->trigger();
    QCOMPARE(geopend, QStringList{QDir(map.path()).filePath(QStringLiteral("Brochure Erven.pdf"))});
    QCOMPARE(o.meldingen.teksten().size(), 1);
    QVERIFY(o.meldingen.teksten()[0].startsWith(
        QStringLiteral("De brochure \"Brochure Kunst uit een Erfenis.pdf\" is niet gevonden in de map van het programma")));
}

void TstAangifteSuccessie::saldoCelRekentMeteen()
{
    Omgeving o;
    o.open();
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Saldo);
    // The Saldo page is expected to focus column 2 of EigenWoning on arrival.
    QCOMPARE(QApplication::focusWidget(), o.venster->saldoVeld(2, QStringLiteral("EigenWoning")));
    o.venster->PageControlSaldo->setCurrentIndex(0);
    // The bank balance is typed in sub-page 0, in the same column 2.
    o.typ(o.venster->saldoVeld(2, QStringLiteral("BankGiroTegoeden")), QStringLiteral("25000"));
    // Leaving the cell stores it and the totals follow without a page change.
    o.toets(Qt::Key_Down);
    // QTRY_COMPARE polls until the total shows "25.000", formatted with the Dutch thousands
    // separator, or its timeout passes.
    QTRY_COMPARE(qobject_cast<QLineEdit *>(o.venster->saldoVeld(2, QStringLiteral("TotaalBezittingen")))->text(),
                 QStringLiteral("25.000"));
    // Four SucSaldo rows are expected for this client once the first cell has been stored.
    QCOMPARE(o.lees("SucSaldo").size(), 4);
    QVERIFY(o.meldingen.teksten().isEmpty());
}

void TstAangifteSuccessie::intermediair()
{
    Omgeving o;
    o.open();
    // The click fills the five intermediary fields from the Consulent row inserted by the
    // environment.
    QTest::mouseClick(o.venster->PanelConsulent, Qt::LeftButton);
    QCOMPARE(o.edit("GekWplNaam")->text(), QStringLiteral("Notariskantoor De Linde"));
    QCOMPARE(o.edit("GekWplAdres")->text(), QStringLiteral("Lindelaan 14"));
    QCOMPARE(o.edit("GekWplPostcode")->text(), QStringLiteral("3511AB"));
    QCOMPARE(o.edit("GekWplPlaats")->text(), QStringLiteral("Utrecht"));
    QCOMPARE(o.edit("GekWplTelefoon")->text(), QStringLiteral("030-2345678"));
    // After the copy, the focus moves on to the next question after the telephone field.
    QCOMPARE(o.focusNaam(), QStringLiteral("DBCheckBoxAfzonderlijkBiljet"));
    // Closing the window is what stores the copied values, checked on the next line.
    o.venster->close();
    QCOMPARE(o.lees("SucAlgemeen").value(0).tekst(QStringLiteral("GekWplPlaats")), QStringLiteral("Utrecht"));
}

void TstAangifteSuccessie::ondernemingen()
{
    Omgeving o;
    o.open();
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Onderneming);
    QCOMPARE(QApplication::focusWidget(), o.venster->DBGridOndernemingen);
    TFormSucOndernemingen *f = o.venster->FormSucOndernemingen;
    // bevestig and naam are captured by reference, so each click uses the values set just before
    // it.
    bool bevestig = true;
    QString naam = QStringLiteral("Bakkerij");
    o.venster->toonModaal = [&](QDialog *d) {
        // Any other dialog is rejected without being shown.
        if (d != f)
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            return int(QDialog::Rejected);
        // Each edit is focused and fully selected before typing, so a later call replaces the
        // earlier name instead of appending to it.
        for (const auto &[edit, tekst] : {std::pair{f->EditNaam, naam}, std::pair{f->EditOndernemingsvermBalans, QStringLiteral("1000")}}) {
            edit->setFocus();
            edit->selectAll();
            Omgeving::tik(tekst);
        }
        (bevestig ? f->PanelOk : f->PanelCancel)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The dialog is hidden and the main window reactivated, so later clicks and keys reach the
        // window again.
        d->hide();
        QApplication::setActiveWindow(o.venster.get());
        return d->result();
    };
    // A new business is stored only on OK.
    bevestig = false;
    QTest::mouseClick(o.venster->PanelNieuweOnderneming, Qt::LeftButton);
    // The Cancel run is expected to store nothing.
    QVERIFY(o.lees("SucOndernemingen").isEmpty());
    bevestig = true;
    QTest::mouseClick(o.venster->PanelNieuweOnderneming, Qt::LeftButton);
    QCOMPARE(o.lees("SucOndernemingen").size(), 1);
    QCOMPARE(o.venster->DBGridOndernemingen->model()->rowCount(), 1);
    // A change on OK is stored in the same row.
    naam = QStringLiteral("Bakkerij Vos");
    QTest::mouseClick(o.venster->PanelWijzigOnderneming, Qt::LeftButton);
    QList<Rij> rijen = o.lees("SucOndernemingen");
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen[0].tekst(QStringLiteral("Naam")), QStringLiteral("Bakkerij Vos"));
    // The balance typed in EditOndernemingsvermBalans is stored in TotaleOndernemingsverm as 1000
    // euros.
    QCOMPARE(rijen[0].bedrag(QStringLiteral("TotaleOndernemingsverm")), Currency::fromEuros(1000));
    // Deleting it asks once.
    o.meldingen.zetAntwoorden({Meldingen::Antwoord::Ok});
    QTest::mouseClick(o.venster->PanelVerwijderOnderneming, Qt::LeftButton);
    QCOMPARE(o.meldingen.teksten(),
             QStringList{QStringLiteral("Weet u zeker dat u de geselecteerde onderneming wilt verwijderen ?")});
    QVERIFY(o.lees("SucOndernemingen").isEmpty());
    QCOMPARE(o.venster->DBGridOndernemingen->model()->rowCount(), 0);
}

void TstAangifteSuccessie::aangifteVerwijderen()
{
    Omgeving o;
    o.open();
    // The focus starts in SuccessieNr, so "E1" becomes the return number.
    Omgeving::tik(QStringLiteral("E1"));
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Bezit);
    // Category 2 and Enter in the assets grid is expected to store one line.
    Omgeving::tik(QStringLiteral("2"));
    o.toets(Qt::Key_Return);
    QCOMPARE(o.lees("SucAlgemeen").size(), 1);
    QCOMPARE(o.lees("SucBezittingen").size(), 1);
    // The question embeds the client's search name as CalcZoeknaam builds it from the current
    // client row, with a line break after "Erfbelasting".
    const QString vraag = QStringLiteral("Weet u zeker dat u de huidige aangifte Erfbelasting\nvan ")
                          + TDataModuleAdvies::CalcZoeknaam(o.advies->HuidigeKlantRij()) + QStringLiteral(" wilt verwijderen ?");
    // Two answers are queued: the first trigger gets Cancel and keeps everything, the second gets
    // Ok.
    o.meldingen.zetAntwoorden({Meldingen::Antwoord::Cancel, Meldingen::Antwoord::Ok});
    o.venster->MenuitemVerwijderen->trigger();
    QCOMPARE(o.lees("SucBezittingen").size(), 1);
    o.venster->MenuitemVerwijderen->trigger();
    QCOMPARE(o.meldingen.teksten(), (QStringList{vraag, vraag}));
    // SucErfgenamen is empty too, even though opening added the partner there.
    for (const char *tabel : {"SucAlgemeen", "SucErfgenamen", "SucBezittingen"})
        QVERIFY2(o.lees(tabel).isEmpty(), tabel);
    // The window stays open on the empty return, on its first page, and shows nothing of the old one.
    QVERIFY(o.venster->isVisible());
    QCOMPARE(o.venster->PageControlMain->currentIndex(), int(TFormAangifteSuccessie::Vragen));
    QVERIFY(o.edit("SuccessieNr")->text().isEmpty());
    // The model underneath the grid is checked, not its view, so no stale line from the old return
    // may remain.
    QCOMPARE(o.venster->DBGridBezittingen->rijenModel()->aantalRijen(), 0);
    // Closing it stores nothing again.
    o.venster->close();
    QVERIFY(o.lees("SucAlgemeen").isEmpty());
}

void TstAangifteSuccessie::volledigeAangifte()
{
    Omgeving o;
    o.open();
    // The questions, from the return's number on the cover page on.
    Omgeving::tik(QStringLiteral("E2015-0042"));
    // Choosing the Algemeen sub-page focuses GemeenschapVanGoederen, because this client is
    // married.
    o.venster->PageControlAlgemeneVragen->setCurrentIndex(TFormAangifteSuccessie::Algemeen);
    QCOMPARE(o.focusNaam(), QStringLiteral("DBEditGemeenschapVanGoederen"));
    Omgeving::tik(QStringLiteral("j"));
    // After the J to LaatKinderenNa, Enter is expected to reach AantalKinderen, which then
    // receives "2".
    o.typ(o.edit("LaatKinderenNa"), QStringLiteral("j"));
    o.toets(Qt::Key_Return);
    Omgeving::tik(QStringLiteral("2"));
    o.typ(o.edit("TestamentGemaakt"), QStringLiteral("n"));
    o.toets(Qt::Key_Return);
    // The home, the assets, the debts and the funeral, each typed in its page.
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Woning);
    Omgeving::tik(QStringLiteral("Dorpsstraat 12"));
    // The address went into the focused first field. The amount is typed into DBEditWoningBedrag
    // by its object name.
    o.typ(o.venster->findChild<QLineEdit *>(QStringLiteral("DBEditWoningBedrag")), QStringLiteral("300000"));
    // Each cell is typed and followed by Enter. The last Enter of a line stores it and opens the
    // next line at column 0.
    auto regels = [&](int pagina, const QList<QStringList> &lijst) {
        o.venster->PageControlMain->setCurrentIndex(pagina);
        for (const QStringList &regel : lijst)
            for (const QString &cel : regel) {
                Omgeving::tik(cel);
                o.toets(Qt::Key_Return);
            }
    };
    regels(TFormAangifteSuccessie::Bezit, {{QStringLiteral("2"), QStringLiteral("Spaarrekening"), QStringLiteral("120000")},
                                           {QStringLiteral("8"), QStringLiteral("Inboedel"), QStringLiteral("15000")}});
    regels(TFormAangifteSuccessie::Schuld, {{QStringLiteral("1"), QStringLiteral("Hypotheek"), QStringLiteral("100000")}});
    regels(TFormAangifteSuccessie::Begrafenis, {{QStringLiteral("1"), QStringLiteral("Uitvaart"), QStringLiteral("7500")}});

    // The recipients: the partner is there; two children come in through the recipient window.
    o.venster->PageControlMain->setCurrentIndex(TFormAangifteSuccessie::Verkrijgers);
    // Typed in the recipient window as a user does: the partner gets her share, each child
    // its name, birth date, sex, number, group and share.
    TFormSucErfgenamen *f = o.venster->FormSucErfgenamen;
    // Lists are taken in call order: first the partner's share for the Wijzig call, then one list
    // per new child.
    QList<QList<QPair<QWidget *, QString>>> velden{
        {{f->EditBPL_ErfdeelTeller, QStringLiteral("1")}, {f->EditBPL_ErfdeelNoemer, QStringLiteral("3")}}};
    for (const auto &[naam, datum, bsn] : {std::tuple{"Jansen, A.", "04041968", "222333443"},
                                           std::tuple{"Jansen, B.", "09091971", "333444553"}})
        velden.append(QList<QPair<QWidget *, QString>>{{f->EditBPL_Achternaam, QString::fromLatin1(naam)},
                       {f->MaskEditGeboortedatum, QString::fromLatin1(datum)},
                       {f->EditBPL_Geslacht, QStringLiteral("m")},
                       {f->EditBPL_Sofinummer, QString::fromLatin1(bsn)},
                       {f->EditBPL_Groep, QStringLiteral("2")},
                       {f->CheckBoxIsErfgenaam, QStringLiteral(" ")},
                       {f->EditBPL_ErfdeelTeller, QStringLiteral("1")},
                       {f->EditBPL_ErfdeelNoemer, QStringLiteral("3")}});
    // Every call takes the next list. A different dialog, or no lists left, is rejected without
    // being shown.
    o.venster->toonModaal = [&](QDialog *d) {
        if (d != f || velden.isEmpty())
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            return int(QDialog::Rejected);
        for (const auto &[veld, tekst] : velden.takeFirst())
            o.typ(veld, tekst);
        f->PanelOk->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        d->hide();
        QApplication::setActiveWindow(o.venster.get());
        return d->result();
    };
    // The calls run in the order of velden: change the partner, then add two children.
    o.venster->PanelWijzigErfgenaamClick();
    o.venster->PanelNieuweErfgenaamClick();
    o.venster->PanelNieuweErfgenaamClick();
    QCOMPARE(o.venster->DBGridErfgenamen->model()->rowCount(), 3);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    // Row 2 is the second child, and column 3 shows its share as "1 / 3".
    QCOMPARE(o.venster->DBGridErfgenamen->model()->index(2, 3).data().toString(), QStringLiteral("1 / 3"));

    // "-> Aanslagen" calculates the whole return.
    QTest::mouseClick(o.venster->PanelGoAanslagen, Qt::LeftButton);
    // The calculation is expected to land on the Aanslag page and leave the progress bar back at
    // 0.
    QCOMPARE(o.venster->PageControlMain->currentIndex(), int(TFormAangifteSuccessie::Aanslag));
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    QCOMPARE(o.venster->GaugeCalc->value(), 0);
    QVERIFY(o.venster->DBGridAanslagen->model()->rowCount() >= 3);

    // The same return through the command line.
    const QByteArray invoer = R"({
      "Klanten": {"Klantcode": "K1", "Achternaam": "Jansen", "Voorletters": "P.", "Geslacht": "M",
                  "Sofinummer": "111222333", "Straat": "Dorpsstraat", "Huisnummer": "12", "Postcode": "1234AB",
                  "Woonplaats": "Utrecht", "Inspectie": "7", "Geboortedatum": "1940-03-12",
                  "Overlijdensdatum": "2015-06-01", "Gehuwd": true, "Partner_Achternaam": "Jansen-Smit",
                  "Partner_Voorletters": "M.", "Partner_Geslacht": "V", "Partner_Geboortedatum": "1943-05-05",
                  "Partner_Sofinummer": "123456782"},
      "SucAlgemeen": {"GemeenschapVanGoederen": "J", "LaatKinderenNa": "J", "AantalKinderen": 2, "TestamentGemaakt": "N"},
      "SucWoning": {"Adres": "Dorpsstraat 12", "Bedrag": 300000},
      "SucBezittingen": [{"Categorie": 2, "Omschrijving": "Spaarrekening", "Bedrag": 120000},
                         {"Categorie": 8, "Omschrijving": "Inboedel", "Bedrag": 15000}],
      "SucSchulden": [{"Categorie": 1, "Omschrijving": "Hypotheek", "Bedrag": 100000}],
      "SucBegrafenis": [{"Categorie": 1, "Omschrijving": "Uitvaart", "Bedrag": 7500}],
      "SucErfgenamen": [
        {"Naam": "Jansen-Smit, M. ", "Adres": "Dorpsstraat 12 ", "Postcode": "1234AB", "Woonplaats": "Utrecht",
         "Geslacht": "V", "Sofinummer": "123456782", "Geboortedatum": "1943-05-05", "Groep": 1, "IsErfgenaam": true,
         "ErfdeelTeller": 1, "ErfdeelNoemer": 3},
        {"Naam": "Jansen, A.", "Sofinummer": "222333443", "Geboortedatum": "1968-04-04", "Geslacht": "M", "Groep": 2, "IsErfgenaam": true,
         "ErfdeelTeller": 1, "ErfdeelNoemer": 3},
        {"Naam": "Jansen, B.", "Sofinummer": "333444553", "Geboortedatum": "1971-09-09", "Geslacht": "M", "Groep": 2, "IsErfgenaam": true,
         "ErfdeelTeller": 1, "ErfdeelNoemer": 3}]
    })";
    // cli.fout is printed when the result's ok flag is false. Exit code 0 alone does not pass the
    // test.
    const CalcUitkomst cli = draaiCalc(QStringLiteral("erfbelasting"), invoer);
    QCOMPARE(cli.code, 0);
    QVERIFY2(cli.uit.value(QStringLiteral("ok")).toBool(), cli.fout.constData());
    const QJsonArray cliErfgenamen = cli.uit.value(QStringLiteral("SucErfgenamen")).toArray();
    const QList<Rij> erfgenamen = o.lees("SucErfgenamen");
    // Recipients are compared by index, so both sides must list them in the same order.
    QCOMPARE(erfgenamen.size(), cliErfgenamen.size());
    const QStringList bedragen{QStringLiteral("Verkrijging"), QStringLiteral("WaardeVruchtgebrContanteW"),
                               QStringLiteral("TotaalVerkrijging"), QStringLiteral("Vrijstelling"),
                               QStringLiteral("Belastinggrondslag"), QStringLiteral("TotaalTeBetalen")};
    Currency totaalTeBetalen;
    for (int i = 0; i < erfgenamen.size(); ++i) {
        const QJsonObject c = cliErfgenamen[i].toObject();
        QCOMPARE(erfgenamen[i].tekst(QStringLiteral("Naam")), c.value(QStringLiteral("Naam")).toString());
        for (const QString &veld : bedragen) {
            // The JSON number is written with four decimals and parsed as Currency. For example,
            // 1234.5 becomes "1234.5000", so both sides compare at the same precision.
            const Currency verwacht = *Currency::parse(QString::number(c.value(veld).toDouble(), 'f', 4));
            QCOMPARE(erfgenamen[i].bedrag(veld), verwacht);
        }
        totaalTeBetalen = totaalTeBetalen + erfgenamen[i].bedrag(QStringLiteral("TotaalTeBetalen"));
    }
    // At least some duty must be due, so an all-zero pair of calculations cannot pass.
    QVERIFY(totaalTeBetalen > Currency());
    const QJsonObject cliTotaal = cli.uit.value(QStringLiteral("SucTotaal")).toObject();
    const Rij totaal = o.lees("SucTotaal").value(0);
    // Every key of the command line's SucTotaal, apart from KlantNr, must equal the stored total.
    for (const QString &veld : cliTotaal.keys())
        if (veld != QStringLiteral("KlantNr"))
            QCOMPARE(totaal.bedrag(veld), *Currency::parse(QString::number(cliTotaal.value(veld).toDouble(), 'f', 4)));

    // The assessments: every letter printed to one PDF, one print dialog; and the first
    // recipient's letter exported.
    QTemporaryDir map;
    const QString gedrukt = QDir(map.path()).filePath(QStringLiteral("aanslagen.pdf"));
    // The printer writes a PDF into the temporary folder. The dialog hook counts its calls and
    // always confirms.
    o.venster->afdrukActies().printer.printer().setOutputFormat(QPrinter::PdfFormat);
    o.venster->afdrukActies().printer.printer().setOutputFileName(gedrukt);
    int dialogen = 0;
    o.venster->afdrukActies().printer.printDialoog = [&](QPrinter &) { return ++dialogen > 0; };
    // The inspection file is taken from the source tree through QUIRA_SOURCE_DIR.
    o.venster->afdruk().zetInspectieBestand(QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv"));
    QTest::mouseClick(o.venster->PanelPrintAanslagen, Qt::LeftButton);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    QCOMPARE(dialogen, 1);
    // One dialog and a non-empty file are expected for the whole batch of letters.
    QVERIFY(QFileInfo(gedrukt).size() > 0);
    const QString export_ = QDir(map.path()).filePath(QStringLiteral("aanslag.pdf"));
    // The export succeeds only when the document is sent to the PDF device and RapportTekenaar
    // writes it to the export path.
    o.venster->afdrukActies().toon = [&](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        QString fout;
        return apparaat == RapportUitvoer::Apparaat::PDF && RapportTekenaar::schrijfPdf(doc, export_, fout);
    };
    // Row 1 of the assessments is expected to be "Jansen, A.", matching erfgenamen[1] used below.
    o.venster->DBGridAanslagen->setCurrentIndex(o.venster->DBGridAanslagen->model()->index(1, 0));
    o.venster->ExportaanslagPdf1->trigger();
    QProcess tekst;
    // pdftotext writes the layout text to stdout ("-"), and the test searches it for the name and
    // the amount.
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), export_, QStringLiteral("-")});
    QVERIFY(tekst.waitForFinished(30000));
    const QString inhoud = QString::fromUtf8(tekst.readAllStandardOutput());
    QVERIFY2(inhoud.contains(QStringLiteral("Jansen, A.")), qPrintable(inhoud));
    // The amount is searched in the format Opmaak::bedrag gives it, so the letter must print it
    // that way.
    QVERIFY2(inhoud.contains(Opmaak::bedrag(erfgenamen[1].bedrag(QStringLiteral("TotaalTeBetalen")))), qPrintable(inhoud));
    QCOMPARE(o.meldingen.teksten(), QStringList());
}

void TstAangifteSuccessie::andereWerkplekWijzigdeAangifte()
{
    // A second connection on the same file is the other workstation. It changes the general
    // record while this one has an edit in it: leaving the window is refused with one message,
    // the window stays open showing the other's change, and then closes without overwriting it.
    QTemporaryDir map;
    // The database file sits in a temporary folder, so the second connection below can open that
    // same file.
    const QString plaats = TestOpslag::nieuwePlaats(map.path());
    Omgeving o(true, algemeenUit(QStringLiteral("TestamentGemaakt=J;NotarisNaamPlaats=Mr. Aa")), plaats);
    o.open();
    QCOMPARE(o.edit("NotarisNaamPlaats")->text(), QStringLiteral("Mr. Aa"));
    QString fout;
    // This connection is opened with false as its third argument, unlike the environment's own
    // connection.
    QVERIFY2(Database::open(QStringLiteral("tst-andere-werkplek"), plaats, false, &fout), qPrintable(fout));
    {
        // The inner scope drops this QSqlDatabase copy before Database::sluit removes the
        // connection.
        QSqlDatabase ander = QSqlDatabase::database(QStringLiteral("tst-andere-werkplek"));
        const Rij voor = Database::lees(ander, QStringLiteral("SucAlgemeen")).first();
        Rij na = voor;
        na.zet(Veld::SucAlgemeen::NotarisNaamPlaats, "Mr. Bakker");
        // Only the difference from voor to na is written, so the stored row gets "Mr. Bakker" in
        // NotarisNaamPlaats.
        Database::schrijfVerschil(ander, QStringLiteral("SucAlgemeen"), voor, na);
    }
    Database::sluit(QStringLiteral("tst-andere-werkplek"));

    // setText changes the edit without key events. The window is still expected to treat it as an
    // edit to store.
    o.edit("NotarisNaamPlaats")->setText(QStringLiteral("Mr. Claassen"));
    o.venster->close();
    // The first close is refused with exactly GewijzigdFout::Tekst, and the window stays open.
    QCOMPARE(o.meldingen.teksten(), QStringList{GewijzigdFout::Tekst});
    QVERIFY(o.venster->isVisible());
    // QTRY_COMPARE waits for the window to reload and show the other workstation's value.
    QTRY_COMPARE(o.edit("NotarisNaamPlaats")->text(), QStringLiteral("Mr. Bakker"));

    // The second close succeeds without another message. The stored value stays "Mr. Bakker", not
    // "Mr. Claassen".
    o.venster->close();
    QVERIFY(!o.venster->isVisible());
    QCOMPARE(o.meldingen.teksten().size(), 1);
    QCOMPARE(o.lees("SucAlgemeen").first().tekst(Veld::SucAlgemeen::NotarisNaamPlaats), QStringLiteral("Mr. Bakker"));
}

// The print buttons of the assessment page on a calculated return: the heirs' own row (group 99)
// previews the statement of legacies free of duty, a recipient's row its letter, and
// "Print aanslagen" cancelled in the print dialog writes no file and says nothing.
void TstAangifteSuccessie::aanslagAfdrukken()
{
    Omgeving o;
    o.vulBerekenbaar();
    o.open();
    // Every shown document is recorded with its device. laatste keeps the last one, which is
    // written to a PDF further down.
    QList<QPair<QString, RapportUitvoer::Apparaat>> getoond;
    RapportDocument laatste;
    o.venster->afdrukActies().toon = [&](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        getoond.append({doc.titel, apparaat});
        laatste = doc;
        return true;
    };
    o.venster->afdruk().zetInspectieBestand(QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv"));
    QTest::mouseClick(o.venster->PanelGoAanslagen, Qt::LeftButton);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    QAbstractItemModel *aanslagen = o.venster->DBGridAanslagen->model();
    // The rows are found by name, as in toelichtingVanGekozenVerkrijger.
    int rij99 = -1, rijKind = -1;
    for (int r = 0; r < aanslagen->rowCount(); ++r) {
        const QString naam = aanslagen->index(r, 0).data().toString();
        if (naam.startsWith(QStringLiteral("De erven van")))
            rij99 = r;
        else if (naam == QStringLiteral("Kind"))
            rijKind = r;
    }
    QVERIFY(rij99 >= 0 && rijKind >= 0);

    o.venster->DBGridAanslagen->setCurrentIndex(aanslagen->index(rij99, 0));
    QTest::mouseClick(o.venster->PanelPrintAanslag, Qt::LeftButton);
    o.venster->DBGridAanslagen->setCurrentIndex(aanslagen->index(rijKind, 0));
    QTest::mouseClick(o.venster->PanelPrintAanslag, Qt::LeftButton);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    // The group-99 row is expected to preview the legacies statement and the child's row its
    // letter, both on the screen device.
    QCOMPARE(getoond, (QList<QPair<QString, RapportUitvoer::Apparaat>>{
                          {QStringLiteral("Specificatie legaten vrij van recht"), RapportUitvoer::Apparaat::Scherm},
                          {QStringLiteral("Aanslag Erfbelasting"), RapportUitvoer::Apparaat::Scherm}}));

    QTemporaryDir map;
    // The window lays its forms out in the program's own fonts, as the command line does, even
    // when nothing loaded them before: the PDF holds those fonts and no other.
    {
        const QString brief = QDir(map.path()).filePath(QStringLiteral("brief.pdf"));
        QString fout;
        QVERIFY2(RapportTekenaar::schrijfPdf(laatste, brief, fout), qPrintable(fout));
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {brief});
        QVERIFY(fonts.waitForFinished(30000));
        // The first two lines of pdffonts output are its header. mid(2) leaves one line per font
        // embedded in the letter.
        const QStringList regels = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!regels.isEmpty());
        for (const QString &regel : regels)
            QVERIFY2(regel.contains(QStringLiteral("LiberationSans")) || regel.contains(QStringLiteral("DejaVuSans")), qPrintable(regel));
        // The file is removed so the later check of the folder sees no file from this step.
        QFile::remove(brief);
    }
    const QString pdf = QDir(map.path()).filePath(QStringLiteral("aanslagen.pdf"));
    o.venster->afdrukActies().printer.printer().setOutputFormat(QPrinter::PdfFormat);
    o.venster->afdrukActies().printer.printer().setOutputFileName(pdf);
    int dialogen = 0;
    // The comma expression counts the call and returns false, which acts as a cancelled print
    // dialog.
    o.venster->afdrukActies().printer.printDialoog = [&](QPrinter &) { return ++dialogen, false; };
    QTest::mouseClick(o.venster->PanelPrintAanslagen, Qt::LeftButton);
    QCOMPARE(dialogen, 1);
    QVERIFY(!QFileInfo::exists(pdf));
    // The folder must be empty, not just missing aanslagen.pdf.
    QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(o.meldingen.teksten(), QStringList());

    // Confirmed with a file as the printer: every letter in that one PDF.
    o.venster->afdrukActies().printer.printDialoog = [&](QPrinter &) { return ++dialogen, true; };
    QTest::mouseClick(o.venster->PanelPrintAanslagen, Qt::LeftButton);
    QCOMPARE(dialogen, 2);
    QCOMPARE(o.meldingen.teksten(), QStringList());
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(tekst.waitForFinished(30000));
    // The phrase is expected twice in the single PDF, once per letter printed.
    QCOMPARE(QString::fromUtf8(tekst.readAllStandardOutput()).count(QStringLiteral("Af te dragen erfbelasting")), 2);

    // No printer at all: said once, in Dutch.
    o.venster->afdrukActies().printer.printer().setOutputFileName(QString());
    QTest::mouseClick(o.venster->PanelPrintAanslagen, Qt::LeftButton);
    QCOMPARE(o.meldingen.teksten().size(), 1);
    QVERIFY(o.meldingen.teksten().first().startsWith(QStringLiteral("Er is geen printer beschikbaar.")));
}

// What a page change repaints: the page that comes up, each of its widgets once, and never the
// window all over more than once; also "Aanslag", whose calculation moves the progress bar and
// reloads every view, and the way back. Opening paints the window all over once.
void TstAangifteSuccessie::paginaWisselVerftEenmaal()
{
    Omgeving o;
    o.vulBerekenbaar();
    // The counter is attached before open so the opening paint is counted, then checked as exactly
    // one full-window paint.
    Verfteller verf(o.venster.get());
    o.open();
    QVERIFY(QTest::qWaitForWindowExposed(o.venster.get()));
    QApplication::processEvents();
    QCOMPARE(verf.heleVenster(), 1);
    QTabWidget *paginas = o.venster->PageControlMain;
    QList<int> volgorde;
    // Every page after the first is visited in turn, then the cover page, Aanslag and Saldo again,
    // which covers the way back.
    for (int p = 1; p < paginas->count(); ++p)
        volgorde << p;
    volgorde << TFormAangifteSuccessie::Vragen << TFormAangifteSuccessie::Aanslag << TFormAangifteSuccessie::Saldo;
    for (int p : volgorde) {
        // The counts are reset per step, so each page change is judged on its own paints.
        verf.nul();
        paginas->setCurrentIndex(p);
        QApplication::processEvents();
        const QString pagina = paginas->tabText(p);
        QVERIFY2(verf.verfbeurten() > 0, qPrintable(pagina));
        QVERIFY2(verf.heleVenster() <= 1, qPrintable(pagina));
        // The failure message includes the actual meesteVoorEen count for the page's tab text.
        QVERIFY2(verf.meesteVoorEen(paginas) == 1, qPrintable(pagina + QStringLiteral(": %1").arg(verf.meesteVoorEen(paginas))));
    }
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
}

// The window's wrapping texts remember their height per width; a new text, font or margin
// must give the height a plain wrapping label gives, not the remembered one.
void TstAangifteSuccessie::ombrekendeTekstVolgtWijziging()
{
    // A plain QLabel with word wrap is the reference for every height.
    OmbreekLabel label(QStringLiteral("kort"));
    QLabel gewoon(QStringLiteral("kort"));
    gewoon.setWordWrap(true);
    auto zelfde = [&](const char *stap) {
        // Width 120 is asked again after 400, so a height remembered for 120 is checked against
        // the reference as well.
        for (int breedte : {40, 120, 400, 120})
            QVERIFY2(label.heightForWidth(breedte) == gewoon.heightForWidth(breedte),
                     qPrintable(QStringLiteral("%1, breedte %2").arg(QLatin1String(stap)).arg(breedte)));
    };
    zelfde("begin");
    // The sentence is repeated six times, so it wraps over several lines even at width 400.
    const QString lang = QStringLiteral("Een tekst die over meerdere regels moet lopen als de ruimte smal is. ").repeated(6);
    label.setText(lang);
    gewoon.setText(lang);
    zelfde("nieuwe tekst");
    QFont groot = label.font();
    // The point size is doubled on both labels, which changes every wrapped height.
    groot.setPointSize(groot.pointSize() * 2);
    label.setFont(groot);
    gewoon.setFont(groot);
    zelfde("groter lettertype");
    // Equal margins on both labels change the room left for the text.
    label.setContentsMargins(10, 10, 10, 10);
    gewoon.setContentsMargins(10, 10, 10, 10);
    zelfde("marges");
}

// A recalculation that brings back as many assessments keeps the chosen one chosen, and the
// list and the details below it show the new amounts.
void TstAangifteSuccessie::herberekenenHoudtRegel()
{
    Omgeving o;
    o.vulBerekenbaar();
    o.open();
    QTabWidget *paginas = o.venster->PageControlMain;
    // Only switching to Aanslag is done here, with no click on PanelGoAanslagen, and the grid is
    // expected to be filled.
    paginas->setCurrentIndex(TFormAangifteSuccessie::Aanslag);
    QAbstractItemModel *aanslagen = o.venster->DBGridAanslagen->model();
    const int rijen = aanslagen->rowCount();
    // The heirs' own row, last, pays the duty on the niece's legacy.
    const int erven = rijen - 1;
    QVERIFY(aanslagen->index(erven, 0).data().toString().startsWith(QStringLiteral("De erven van")));
    o.venster->DBGridAanslagen->setCurrentIndex(aanslagen->index(erven, 0));
    QLineEdit *teBetalen = o.edit("TotaalTeBetalen");
    const QString voor = teBetalen->text();
    // Grid column 4 and the TotaalTeBetalen field below must show the same text for the selected
    // row.
    QCOMPARE(aanslagen->index(erven, 4).data().toString(), voor);

    // Every legacy is tripled directly in the database, bypassing the window, so only a
    // recalculation can change the amounts shown.
    Database::voerUit(o.db, QStringLiteral("UPDATE SucErfgenamen SET LegaatWaarde = LegaatWaarde * 3 WHERE KlantNr = :KlantNr"),
                      {{QStringLiteral("KlantNr"), o.klantNr}});
    // Leaving Aanslag and coming back is expected to recalculate and reload the grid.
    paginas->setCurrentIndex(TFormAangifteSuccessie::Vragen);
    paginas->setCurrentIndex(TFormAangifteSuccessie::Aanslag);
    QVERIFY2(o.meldingen.teksten().isEmpty(), qPrintable(o.meldingen.teksten().join(u'|')));
    QCOMPARE(aanslagen->rowCount(), rijen);
    // With an equal row count, the selection is expected to stay on the heirs' row.
    QCOMPARE(o.venster->DBGridAanslagen->currentIndex().row(), erven);
    QVERIFY(teBetalen->text() != voor);
    QCOMPARE(aanslagen->index(erven, 4).data().toString(), teBetalen->text());
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstAangifteSuccessie)
#include "tst_aangiftesuccessie.moc"
