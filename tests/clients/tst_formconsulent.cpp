/*
 * Drives the intermediary dialog TFormConsulent through keyboard and mouse, then checks what ends
 * up in the Consulent table through TDataModuleAdvies. Each test gets a freshly opened database
 * with the schema, a new data module and a new form, all torn down again in cleanup. The settings
 * folder and the folder of last year's alias are set only once for the whole run. The recorder m
 * holds the message texts the form shows and supplies answers to its questions. Tests compare
 * m.teksten() with the expected messages and queue answers with zetAntwoorden before a question is
 * asked.
 */
#include "clients/Ondertekening.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormConsulent.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "forms/FormBinder.h"
#include "widgets/PanelKnop.h"
#include "TestOpslag.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using Antwoord = Meldingen::Antwoord;

// The intermediary window driven through its widgets: every field stored, the number's check,
// the print flags in the signature block and last year's record.
class TstFormConsulent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void invullenEnSluiten();
    void beconnummer_data();
    void beconnummer();
    void veldVerlatenMetFoutNummer();
    void afdrukvlaggen();
    void overnemenVorigJaar();

private:
    // The connection opened under this name in init; each test has its own database behind it.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    void toon();
    // Selecting all first makes the typed keys replace the field's current text instead of adding
    // to it.
    static void typ(QLineEdit *e, const QString &tekst)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, tekst);
    }

    // Both folders live as long as the test object, because initTestCase points the settings and
    // last year's alias at them only once.
    QTemporaryDir m_config, m_map;
    OpnameMeldingen m;
    HuidigeKlant klant;
    // Created in init and deleted in cleanup; the form is built on the data module, and the data
    // module on the connection.
    TDataModuleAdvies *dm = nullptr;
    TFormConsulent *f = nullptr;
};

void TstFormConsulent::initTestCase()
{
    // Set before any alias is written, so the alias settings land in the temporary folder and not
    // in the user's own settings.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // overnemenVorigJaar puts its 2014 database in m_map, which this alias makes the folder of
    // last year's data.
    Aliassen::zetPad(Aliassen::VorigJaar, m_map.path());
}

void TstFormConsulent::init()
{
    QString fout;
    // A new storage location for each test, so records written by one test never show up in
    // another.
    QVERIFY(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout));
    QVERIFY(Database::maakSchema(db(), &fout));
    // Clears the messages and pending answers left over from the previous test.
    m.wis();
    m.zetAntwoorden({});
    dm = new TDataModuleAdvies(db(), klant);
    f = new TFormConsulent(*dm, m);
}

void TstFormConsulent::cleanup()
{
    // The form goes first, then the data module it was built on; the connection is closed only
    // after neither uses it.
    delete f;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

void TstFormConsulent::toon()
{
    f->show();
    // The focus checks only hold in an active window, so the test waits until the window has been
    // activated.
    QVERIFY(QTest::qWaitForWindowActive(f));
}

void TstFormConsulent::invullenEnSluiten()
{
    toon();
    // When the form opens, the number field has focus and no mark.
    QCOMPARE(QApplication::focusWidget(), f->EditINT_Nummer);
    QCOMPARE(f->markering(), int(TFormConsulent::Geen));
    // The user types every field and moves on with Enter; letters never reach the number,
    // the postcode or the telephone.
    const QList<QPair<QLineEdit *, QString>> invoer{
        {f->EditINT_Nummer, QStringLiteral("12a3456")}, {f->EditINT_Naam, QStringLiteral("Notariaat \"De Linde\"")},
        {f->EditINT_Adres, QStringLiteral("Lindelaan 1")}, {f->EditINT_Postcode, QStringLiteral("1234ab")},
        {f->EditINT_Woonplaats, QStringLiteral("Utrecht")}, {f->EditINT_Telefoon, QStringLiteral("030-123x4567")},
        {f->EditContactPersoon, QStringLiteral("mr. J. de Boer")}};
    for (const auto &[edit, tekst] : invoer) {
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        // While the number is typed but not yet checked, the mark is NietGecontroleerd; Enter then
        // checks it and leaves the field.
        if (edit == f->EditINT_Nummer)
            QCOMPARE(f->markering(), int(TFormConsulent::NietGecontroleerd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Enter in the last field moves focus to the close button, and Enter on that button accepts
    // the dialog without any message.
    QCOMPARE(QApplication::focusWidget(), f->PanelSluiten);
    QVERIFY(m.teksten().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    const Rij c = dm->Consulent();
    // The stored values show the input filters: "12a3456" became "123456", "1234ab" became
    // "1234AB", and the x in the telephone number was dropped.
    QCOMPARE(c.tekst(QStringLiteral("INT_Nummer")), QStringLiteral("123456"));
    QCOMPARE(c.tekst(QStringLiteral("INT_Naam")), QStringLiteral("Notariaat \"De Linde\""));
    QCOMPARE(c.tekst(QStringLiteral("INT_Adres")), QStringLiteral("Lindelaan 1"));
    QCOMPARE(c.tekst(QStringLiteral("INT_Postcode")), QStringLiteral("1234AB"));
    QCOMPARE(c.tekst(QStringLiteral("INT_Woonplaats")), QStringLiteral("Utrecht"));
    QCOMPARE(c.tekst(QStringLiteral("INT_Telefoon")), QStringLiteral("030-1234567"));
    QCOMPARE(c.tekst(QStringLiteral("ContactPersoon")), QStringLiteral("mr. J. de Boer"));
    // Exactly one row in Consulent: the form keeps one record, not one row per field.
    QCOMPARE(Database::lees(db(), QStringLiteral("Consulent")).size(), 1);

    // Shown again: the stored record, the mark cleared; closing with Escape stores a change too.
    toon();
    QCOMPARE(f->EditINT_Naam->text(), QStringLiteral("Notariaat \"De Linde\""));
    QCOMPARE(f->markering(), int(TFormConsulent::Geen));
    typ(f->EditINT_Woonplaats, QStringLiteral("Zeist"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Woonplaats")), QStringLiteral("Zeist"));
    // Still one row, so the second close updated the record instead of adding a new one.
    QCOMPARE(Database::lees(db(), QStringLiteral("Consulent")).size(), 1);
}

void TstFormConsulent::beconnummer_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<bool>("dicht");
    QTest::addColumn<int>("markering");
    // Columns: the typed number, the messages expected on close, whether the dialog closes, and
    // the expected mark. An empty number closes without a message and leaves no mark.
    QTest::newRow("geldig") << "123456" << QStringList{} << true << int(TFormConsulent::Goed);
    QTest::newRow("ongeldig") << "123457" << QStringList{"Het opgegeven beconnummer is niet geldig."} << false
                              << int(TFormConsulent::Fout);
    // Five digits give the length message instead of the general one.
    QTest::newRow("te kort") << "12345" << QStringList{"Het opgegeven beconnummer is niet geldig (lengte verkeerd)."}
                             << false << int(TFormConsulent::Fout);
    QTest::newRow("leeg") << "" << QStringList{} << true << int(TFormConsulent::Geen);
}

void TstFormConsulent::beconnummer()
{
    QFETCH(QString, nummer);
    QFETCH(QStringList, meldingen);
    QFETCH(bool, dicht);
    QFETCH(int, markering);
    toon();
    QTest::keyClicks(f->EditINT_Nummer, nummer);
    // Clicking close checks the number; a wrong number keeps the dialog open.
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QCOMPARE(m.teksten(), meldingen);
    QCOMPARE(!f->isVisible(), dicht);
    QCOMPARE(f->markering(), markering);
    // The number is stored even when it is wrong: the user's typing is never lost.
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Nummer")), nummer);
    if (!dicht) {
        // "Check" shows the same message once more; a corrected number closes.
        m.wis();
        QTest::mouseClick(f->PanelCheckBecon, Qt::LeftButton);
        QCOMPARE(m.teksten(), meldingen);
        typ(f->EditINT_Nummer, QStringLiteral("123456"));
        QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }
}

void TstFormConsulent::veldVerlatenMetFoutNummer()
{
    toon();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123457"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Het opgegeven beconnummer is niet geldig.")});
    // Focus returns to the number field after the message, and QTRY_COMPARE waits for that instead
    // of checking at once.
    QTRY_COMPARE(QApplication::focusWidget(), f->EditINT_Nummer);
    // A valid number lets the cursor go on.
    m.wis();
    typ(f->EditINT_Nummer, QStringLiteral("123456"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(m.teksten().isEmpty());
    // A short wait lets pending events run, so a move of focus back to the number field would have
    // happened before the check.
    QTest::qWait(10);
    QCOMPARE(QApplication::focusWidget(), f->EditINT_Naam);
    QCOMPARE(f->markering(), int(TFormConsulent::Goed));
}

void TstFormConsulent::afdrukvlaggen()
{
    // A record whose flags were never set: every box ticked, because every item prints.
    Rij c;
    // Only the name, postcode and place are set; every Show column stays empty.
    c.zet(QStringLiteral("INT_Naam"), QStringLiteral("Kantoor"));
    c.zet(QStringLiteral("INT_Postcode"), QStringLiteral("1234AB"));
    c.zet(QStringLiteral("INT_Woonplaats"), QStringLiteral("Utrecht"));
    Database::voegToe(db(), QStringLiteral("Consulent"), c);
    toon();
    const QList<QCheckBox *> vinkjes{f->CheckBoxShowNaam, f->CheckBoxShowAdres, f->CheckBoxShowPostcode,
                                     f->CheckBoxShowPlaats, f->CheckBoxShowTelefoon, f->CheckBoxShowContactnaam};
    for (QCheckBox *v : vinkjes)
        QVERIFY(v->isChecked());
    // Closing without a change writes nothing: the flags stay empty and still print.
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QVERIFY(dm->Consulent().isLeeg(QStringLiteral("ShowNaam")));
    // Five lines, blank where the record has no value, with the postcode written as 1234 AB and
    // two spaces before the place.
    QCOMPARE(dm->FillMemoOndertekening(), (QStringList{"", "Kantoor", "", "1234 AB  Utrecht", ""}));

    // The user hides the contact person, the postcode and the telephone.
    toon();
    for (QCheckBox *v : {f->CheckBoxShowContactnaam, f->CheckBoxShowPostcode, f->CheckBoxShowTelefoon}) {
        v->setFocus();
        // Space toggles the focused box, here from ticked to unticked.
        QTest::keyClick(v, Qt::Key_Space);
    }
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // With three items hidden, the block has three lines, and the place line no longer carries the
    // postcode.
    QCOMPARE(dm->FillMemoOndertekening(), (QStringList{"Kantoor", "", "Utrecht"}));
    toon();
    // Reopened, the stored flags show: postcode is unticked, while place, which was not touched,
    // stays ticked.
    QVERIFY(!f->CheckBoxShowPostcode->isChecked() && f->CheckBoxShowPlaats->isChecked());
}

void TstFormConsulent::overnemenVorigJaar()
{
    {
        // Builds last year's database in the alias folder with only some of the Consulent columns;
        // ShowTelefoon 0 stores a hidden telephone.
        QSqlDatabase bron = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bron"));
        bron.setDatabaseName(QDir(m_map.path()).filePath(QStringLiteral("QuiraAdvies2014.sqlite")));
        QVERIFY(bron.open());
        QSqlQuery q(bron);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Consulent (INT_Nummer TEXT, INT_Naam TEXT, INT_Woonplaats TEXT, "
                                      "ShowTelefoon INTEGER)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Consulent VALUES ('123456', 'Kantoor 2014', 'Gouda', 0)")));
        bron.close();
    }
    // The scope above has already destroyed the handle, so the connection can be removed with no
    // QSqlDatabase object still using it.
    QSqlDatabase::removeDatabase(QStringLiteral("bron"));
    toon();
    // What was typed is stored first; then the question, and last year's record shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return on the empty number field moved focus to the name field, which now gets "Nieuw", so
    // there is typed data for the question to overwrite.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nieuw"));
    // The queued Ok answers the overwrite question that the Overnemen button asks.
    m.zetAntwoorden({Antwoord::Ok});
    QTest::mouseClick(f->PanelOvernemen, Qt::LeftButton);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?")});
    QCOMPARE(f->EditINT_Naam->text(), QStringLiteral("Kantoor 2014"));
    QCOMPARE(f->EditINT_Nummer->text(), QStringLiteral("123456"));
    // The stored 0 unticks the telephone box, while ShowNaam, which last year's table lacks,
    // leaves its box ticked.
    QVERIFY(!f->CheckBoxShowTelefoon->isChecked());
    QVERIFY(f->CheckBoxShowNaam->isChecked());
    QTest::mouseClick(f->PanelSluiten, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // Closing stores last year's place, and the table still holds a single row.
    QCOMPARE(dm->Consulent().tekst(QStringLiteral("INT_Woonplaats")), QStringLiteral("Gouda"));
    QCOMPARE(Database::lees(db(), QStringLiteral("Consulent")).size(), 1);
}

// QTEST_MAIN gives a full QApplication, because the form is a real widget that is shown and takes
// focus.
QTEST_MAIN(TstFormConsulent)
#include "tst_formconsulent.moc"
