// The calculators of the list through their windows: every declared calculator has its panel on
// the main window, its help page and (once its window exists) a window made when first asked
// for; the financial windows show, for figures typed through the focused widgets, what the
// calculation gives; their schedules print by the chosen method.
#include "QuiraProgramma.h"
#include "advies/Rekenmodule.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "shell/Programma.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include "advies/AflossingsSchema.h"
#include "reports/RapportTekenaar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

namespace {

QWidget *focus() { return QApplication::focusWidget(); }

// Types each text over what the focused field holds and leaves it with Enter, field after field.
void typVelden(const QStringList &teksten)
{
    // Ctrl+A selects what the field already holds, so the typed text replaces it instead of being
    // appended to it.
    for (const QString &t : teksten) {
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), t);
        // Return is what moves the cursor on in these windows, so the texts must come in the order
        // the window visits its fields. The next text then lands in the newly focused widget.
        QTest::keyClick(focus(), Qt::Key_Return);
    }
}

// The text of the golden case of `soort` whose input is `invoer`, after its "----" line; empty
// when there is none.
QString goldenTekst(const QString &soort, QJsonObject invoer)
{
    // The key naming the calculator is dropped on both sides (here and for each case), so a case
    // matches on its inputs alone.
    invoer.remove(QStringLiteral("calculator"));
    const QDir gevallen(QStringLiteral(QUIRA_SOURCE_DIR "/tests/reports/gevallen"));
    // Only directories named advies-* are searched. A directory without invoer.json or without the
    // text file of `soort` is skipped.
    for (const QString &map : gevallen.entryList({QStringLiteral("advies-*")}, QDir::Dirs)) {
        QFile in(gevallen.filePath(map + QStringLiteral("/invoer.json")));
        QFile uit(gevallen.filePath(map + u'/' + soort + QStringLiteral(".txt")));
        if (!in.open(QIODevice::ReadOnly) || !uit.open(QIODevice::ReadOnly))
            continue;
        QJsonObject geval = QJsonDocument::fromJson(in.readAll()).object();
        geval.remove(QStringLiteral("calculator"));
        // QJsonObject equality needs the same keys with the same values, so an extra or missing
        // input key means no match.
        if (geval == invoer)
            return QString::fromUtf8(uit.readAll()).section(QStringLiteral("----\n"), 1);
    }
    // The empty result makes the caller's check at the golden comparison fail with the print's
    // kind as message.
    return {};
}

// Writes the report to a PDF and reads it back as text with pdftotext -layout, which keeps the
// column positions the golden files compare against.
QString pdfTekst(const RapportDocument &doc)
{
    // The temporary directory and the PDF in it are removed when this function returns.
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("uit.pdf"));
    QString fout;
    if (!RapportTekenaar::schrijfPdf(doc, pad, fout))
        return fout;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    // Waits at most 30 seconds. Whatever standard output arrived by then is returned, which is
    // empty if the tool did not run.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Missing labels give "<name ontbreekt>" instead of a null dereference, so QCOMPARE reports which
// label was not found.
QString tekstVan(QDialog *d, const char *naam)
{
    auto *l = d->findChild<QLabel *>(QLatin1String(naam));
    return l ? l->text() : QStringLiteral("<%1 ontbreekt>").arg(QLatin1String(naam));
}

} // namespace

// init and cleanup run around every slot, so each test gets a new database, an empty message log
// and a new Programma.
class TstRekenvensters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void elkeRekenmoduleVanDeLijst();
    void financieelGetypt_data();
    void financieelGetypt();
    void nulLaatUitkomstStaan();
    void annuiteitenAfdrukken();
    void voorbeeldAlsOpdrachtregel();
    void adviesGetypt_data();
    void adviesGetypt();
    void pottenInHetRaster();

private:
    // The connection is opened under the name "tst" in init and removed in cleanup.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    QDialog *open(const QString &naam);

    // Records every message the program would show and answers questions from a script. The tests
    // check that it stays empty when nothing should be asked.
    OpnameMeldingen m;
    // The current client handed to Programma. Tests that need client data insert row Klantnr 1 and
    // select it here.
    HuidigeKlant klant;
    // Made fresh in init and reset in cleanup before the connection closes.
    std::unique_ptr<Programma> p;
};

void TstRekenvensters::init()
{
    QString fout;
    // TestOpslag::nieuwePlaats gives the database a new place for each test, so no rows carry over
    // between tests.
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    m.wis();
    // Any question a test did not script is answered Cancel.
    m.zetStandaardAntwoord(Antwoord::Cancel);
    // Built only after the database and schema exist and the message log is reset, since it is
    // given all three.
    p = std::make_unique<Programma>(db(), m, klant);
}

void TstRekenvensters::cleanup()
{
    // Programma and its windows go first, while the connection they were built on is still open.
    p.reset();
    Database::sluit(QStringLiteral("tst"));
}

// Returns the calculator's window shown and active, or null when there is no window or it never
// became active. Callers QVERIFY the result.
QDialog *TstRekenvensters::open(const QString &naam)
{
    QDialog *d = p->rekenvenster(naam);
    if (!d)
        return nullptr;
    d->show();
    // Key clicks go to QApplication::focusWidget, which belongs to the active window, so typing is
    // only meaningful once this succeeds.
    if (!QTest::qWaitForWindowActive(d))
        return nullptr;
    return d;
}

void TstRekenvensters::elkeRekenmoduleVanDeLijst()
{
    QSet<QString> namen, panelen;
    for (const Rekenmodule &r : Rekenmodules::lijst()) {
        // A name or panel name seen before fails the test with that name as message.
        QVERIFY2(!namen.contains(r.naam), qPrintable(r.naam));
        QVERIFY2(!panelen.contains(r.paneel.naam), qPrintable(r.paneel.naam));
        namen << r.naam;
        panelen << r.paneel.naam;
        // Every calculator must have its calculation set, whether or not it has a window.
        QVERIFY2(r.bereken, qPrintable(r.naam));
        // The help page is looked up in data/help of the source tree.
        QVERIFY2(QFile::exists(QStringLiteral(QUIRA_SOURCE_DIR "/data/help/") + r.helpPagina), qPrintable(r.helpPagina));
        // The main window's panel buttons are keyed by panel name. A missing one gives null and
        // fails with the panel name.
        PanelKnop *k = p->hoofd.launchPanelen.value(r.paneel.naam);
        QVERIFY2(k, qPrintable(r.paneel.naam));
        QCOMPARE(k->text(), r.paneel.tekst);
        const Rekenvenster *v = Rekenvensters::zoek(r.naam);
        // A panel is usable exactly when its calculator has a window.
        QCOMPARE(k->isEnabled(), v != nullptr);
        if (!v)
            continue;
        QDialog *d = p->rekenvenster(r.naam);
        QVERIFY2(d, qPrintable(r.naam));
        QCOMPARE(d->windowTitle(), r.titel);
        // A second request must return the same pointer.
        QCOMPARE(p->rekenvenster(r.naam), d); // made once, then kept
    }
    // Every window belongs to a calculator of the list.
    for (const Rekenvenster &v : Rekenvensters::lijst())
        QVERIFY2(namen.contains(v.naam), qPrintable(v.naam));
}

void TstRekenvensters::financieelGetypt_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<int>("keuze"); // the radio button to choose first, 0 = none
    QTest::addColumn<QStringList>("velden");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("verwacht");
    // Amount 1000 over 15 years at 10 %, typed in field order from EditBedrag.
    const QStringList cw{QStringLiteral("1000"), QStringLiteral("15"), QStringLiteral("10")};
    // A single sum: 1000 / 1,1^15 = 239,39.
    QTest::newRow("vast bedrag") << "ContanteWaarde" << 1 << cw << QStringList{"LabelContanteWaarde"} << QStringList{"239,39"};
    // Paid at the end of each year: 1000 × (1 − 1,1^−15) / 0,1 = 7.606,08.
    QTest::newRow("postnumerando") << "ContanteWaarde" << 2 << cw << QStringList{"LabelContanteWaarde"} << QStringList{"7.606,08"};
    // Paid at the start of each year, one year less discounting: 7.606,08 × 1,1 = 8.366,69.
    QTest::newRow("prenumerando") << "ContanteWaarde" << 3 << cw << QStringList{"LabelContanteWaarde"} << QStringList{"8.366,69"};
    // With no kind chosen, the result stays 0,00.
    QTest::newRow("geen keuze") << "ContanteWaarde" << 0 << cw << QStringList{"LabelContanteWaarde"} << QStringList{"0,00"};
    // The decimal separator as the keyboard filter lets it through.
    QTest::newRow("gebroken looptijd") << "ContanteWaarde" << 1 << QStringList{"1000", QStringLiteral("2") + QLocale().decimalPoint() + u'5', "10"}
                                       << QStringList{"LabelContanteWaarde"} << QStringList{"787,99"};
    QTest::newRow("woonlasten 5%") << "Woonlasten" << 0 << QStringList{"1000", "5", "12", "360"}
                                   << QStringList{"LabelKapitaal"} << QStringList{"185.428,57"};
    QTest::newRow("woonlasten per kwartaal") << "Woonlasten" << 0 << QStringList{"1000", "6", "4", "120"}
                                             << QStringList{"LabelKapitaal"} << QStringList{"166.500,00"};
    // 1000 in three terms: 333,34 twice, the last repays what is left.
    QTest::newRow("vaste aflossing") << "LeningVasteAflossing" << 0 << QStringList{"1000", "12", "12", "3", "0"}
                                     << QStringList{"LabelAflossing", "LabelRentetotaal", "LabelNettoLast"}
                                     << QStringList{"333,34", "20,00", "343,34  -  336,65"};
    // One term a year: both methods give the same annuity; without tax the net cost is the annuity.
    QTest::newRow("annuiteit jaarlijks") << "AnnuiteitenLening" << 0 << QStringList{"10000", "5", "1", "2", "0"}
                                         << QStringList{"LabelObjAnnuiteit", "LabelBankAnnuiteit", "LabelObjNettoLast"}
                                         << QStringList{"5.378,05", "5.378,05", "5.378,05  -  5.378,05"};
}

void TstRekenvensters::financieelGetypt()
{
    QFETCH(QString, naam);
    QFETCH(int, keuze);
    QFETCH(QStringList, velden);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, verwacht);
    QDialog *d = open(naam);
    QVERIFY(d);
    // Space checks the chosen radio button and Return leaves it, as a keyboard user would.
    if (keuze > 0) {
        auto *r = d->findChild<QRadioButton *>(QStringLiteral("RadioSoort%1").arg(keuze));
        r->setFocus();
        QTest::keyClick(focus(), Qt::Key_Space);
        QTest::keyClick(focus(), Qt::Key_Return);
        // Checked after the keys, so the radio button must respond to Space.
        QVERIFY(r->isChecked());
    }
    // Enter from the choice goes on to the next control: to the first input then.
    if (keuze == 0)
        d->findChild<QLineEdit *>(QStringLiteral("EditBedrag"))->setFocus();
    else
        while (!qobject_cast<QLineEdit *>(focus()))
            QTest::keyClick(focus(), Qt::Key_Down);
    // Whichever way focus got there, the typing must start in the amount field, or every field
    // would be shifted by one.
    QCOMPARE(focus()->objectName(), QStringLiteral("EditBedrag"));
    typVelden(velden);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(tekstVan(d, labels[i].toLatin1()), verwacht[i]);
    // The figures must not have led to any message.
    QVERIFY(m.teksten().isEmpty());
}

void TstRekenvensters::nulLaatUitkomstStaan()
{
    QDialog *d = open(QStringLiteral("Woonlasten"));
    QVERIFY(d);
    // Focus is set directly because this test chooses no kind first.
    d->findChild<QLineEdit *>(QStringLiteral("EditBedrag"))->setFocus();
    typVelden({QStringLiteral("1000"), QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("360")});
    QCOMPARE(tekstVan(d, "LabelKapitaal"), QStringLiteral("166.800,00"));
    // A term count of 0, and a rate that rounds to 0 per term: the capital stays.
    d->findChild<QLineEdit *>(QStringLiteral("EditTermijnenTotaal"))->setFocus();
    typVelden({QStringLiteral("0")});
    QCOMPARE(tekstVan(d, "LabelKapitaal"), QStringLiteral("166.800,00"));
    // The term count is restored to 360 first, so the next check isolates the tiny rate.
    d->findChild<QLineEdit *>(QStringLiteral("EditTermijnenTotaal"))->setFocus();
    typVelden({QStringLiteral("360")});
    d->findChild<QLineEdit *>(QStringLiteral("EditPercentage"))->setFocus();
    const QString klein = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("01");
    typVelden({klein});
    QCOMPARE(tekstVan(d, "LabelKapitaal"), QStringLiteral("166.800,00"));
    QVERIFY(m.teksten().isEmpty());
    // The window is kept: what was typed is there when it opens again.
    d->close();
    QDialog *weer = open(QStringLiteral("Woonlasten"));
    // Same pointer, so the window was hidden and kept, not rebuilt.
    QCOMPARE(weer, d);
    QCOMPARE(weer->findChild<QLineEdit *>(QStringLiteral("EditPercentage"))->text(), klein);
}

void TstRekenvensters::annuiteitenAfdrukken()
{
    // The cast assumes this calculator's window is a SnelVenster, which owns the toonRapport hook.
    auto *d = static_cast<SnelVenster *>(open(QStringLiteral("AnnuiteitenLening")));
    QVERIFY(d);
    QList<RapportDocument> getoond;
    // Replaces showing the report with capturing it. Returning true reports the showing as
    // successful.
    d->toonRapport = [&](const RapportDocument &doc) {
        getoond << doc;
        return true;
    };
    d->findChild<QLineEdit *>(QStringLiteral("EditBedrag"))->setFocus();
    typVelden({QStringLiteral("100000"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("0")});
    // The bank divides the yearly rate by the terms, so it asks more.
    const auto bedrag = [&](const char *l) { return tekstVan(d, l).remove(u'.').replace(u',', u'.').toDouble(); };
    QVERIFY(bedrag("LabelBankAnnuiteit") > bedrag("LabelObjAnnuiteit"));
    PanelKnop *print = d->findChild<PanelKnop *>(QStringLiteral("PanelPrint"));
    // Answers are used in order, one for each click: Cancel, then No, then Yes.
    m.zetAntwoorden({Antwoord::Cancel, Antwoord::No, Antwoord::Yes});
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(print, Qt::LeftButton);
    // Each of the three clicks asks the same question, including the one answered Cancel.
    QCOMPARE(m.teksten(), QStringList(3, QStringLiteral("Wilt u de Objectieve methode printen ?\n\nYes = Objectieve methode\n"
                                                          "No   = Bankmethode")));
    QCOMPARE(getoond.size(), 2); // Cancel prints nothing
    QCOMPARE(getoond[0].titel, QStringLiteral("AnnuiteitenLening"));
    // No came before Yes, so the bank-method document is first and the objective one second.
    const QStringList bank = getoond[0].teksten(0), obj = getoond[1].teksten(0);
    QVERIFY(bank.contains(QStringLiteral("Bankmethode")));
    QVERIFY(obj.contains(QStringLiteral("Objectieve methode")));
    // The bank method's first term at 1 % a month: 1.000,00 interest.
    QVERIFY2(bank.contains(QStringLiteral("    0") + QStringLiteral("7.884,88").rightJustified(18)
                           + QStringLiteral("1.000,00").rightJustified(18) + QStringLiteral("8.884,88").rightJustified(18)
                           + QStringLiteral("92.115,12").rightJustified(20)),
             qPrintable(bank.join(u'\n')));
    QVERIFY(obj.contains(QStringLiteral("Bovenstaande bedragen zijn een indicatie waaraan geen rechten kunnen worden ontleend.")));
}

void TstRekenvensters::voorbeeldAlsOpdrachtregel()
{
    // Every window that names its inputs: its calculator's example typed through the focused
    // widgets shows what the command line answers for the same input; a print goes to PDF and
    // reads as the golden case of that input, when there is one.
    int getest = 0;
    for (const Rekenvenster &v : Rekenvensters::lijst()) {
        // Only windows that list their input fields take part.
        if (v.invoerVelden.isEmpty())
            continue;
        const Rekenmodule *r = Rekenmodules::zoek(v.naam);
        // Each calculator with such a window must have an example to type in.
        QVERIFY2(!r->voorbeeld.isEmpty(), qPrintable(v.naam));
        auto *d = static_cast<SnelVenster *>(open(v.naam));
        QVERIFY(d);
        for (const auto &[sleutel, object] : v.invoerVelden) {
            // Going through QVariant turns numbers in the example into their text, so they can be
            // typed.
            const QString tekst = r->voorbeeld.value(sleutel).toVariant().toString();
            // An object name with %1 names one button per value. The example value fills it in,
            // and Space checks that button without Enter.
            if (object.contains(QStringLiteral("%1"))) {
                auto *k = d->findChild<QAbstractButton *>(object.arg(tekst));
                QVERIFY2(k, qPrintable(object.arg(tekst)));
                k->setFocus();
                QTest::keyClick(focus(), Qt::Key_Space);
                QVERIFY(k->isChecked());
                continue;
            }
            auto *e = d->findChild<QLineEdit *>(object);
            QVERIFY2(e, qPrintable(object));
            e->setFocus();
            typVelden({tekst});
        }
        // The same example runs through the command line. Its JSON answer is the reference for the
        // window.
        const QuiraUitkomst cli = draaiQuira({QStringLiteral("calc"), QStringLiteral("advies")},
                                             QJsonDocument(r->voorbeeld).toJson());
        QCOMPARE(cli.code, 0);
        for (const auto &[sleutel, object] : v.uitkomstVelden) {
            const QJsonValue w = cli.json().value(sleutel);
            // Each answer key shown in the window must be a number in the command line's answer.
            QVERIFY2(w.isDouble(), qPrintable(sleutel));
            // Compared in the window's own money format, so the same rounding applies on both
            // sides.
            QCOMPARE(tekstVan(d, object.toLatin1()), AflossingsSchema::bedrag(w.toDouble()));
        }
        // Typing the example must not have produced any message.
        QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'\n')));
        // The print, from the window, against the golden case of the same input.
        for (const Rekenmodule::Afdruk &a : r->afdrukken) {
            QList<RapportDocument> getoond;
            d->toonRapport = [&](const RapportDocument &doc) {
                getoond << doc;
                return true;
            };
            // Yes answers whatever question the print asks.
            m.zetAntwoorden({Antwoord::Yes});
            QTest::mouseClick(d->findChild<PanelKnop *>(QStringLiteral("PanelPrint")), Qt::LeftButton);
            // The recorded question is cleared so the next window's check on messages starts
            // empty.
            m.wis();
            QCOMPARE(getoond.size(), 1);
            // The golden case is found by print kind and by the example as input.
            const QString golden = goldenTekst(a.soort, r->voorbeeld);
            QVERIFY2(!golden.isEmpty(), qPrintable(a.soort));
            // Compares the layout text of the captured document's PDF with the golden text after
            // its "----" line.
            QCOMPARE(pdfTekst(getoond.first()), golden);
        }
        // Closed so the next window opened becomes the active one.
        d->close();
        ++getest;
    }
    // At least four windows must have been exercised, so the test cannot pass by skipping them
    // all.
    QVERIFY(getest >= 4);
}

void TstRekenvensters::adviesGetypt_data()
{
    // Each step: the field (or check box) by name and what is typed into it, left with Enter.
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QStringList>("stappen");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("verwacht");
    // The client is a woman of 64 on 1 January 2014: valued at 59, factor 13.
    QTest::newRow("periodieke uitkering") << "WaardePU"
                                          << QStringList{"DBEditCode=1", "DBEditJaarlijkseUitkering=1000"}
                                          << QStringList{"DBTextWaardePU", "LabelVrouw", "LabelLeeftijdCorr"}
                                          << QStringList{"13.000", "( Vrouw )", "- 5 = 59"};
    // A fixed term of 7 years on no life: 5 x 910 + 2 x 750; only the term may be filled in.
    QTest::newRow("bepaalde tijd") << "WaardePU"
                                   << QStringList{"DBEditCode=8", "DBEditJaarlijkseUitkering=1000", "DBEditLooptijd=7"}
                                   << QStringList{"DBTextWaardePU", "LabelVrouw"} << QStringList{"6.050", ""};
    // 156.000 + 144.000 makes up the 300.000, and 144.000 split over 3 bare owners gives 48.000
    // each.
    QTest::newRow("vruchtgebruik") << "WaardeVruchtgebruik"
                                   << QStringList{"DBEditCode=1", "DBEditWaardeWoning=300000", "DBEditAantalBlootEigenaren=3"}
                                   << QStringList{"DBTextJaarlijkseUitkering", "DBTextWaardeVruchtgebruik",
                                                  "DBTextWaardeBlootEigendom", "DBTextWaardeBlootEigendomPP"}
                                   << QStringList{"12.000", "156.000", "144.000", "48.000"};
    // The two debts shown, 280.000 and 20.000, together make the new debt of 300.000.
    QTest::newRow("bijleenregeling") << "Bijleenregeling"
                                     << QStringList{"DBEditOpbrengstEWOud=300000", "DBEditVerkoopkostenEWOud=10000",
                                                    "DBEditEWSchuldOud=200000", "DBEditAandeelEWOud=100",
                                                    "DBEditAankoopprijsEWNieuw=350000", "DBEditAankoopkostenEWNieuw=20000",
                                                    "DBEditEWSchuldNieuw=300000", "DBEditAandeelEWNieuw=100"}
                                     << QStringList{"DBTextEWReserveEindjaar", "DBTextBox1Schuld", "DBTextBox3Schuld"}
                                     << QStringList{"20.000", "280.000", "20.000"};
    // "2015" is typed into the year drop-down. Each check box step toggles the box with Space.
    QTest::newRow("bv ja of nee") << "BVJaNee"
                                  << QStringList{"ComboBoxJaar=2015", "EditWinst=100000", "EditLoonDGA=40000", "CheckBoxZelfstAftrek",
                                                 "CheckBoxStartAftrek", "CheckBoxMKBWinstvr"}
                                  << QStringList{"LabelIBSubtotaal", "LabelMKBWinstvr", "LabelIBPvv", "LabelVBIBBox1",
                                                 "LabelVBSaldo"}
                                  << QStringList{"90.597", "12.684", "33.663", "15.707", "39.707"};
}

void TstRekenvensters::adviesGetypt()
{
    QFETCH(QString, naam);
    QFETCH(QStringList, stappen);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, verwacht);
    // The client row that every row's calculation reads, made current before the window opens.
    Rij k;
    k.zet(QStringLiteral("Klantnr"), 1);
    k.zet(QStringLiteral("Achternaam"), QStringLiteral("Berg"));
    k.zet(QStringLiteral("Geslacht"), QStringLiteral("V"));
    k.zet(QStringLiteral("Geboortedatum"), QDate(1949, 6, 15));
    Database::voegToe(db(), QStringLiteral("Klanten"), k);
    klant.zetKlantNr(1);
    QDialog *d = open(naam);
    QVERIFY(d);
    for (const QString &stap : stappen) {
        // The part before "=" names the widget. For a check box the step has no "=" and the whole
        // text is the name.
        const QString veld = stap.section(u'=', 0, 0);
        QWidget *w = d->findChild<QWidget *>(veld);
        QVERIFY2(w, qPrintable(veld));
        w->setFocus();
        // Focus must actually move there; a widget that refuses focus would receive the keys meant
        // for it elsewhere.
        QCOMPARE(focus(), w);
        if (qobject_cast<QCheckBox *>(w)) {
            QTest::keyClick(focus(), Qt::Key_Space);
        } else if (qobject_cast<QComboBox *>(w)) {
            // Typing into a drop-down selects the item whose text starts with it, which the
            // comparison confirms.
            QTest::keyClicks(focus(), stap.section(u'=', 1));
            QCOMPARE(static_cast<QComboBox *>(w)->currentText(), stap.section(u'=', 1));
        } else {
            // A disabled field could not be typed into, so its step would silently do nothing.
            QVERIFY2(w->isEnabled(), qPrintable(veld));
            QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus(), stap.section(u'=', 1));
        }
        // Each step ends with Enter, also for check boxes and drop-downs.
        QTest::keyClick(focus(), Qt::Key_Return);
    }
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(tekstVan(d, labels[i].toLatin1()), verwacht[i]);
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'\n')));
    // What was typed is stored when the window closes; opening it again shows the same. The
    // comparison of BV or not keeps what was typed but starts again on 2014.
    d->close();
    d = open(naam);
    if (naam == QLatin1String("BVJaNee")) {
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("ComboBoxJaar"))->currentText(), QStringLiteral("2014"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("EditWinst"))->text(), QStringLiteral("100000"));
        // BVJaNee stops here, because its year differs after reopening and the labels would not
        // match.
        return;
    }
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(tekstVan(d, labels[i].toLatin1()), verwacht[i]);
}

void TstRekenvensters::pottenInHetRaster()
{
    // A client without further data is enough for this window.
    Rij k;
    k.zet(QStringLiteral("Klantnr"), 1);
    k.zet(QStringLiteral("Achternaam"), QStringLiteral("Roos"));
    Database::voegToe(db(), QStringLiteral("Klanten"), k);
    klant.zetKlantNr(1);
    QDialog *d = open(QStringLiteral("HoeLangMiljoen"));
    QVERIFY(d);
    // The monthly withdrawal is typed without Enter, so focus is moved to the grid by hand next.
    auto *opname = d->findChild<QLineEdit *>(QStringLiteral("DBEditOpnameMaand"));
    opname->setFocus();
    QTest::keyClicks(focus(), QStringLiteral("10000"));
    auto *raster = d->findChild<QTableWidget *>(QStringLiteral("GridPotten"));
    raster->setFocus();
    // Typing starts in the first cell of the first row.
    raster->setCurrentCell(0, 0);
    // Enter goes along the cells; after the last one a new row opens.
    for (const QString &t : {QStringLiteral("Spaarrekening"), QStringLiteral("1000000"), QStringLiteral("0")}) {
        QTest::keyClicks(focus(), t);
        QTest::keyClick(focus(), Qt::Key_Return);
    }
    // Enter on the last cell added a second row and moved the cursor to its first cell.
    QCOMPARE(raster->rowCount(), 2);
    QCOMPARE(raster->currentRow(), 1);
    QCOMPARE(raster->currentColumn(), 0);
    // The result is only computed by the calculate panel, not by typing.
    QTest::mouseClick(d->findChild<PanelKnop *>(QStringLiteral("PanelBereken")), Qt::LeftButton);
    // 100 withdrawals of 10.000 at 0 %: 8 years and 4 months.
    QCOMPARE(tekstVan(d, "DBTextLooptijdJaar"), QStringLiteral("8"));
    QCOMPARE(tekstVan(d, "DBTextLooptijdMaand"), QStringLiteral("4"));
    auto *volgorde = d->findChild<QTableWidget *>(QStringLiteral("GridVolgorde"));
    // The unfinished second row does not appear in the order; only the pot filled in does.
    QCOMPARE(volgorde->rowCount(), 1);
    QCOMPARE(volgorde->item(0, 0)->text(), QStringLiteral("Spaarrekening"));
    // Deleting asks first; No keeps the pot.
    raster->setCurrentCell(0, 0);
    // The first delete is answered No, the second Yes.
    m.zetAntwoorden({Antwoord::No, Antwoord::Yes});
    auto *verwijder = d->findChild<PanelKnop *>(QStringLiteral("PanelVerwijder"));
    QTest::mouseClick(verwijder, Qt::LeftButton);
    // The pot is stored in table AdvMiljoen. After No its row is still there, after Yes it is
    // gone.
    QCOMPARE(Database::lees(db(), QStringLiteral("AdvMiljoen")).size(), 1);
    raster->setCurrentCell(0, 0);
    QTest::mouseClick(verwijder, Qt::LeftButton);
    QCOMPARE(Database::lees(db(), QStringLiteral("AdvMiljoen")).size(), 0);
    // Both clicks asked the same question, and only the second one deleted.
    QCOMPARE(m.teksten(), QStringList(2, QStringLiteral("Wilt u de geselecteerde regel verwijderen ?")));
}

QTEST_MAIN(TstRekenvensters)
#include "tst_rekenvensters.moc"
