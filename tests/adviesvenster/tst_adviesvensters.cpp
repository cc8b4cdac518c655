// The advice windows driven through their real widgets offscreen: what is typed is stored and
// calculated exactly as the command line calculates it; changing the year posts to the old
// year's record and shows the new one; last year's records are imported with the confirmation
// and the conflicts; the printed letter reads back from the PDF.
#include "QuiraProgramma.h"
#include "advies/AdviesModule.h"
#include "advies/lijfrente/TFormLijfrente.h"
#include "advies/middeling/TFormMiddeling.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "core/Register.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "reports/RapportTekenaar.h"
#include "shell/Programma.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

namespace {

// Builds a Rij by calling zet once per pair, in the order given, with each name converted from
// Latin-1; the tests use it to insert clients, the consultant and last year's records.
Rij rij(std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    Rij r;
    for (const auto &[naam, waarde] : velden)
        r.zet(QString::fromLatin1(naam), waarde);
    return r;
}

// Turns whole euros into the stored integer form of an amount by multiplying by Currency::Scale.
// Last year's records are inserted raw through Database::voegToe, so their amounts must already be
// in that scaled form.
QVariant euro(qint64 e) { return QVariant::fromValue<qlonglong>(e * Currency::Scale); }

// The tests follow the cursor through this: each key is sent to whatever widget holds focus at
// that moment, and focus is compared to expect the field the window should have moved to.
QWidget *focus() { return QApplication::focusWidget(); }

// Types into the focused field and leaves it with Enter.
void typEnter(const QString &tekst)
{
    QTest::keyClicks(focus(), tekst);
    QTest::keyClick(focus(), Qt::Key_Return);
}

// Writes the report to a PDF at pad, then runs pdftotext with layout kept and output to stdout
// ("-") and returns that text. If writing fails, the error text is returned instead, so the
// callers' contains() checks fail and QVERIFY2 prints the reason. If pdftotext cannot run, the
// output is empty and the checks fail as well.
QString pdfTekst(const RapportDocument &doc, const QString &pad)
{
    QString fout;
    if (!RapportTekenaar::schrijfPdf(doc, pad, fout))
        return fout;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The exact confirmation the middeling import asks first; it is compared as the first recorded
// message, both when it is answered Cancel and when it is answered Ok.
const QString VraagMiddeling = QStringLiteral(
    "U gaat nu de Middelingsgegevens van deze klant importeren\nuit Quira Advies van vorig jaar.\n\nWilt u doorgaan ?");

} // namespace

// Each private slot after init and cleanup is one test. QTest runs init before each one and
// cleanup after it, so every test gets a fresh database, fresh windows and an empty message
// record.
class TstAdviesVensters : public QObject
{
    Q_OBJECT
public slots:
    // Registered in helpPagina as the handler for file URLs. QDesktopServices calls it by name,
    // which is why it is a public slot. It records the local path where a browser would otherwise
    // open.
    void geopend(const QUrl &url) { m_geopend << url.toLocalFile(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void middelingGetyptAlsOpdrachtregel();
    void middelingPeriodeWisselen();
    void middelingSluitenBewaart();
    void geplakteTekstBlijftStaan();
    void grootsteBedragen();
    void middelingImporteren();
    void middelingAfdrukken();
    void lijfrenteGetyptAlsOpdrachtregel();
    void lijfrenteJaarWisselen();
    void lijfrenteImporteren();
    void lijfrenteAfdrukken();
    void vanuitHoofdvenster();
    void helpPagina();

private:
    // The connection named "tst" that init opens on a fresh store and cleanup closes.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    // Rows come back ordered by Jaar and then rowid, so index k of a Middeling read is the k-th
    // year of the period. The tests rely on this when they index jaren[k] as year 2012 + k.
    QList<Rij> lees(const QString &tabel, const QString &waar = {})
    {
        return Database::lees(db(), tabel, waar, {}, QStringLiteral("Jaar, rowid"));
    }
    // Shows the window and waits until it is active, so that focus() and the simulated keys reach
    // it and not some other window.
    void toon(QDialog *venster);
    // Last year's database of this program, made from the real schema.
    void maakVorigJaar(const std::function<void(QSqlDatabase)> &vul);

    // Serves as last year's folder (through the VorigJaar alias) and as the place for the PDFs;
    // init empties it before every test.
    QTemporaryDir m_map;
    // Records every message the windows show. Questions take their answers from the list set with
    // zetAntwoorden, and the standard answer once that list is used up.
    OpnameMeldingen m;
    HuidigeKlant klant;
    // Created in init for the current client and passed by reference to both windows, so it must
    // outlive them; cleanup deletes it last.
    TDataModuleAdvies *dm = nullptr;
    TFormMiddeling *mid = nullptr;
    TFormLijfrente *lijf = nullptr;
    QStringList m_geopend;
};

// The alias only needs setting once. init recreates the same folder, so the path stays valid for
// every test.
void TstAdviesVensters::initTestCase()
{
    QVERIFY(m_map.isValid());
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
}

// Removing and recreating the folder makes sure no earlier test's last-year database or PDFs are
// present. maakVorigJaar only creates one where a test asks for it.
void TstAdviesVensters::init()
{
    QDir(m_map.path()).removeRecursively();
    QDir().mkpath(m_map.path());
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    // Client 1 is born on 1960-05-01, which gives the ages checked later, and is linked to client
    // 5 of last year. The import tests seed records for client 5 for that reason.
    Database::voegToe(db(), QStringLiteral("Klanten"),
                      rij({{"Klantnr", 1}, {"Klantcode", "JANSEN"}, {"Achternaam", "Jansen"}, {"Voorletters", "J."},
                           {"Straat", "Dorpsstraat"}, {"Huisnummer", "12"}, {"Postcode", "3511 AB"}, {"Woonplaats", "Utrecht"},
                           {"Geboortedatum", QDate(1960, 5, 1)}, {"Sofinummer", "123456782"}, {"KlantNrVorigJaar", 5}}));
    Database::voegToe(db(), QStringLiteral("Consulent"),
                      rij({{"INT_Naam", "Notariskantoor De Linde"}, {"INT_Woonplaats", "Utrecht"}, {"ShowNaam", true}}));
    // Any question a test does not answer explicitly gets Cancel. The first, cancelled import in
    // middelingImporteren depends on this.
    m.wis();
    m.zetAntwoorden({});
    m.zetStandaardAntwoord(Antwoord::Cancel);
    klant.zetKlantNr(1);
    // The windows are built here and not shown yet. Each test calls toon itself, and some change
    // the window's hooks (toonRapport, afdrukdatum, letter folder) before printing.
    dm = new TDataModuleAdvies(db(), klant);
    mid = new TFormMiddeling(*dm, m);
    lijf = new TFormLijfrente(*dm, m);
}

// The windows are deleted before the data module they were given, and the connection is closed
// only after nothing uses it.
void TstAdviesVensters::cleanup()
{
    delete lijf;
    delete mid;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

void TstAdviesVensters::toon(QDialog *venster)
{
    venster->show();
    QVERIFY(QTest::qWaitForWindowActive(venster));
}

// Creates a complete database of this program under the connection "vorigjaar" in the temporary
// folder, lets vul fill it, and closes it. Only then is its file renamed to where the VorigJaar
// alias expects last year's database. Closing first makes the file complete before it is moved. A
// test must call this before it triggers an import.
void TstAdviesVensters::maakVorigJaar(const std::function<void(QSqlDatabase)> &vul)
{
    const QString naam = QStringLiteral("vorigjaar");
    QString fout;
    QVERIFY2(Database::open(naam, m_map.path(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(QSqlDatabase::database(naam), &fout), qPrintable(fout));
    vul(QSqlDatabase::database(naam));
    Database::sluit(naam);
    // Renaming fails if the target already exists; init removing the folder keeps that from
    // happening between tests.
    QVERIFY(QFile::rename(QDir(m_map.path()).filePath(Database::BestandsNaam), Aliassen::databaseBestand(Aliassen::VorigJaar)));
}

// Shows the middeling window on its default period. Client 1 is 53 on 1 January 2014, the third
// year, and the cursor starts on year 1's income.
void TstAdviesVensters::middelingGetyptAlsOpdrachtregel()
{
    toon(mid);
    QCOMPARE(mid->ComboBoxJaar->currentText(), QStringLiteral("2012 t/m 2014"));
    QCOMPARE(mid->LabelJaar[0]->text(), QStringLiteral("2012"));
    QCOMPARE(mid->LabelLeeftijd[2]->text(), QStringLiteral("53"));
    QCOMPARE(mid->LabelNietAftrekbaar->text(), QStringLiteral("545"));
    QCOMPARE(focus(), mid->DBEditInkomenBox1[0]);

    // Year 1: income, Enter on ">" takes the computed tax over, Enter past the levied tax.
    typEnter(QStringLiteral("52000"));
    QCOMPARE(focus(), mid->PanelOvernemenBinnenland[0]);
    QVERIFY(mid->ImageWarningGeheven[0]->isVisible()); // tax computed, none levied yet
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), mid->DBEditBelastingGeheven[0]);
    // Taken over is stored and calculated at once, before the field is left: the mark goes,
    // the total shows it, and the store holds it.
    QVERIFY(!mid->ImageWarningGeheven[0]->isVisible());
    {
        const Rij jaar1 = lees(QStringLiteral("Middeling")).value(0);
        QVERIFY(!jaar1.isLeeg(QStringLiteral("BelastingGeheven")));
        QCOMPARE(jaar1.bedrag(QStringLiteral("BelastingGeheven")), jaar1.bedrag(QStringLiteral("BelastingBerekend")));
        QCOMPARE(lees(QStringLiteral("MiddelingTotaal")).value(0).bedrag(QStringLiteral("TotaalBelastingGeheven")),
                 jaar1.bedrag(QStringLiteral("BelastingGeheven")));
    }
    QTest::keyClick(focus(), Qt::Key_Return);
    QVERIFY(!mid->ImageWarningGeheven[0]->isVisible());
    // Year 2 passes the ">" with the arrow key; letters never reach an amount.
    typEnter(QStringLiteral("14x000"));
    QTest::keyClick(focus(), Qt::Key_Down);
    typEnter(QStringLiteral("4600"));
    typEnter(QStringLiteral("26000"));
    QTest::keyClick(focus(), Qt::Key_Down);
    typEnter(QStringLiteral("9000"));
    // Foreign income in year 1, its domestic tax taken over with a click.
    QCOMPARE(focus(), mid->DBEditInkomenBox1Buitenland[0]);
    QTest::keyClicks(focus(), QStringLiteral("12000"));
    QTest::mouseClick(mid->PanelOvernemenBuitenland[0], Qt::LeftButton);
    QCOMPARE(focus(), mid->DBEditBelastingGehevenBuitenl[0]);
    QTest::keyClick(focus(), Qt::Key_Return);
    // No message at all was shown while typing.
    QVERIFY(m.teksten().isEmpty());

    // Exactly one record per year of the period, stamped with its year.
    const QList<Rij> jaren = lees(QStringLiteral("Middeling"));
    QCOMPARE(jaren.size(), 3);
    QCOMPARE(lees(QStringLiteral("MiddelingTotaal")).size(), 1);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(jaren[k].geheel(QStringLiteral("Jaar")), 2012 + k);
    QCOMPARE(jaren[1].bedrag(QStringLiteral("InkomenBox1")), 14000_eur);
    QCOMPARE(jaren[0].bedrag(QStringLiteral("BelastingGeheven")), jaren[0].bedrag(QStringLiteral("BelastingBerekend")));
    QCOMPARE(jaren[0].bedrag(QStringLiteral("BelastingGehevenBuitenl")),
             jaren[0].bedrag(QStringLiteral("BelastingBerekendBuitenl")));
    // 92000 is the three domestic incomes, 52000 + 14000 + 26000; the foreign 12000 is kept in its
    // own field.
    QCOMPARE(jaren[2].bedrag(QStringLiteral("InkomenBox1Gemiddeld")), 30666_eur); // 92000 / 3, truncated

    // The same inputs through the command line give the same stored results, field by field.
    const QStringList invoerVelden{QStringLiteral("InkomenBox1"), QStringLiteral("BelastingGeheven"),
                                   QStringLiteral("InkomenBox1Buitenland"), QStringLiteral("BelastingGehevenBuitenl")};
    QJsonArray invoer;
    for (const Rij &r : jaren) {
        QJsonObject o;
        for (const QString &v : invoerVelden)
            if (!r.isLeeg(v))
                o.insert(v, JsonRij::bedragWaarde(r.bedrag(v)));
        invoer.append(o);
    }
    // periode 11 is the same value as the chooser index of 2012 t/m 2014 (index 12 is 2013 t/m
    // 2015 in middelingPeriodeWisselen). The birth date is the only client field given.
    const QJsonObject vraag{{QStringLiteral("calculator"), QStringLiteral("Middeling")},
                            {QStringLiteral("periode"), 11},
                            {QStringLiteral("Klanten"), QJsonObject{{QStringLiteral("Geboortedatum"), QStringLiteral("1960-05-01")}}},
                            {QStringLiteral("Middeling"), invoer}};
    // The command line must exit with code 0; if not, its error output is shown with the failure.
    const CalcUitkomst c = draaiCalc(QStringLiteral("advies"), QJsonDocument(vraag).toJson());
    QVERIFY2(c.code == 0, c.fout.constData());
    const QJsonArray verwacht = c.uit.value(QStringLiteral("Middeling")).toArray();
    // Both sides are compared as JSON through JsonRij::vanRij, so amounts have the same form.
    // Every field the command line returns is checked except the key fields Nr and KlantNr. Stored
    // fields the command line does not return are not checked.
    for (int k = 0; k < 3; ++k) {
        const QJsonObject opgeslagen = JsonRij::vanRij(QStringLiteral("Middeling"), jaren[k]);
        const QJsonObject v = verwacht[k].toObject();
        for (const QString &veld : v.keys())
            if (veld != QLatin1String("Nr") && veld != QLatin1String("KlantNr"))
                QVERIFY2(opgeslagen.value(veld) == v.value(veld), qPrintable(QStringLiteral("%1 jaar %2").arg(veld).arg(k)));
    }
    const QJsonObject totaal = JsonRij::vanRij(QStringLiteral("MiddelingTotaal"), lees(QStringLiteral("MiddelingTotaal")).first());
    const QJsonObject vTotaal = c.uit.value(QStringLiteral("MiddelingTotaal")).toObject();
    for (const QString &veld : vTotaal.keys())
        if (veld != QLatin1String("KlantNr"))
            QVERIFY2(totaal.value(veld) == vTotaal.value(veld), qPrintable(veld));

    // The window shows what is stored; the explanation of the foreign income with it.
    const Rij t = lees(QStringLiteral("MiddelingTotaal")).first();
    QCOMPARE(mid->findChild<QLabel *>(QStringLiteral("DBTextGeraamdeTeruggave"))->text(),
             Opmaak::bedrag(t.bedrag(QStringLiteral("GeraamdeTeruggave"))));
    QCOMPARE(mid->LabelMidBuitenlandBerekening->isVisible(), true);
    QCOMPARE(mid->LabelMidBuitenlandBerekening->text(), c.uit.value(QStringLiteral("uitlegBuitenland")).toString());
    QCOMPARE(mid->LabelWarning7->isVisible(), c.uit.value(QStringLiteral("MiddelingWarning7")).toBool());
}

// Typing 30000 without Enter leaves it unposted. Choosing index 12 must post it to 2012's record
// before the labels and fields move to 2013 t/m 2015.
void TstAdviesVensters::middelingPeriodeWisselen()
{
    toon(mid);
    // Typed, not yet posted, when another period is chosen (a turn of the mouse wheel over the
    // chooser leaves the cursor where it is).
    QTest::keyClicks(focus(), QStringLiteral("30000"));
    mid->ComboBoxJaar->setCurrentIndex(12);
    QCOMPARE(mid->LabelJaar[0]->text(), QStringLiteral("2013"));
    QCOMPARE(mid->LabelJaar[2]->text(), QStringLiteral("2015"));
    QCOMPARE(focus(), mid->DBEditInkomenBox1[0]);
    // 2013 has no record yet, so its field is empty. The cursor stays in year 1's income field.
    QCOMPARE(mid->DBEditInkomenBox1[0]->text(), QString());
    const QList<Rij> r2012 = lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012"));
    QCOMPARE(r2012.size(), 1);
    QCOMPARE(r2012.first().bedrag(QStringLiteral("InkomenBox1")), 30000_eur);

    // In 2013 t/m 2015 the income goes to 2013's record; back in 2012 t/m 2014 both are shown.
    typEnter(QStringLiteral("41000"));
    mid->ComboBoxJaar->setCurrentIndex(11);
    QCOMPARE(mid->DBEditInkomenBox1[0]->text(), QStringLiteral("30.000"));
    QCOMPARE(mid->DBEditInkomenBox1[1]->text(), QStringLiteral("41.000"));
    // Four records for the years 2012 to 2015, and no duplicates. Each period keeps its own total,
    // stamped with its last year.
    QCOMPARE(lees(QStringLiteral("Middeling")).size(), 4);     // 2012 .. 2015, one each
    QCOMPARE(lees(QStringLiteral("MiddelingTotaal")).size(), 2); // stamped 2014 and 2015
    QVERIFY(m.teksten().isEmpty());
}

// The 25000 is typed but not posted when the client panel is clicked. Closing that way must post
// it first.
void TstAdviesVensters::middelingSluitenBewaart()
{
    toon(mid);
    QTest::keyClicks(focus(), QStringLiteral("25000"));
    QTest::mouseClick(mid->PanelKlanten, Qt::LeftButton);
    QVERIFY(!mid->isVisible());
    QCOMPARE(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012")).first().bedrag(QStringLiteral("InkomenBox1")),
             25000_eur);
    // Escape closes too, after posting.
    toon(mid);
    QCOMPARE(mid->DBEditInkomenBox1[0]->text(), QStringLiteral("25.000"));
    // Selecting all first makes the typed 26000 replace the shown amount and not add to it.
    mid->DBEditInkomenBox1[0]->selectAll();
    QTest::keyClicks(focus(), QStringLiteral("26000"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QVERIFY(!mid->isVisible());
    QCOMPARE(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012")).first().bedrag(QStringLiteral("InkomenBox1")),
             26000_eur);
    QCOMPARE(lees(QStringLiteral("Middeling")).size(), 3);
}

void TstAdviesVensters::geplakteTekstBlijftStaan()
{
    // Letters cannot be typed into an amount, but they can be pasted. Such text is never
    // stored as some other amount: Enter, another period and closing all refuse it, once each,
    // with the cursor left in the field.
    const QString Ongeldig = QStringLiteral("De ingegeven waarde is niet geldig.");
    // Pasting is used because the field refuses letters when they are typed.
    toon(mid);
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(mid->DBEditInkomenBox1[0]->text(), QStringLiteral("12a"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(m.teksten(), QStringList{Ongeldig});
    QCOMPARE(focus(), mid->DBEditInkomenBox1[0]);
    // The period change is refused: the chooser goes back to index 11 and the labels still show
    // 2012.
    mid->ComboBoxJaar->setCurrentIndex(12);
    QCOMPARE(mid->ComboBoxJaar->currentIndex(), 11);
    QCOMPARE(mid->LabelJaar[0]->text(), QStringLiteral("2012"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QVERIFY(mid->isVisible());
    // Exactly one message for each of the three refusals, and the record still has no income.
    QCOMPARE(m.teksten(), (QStringList{Ongeldig, Ongeldig, Ongeldig}));
    QVERIFY(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012")).first().isLeeg(QStringLiteral("InkomenBox1")));

    // Once valid text replaces the paste, Escape posts it and closes the window.
    mid->DBEditInkomenBox1[0]->selectAll();
    QTest::keyClicks(focus(), QStringLiteral("1200"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QVERIFY(!mid->isVisible());
    QCOMPARE(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012")).first().bedrag(QStringLiteral("InkomenBox1")),
             1200_eur);
}

void TstAdviesVensters::grootsteBedragen()
{
    // The longest amounts the fields take (14 digits), in every input of both windows: worked
    // out exactly or refused with a message, never wrapped around.
    const QString Max = QString(14, u'9');
    toon(mid);
    // Every line edit of the middeling window gets fifteen nines. Only fourteen remain in each, so
    // the extra digit is dropped without a message.
    for (QLineEdit *e : mid->findChildren<QLineEdit *>()) {
        e->setFocus();
        QTest::keyClicks(focus(), Max + u'9');
        QCOMPARE(e->text(), Max);
    }
    // Moving the cursor away leaves the last field typed into, just as each earlier field was left
    // when focus moved on.
    mid->DBEditInkomenBox1[0]->setFocus();
    QVERIFY(m.teksten().isEmpty());
    // Taxes of 2012..2014 on 99.999.999.999.999 at 52 %: 51.999.999.992.655, ..993.416, ..993.214;
    // three times the income levied less their sum, less 545.
    QCOMPARE(lees(QStringLiteral("MiddelingTotaal")).first().bedrag(QStringLiteral("GeraamdeTeruggave")),
             Currency::fromEuros(144000000020167));
    mid->close();

    // 2014: the pension accrual 14 nines x 7,2 still fits; the year room is 0, the deduction the
    // reservation room and both conversions. 2013: x 7,5 takes the year room out of range, and
    // the calculation stops with its message each time a field is left.
    const QString Bereik = QStringLiteral("De berekening is gestopt: een uitkomst valt buiten het bereik van een bedrag.");
    // Index 13 is 2014 and index 12 is 2013 in the lijfrente chooser. m.wis at the start of each
    // pass makes the checks see only that year's messages.
    for (int index : {13, 12}) {
        m.wis();
        toon(lijf);
        lijf->ComboBoxJaar->setCurrentIndex(index);
        // Each page is made current before its fields get focus, so the fields on the
        // entrepreneurs' page can take the cursor as well.
        for (QWidget *p : {lijf->TabSheetAlgemeen, lijf->TabSheetOndernemers}) {
            lijf->PageControl->setCurrentWidget(p);
            for (QLineEdit *e : p->findChildren<QLineEdit *>()) {
                e->setFocus();
                QTest::keyClicks(focus(), Max);
            }
        }
        // Going back to the general page before closing leaves the last field on the
        // entrepreneurs' page, so it too is left before the window closes.
        lijf->PageControl->setCurrentIndex(0);
        lijf->close();
        if (index == 13) {
            QVERIFY(m.teksten().isEmpty());
            const Rij r = lees(QStringLiteral("Lijfrente"), QStringLiteral("Jaar = 2014")).first();
            QCOMPARE(r.bedrag(QStringLiteral("PensioenGroeiTotaal")), Currency::fromEuros(719999999999992));
            QCOMPARE(r.bedrag(QStringLiteral("TotaleAftrek")), Currency::fromEuros(200000000006987)); // 6.989 + 2 x 14 nines
        } else {
            // For 2013 there is at least one message, and every message is the range message; none
            // of another kind got through.
            QVERIFY(!m.teksten().isEmpty());
            QCOMPARE(m.teksten(), QStringList(m.teksten().size(), Bereik));
        }
    }
}

void TstAdviesVensters::middelingImporteren()
{
    // Two records for client 5, this client's number last year, and one for client 6. Client 6's
    // 2014 income must not come in; the average checked below leaves it out.
    maakVorigJaar([](QSqlDatabase v) {
        const QString T = QStringLiteral("Middeling");
        Database::voegToe(v, T, rij({{"KlantNr", 5}, {"Jaar", 2012}, {"InkomenBox1", euro(40000)}, {"BelastingGeheven", euro(12000)}}));
        Database::voegToe(v, T, rij({{"KlantNr", 5}, {"Jaar", 2013}, {"InkomenBox1", euro(41000)}}));
        Database::voegToe(v, T, rij({{"KlantNr", 6}, {"Jaar", 2014}, {"InkomenBox1", euro(99)}}));
    });
    toon(mid);
    // 2012 holds only the empty record the window made; 2013 holds an amount the user typed.
    QTest::keyClick(focus(), Qt::Key_Return);
    QTest::keyClick(focus(), Qt::Key_Down);
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), mid->DBEditInkomenBox1[1]);
    QTest::keyClicks(focus(), QStringLiteral("500"));
    QAction *import = mid->findChild<QAction *>(QStringLiteral("ImporterenUitQuiraAdvies1"));
    QVERIFY(import);

    // Cancelled: nothing is imported or posted; the typed amount stays in its field.
    import->trigger();
    QCOMPARE(m.teksten(), QStringList{VraagMiddeling});
    QCOMPARE(mid->DBEditInkomenBox1[1]->text(), QStringLiteral("500"));
    QCOMPARE(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012")).first().bedrag(QStringLiteral("InkomenBox1")),
             Currency());

    m.wis();
    // Answered Ok: the typed 500 is posted to 2013, which then holds data and is refused, and 2012
    // is taken over.
    m.zetAntwoorden({Antwoord::Ok});
    import->trigger();
    // One message after the question: what came in, and what not.
    QCOMPARE(m.teksten(), (QStringList{VraagMiddeling,
                                       QStringLiteral("Klaar met importeren.\nGeïmporteerd: de middelingsgegevens van 2012.\n"
                                                      "Niet geïmporteerd: 2013, want voor dat jaar zijn al gegevens aanwezig.")}));
    // A partial import is reported as a warning.
    QCOMPARE(m.meldingen().last().soort, Meldingen::Soort::Waarschuwing);
    const QList<Rij> r2012 = lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2012"));
    QCOMPARE(r2012.size(), 1);
    QCOMPARE(r2012.first().bedrag(QStringLiteral("InkomenBox1")), 40000_eur);
    QCOMPARE(lees(QStringLiteral("Middeling"), QStringLiteral("Jaar = 2013")).first().bedrag(QStringLiteral("InkomenBox1")),
             500_eur);
    // Shown and calculated at once.
    QCOMPARE(mid->DBEditInkomenBox1[0]->text(), QStringLiteral("40.000"));
    QCOMPARE(mid->DBEditBelastingGeheven[0]->text(), QStringLiteral("12.000"));
    // 40000 from 2012, the posted 500 for 2013 and nothing for 2014 make 40500.
    QCOMPARE(r2012.first().bedrag(QStringLiteral("InkomenBox1Gemiddeld")), 13500_eur); // 40500 / 3
}

void TstAdviesVensters::middelingAfdrukken()
{
    toon(mid);
    // Year 1: 82000 and Enter. From the ">" panel, Down goes to the levied tax, where 35000 is
    // typed. Year 2 repeats this with 14000 and 4600, and year 3 gets 26000 and then 10000 as
    // levied tax.
    typEnter(QStringLiteral("82000"));
    QTest::keyClick(focus(), Qt::Key_Down);
    typEnter(QStringLiteral("35000"));
    typEnter(QStringLiteral("14000"));
    QTest::keyClick(focus(), Qt::Key_Down);
    typEnter(QStringLiteral("4600"));
    typEnter(QStringLiteral("26000"));
    QTest::keyClick(focus(), Qt::Key_Down);
    QTest::keyClicks(focus(), QStringLiteral("10000")); // still in the field when Print is clicked

    QList<RapportDocument> getoond;
    // Replaces the report viewer with a capture that only records the document and returns true,
    // so nothing opens on screen.
    mid->toonRapport = [&](const RapportDocument &d) {
        getoond << d;
        return true;
    };
    // A fixed print date and the shipped letter texts make the letter's content predictable for
    // the checks below.
    mid->zetAfdrukDatum(QDate(2015, 9, 15));
    mid->zetBriefMap(QStringLiteral(QUIRA_SOURCE_DIR "/data/brieven"));
    QTest::mouseClick(mid->PanelPrint, Qt::LeftButton);
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'|')));
    QCOMPARE(getoond.size(), 1);
    QCOMPARE(getoond.first().titel, QStringLiteral("Advies Middeling"));
    const QString tekst = pdfTekst(getoond.first(), QDir(m_map.path()).filePath(QStringLiteral("middeling.pdf")));
    const QString teruggave = Opmaak::bedrag(lees(QStringLiteral("MiddelingTotaal")).first().bedrag(QStringLiteral("GeraamdeTeruggave")));
    QVERIFY2(tekst.contains(QStringLiteral("15 september 2015")), qPrintable(tekst));
    QVERIFY(tekst.contains(QStringLiteral("Jansen")));
    QVERIFY(tekst.contains(QStringLiteral("2012")) && tekst.contains(QStringLiteral("2014")));
    QVERIFY(tekst.contains(QStringLiteral("82.000")));
    QVERIFY(tekst.contains(QStringLiteral("10.000"))); // the amount typed last was posted before printing
    QVERIFY(tekst.contains(QStringLiteral("Geraamde teruggave")));
    QCOMPARE(teruggave, QStringLiteral("1.626"));
    QVERIFY(tekst.contains(teruggave));
    // What was printed is what a calculation on the stored input gives now.
    AdviesModule::Middeling opnieuw;
    OpnameMeldingen stil;
    QVERIFY(AdviesModule::CalcMiddeling(db(), AdviesModule::Klant::uit(Database::lees(db(), QStringLiteral("Klanten")).first()), 11, stil,
                                        opnieuw));
    QCOMPARE(Opmaak::bedrag(lees(QStringLiteral("MiddelingTotaal")).first().bedrag(QStringLiteral("GeraamdeTeruggave"))),
             teruggave);
    QVERIFY(tekst.contains(QStringLiteral("Notariskantoor De Linde")));

    // A missing letter text is named, and nothing is shown.
    mid->zetBriefMap(m_map.path());
    QTest::mouseClick(mid->PanelPrint, Qt::LeftButton);
    QCOMPARE(getoond.size(), 1);
    QCOMPARE(m.teksten().size(), 1);
    QVERIFY2(m.teksten().first().contains(QStringLiteral("QuiraAdviesMidVerzoek1")), qPrintable(m.teksten().first()));
}

// For 2014 the premium base is capped, and the data come from tax year 2013; client 1 is 53 on 1
// January 2014.
void TstAdviesVensters::lijfrenteGetyptAlsOpdrachtregel()
{
    toon(lijf);
    QCOMPARE(lijf->ComboBoxJaar->currentText(), QStringLiteral("2014"));
    QCOMPARE(lijf->LabelLeeftijdTitel->text(), QStringLiteral("Leeftijd op 01-01-2014"));
    QCOMPARE(lijf->LabelLeeftijd->text(), QStringLiteral("53"));
    QCOMPARE(lijf->LabelGegevensJaar->text(), QStringLiteral("U werkt in principe met gegevens uit belastingjaar 2013"));
    QVERIFY(!lijf->LabelMaxPremiegrondslag->isHidden() && lijf->LabelMaxInkomen->isHidden());
    QCOMPARE(lijf->LabelMaxPremiegrondslag->text(), QStringLiteral("( maximaal 162.457)"));

    // From 2015 the income is capped instead of the premium base.
    lijf->ComboBoxJaar->setCurrentIndex(14);
    QCOMPARE(focus(), lijf->DBEditPersoonlijkInkomen);
    QVERIFY(lijf->LabelMaxPremiegrondslag->isHidden() && !lijf->LabelMaxInkomen->isHidden());
    QCOMPARE(lijf->LabelMaxInkomen->text(), QStringLiteral("( maximaal 100.000)"));
    QCOMPARE(lijf->LabelSubtotaalJaarruimte->text(), QStringLiteral("Subtotaal jaarruimte ( 13,8% van premiegrondslag )"));
    QCOMPARE(lijf->LabelFactor->text(), QStringLiteral("x 6,5"));
    QCOMPARE(lijf->LabelFranchise->text(), QStringLiteral("11.936"));
    QCOMPARE(lijf->LabelJaarruimte->text(), QStringLiteral("Jaarruimte ( maximaal 12.153)"));
    QCOMPARE(lijf->LabelReserveringsruimte->text(), QStringLiteral("Reserveringsruimte ( maximaal 7.052)"));

    // 120000 exceeds the 100.000 cap and is counted as 100.000 in the worked sum below. The Enter
    // after 300 passes one field without typing into it, which leaves it empty.
    typEnter(QStringLiteral("120000"));
    typEnter(QStringLiteral("-2000"));  // a decrease of the reserve
    typEnter(QStringLiteral("500"));
    typEnter(QStringLiteral("300"));
    QTest::keyClick(focus(), Qt::Key_Return);
    typEnter(QStringLiteral("20000")); // more than the year room
    QCOMPARE(focus(), lijf->DBEditReserveringsruimte);
    typEnter(QStringLiteral("9000"));  // more than the reservation room
    QVERIFY(!lijf->ImageWarning0->isHidden());
    QVERIFY(!lijf->ImageWarning1->isHidden());
    QVERIFY(!lijf->ImageWarning2->isHidden() && !lijf->ImageWarning2Ondernemers->isHidden());
    // The 9000 typed is stored as 7.052, the reservation room's maximum.
    QCOMPARE(lijf->DBEditReserveringsruimte->text(), QStringLiteral("7.052"));

    // The entrepreneurs' page takes the cursor to the conversion of the reserve.
    lijf->PageControl->tabBar()->setCurrentIndex(1);
    QCOMPARE(focus(), lijf->DBEditOmzettingFOR);
    typEnter(QStringLiteral("5000"));
    typEnter(QStringLiteral("1000"));
    // The radio buttons map to stored values one higher than their index: button 2 stores "3", and
    // in the import test "2" checks button 1.
    QTest::mouseClick(lijf->RadioSoortLijfrente[2], Qt::LeftButton);
    QVERIFY(m.teksten().isEmpty());

    const QList<Rij> rijen = lees(QStringLiteral("Lijfrente"));
    QCOMPARE(rijen.size(), 2); // 2014 (opened first) and 2015
    const Rij &r = rijen[1];
    QCOMPARE(r.geheel(QStringLiteral("Jaar")), 2015);
    QCOMPARE(r.tekst(QStringLiteral("SoortLijfrente")), QStringLiteral("3"));
    // Worked by hand: 100.000 - 2.000 - 500 - 11.936 = 85.564; 13,8 % rounded up 11.808; less
    // 300 x 6,5; nothing of the year room used; reservation room lowered to 7.052.
    QCOMPARE(r.bedrag(QStringLiteral("Premiegrondslag")), 85564_eur);
    QCOMPARE(r.bedrag(QStringLiteral("SubtotaalJaarruimte")), 11808_eur);
    QCOMPARE(r.bedrag(QStringLiteral("TotaalJaarruimte")), 9858_eur);
    QCOMPARE(r.bedrag(QStringLiteral("AftrekbareFOR")), Currency());
    QCOMPARE(r.bedrag(QStringLiteral("JaarruimteBenut")), Currency());
    QCOMPARE(r.bedrag(QStringLiteral("TotaleAftrek")), 13052_eur);
    QCOMPARE(lijf->findChild<QLabel *>(QStringLiteral("DBTextTotaleAftrek"))->text(), QStringLiteral("13.052"));

    // The same inputs through the command line: the same stored record.
    QJsonObject invoer;
    for (const char *v : {"PersoonlijkInkomen", "ToenameFOR", "Reisaftrek", "PensioenGroeiDitJaar", "SpaarloonPensioen",
                          "JaarruimteNietBenut", "OmzettingFOR", "OmzettingStakingswinst"})
        if (!r.isLeeg(QLatin1String(v)))
            invoer.insert(QLatin1String(v), JsonRij::bedragWaarde(r.bedrag(QLatin1String(v))));
    invoer.insert(QStringLiteral("Reserveringsruimte"), 9000);
    invoer.insert(QStringLiteral("SoortLijfrente"), QStringLiteral("3"));
    const QJsonObject vraag{{QStringLiteral("calculator"), QStringLiteral("Lijfrente")},
                            {QStringLiteral("jaar"), 2015},
                            {QStringLiteral("Klanten"), QJsonObject{{QStringLiteral("Geboortedatum"), QStringLiteral("1960-05-01")}}},
                            {QStringLiteral("Lijfrente"), invoer}};
    const CalcUitkomst c = draaiCalc(QStringLiteral("advies"), QJsonDocument(vraag).toJson());
    QVERIFY2(c.code == 0, c.fout.constData());
    const QJsonObject opgeslagen = JsonRij::vanRij(QStringLiteral("Lijfrente"), r);
    const QJsonObject verwacht = c.uit.value(QStringLiteral("Lijfrente")).toObject();
    for (const QString &veld : verwacht.keys())
        if (veld != QLatin1String("Nr") && veld != QLatin1String("KlantNr"))
            QVERIFY2(opgeslagen.value(veld) == verwacht.value(veld), qPrintable(veld));
    QCOMPARE(c.uit.value(QStringLiteral("LijfrenteWarning2")).toBool(), true);

    // Closed on the entrepreneurs' page, opened again on the general one.
    lijf->close();
    toon(lijf);
    QCOMPARE(lijf->PageControl->currentIndex(), 0);
    QCOMPARE(focus(), lijf->DBEditPersoonlijkInkomen);
}

void TstAdviesVensters::lijfrenteJaarWisselen()
{
    toon(lijf);
    // 45000 is typed in 2014 and not posted. Changing to 2005 posts it there and creates 2005's
    // record, whose field is empty.
    QTest::keyClicks(focus(), QStringLiteral("45000"));
    lijf->ComboBoxJaar->setCurrentIndex(4); // 2005: the bridging annuity is still offered
    QCOMPARE(lijf->DBEditPersoonlijkInkomen->text(), QString());
    QCOMPARE(lees(QStringLiteral("Lijfrente"), QStringLiteral("Jaar = 2014")).first().bedrag(QStringLiteral("PersoonlijkInkomen")),
             45000_eur);
    QCOMPARE(lees(QStringLiteral("Lijfrente"), QStringLiteral("Jaar = 2005")).size(), 1);
    // The bridging annuity button shows for 2005 and is hidden from 2006 (index 5) on.
    QVERIFY(!lijf->RadioSoortLijfrente[4]->isHidden());
    lijf->ComboBoxJaar->setCurrentIndex(5);
    QVERIFY(lijf->RadioSoortLijfrente[4]->isHidden());
    lijf->ComboBoxJaar->setCurrentIndex(13);
    QCOMPARE(lijf->DBEditPersoonlijkInkomen->text(), QStringLiteral("45.000"));
    // 2014, 2005 and 2006, one record each.
    QCOMPARE(lees(QStringLiteral("Lijfrente")).size(), 3);
}

void TstAdviesVensters::lijfrenteImporteren()
{
    // One 2014 record for client 5, this client's number last year, with radio value "2".
    maakVorigJaar([](QSqlDatabase v) {
        Database::voegToe(v, QStringLiteral("Lijfrente"),
                          rij({{"KlantNr", 5}, {"Jaar", 2014}, {"PersoonlijkInkomen", euro(55000)}, {"SoortLijfrente", "2"}}));
    });
    toon(lijf);
    m.zetAntwoorden({Antwoord::Ok});
    lijf->findChild<QAction *>(QStringLiteral("ImporterenUitQuiraAdvies1"))->trigger();
    QCOMPARE(m.teksten(), (QStringList{QStringLiteral("U gaat nu de Lijfrentegegevens van deze klant importeren\nuit "
                                                      "Quira Advies van vorig jaar.\n\nWilt u doorgaan ?"),
                                       QStringLiteral("Klaar met importeren.\nGeïmporteerd: de lijfrentegegevens van 2014.")}));
    // The empty record the window made for 2014 gave way; the imported one is shown, calculated.
    const QList<Rij> rijen = lees(QStringLiteral("Lijfrente"));
    // The record the window created on opening was replaced, not kept next to the imported one.
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen.first().bedrag(QStringLiteral("Premiegrondslag")), 43171_eur); // 55.000 - 11.829
    QCOMPARE(lijf->DBEditPersoonlijkInkomen->text(), QStringLiteral("55.000"));
    QVERIFY(lijf->RadioSoortLijfrente[1]->isChecked());

    // Again: the year now holds amounts and is refused.
    m.wis();
    m.zetAntwoorden({Antwoord::Ok});
    lijf->findChild<QAction *>(QStringLiteral("ImporterenUitQuiraAdvies1"))->trigger();
    QCOMPARE(m.teksten().at(1), QStringLiteral("Er zijn geen lijfrentegegevens geïmporteerd.\nNiet geïmporteerd: 2014, "
                                               "want voor dat jaar zijn al gegevens aanwezig."));
    QCOMPARE(lees(QStringLiteral("Lijfrente")).size(), 1);
}

void TstAdviesVensters::lijfrenteAfdrukken()
{
    toon(lijf);
    // The personal income, and then the next field.
    typEnter(QStringLiteral("68500"));
    typEnter(QStringLiteral("4200"));
    QList<RapportDocument> getoond;
    lijf->toonRapport = [&](const RapportDocument &d) {
        getoond << d;
        return true;
    };
    lijf->zetAfdrukDatum(QDate(2015, 9, 15));
    lijf->zetBriefMap(QStringLiteral(QUIRA_SOURCE_DIR "/data/brieven"));
    // Each print panel must produce its own report, in the order clicked, with no message.
    QTest::mouseClick(lijf->PanelPrintJaarruimte, Qt::LeftButton);
    QTest::mouseClick(lijf->PanelPrintResRuimte, Qt::LeftButton);
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'|')));
    QCOMPARE(getoond.size(), 2);
    QCOMPARE(getoond[0].titel, QStringLiteral("Advies Lijfrente jaarruimte"));
    QCOMPARE(getoond[1].titel, QStringLiteral("Advies Lijfrente reserveringsruimte"));
    const Rij r = lees(QStringLiteral("Lijfrente")).first();
    const QString brief = pdfTekst(getoond[0], QDir(m_map.path()).filePath(QStringLiteral("jaarruimte.pdf")));
    QVERIFY2(brief.contains(QStringLiteral("15 september 2015")), qPrintable(brief));
    QVERIFY(brief.contains(QStringLiteral("68.500")));
    QVERIFY(brief.contains(Opmaak::bedrag(r.bedrag(QStringLiteral("Premiegrondslag")))));
    QVERIFY(brief.contains(QStringLiteral("Totale mogelijke aftrek")));
    QVERIFY(brief.contains(Opmaak::bedrag(r.bedrag(QStringLiteral("TotaleAftrek")))));
    const QString blad = pdfTekst(getoond[1], QDir(m_map.path()).filePath(QStringLiteral("resruimte.pdf")));
    QVERIFY2(blad.contains(QStringLiteral("2021")), qPrintable(blad)); // 2014 + 7
    QVERIFY(blad.contains(QStringLiteral("Niet benutte reserveringsruimte")));
}

void TstAdviesVensters::vanuitHoofdvenster()
{
    // A second client without a birth date, to see the window refused.
    Database::voegToe(db(), QStringLiteral("Klanten"), rij({{"Klantnr", 2}, {"Klantcode", "ZZ"}, {"Achternaam", "Zonder"},
                                                            {"Sofinummer", "111222333"}}));
    // The modal display is replaced by a capture that records the dialog and returns Rejected at
    // once, so each window returns immediately without being run.
    Programma p(db(), m, klant);
    QList<QDialog *> geopend;
    p.hoofd.zetToonModaal([&](QDialog *d) {
        geopend << d;
        return int(QDialog::Rejected);
    });
    p.hoofd.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.hoofd));
    klant.zetKlantNr(1);
    // Both launch panels must be enabled without a tooltip for a client with a birth date. After
    // each click the main window is back on the client list.
    for (const char *panel : {"PanelGoMiddeling", "PanelGoLijfrente"}) {
        PanelKnop *k = p.hoofd.launchPanelen.value(QLatin1String(panel));
        QVERIFY(k->isEnabled());
        QVERIFY(k->toolTip().isEmpty());
        QTest::mouseClick(k, Qt::LeftButton);
        // Back on the client list after the window.
        QCOMPARE(p.hoofd.PageControlMain->currentWidget(), p.hoofd.TabSheetKlanten);
    }
    // Each window is made when it is first asked for, and the same one comes back after.
    QCOMPARE(geopend.size(), 2);
    QVERIFY(qobject_cast<TFormMiddeling *>(geopend[0]));
    QVERIFY(qobject_cast<TFormLijfrente *>(geopend[1]));
    // The program hands out the very object that was shown, not a new one.
    QCOMPARE(p.rekenvenster(QStringLiteral("Middeling")), geopend[0]);
    for (const char *naam : {"Middeling", "Lijfrente"})
        QVERIFY(p.hoofd.PageControlMain->isTabEnabled(p.hoofd.PageControlMain->indexOf(p.hoofd.eigenPaginas.value(QLatin1String(naam)))));
    QVERIFY(m.teksten().isEmpty());

    // Client 2 has no birth date. Clicking the panel gives only this message, and no third window
    // is shown.
    klant.zetKlantNr(2);
    QTest::mouseClick(p.hoofd.launchPanelen.value(QStringLiteral("PanelGoMiddeling")), Qt::LeftButton);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("U dient eerst de geboortedatum van de klant in te vullen.")});
    QCOMPARE(geopend.size(), 2);
}

void TstAdviesVensters::helpPagina()
{
    // F1 opens the window's own page of the shipped manual, in the browser.
    Register::RegWriteLM(Register::SleutelA2015, QStringLiteral("Programma"),
                         QStringLiteral(QUIRA_SOURCE_DIR "/data/QuiraAdvies.exe"));
    // File URLs go to the geopend slot and not to a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geopend");
    toon(mid);
    QTest::keyClick(focus(), Qt::Key_F1);
    mid->close();
    toon(lijf);
    QTest::keyClick(focus(), Qt::Key_F1);
    // The handler is removed before the comparison, so the next tests open URLs normally again.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_geopend, (QStringList{QStringLiteral(QUIRA_SOURCE_DIR "/data/help/middeling.html"),
                                     QStringLiteral(QUIRA_SOURCE_DIR "/data/help/lijfrente.html")}));
    QVERIFY(m.teksten().isEmpty());
}

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstAdviesVensters)
#include "tst_adviesvensters.moc"
