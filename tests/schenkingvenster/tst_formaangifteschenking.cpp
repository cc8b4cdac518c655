// The gift return window as a user drives it: keys on the focused widget, answers from the
// recording message service. A return typed in, calculated and exported must hold what the
// command line calculates for the same input; removed item rows must be gone from the store;
// last year's recipients come over from a database of last year's layout.
#include "../QuiraProgramma.h"
#include "rapportvenster/TFormToelichting.h"
#include "TestOpslag.h"
#include <QTableWidget>
#include "clients/QuiraIB.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormImportQuiraIB.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "core/Register.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "forms/FormBinder.h"
#include "forms/RijenLijst.h"
#include "reports/RapportTekenaar.h"
#include "schema/Velden.h"
#include "schenking/TDataModuleSchenking.h"
#include "forms/RijenGrid.h"
#include "schenkingvenster/TFormAangifteSchenking.h"
#include "schenkingvenster/TFormImportSchenking.h"
#include "schenkingvenster/TFormSchVerwantschap.h"
#include "shell/Programma.h"
#include "widgets/TFormAangiftejaar.h"
#include "widgets/PanelKnop.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

// Each test slot gets its own database connection, client row, data modules and window from init,
// and cleanup destroys them in reverse order. The tests then drive the window by keys or direct
// calls, and read results from three places: the store through SQL, the message recorder m, and
// the documents caught in getoond.
class TstFormAangifteSchenking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zonderAangifteAlleenSchenkingen();
    void ingetyptBerekendEnAlsPdf();
    void verwijderdeRegelIsWeg();
    void regelsLegenEnGrijzen();
    void meldingenBuitenDeJuistePagina();
    void sofinummer_data();
    void sofinummer();
    void verwantschapKiezen();
    void verkrijgerUitQuiraIB();
    void escapeBewaartEnSluit();
    void f1OpentDeEigenPagina();
    void vanuitHoofdvenster();
    void importVorigJaar();
    void importZonderSchenker();

public slots:
    // Registered in f1OpentDeEigenPagina as the handler for file URLs. It records the local path
    // instead of opening anything, so the test can compare what would have been launched.
    void geopend(const QUrl &url) { m_geopend << url.toLocalFile(); }

private:
    // Filled only by geopend. Neither init nor cleanup clears it.
    QStringList m_geopend;
    // Looks up the connection named "tst" that init opens and cleanup closes. Outside that span Qt
    // returns an invalid connection.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    void toon();
    // Puts the cursor in `w` as a click would, then types on whatever has the focus.
    void typ(QWidget *w, const QString &tekst, bool enter = true);
    // Static because it acts only on the application's focus widget and not on a member.
    static void toetsen(const QString &tekst);
    // Sends the key to whatever has the focus, so it lands where the window's own focus handling
    // put the cursor. Several tests check exactly that placement.
    static void toets(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void nieuweSchenking();
    // Reads a single scalar as an int. The tests pass COUNT(*) queries to check the store directly
    // instead of going through the window.
    int aantal(const QString &sql)
    {
        return Database::waarde(db(), sql).toInt();
    }

    // m_config serves as the configuration home for the whole run. m_map holds the database
    // location that init opens for each test.
    QTemporaryDir m_config, m_map;
    // The recording message service: wis empties the recorded texts, teksten returns them, and
    // zetAntwoorden queues the answers the window will receive.
    OpnameMeldingen m;
    HuidigeKlant klant;
    // Created in init and deleted in cleanup. The window holds references to both data modules, so
    // it is deleted first.
    TDataModuleAdvies *advies = nullptr;
    TDataModuleSchenking *dm = nullptr;
    TFormAangifteSchenking *f = nullptr;
    // Each document the window passes to its toon hook, paired with its output device, in the
    // order shown.
    QList<QPair<RapportUitvoer::Apparaat, RapportDocument>> getoond;
};

// Runs once before any test. Settings that code under test reads or writes through the platform
// configuration location then stay inside the temporary directory.
void TstFormAangifteSchenking::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TstFormAangifteSchenking::init()
{
    // Opens the "tst" connection that db() and cleanup use, then creates the schema in it. Any
    // failure aborts the test before a window exists.
    QVERIFY(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(m_map.path()), true, nullptr));
    QVERIFY(Database::maakSchema(db(), nullptr));
    // Clearing Klanten leaves the client inserted below as the only row in that table.
    Database::voerUit(db(), QStringLiteral("DELETE FROM Klanten"));
    Rij k(Tabellen::Klanten);
    // The surname and initials set here come back in zonderAangifteAlleenSchenkingen as the label
    // text "O'Brien, J.".
    k.zet(QStringLiteral("Klantcode"), QStringLiteral("OB\"1"));
    k.zet(QStringLiteral("Achternaam"), QStringLiteral("O'Brien"));
    k.zet(QStringLiteral("Voorletters"), QStringLiteral("J."));
    k.zet(QStringLiteral("Sofinummer"), QStringLiteral("111222333"));
    k.zet(QStringLiteral("Geslacht"), QStringLiteral("M"));
    k.zet(QStringLiteral("Geboortedatum"), QDate(1948, 2, 3));
    // voegToe returns the new row's number. It becomes the current client for both data modules
    // created below.
    klant.zetKlantNr(Database::voegToe(db(), QStringLiteral("Klanten"), k));
    // Clears both the texts and any answers left from the previous test. With Cancel as the
    // default, an unscripted question is declined rather than accepted.
    m.wis();
    m.zetAntwoorden({});
    m.zetStandaardAntwoord(Antwoord::Cancel);
    getoond.clear();
    // Both data modules must exist before the window, which takes references to them.
    advies = new TDataModuleAdvies(db(), klant);
    dm = new TDataModuleSchenking(db(), m, klant);
    f = new TFormAangifteSchenking(*dm, *advies, m);
    // Replaces real output: each document is recorded with its device and reported as shown, so
    // nothing is printed or opened.
    f->toon = [this](const RapportDocument &doc, RapportUitvoer::Apparaat a) {
        getoond.append({a, doc});
        return true;
    };
    // No modal dialog really runs. Each one counts as Rejected unless a test installs its own
    // hook.
    f->toonModaal = [](QDialog *) { return int(QDialog::Rejected); };
}

void TstFormAangifteSchenking::cleanup()
{
    // Closing before deleting lets the window's close handling run while dm and advies still
    // exist. escapeBewaartEnSluit shows that closing stores pending input.
    if (f->isVisible())
        f->close();
    delete f;
    delete dm;
    delete advies;
    // Empties every table the tests write to. The names are put in double quotes in the statement.
    for (const char *t : {"SchAlgemeen", "SchGegevens", "SchEerdere", "SchWoning", "Klanten", "Consulent"})
        Database::voerUit(db(), QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromLatin1(t)));
    // Closes the connection so the next init can open "tst" again.
    Database::sluit(QStringLiteral("tst"));
}

void TstFormAangifteSchenking::toon()
{
    f->show();
    // Key events and focus checks depend on the window being active, hence the wait. A failed
    // QVERIFY here returns only from toon, so the caller continues and its later checks fail as
    // well.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
}

void TstFormAangifteSchenking::toetsen(const QString &tekst)
{
    // One key at a time on the focused widget: a grid hands the cursor to its cell editor
    // after the first key.
    for (QChar c : tekst)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// MouseFocusReason gives the widget focus as a click would. The QCOMPARE confirms it took, which
// needs the active window that toon waits for.
void TstFormAangifteSchenking::typ(QWidget *w, const QString &tekst, bool enter)
{
    w->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    // Selecting all makes the typed text replace the old content. With an input mask the selection
    // is dropped and the cursor placed at the start, so "01062015" fills a date mask from its
    // first position.
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->selectAll();
        if (!e->inputMask().isEmpty())
            e->setCursorPosition(0);
    }
    toetsen(tekst);
    // Enter is the key the window uses to move to the next field; the tests check where the cursor
    // lands afterwards.
    if (enter)
        toets(Qt::Key_Return);
}

// Assumes the window is not yet shown and holds no return, because it relies on the cursor
// starting on the insert panel.
void TstFormAangifteSchenking::nieuweSchenking()
{
    toon();
    // The window opens on "Schenkingen" with the cursor on "Nieuwe schenking".
    QCOMPARE(QApplication::focusWidget(), f->PanelSchenkingInsert);
    // Enter on the insert panel creates the return and moves to the first question page, with the
    // cursor on its number field.
    toets(Qt::Key_Return);
    QCOMPARE(f->PageControlMain->currentWidget(), f->TabSheetVragen);
    QCOMPARE(f->PageControlAlgemeneVragen->currentWidget(), f->TabSheetVoorblad);
    QCOMPARE(QApplication::focusWidget(), f->DBEditSchenkingsNr);
}

// Without a return the window refuses the question and calculation pages. It stays on Schenkingen
// and gives one message for each attempt; m.wis before each attempt keeps the comparison to that
// attempt only.
void TstFormAangifteSchenking::zonderAangifteAlleenSchenkingen()
{
    toon();
    QCOMPARE(f->LabelNalatenschapVan->text(), QStringLiteral("O'Brien, J."));
    for (QWidget *pagina : {f->TabSheetVragen, f->TabSheetBerekening}) {
        m.wis();
        f->PageControlMain->setCurrentWidget(pagina);
        QCOMPARE(f->PageControlMain->currentWidget(), f->TabSheetSchenkingen);
        QCOMPARE(m.teksten(), QStringList{"U dient eerst een nieuwe schenking aan te maken."});
    }
    m.wis();
    f->PanelSchenkingInsert->setFocus();
    toets(Qt::Key_Return);
    // Exactly one SchAlgemeen row exists once Enter on the insert panel has created the return.
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchAlgemeen"), 1);
    QCOMPARE(f->PageControlAlgemeneVragen->currentWidget(), f->TabSheetVoorblad);
    QVERIFY(m.teksten().isEmpty());
    // An empty return: nothing but the client's number and its own.
    QVERIFY(f->binder().rij().isLeeg(QStringLiteral("VerkNaam")));
    // The combo must hold exactly three entries, checked by their texts in order.
    QCOMPARE(f->DBComboBoxPercOverdrBel->count(), 3);
    QCOMPARE((QStringList{f->DBComboBoxPercOverdrBel->itemText(0), f->DBComboBoxPercOverdrBel->itemText(1),
                          f->DBComboBoxPercOverdrBel->itemText(2)}),
             (QStringList{"0", "2", "6"}));

    // Deleting it asks first; Cancel keeps it, OK removes it with its rows.
    Database::voerUit(db(), QStringLiteral("INSERT INTO SchGegevens (NrX, Categorie) VALUES (:n, 1)"),
                      {{"n", dm->huidigeAangifte()}});
    m.wis();
    // No answer is scripted yet, so the default Cancel applies and the return stays. The second
    // call gets Ok, which is why the question is recorded twice.
    f->PanelSchenkingDeleteClick();
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchAlgemeen"), 1);
    m.zetAntwoorden({Antwoord::Ok});
    f->PanelSchenkingDeleteClick();
    QCOMPARE(m.teksten(), QStringList(2, "Weet u zeker dat u de geselecteerde Schenking wilt verwijderen ?"));
    // A sum of zero shows that both the return and its item row are gone.
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchAlgemeen") + aantal("SELECT COUNT(*) FROM SchGegevens"), 0);
    QCOMPARE(f->lijstAangiften().rowCount(), 0);
    QCOMPARE(f->PageControlMain->currentWidget(), f->TabSheetSchenkingen); // from the menu on another page
}

void TstFormAangifteSchenking::ingetyptBerekendEnAlsPdf()
{
    nieuweSchenking();
    // The number holds quotes, which the expected JSON later holds unchanged.
    typ(f->DBEditSchenkingsNr, "S-2015-\"7\"");
    QCOMPARE(QApplication::focusWidget(), f->DBEditDatumSchenking); // Enter moves on
    // The eight digits go into the date mask. The expected input below gives them as 2015-06-01.
    typ(f->DBEditDatumSchenking, "01062015");

    // Switching the sub-page puts the cursor on that page's first field, checked next.
    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetEerdereSch);
    QCOMPARE(QApplication::focusWidget(), f->DBEditMeerdereSchDitJaar);
    toetsen("n"); // the J/N filter upper-cases
    toets(Qt::Key_Tab);
    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetVrijstellingen);
    typ(f->DBEditVrijstEenmaligVerhoogd, "J");
    typ(f->DBEditVrijstEenmVerhEerder, "N");
    typ(f->DBEditVrijstEenmVerhWoning, "J");
    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetVerdereGegevens);
    // The cursor starts on the first radio button. Space on the second one selects it, and the
    // expected input holds it as WieBetaaldSchenkingsrecht 2.
    QCOMPARE(QApplication::focusWidget(), f->RadioGroupWieBetaald->button(0));
    f->RadioGroupWieBetaald->button(1)->setFocus(Qt::MouseFocusReason);
    toets(Qt::Key_Space);

    f->PageControlMain->setCurrentWidget(f->TabSheetVerkrijger);
    QCOMPARE(QApplication::focusWidget(), f->DBEditVerkNaam);
    typ(f->DBEditVerkNaam, "Piet \"PJ\" O'Brien");
    typ(f->DBEditVerkGeboortedatum, "04031990");
    // Typed in lowercase; the expected input holds "M".
    typ(f->DBEditVerkGeslacht, "m");
    typ(f->DBEditVerkSofinummer, "123456782");
    // A number accepted by the check gives the Goed marking, as the "geldig" row of
    // sofinummer_data does too.
    QCOMPARE(f->markering(), int(TFormAangifteSchenking::Goed));
    typ(f->DBEditVerkGroep, "2");

    f->PageControlMain->setCurrentWidget(f->TabSheetGegevens);
    // Opening the items page gives the grid the focus.
    QCOMPARE(QApplication::focusWidget(), f->DBGridGegevens);
    // Enter goes from column to column and from the last one to a new row.
    toetsen("1");
    toets(Qt::Key_Return);
    toetsen("Spaargeld");
    toets(Qt::Key_Return);
    toetsen("60000");
    toets(Qt::Key_Return);
    toetsen("2");
    toets(Qt::Key_Return);
    toetsen("Aandelen \"Fonds\"");
    toets(Qt::Key_Return);
    // The x is dropped, so the amount stored is 10000, matching TotaalCat2 below.
    toetsen("1x0000"); // the amount column takes digits only
    toets(Qt::Key_Return);
    QCOMPARE(f->DBGridGegevens->currentIndex().row(), 2);
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchGegevens"), 2);
    QVERIFY(m.teksten().isEmpty());

    // "-> Berekening" calculates with the progress bar back at rest.
    f->PanelGoAanslagen->setFocus();
    // Enter on "-> Berekening" switches to the calculation page and calculates without any
    // message.
    toets(Qt::Key_Return);
    QCOMPARE(f->PageControlMain->currentWidget(), f->TabSheetBerekening);
    QCOMPARE(m.teksten(), QStringList{});
    QCOMPARE(f->GaugeCalc->value(), 0);
    // The second radio button was chosen above. regelsLegenEnGrijzen shows the first button makes
    // this label visible.
    QVERIFY(!f->LabelTotaalSchenkingBruto->isVisible()); // the recipient pays

    // What the window stored is what the command line calculates from the same input.
    const QJsonObject invoer{
        {"Klanten", QJsonObject{{"Achternaam", "O'Brien"}, {"Sofinummer", "111222333"}}},
        {"SchAlgemeen", QJsonObject{{"SchenkingsNr", "S-2015-\"7\""}, {"DatumSchenking", "2015-06-01"},
                                    {"MeerdereSchDitJaar", "N"}, {"VrijstEenmaligVerhoogd", "J"},
                                    {"VrijstEenmVerhEerder", "N"}, {"VrijstEenmVerhWoning", "J"},
                                    {"WieBetaaldSchenkingsrecht", 2}, {"VerkNaam", "Piet \"PJ\" O'Brien"},
                                    {"VerkGeboortedatum", "1990-03-04"}, {"VerkGeslacht", "M"},
                                    {"VerkSofinummer", "123456782"}, {"VerkGroep", 2}}},
        {"SchGegevens", QJsonArray{QJsonObject{{"Categorie", 1}, {"Omschrijving", "Spaargeld"}, {"Bedrag", 60000}},
                                   QJsonObject{{"Categorie", 2}, {"Omschrijving", "Aandelen \"Fonds\""},
                                               {"Bedrag", 10000}}}}};
    // The command line must exit with 0 and report ok before its figures are worth comparing.
    const CalcUitkomst cli = draaiCalc("schenkbelasting", QJsonDocument(invoer).toJson());
    QCOMPARE(cli.code, 0);
    QVERIFY(cli.uit["ok"].toBool());
    const QJsonObject verwacht = cli.uit["SchAlgemeen"].toObject();
    const Rij opgeslagen = Database::lees(db(), "SchAlgemeen").first();
    // Each of the eight stored amounts must equal the command line's value of the same name,
    // compared as doubles.
    for (const char *veld : {"TotaalCat1", "TotaalCat2", "Subtotaal", "TotaalSchenkingNetto", "Vrijstelling",
                             "Belastinggrondslag", "TotaalTeBetalen", "CorrectTeBetalen"})
        QCOMPARE(double(opgeslagen.bedrag(veld).value()), verwacht[veld].toDouble());
    QCOMPARE(opgeslagen.bedrag("Vrijstelling").value(), 52752); // the raised exemption for a home
    QCOMPARE(opgeslagen.bedrag("TotaalCat2").value(), 10000);
    // The field shows the stored total formatted as a whole number.
    QCOMPARE(f->DBEditTotaalTeBetalen->text(), Opmaak::geheelGetal(qint64(opgeslagen.bedrag("TotaalTeBetalen").value())));

    // Export to PDF from the menu: the checks pass, the letter goes to the PDF device; the file
    // written from it holds the recipient and the tax due.
    f->ExportaanslagPdf1->trigger();
    QCOMPARE(m.teksten(), QStringList{});
    QCOMPARE(getoond.size(), 1);
    QCOMPARE(getoond[0].first, RapportUitvoer::Apparaat::PDF);
    QTemporaryDir uit;
    QString fout;
    const QString pdf = uit.filePath("aanslag.pdf");
    // Writes the caught document to a real file. On failure, fout holds the reason and becomes the
    // failure message.
    QVERIFY2(RapportTekenaar::schrijfPdf(getoond[0].second, pdf, fout), qPrintable(fout));
    QProcess p;
    // Extracts the PDF's text to standard output, with "-" as the target and the layout kept. The
    // recipient's name and the formatted corrected amount must both appear in it.
    p.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(tekst.contains("Piet \"PJ\" O'Brien"), qPrintable(tekst));
    QVERIFY2(tekst.contains(Opmaak::geheelGetal(qint64(opgeslagen.bedrag("CorrectTeBetalen").value()))),
             qPrintable(tekst));
    // The preview of the form goes to the screen.
    f->PanelPrintBiljet->setFocus();
    // Enter on the form panel sends a second document, this time to the screen device.
    toets(Qt::Key_Return);
    QCOMPARE(getoond.size(), 2);
    QCOMPARE(getoond[1].first, RapportUitvoer::Apparaat::Scherm);

    // "Toelichting" shows how the tax was reached, ending in the corrected amount to pay; its
    // preview is the printed sheet.
    int vensters = 0;
    QString laatste;
    f->toonModaal = [&](QDialog *d) {
        ++vensters;
        auto *t = qobject_cast<TFormToelichting *>(d);
        // Any other dialog gets -1, which is neither Accepted nor Rejected.
        if (!t)
            return -1;
        laatste = t->GridRegels->item(t->GridRegels->rowCount() - 1, 0)->text() + QStringLiteral(" | ")
            + t->GridRegels->item(t->GridRegels->rowCount() - 1, 1)->text();
        // Not shown here, so no key reaches it: the click stands for the user's.
        QTest::mouseClick(t->PanelAfdrukvoorbeeld, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    m.wis(); // the form's preview warned about the missing tax office
    f->PanelToelichting->setFocus();
    toets(Qt::Key_Return);
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'|')));
    QCOMPARE(vensters, 1);
    // The last explanation row must read "Te betalen" and the corrected amount after the euro
    // sign, formatted as on the PDF.
    QCOMPARE(laatste, QStringLiteral("Te betalen | € ")
                          + Opmaak::geheelGetal(qint64(opgeslagen.bedrag("CorrectTeBetalen").value())));
    // The click on the preview panel produced the third document, and its title identifies it as
    // the explanation sheet.
    QCOMPARE(getoond.size(), 3);
    QCOMPARE(getoond[2].second.titel, QStringLiteral("Toelichting berekening"));
    QCOMPARE(m.teksten(), QStringList{});
}

void TstFormAangifteSchenking::verwijderdeRegelIsWeg()
{
    nieuweSchenking();
    // The rows are inserted straight into the store under the current return, then RefreshTables
    // makes the grid show them.
    const qint64 nr = dm->huidigeAangifte();
    for (int i = 1; i <= 3; ++i)
        Database::voerUit(db(), "INSERT INTO SchGegevens (NrX, Categorie, Omschrijving) VALUES (:n, 1, :o)",
                          {{"n", nr}, {"o", QString("regel %1").arg(i)}});
    dm->RefreshTables();
    f->PageControlMain->setCurrentWidget(f->TabSheetGegevens);
    // Row 1 is the second of the three rows, so only "regel 2" may disappear.
    f->DBGridGegevens->setCurrentIndex(f->DBGridGegevens->model()->index(1, 1));
    // The first delete gets Cancel and keeps all three rows. The second gets Ok and removes the
    // selected one, so the question is recorded twice.
    m.zetAntwoorden({Antwoord::Cancel, Antwoord::Ok});
    f->verwijderRegel(f->DBGridGegevens);
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchGegevens"), 3);
    f->verwijderRegel(f->DBGridGegevens);
    QCOMPARE(m.teksten(), QStringList(2, "Wilt u de geselecteerde regel verwijderen ?"));
    QStringList regels;
    for (const Rij &r : Database::lees(db(), QStringLiteral("SchGegevens")))
        regels << r.tekst(QStringLiteral("Omschrijving"));
    QCOMPARE(regels, (QStringList{QStringLiteral("regel 1"), QStringLiteral("regel 3")}));
    // Still gone after the window closes and the return is read again.
    f->close();
    // Closing stores the return again, and the removed row must not come back.
    QCOMPARE(aantal("SELECT COUNT(*) FROM SchGegevens"), 2);
}

void TstFormAangifteSchenking::regelsLegenEnGrijzen()
{
    nieuweSchenking();
    // "Intermediair" copies the office's address as the chosen domicile.
    Database::voerUit(db(), "INSERT INTO Consulent (INT_Naam, INT_Postcode, INT_Telefoon) "
                            "VALUES ('Kantoor \"De Linde\"', '3511AB', '030-1234567')");
    f->PanelConsulentClick();
    QCOMPARE(f->DBEditGekWplNaam->text(), QString("Kantoor \"De Linde\""));
    QCOMPARE(f->DBEditGekWplPostcode->text(), QString("3511AB"));
    QCOMPARE(QApplication::focusWidget(), f->DBCheckBoxAfzonderlijkBiljet);
    QVERIFY(f->PostTables());
    // The telephone number is not checked on screen; after PostTables the stored row must hold it.
    QCOMPARE(Database::lees(db(), "SchAlgemeen").first().tekst("GekWplTelefoon"), QString("030-1234567"));

    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetVerdereGegevens);
    // J enables the deed date, which is then stored as typed.
    typ(f->DBEditAkteGemaakt, "J");
    QVERIFY(f->DBEditDatumAkte->isEnabled());
    typ(f->DBEditDatumAkte, "02062015");
    typ(f->DBEditNotarisNaamPlaats, "mr. De Wit, Utrecht");
    QCOMPARE(Database::lees(db(), "SchAlgemeen").first().datum("DatumAkte"), QDate(2015, 6, 2));
    // Switching back to N disables the date and notary fields and empties both, on screen and in
    // the store.
    typ(f->DBEditAkteGemaakt, "N");
    QVERIFY(!f->DBEditDatumAkte->isEnabled() && !f->DBEditNotarisNaamPlaats->isEnabled());
    QVERIFY(f->DBEditNotarisNaamPlaats->text().isEmpty());
    Rij r = Database::lees(db(), "SchAlgemeen").first();
    QVERIFY(r.isLeeg("DatumAkte") && r.isLeeg("NotarisNaamPlaats"));

    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetVrijstellingen);
    // The home field starts disabled. After all three answers are J, the study field is disabled
    // and its stored J is cleared, while the home field becomes enabled.
    QVERIFY(!f->DBEditVrijstEenmVerhWoning->isEnabled());
    typ(f->DBEditVrijstEenmaligVerhoogd, "J");
    typ(f->DBEditVrijstEenmVerhStudie, "J");
    typ(f->DBEditVrijstEenmVerhEerder, "J");
    QVERIFY(!f->DBEditVrijstEenmVerhStudie->isEnabled());
    QVERIFY(f->DBEditVrijstEenmVerhWoning->isEnabled());
    r = Database::lees(db(), "SchAlgemeen").first();
    QVERIFY(r.isLeeg("VrijstEenmVerhStudie"));

    // Who pays decides whether the grossed-up value is shown.
    f->PageControlAlgemeneVragen->setCurrentWidget(f->TabSheetVerdereGegevens);
    // A click on the first button, the opposite of ingetyptBerekendEnAlsPdf, makes the grossed-up
    // total visible on the calculation page.
    f->RadioGroupWieBetaald->button(0)->click();
    f->PageControlMain->setCurrentWidget(f->TabSheetBerekening);
    QVERIFY(f->LabelTotaalSchenkingBruto->isVisible());
}

void TstFormAangifteSchenking::meldingenBuitenDeJuistePagina()
{
    nieuweSchenking();
    // A date that does not exist is not stored: Enter and a page change both keep the cursor in it.
    typ(f->DBEditDatumSchenking, "31022015");
    QCOMPARE(m.teksten(), QStringList{"De ingegeven datum is niet geldig."});
    QCOMPARE(QApplication::focusWidget(), f->DBEditDatumSchenking);
    // The page change is refused: the window stays on the question page and records a second
    // message. The focus comes back later, so QTRY waits for it.
    f->PageControlMain->setCurrentWidget(f->TabSheetVerkrijger);
    QCOMPARE(f->PageControlMain->currentWidget(), f->TabSheetVragen);
    QCOMPARE(m.teksten().size(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), f->DBEditDatumSchenking);
    QVERIFY(Database::lees(db(), "SchAlgemeen").first().isLeeg("DatumSchenking"));
    // A valid date is then accepted and stored.
    typ(f->DBEditDatumSchenking, "28022015");
    QCOMPARE(Database::lees(db(), "SchAlgemeen").first().datum("DatumSchenking"), QDate(2015, 2, 28));

    m.wis();
    // Each action, used from the wrong page, gives its own message and shows nothing, in the order
    // triggered.
    f->ExportaangiftePdf1->trigger();
    f->ImportVerkQuiraIB1->trigger();
    QCOMPARE(m.teksten(), (QStringList{"Aangifte exporteren naar Pdf-bestand kan alleen vanuit het scherm Berekening.",
                                       "U dient eerst naar het tabblad Verkrijger te gaan."}));
    QVERIFY(getoond.isEmpty());

    // A brochure that is not in the folder is named in the message.
    m.wis();
    QTemporaryDir leeg;
    // Points the brochure lookup at an empty folder and replaces opening with a hook that records
    // the path.
    f->brochureMap = leeg.path();
    QStringList geopend;
    f->openBestand = [&](const QString &pad) {
        geopend << pad;
        return true;
    };
    f->BelastingdienstBrochureSchenken1->trigger();
    QCOMPARE(m.teksten().size(), 1);
    QVERIFY(m.teksten().first().contains("\"Brochure Schenken.pdf\""));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // second trigger then opens that path instead of reporting it.
    QFile(leeg.filePath("Brochure Schenken.pdf")).open(QIODevice::WriteOnly);
    f->BelastingdienstBrochureSchenken1->trigger();
    QCOMPARE(geopend, QStringList{leeg.filePath("Brochure Schenken.pdf")});
}

void TstFormAangifteSchenking::sofinummer_data()
{
    // Each row gives the number to enter, the marking expected after leaving the field and the
    // number of messages expected.
    QTest::addColumn<QString>("invoer");
    QTest::addColumn<int>("markering");
    QTest::addColumn<int>("meldingen");
    QTest::newRow("geldig") << "123456782" << int(TFormAangifteSchenking::Goed) << 0;
    QTest::newRow("nvt") << "nvt" << int(TFormAangifteSchenking::Geen) << 0;
    QTest::newRow("letters") << "12a" << int(TFormAangifteSchenking::NietGecontroleerd) << 1;
    QTest::newRow("elfproef") << "123456789" << int(TFormAangifteSchenking::Fout) << 1;
}

void TstFormAangifteSchenking::sofinummer()
{
    QFETCH(QString, invoer);
    QFETCH(int, markering);
    QFETCH(int, meldingen);
    nieuweSchenking();
    f->PageControlMain->setCurrentWidget(f->TabSheetVerkrijger);
    m.wis();
    // setText bypasses key handling, so only leaving with Tab runs the check.
    f->DBEditVerkSofinummer->setText(invoer);
    f->DBEditVerkSofinummer->setFocus();
    toets(Qt::Key_Tab); // leaving the field tests it
    QCOMPARE(f->markering(), markering);
    QCOMPARE(m.teksten().size(), meldingen);
    // When the check reports, the cursor goes back to the field, possibly after the event loop
    // runs, hence QTRY.
    if (meldingen)
        QTRY_COMPARE(QApplication::focusWidget(), f->DBEditVerkSofinummer);
}

void TstFormAangifteSchenking::verwantschapKiezen()
{
    // The relationship dialog is first driven on its own, without the main window being shown.
    TFormSchVerwantschap &p = *f->FormSchVerwantschap;
    // Preselecting code "4" puts the current row at 4. Row 0 holds the header "Code", and seven
    // rows means six choices below it.
    p.SelectedVerwantschap = "4";
    p.show();
    QCOMPARE(p.StringGridVerwantschap->currentRow(), 4);
    QCOMPARE(p.StringGridVerwantschap->item(0, 0)->text(), QString("Code"));
    QCOMPARE(p.StringGridVerwantschap->rowCount(), 7);
    // Selecting row 2 and confirming accepts the dialog with code "2".
    p.StringGridVerwantschap->selectRow(2);
    p.PanelOkClick();
    QCOMPARE(p.result(), int(QDialog::Accepted));
    QCOMPARE(p.SelectedVerwantschap, QString("2"));

    // A click on the header row is no choice.
    p.SelectedVerwantschap.clear();
    p.show();
    const QRect kop = p.StringGridVerwantschap->visualItemRect(p.StringGridVerwantschap->item(0, 1));
    // A click in the header cell leaves SelectedIndex at 0. OK then does not close the dialog, and
    // reject closes it by hand.
    QTest::mouseClick(p.StringGridVerwantschap->viewport(), Qt::LeftButton, {}, kop.center());
    QCOMPARE(p.SelectedIndex, 0);
    p.PanelOkClick();
    QVERIFY(p.isVisible());
    p.reject();

    // Through the window: the chosen code lands in the group field and is stored.
    nieuweSchenking();
    // Answers only for this dialog, setting "5" and accepting. The window writes the code into the
    // group field, and PostTables stores it as the number 5.
    f->toonModaal = [&](QDialog *d) {
        if (d != &p)
            return int(QDialog::Rejected);
        p.SelectedVerwantschap = "5";
        return int(QDialog::Accepted);
    };
    f->PanelVerwantschapClick();
    QCOMPARE(f->DBEditVerkGroep->text(), QString("5"));
    QVERIFY(f->PostTables());
    QCOMPARE(Database::lees(db(), "SchAlgemeen").first().geheel("VerkGroep"), 5);
}

void TstFormAangifteSchenking::verkrijgerUitQuiraIB()
{
    nieuweSchenking();
    f->PageControlMain->setCurrentWidget(f->TabSheetVerkrijger);
    // A country is typed first, so the return already holds data and the import must ask before
    // overwriting.
    typ(f->DBEditVerkLand, "Duitsland");
    QStringList getoondeVensters;
    // The year dialog records its offered range and chooses 2014. The import dialog records its
    // alias and hands back a prepared record.
    f->toonModaal = [&](QDialog *d) -> int {
        if (d == f->FormAangiftejaar) {
            getoondeVensters << f->FormAangiftejaar->AangiftejaarStart + "-" + f->FormAangiftejaar->AangiftejaarEind;
            f->FormAangiftejaar->Aangiftejaar = "2014";
        } else if (d == f->FormImportQuiraIB) {
            getoondeVensters << f->FormImportQuiraIB->Alias;
            TImportQuiraIB k;
            k.Naam = "Smit, P.J.";
            k.Straat = "Stationsweg";
            k.Huisnr = "4";
            k.Postcode = "3811 AB";
            k.Plaats = "Amersfoort";
            k.GebDatumD = QDate(1948, 5, 17);
            k.Geslacht = "M";
            k.Sofinummer = "123456782";
            f->FormImportQuiraIB->Gekozen = k;
        }
        return int(QDialog::Accepted);
    };
    // Something is filled in already: Cancel on the question leaves it all as it was.
    f->ImportVerkQuiraIB1->trigger();
    QCOMPARE(m.teksten(), QStringList{"Wilt u de reeds ingevulde gegevens overschrijven ?"});
    QVERIFY(f->DBEditVerkNaam->text().isEmpty());
    m.zetAntwoorden({Antwoord::Ok});
    f->ImportVerkQuiraIB1->trigger();
    // Each trigger showed the year dialog and then the import dialog, so each appears twice in the
    // list.
    QCOMPARE(getoondeVensters, (QStringList{"2011-2015", "QUIRA14", "2011-2015", "QUIRA14"}));
    QVERIFY(f->PostTables());
    const Rij r = Database::lees(db(), "SchAlgemeen").first();
    QCOMPARE(r.tekst("VerkNaam"), QString("Smit, P.J."));
    // Street and house number are joined with a space into one address field.
    QCOMPARE(r.tekst("VerkAdres"), QString("Stationsweg 4"));
    QCOMPARE(r.datum("VerkGeboortedatum"), QDate(1948, 5, 17));
    QCOMPARE(r.tekst("VerkLand"), QString("Duitsland")); // the country is not in that database
}

void TstFormAangifteSchenking::escapeBewaartEnSluit()
{
    nieuweSchenking();
    f->PageControlMain->setCurrentWidget(f->TabSheetVerkrijger);
    // No Enter is typed, so the name is only in the field when Escape arrives. The window still
    // stores it, closes and closes the data module.
    typ(f->DBEditVerkNaam, "Jan", false);
    toets(Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QVERIFY(!dm->isOpen());
    QCOMPARE(Database::lees(db(), "SchAlgemeen").first().tekst("VerkNaam"), QString("Jan"));
}

void TstFormAangifteSchenking::f1OpentDeEigenPagina()
{
    // Writes the program path to the registry under the 2015 key. The help file expected below
    // sits in that program's data folder.
    Register::RegWriteLM(Register::SleutelA2015, QStringLiteral("Programma"),
                         QStringLiteral(QUIRA_SOURCE_DIR "/data/QuiraAdvies.exe"));
    // File URLs now go to the geopend slot instead of the desktop. The handler is removed before
    // the checks so later code opens files normally.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geopend");
    toon();
    // F1 and the help menu item each open the same page, hence the two equal entries.
    toets(Qt::Key_F1);
    f->MenuitemHelp->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_geopend, QStringList(2, QStringLiteral(QUIRA_SOURCE_DIR "/data/help/schenking.html")));
    QVERIFY(m.teksten().isEmpty());
}

void TstFormAangifteSchenking::vanuitHoofdvenster()
{
    // The office is known, so the start opens nothing by itself.
    Database::voerUit(db(), "INSERT INTO Consulent (INT_Naam) VALUES ('Kantoor')");
    // Builds the main program on the test connection, with the recorder and client. Its modal hook
    // records every dialog and rejects it.
    Programma p(db(), m, klant);
    QList<QDialog *> geopend;
    p.hoofd.zetToonModaal([&](QDialog *d) {
        geopend << d;
        return int(QDialog::Rejected);
    });
    p.hoofd.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.hoofd));
    PanelKnop *k = p.hoofd.launchPanelen.value(QStringLiteral("PanelGoAangifteSchenking"));
    QVERIFY(k->isEnabled());
    // A click on the launch panel must open the gift return window as the only modal dialog. The
    // main window stays on its client page with the gift tab enabled.
    QTest::mouseClick(k, Qt::LeftButton);
    QCOMPARE(geopend, QList<QDialog *>{&p.schenkingVenster()});
    QCOMPARE(p.hoofd.PageControlMain->currentWidget(), p.hoofd.TabSheetKlanten);
    QVERIFY(p.hoofd.PageControlMain->isTabEnabled(p.hoofd.PageControlMain->indexOf(p.hoofd.TabSheetSchenking)));
    QVERIFY(m.teksten().isEmpty());
    p.hoofd.close();
}

void TstFormAangifteSchenking::importVorigJaar()
{
    QTemporaryDir vorig;
    {
        QSqlDatabase v = QSqlDatabase::addDatabase("QSQLITE", "vorig");
        v.setDatabaseName(vorig.filePath(Aliassen::VorigJaar + ".sqlite"));
        QVERIFY(v.open());
        QFile sql(QStringLiteral(QUIRA_TEST_DATA_DIR "/vorigjaar.sql"));
        QVERIFY(sql.open(QIODevice::ReadOnly));
        QString bijeen;
        // Lines starting with "--" are dropped. The rest is split into statements at ";" plus
        // newline, and blank ones are skipped.
        for (const QString &regel : QString::fromUtf8(sql.readAll()).split('\n'))
            if (!regel.startsWith("--"))
                bijeen += regel + '\n';
        for (const QString &opdracht : bijeen.split(";\n", Qt::SkipEmptyParts)) {
            if (opdracht.trimmed().isEmpty())
                continue;
            QSqlQuery q(v);
            QVERIFY2(q.exec(opdracht), qPrintable(opdracht));
        }
        v.close();
    }
    QSqlDatabase::removeDatabase("vorig");
    // The alias now points at the folder holding the file just built.
    Aliassen::zetPad(Aliassen::VorigJaar, vorig.path());

    toon();
    TFormImportSchenking &imp = *f->FormImportSchenking;
    imp.show();
    // Two clients are offered. Column 4 shows the birth date day first, so 1990-03-04 appears as
    // 04/03/1990.
    QCOMPARE(imp.DBGridKlanten->model()->rowCount(), 2);
    QCOMPARE(imp.DBGridKlanten->model()->headerData(4, Qt::Horizontal).toString(), QString("Geboortedatum"));
    QCOMPARE(imp.DBGridKlanten->model()->index(0, 4).data().toString(), QString("04/03/1990"));
    QVERIFY(m.teksten().isEmpty());

    // Two Ok answers, one for each import question. The selected row is imported once and then
    // again with all rows, which gives three returns.
    m.zetAntwoorden({Antwoord::Ok, Antwoord::Ok});
    imp.DBGridKlanten->selectRow(0);
    imp.PanelImportSelectedClick();
    imp.PanelImportAllClick();
    QCOMPARE(m.teksten(), (QStringList{"U gaat nu de geselecteerde schenking importeren.\nVerkrijger: Anna \"Ans\" d'Arc\n\n"
                                       "Wilt u doorgaan ?",
                                       "Klant succesvol geïmporteerd.",
                                       "U gaat nu alle schenkingen importeren.\n\nWilt u doorgaan ?",
                                       "Klaar met importeren."}));
    // Three returns (one imported twice), each with only its recipient; the list shows them.
    const QList<Rij> nieuw = Database::lees(db(), "SchAlgemeen");
    QCOMPARE(nieuw.size(), 3);
    QCOMPARE(f->lijstAangiften().rowCount(), 3);
    // The first return holds the copied recipient data, but no gift date, number or calculated
    // amount.
    const Rij &anna = nieuw[0];
    QCOMPARE(anna.tekst("VerkNaam"), QString("Anna \"Ans\" d'Arc"));
    QCOMPARE(anna.datum("VerkGeboortedatum"), QDate(1990, 3, 4));
    QCOMPARE(anna.geheel("VerkGroep"), 2);
    QCOMPARE(anna.tekst("VerkPostcode"), QString("1234 AB"));
    QVERIFY(anna.isLeeg("DatumSchenking") && anna.isLeeg("SchenkingsNr") && anna.isLeeg("Subtotaal"));
    // The third return, from the second source row, has no birth date, group or number, and these
    // stay empty.
    const Rij &stichting = nieuw[2];
    QCOMPARE(stichting.tekst("VerkNaam"), QString("Stichting 't Anker"));
    QVERIFY(stichting.isLeeg("VerkGeboortedatum") && stichting.isLeeg("VerkGroep") && stichting.isLeeg("VerkSofinummer"));
    imp.reject();
}

void TstFormAangifteSchenking::importZonderSchenker()
{
    toon();
    TFormImportSchenking &imp = *f->FormImportSchenking;
    // With the alias removed, opening the dialog reports that the connection failed.
    Aliassen::verwijder(Aliassen::VorigJaar);
    imp.show();
    QCOMPARE(m.teksten(), QStringList{"Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira Advies 2014 "
                                      "Database."});
    // Nothing to import: the buttons do nothing, ask nothing.
    m.wis();
    // Both import buttons then do nothing and ask nothing.
    imp.PanelImportAllClick();
    imp.PanelImportSelectedClick();
    QVERIFY(m.teksten().isEmpty());
    imp.reject();
}

// Creates the application and runs every private slot as a test. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TstFormAangifteSchenking)
#include "tst_formaangifteschenking.moc"
