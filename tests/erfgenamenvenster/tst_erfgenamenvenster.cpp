/*
 * The heir form, the business form and the code pickers are tested by driving them as a user does:
 * QTest key and mouse events go to whatever widget has focus, so each test also checks the focus
 * order. init gives every test a new database with one deceased client, a TDataModuleSuccessie
 * over it and a TFormSucErfgenamen on that module. Pickers and business forms are made inside the
 * tests. Messages go to OpnameMeldingen m, which answers every question with Cancel unless a test
 * queues Ok through zetAntwoorden. Results are read back with dm->rijen. Modal dialogs the heir
 * form opens go through f->toonModaal, which a test replaces with a function that fills the dialog
 * and returns Accepted.
 */
#include "clients/TFormImportQuiraIB.h"
#include "schema/Velden.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "erfgenamenvenster/TFormSucErfgenamen.h"
#include "erfgenamenvenster/TFormSucOndernemingen.h"
#include "erfgenamenvenster/TFormSucPensioenCode.h"
#include "erfgenamenvenster/TFormSucVerwantschap.h"
#include "erfgenamenvenster/VinkjeMetVeto.h"
#include "forms/FormBinder.h"
#include "successie/TDataModuleSuccessie.h"
#include "widgets/PanelKnop.h"
#include "widgets/TFormAangiftejaar.h"
#include "TestOpslag.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <QTemporaryDir>

using Weergave = TDataModuleSuccessie::Weergave;
using Mark = TFormSucErfgenamen::Markering;

// The recipient, business and picker windows driven as a user drives them: keys pressed on the
// focused control, messages recorded, and what ends up in the store read back.
class TstErfgenamenVenster : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kiezers_data();
    void kiezers();
    void kiezerTitelrijDoetNiets();
    void ondernemingTotaal_data();
    void ondernemingTotaal();
    void ondernemingBewaren();
    void ondernemingOngeldigBlijftOpen();

    void nieuweErfgenaamIntypen();
    void sofinummer_data();
    void sofinummer();
    void partnerEnLegaatVolgenDeRegels();
    void erfgenaamUitMetPensioenen();
    void pensioenRegels();
    void ongeldigeDatumHoudtOpen();
    void sluitenZonderSluitenHoudtFictieveVerkrijgingen();
    void importUitQuiraIB();
    void andereWerkplekWijzigdeErfgenaam();

private:
    // The connection is looked up by the name init opened it under.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    // A new heir as the return window adds one: an empty record posted at once.
    Rij nieuweErfgenaam();
    // Stores a heir with IsErfgenaam set and Groep 7, then returns the last row of the view, taken
    // to be the one just added.
    Rij erfgenaam(const QString &naam, const QString &sofi, const QString &partnerSofi);
    // ClearFields runs first so values of a previously loaded heir do not remain; the wait for an
    // active window lets later key clicks reach the form's focus widget.
    void openErfgenaam(const Rij &r, bool nieuw);
    // The focus check comes before typing because keyClicks go to the focus widget; if setFocus
    // did not take, the keys would land elsewhere. Typing appends, so callers clear a field first
    // when it must be replaced.
    void typ(QWidget *veld, const QString &tekst)
    {
        veld->setFocus();
        QCOMPARE(QApplication::focusWidget(), veld);
        QTest::keyClicks(QApplication::focusWidget(), tekst);
    }

    // Held by pointer so init can put a new folder in place for every test; replacing it releases
    // the previous one.
    std::unique_ptr<QTemporaryDir> m_map; // the database file, a new one per test
    // Kept so a test can open a second connection on the same database.
    QString m_plaats;                     // the database: in that folder, or on the test server
    // Shared by the module and the form; every message either of them shows is recorded here.
    OpnameMeldingen m;
    HuidigeKlant klant;
    // dm and f are created in init and deleted in cleanup.
    TDataModuleSuccessie *dm = nullptr;
    TFormSucErfgenamen *f = nullptr;
};

void TstErfgenamenVenster::init()
{
    QString fout;
    m_map = std::make_unique<QTemporaryDir>();
    m_plaats = TestOpslag::nieuwePlaats(m_map->path());
    QVERIFY2(Database::open(QStringLiteral("tst"), m_plaats, true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    Rij k(Tabellen::Klanten);
    k.zet(Veld::Klanten::Klantcode, "OVERL");
    // The Fictief1 page shows 20/12/2014 for this client, which is 180 days before this date.
    k.zet(Veld::Klanten::Overlijdensdatum, QDate(2015, 6, 18));
    klant.zetKlantNr(Database::voegToe(db(), QStringLiteral("Klanten"), k));
    // No queued answers and Cancel as the default: each question in a test is refused until the
    // test queues Ok.
    m.wis();
    m.zetAntwoorden({});
    m.zetStandaardAntwoord(Meldingen::Antwoord::Cancel);
    dm = new TDataModuleSuccessie(db(), m, klant);
    dm->OpenTables();
    f = new TFormSucErfgenamen(*dm, m);
}

void TstErfgenamenVenster::cleanup()
{
    // The form is deleted before the module, because it was built on *dm.
    delete f;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

Rij TstErfgenamenVenster::nieuweErfgenaam()
{
    Rij leeg(Tabellen::SucErfgenamen);
    // An empty Rij as the old value next to the new row makes bewaar add a record, as when the
    // return window adds a heir.
    dm->bewaar(Weergave::TableSucErfgenamen, Rij(), leeg);
    return dm->rijen(Weergave::TableSucErfgenamen).last();
}

Rij TstErfgenamenVenster::erfgenaam(const QString &naam, const QString &sofi, const QString &partnerSofi)
{
    Rij r(Tabellen::SucErfgenamen);
    r.zet(QStringLiteral("Naam"), naam);
    r.zet(QStringLiteral("Sofinummer"), sofi);
    r.zet(QStringLiteral("Partner_Sofinummer"), partnerSofi);
    r.zet(QStringLiteral("IsErfgenaam"), true);
    r.zet(QStringLiteral("Groep"), 7);
    dm->bewaar(Weergave::TableSucErfgenamen, Rij(), r);
    return dm->rijen(Weergave::TableSucErfgenamen).last();
}

void TstErfgenamenVenster::openErfgenaam(const Rij &r, bool nieuw)
{
    f->ClearFields();
    f->NieuweErfgenaam = nieuw;
    f->LaadErfgenaam(r);
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
}

// ---- pickers --------------------------------------------------------------------------

void TstErfgenamenVenster::kiezers_data()
{
    QTest::addColumn<bool>("verwantschap");
    QTest::addColumn<QString>("voorkeuze");
    QTest::addColumn<QString>("gekozen");   // after Down and Enter
    QTest::addColumn<QString>("rij1");      // description of the first code
    // Code n sits on grid row n-1: a preset of 5 starts on row 4, and Down then Return picks 6; an
    // empty preset starts on row 0 and gives 2.
    QTest::newRow("groep 5 -> 6") << true << "5" << "6" << "* Echtgenoot of geregistreerd partner";
    QTest::newRow("groep leeg -> 2") << true << "" << "2" << "* Echtgenoot of geregistreerd partner";
    QTest::newRow("soort 4 -> 5") << false << "4" << "5" << "*  Afhankelijk van het leven van 1 persoon";
}

void TstErfgenamenVenster::kiezers()
{
    QFETCH(bool, verwantschap);
    QFETCH(QString, voorkeuze);
    QFETCH(QString, gekozen);
    QFETCH(QString, rij1);
    // Both pickers derive from CodeKiezer, so one test drives either through Selected and
    // StringGrid.
    std::unique_ptr<CodeKiezer> k;
    if (verwantschap)
        k = std::make_unique<TFormSucVerwantschap>();
    else
        k = std::make_unique<TFormSucPensioenCode>();
    k->Selected = voorkeuze;
    k->show();
    QVERIFY(QTest::qWaitForWindowActive(k.get()));
    QCOMPARE(k->StringGrid->item(0, 1)->text(), rij1);
    QCOMPARE(k->StringGrid->currentRow(), voorkeuze.isEmpty() ? 0 : voorkeuze.toInt() - 1);
    // Down moves one row and Return accepts; both go to the focused widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(k->result(), int(QDialog::Accepted));
    QCOMPARE(k->Selected, gekozen);
}

void TstErfgenamenVenster::kiezerTitelrijDoetNiets()
{
    TFormSucVerwantschap k;
    k.SelectedVerwantschap = QStringLiteral("3");
    k.show();
    QVERIFY(QTest::qWaitForWindowActive(&k));
    QHeaderView *kop = k.StringGrid->horizontalHeader();
    // The click lands 5 pixels inside the first header section, halfway down the header.
    QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, QPoint(kop->sectionPosition(0) + 5, kop->height() / 2));
    // A header click must not select anything: the index stays 0, Ok leaves the window open and
    // the preset 3 is kept.
    QCOMPARE(k.SelectedIndex, 0);
    QTest::mouseClick(k.PanelOk, Qt::LeftButton);
    QVERIFY(k.isVisible());
    QCOMPARE(k.SelectedVerwantschap, QStringLiteral("3"));
    // A click on a code row makes Ok take that code.
    const QRect cel = k.StringGrid->visualItemRect(k.StringGrid->item(7, 0));
    // The cell at row 7 holds code 8, since codes count from 1 on row 0.
    QTest::mouseClick(k.StringGrid->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseClick(k.PanelOk, Qt::LeftButton);
    QCOMPARE(k.result(), int(QDialog::Accepted));
    QCOMPARE(k.SelectedVerwantschap, QStringLiteral("8"));
}

// ---- business -------------------------------------------------------------------------

void TstErfgenamenVenster::ondernemingTotaal_data()
{
    QTest::addColumn<QString>("balans");
    QTest::addColumn<QString>("reserves");
    QTest::addColumn<QString>("totaal");
    // Totals are shown with dots between thousands: 1000 + -250 gives 750, and 1250000 + 250000
    // gives 1.500.000.
    QTest::newRow("negatieve reserves") << "1000" << "-250" << "750";
    // "-" alone is no number, so the total is the balance by itself.
    QTest::newRow("reserves geen getal") << "1000" << "-" << "1.000";
    QTest::newRow("leeg") << "" << "" << "0";
    QTest::newRow("groot") << "1250000" << "250000" << "1.500.000";
}

void TstErfgenamenVenster::ondernemingTotaal()
{
    QFETCH(QString, balans);
    QFETCH(QString, reserves);
    QFETCH(QString, totaal);
    TFormSucOndernemingen o(*dm, m);
    o.LeegOnderneming();
    o.show();
    QVERIFY(QTest::qWaitForWindowActive(&o));
    typ(o.EditOndernemingsvermBalans, balans);
    typ(o.EditWaardeStilleRes, reserves);
    // Nothing but typing happens before this read, so the label must follow the keystrokes.
    QCOMPARE(o.LabelTotaleOndernemingsverm->text(), totaal);
}

void TstErfgenamenVenster::ondernemingBewaren()
{
    TFormSucOndernemingen o(*dm, m);
    o.LeegOnderneming();
    o.show();
    QVERIFY(QTest::qWaitForWindowActive(&o));
    // The form opens with focus on the name field; the keys below then walk the fields.
    QCOMPARE(QApplication::focusWidget(), o.EditNaam);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bakkerij \"De Korenaar\""));
    // Return moves on to the balance field, and Down moves from there to the reserves field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-250"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a1200")); // the letter never arrives
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("900"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), o.PanelOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The accepted dialog does not store anything; BewaarOnderneming writes the row.
    QCOMPARE(o.result(), int(QDialog::Accepted));
    QVERIFY(o.BewaarOnderneming());

    QList<Rij> rijen = dm->rijen(Weergave::TableSucOndernemingen);
    QCOMPARE(rijen.size(), 1);
    const Rij r = rijen.first();
    QCOMPARE(r.tekst(QStringLiteral("Naam")), QStringLiteral("Bakkerij \"De Korenaar\""));
    // 1000 balance with -250 reserves gives 750.
    QCOMPARE(r.bedrag(QStringLiteral("TotaleOndernemingsverm")), Currency::fromEuros(750));
    QCOMPARE(r.bedrag(QStringLiteral("Boekwaarde")), Currency::fromEuros(1200));
    QCOMPARE(r.bedrag(QStringLiteral("WaardeAandeelOverledene")), Currency::fromEuros(900));
    QCOMPARE(r.geheel(QStringLiteral("KlantNr")), klant.klantNr());

    // A change updates the same record, loaded whole even from a grid row that holds only
    // the fields it shows.
    Rij gridRij(Tabellen::SucOndernemingen);
    // The grid row carries only rowid and name; the checks below show LaadOnderneming reads the
    // rest from the store.
    gridRij.zetRowid(r.rowid());
    gridRij.zet(QStringLiteral("Naam"), r.tekst(QStringLiteral("Naam")));
    o.LaadOnderneming(gridRij);
    QCOMPARE(o.LabelTotaleOndernemingsverm->text(), QStringLiteral("750"));
    o.show();
    QVERIFY(QTest::qWaitForWindowActive(&o));
    QCOMPARE(o.EditOndernemingsvermBalans->text(), QStringLiteral("1.000"));
    // Cleared first because typ appends; 1000 + 500 gives the 1500 checked below.
    o.EditWaardeStilleRes->clear();
    typ(o.EditWaardeStilleRes, QStringLiteral("500"));
    QVERIFY(o.BewaarOnderneming());
    rijen = dm->rijen(Weergave::TableSucOndernemingen);
    // Still one row, so the second save updated the record instead of adding one.
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen.first().bedrag(QStringLiteral("TotaleOndernemingsverm")), Currency::fromEuros(1500));
    QVERIFY(m.teksten().isEmpty());
}

void TstErfgenamenVenster::ondernemingOngeldigBlijftOpen()
{
    TFormSucOndernemingen o(*dm, m);
    o.LeegOnderneming();
    o.show();
    QVERIFY(QTest::qWaitForWindowActive(&o));
    // "-" is no valid amount; Ok must keep the form open, record one message, put focus back on
    // that field and store nothing.
    typ(o.EditLiquidatiewaarde, QStringLiteral("-"));
    o.PanelOk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(o.isVisible());
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("De ingegeven waarde is niet geldig.")});
    QCOMPARE(QApplication::focusWidget(), o.EditLiquidatiewaarde);
    QVERIFY(dm->rijen(Weergave::TableSucOndernemingen).isEmpty());
}

// ---- heir -----------------------------------------------------------------------------

void TstErfgenamenVenster::nieuweErfgenaamIntypen()
{
    // The heir is posted empty before the form opens, as the return window does, and loaded as
    // new.
    openErfgenaam(nieuweErfgenaam(), true);
    QCOMPARE(f->PageControlVerkrijgers->currentIndex(), int(TFormSucErfgenamen::Algemeen));
    QCOMPARE(QApplication::focusWidget(), f->EditBPL_Achternaam);
    // Enter walks the fields in the order of the form.
    const QList<QPair<QWidget *, QString>> invoer{
        {f->EditBPL_Achternaam, QStringLiteral("Jong, P. de")}, {f->EditBPL_Straat, QStringLiteral("Esdoornlaan 4")},
        {f->EditBPL_Postcode, QStringLiteral("3722ab")},       {f->EditBPL_Woonplaats, QStringLiteral("Bilthoven")},
        {f->EditBPL_Land, QStringLiteral("Nederland")},         {f->MaskEditGeboortedatum, QStringLiteral("03021975")},
        {f->EditBPL_Geslacht, QStringLiteral("m")},            {f->CheckBoxIsMantelzorger, QString()},
        {f->EditBPL_Sofinummer, QStringLiteral("999990007")},  {f->EditBPL_Verwantschap, QStringLiteral("Zoon")},
        {f->EditBPL_Groep, QStringLiteral("2")}};
    for (const auto &[veld, tekst] : invoer) {
        QCOMPARE(QApplication::focusWidget(), veld);
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Group 2 leaves the partner out, and a share needs "Erfgenaam": the cursor skips them all.
    QCOMPARE(QApplication::focusWidget(), f->EditCorrectieWaarde);
    QVERIFY(!f->EditPAR_Achternaam->isEnabled());
    QVERIFY(!f->EditBPL_ErfdeelTeller->isEnabled());
    // Up walks back over the same skipped fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f->EditBPL_Groep);
    // The label joins name and place with " - ".
    QCOMPARE(f->LabelVerkrijgerNaamPlaats->text(), QStringLiteral("Jong, P. de - Bilthoven"));
    f->CheckBoxIsErfgenaam->setFocus();
    // Space checks IsErfgenaam and enables the share; numerator 1, then Return moves to the
    // denominator, which gets 2, giving the share 1/2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    typ(f->EditBPL_ErfdeelTeller, QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    f->PanelOk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QVERIFY2(m.teksten().isEmpty(), qPrintable(m.teksten().join(u'|')));
    // One row afterwards, so saving updated the posted empty record.
    QVERIFY(f->BewaarErfgenaam());

    const QList<Rij> rijen = dm->rijen(Weergave::TableSucErfgenamen);
    QCOMPARE(rijen.size(), 1);
    const Rij &r = rijen.first();
    QCOMPARE(r.tekst(QStringLiteral("Naam")), QStringLiteral("Jong, P. de"));
    QCOMPARE(r.tekst(QStringLiteral("Postcode")), QStringLiteral("3722AB"));
    QCOMPARE(r.datum(QStringLiteral("Geboortedatum")), QDate(1975, 2, 3));
    QCOMPARE(r.tekst(QStringLiteral("Geslacht")), QStringLiteral("M"));
    QCOMPARE(r.tekst(QStringLiteral("Sofinummer")), QStringLiteral("999990007"));
    QCOMPARE(r.geheel(QStringLiteral("Groep")), qint64(2));
    QVERIFY(r.waar(QStringLiteral("IsErfgenaam")));
    QVERIFY(!r.waar(QStringLiteral("Mantelzorger")));
    QCOMPARE(r.geheel(QStringLiteral("ErfdeelTeller")), qint64(1));
    QCOMPARE(r.geheel(QStringLiteral("ErfdeelNoemer")), qint64(2));
    QCOMPARE(r.geheel(QStringLiteral("KlantNr")), klant.klantNr());
}

void TstErfgenamenVenster::sofinummer_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<bool>("goed");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("melding");
    const QString dubbel = QStringLiteral("Dit Sofi-nummer bestaat al bij een van de andere verkrijgers binnen deze aangifte.");
    // "nvt" is accepted and leaves no mark.
    QTest::newRow("nvt") << "nvt" << false << true << int(TFormSucErfgenamen::Geen) << "";
    QTest::newRow("te kort") << "123" << false << false << int(TFormSucErfgenamen::Fout)
                             << "Het opgegeven sofinummer is niet geldig (lengte verkeerd).\nVoeg eventueel voorloopnullen toe.";
    QTest::newRow("letters") << "abc" << false << false << int(TFormSucErfgenamen::NietGecontroleerd)
                             << "Een nederlands sofinummer bevat alleen cijfers.\nIndien de persoon in kwestie niet over een\n"
                                "een nederlands sofinummer beschikt, kunt u\n'nvt' invullen.";
    // Zelf's own partner number may be used for Zelf.
    QTest::newRow("eigen partnernummer") << "999990020" << false << true << int(TFormSucErfgenamen::Goed) << "";
    // A number already used by another heir, or by that heir's partner, is a duplicate, also for a
    // new heir.
    QTest::newRow("partner van een ander") << "999990044" << false << false << int(TFormSucErfgenamen::Fout) << dubbel;
    QTest::newRow("nummer van een ander") << "999990032" << false << false << int(TFormSucErfgenamen::Fout) << dubbel;
    QTest::newRow("nieuw, nummer van een ander") << "999990032" << true << false << int(TFormSucErfgenamen::Fout) << dubbel;
    QTest::newRow("nieuw, vrij nummer") << "999990056" << true << true << int(TFormSucErfgenamen::Goed) << "";
}

void TstErfgenamenVenster::sofinummer()
{
    QFETCH(QString, tekst);
    QFETCH(bool, nieuw);
    QFETCH(bool, goed);
    QFETCH(int, mark);
    QFETCH(QString, melding);
    // Two heirs with partners are stored first, so each case can collide with Zelf's numbers or
    // with Ander's.
    const Rij zelf = erfgenaam(QStringLiteral("Zelf"), QStringLiteral("999990007"), QStringLiteral("999990020"));
    erfgenaam(QStringLiteral("Ander"), QStringLiteral("999990032"), QStringLiteral("999990044"));
    openErfgenaam(nieuw ? nieuweErfgenaam() : zelf, nieuw);
    QCOMPARE(f->CheckSofinummer(tekst, Mark::BPL_Sofinummer), goed);
    QCOMPARE(f->markering(Mark::BPL_Sofinummer), mark);
    // The recorded messages must be exactly the expected one, or none when the case accepts
    // silently.
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
}

void TstErfgenamenVenster::partnerEnLegaatVolgenDeRegels()
{
    openErfgenaam(erfgenaam(QStringLiteral("Kind"), QString(), QString()), false);
    typ(f->EditPAR_Achternaam, QStringLiteral("Partner"));
    // Cleared because typ appends. Group 2 must disable the partner fields and empty the name
    // typed there; group 5 enables them again.
    f->EditBPL_Groep->clear();
    typ(f->EditBPL_Groep, QStringLiteral("2"));
    QVERIFY(!f->EditPAR_Achternaam->isEnabled());
    QVERIFY(f->EditPAR_Achternaam->text().isEmpty());
    QVERIFY(!f->EditPAR_Sofinummer->isEnabled());
    f->EditBPL_Groep->clear();
    typ(f->EditBPL_Groep, QStringLiteral("5"));
    QVERIFY(f->EditPAR_Achternaam->isEnabled());

    // A legacy only for a legatee; the usufruct value not when it covers the whole estate.
    f->PageControlVerkrijgers->setCurrentIndex(TFormSucErfgenamen::Legaat);
    // The legacy value stays disabled until IsLegataris is checked.
    QVERIFY(!f->EditBPL_LegaatWaarde->isEnabled());
    f->CheckBoxIsLegataris->setChecked(true);
    typ(f->EditBPL_LegaatWaarde, QStringLiteral("5000"));
    typ(f->EditBPL_LegaatvVrgebrWaarde, QStringLiteral("80000"));
    f->CheckBoxLegaatvVrGebr100Perc->setFocus();
    // Space on the 100% box disables the usufruct value and empties the 80000 typed into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!f->EditBPL_LegaatvVrgebrWaarde->isEnabled());
    QVERIFY(f->EditBPL_LegaatvVrgebrWaarde->text().isEmpty());
    // Unchecking IsLegataris empties the legacy value and the 100% box; the binder's row holds
    // LegaatWaarde as empty, not 0.
    f->CheckBoxIsLegataris->setChecked(false);
    QVERIFY(f->EditBPL_LegaatWaarde->text().isEmpty());
    QVERIFY(!f->CheckBoxLegaatvVrGebr100Perc->isChecked());
    QVERIFY(f->binder().rij().isLeeg(QStringLiteral("LegaatWaarde")));
}

void TstErfgenamenVenster::erfgenaamUitMetPensioenen()
{
    Rij r = erfgenaam(QStringLiteral("Weduwe"), QString(), QString());
    const qint64 nr = r.geheel(QStringLiteral("Nr"));
    Rij p(Tabellen::SucPensioen);
    // The pension row links to the heir through NrX holding the heir's Nr.
    p.zet(QStringLiteral("NrX"), nr);
    p.zet(QStringLiteral("PensioenJaarlijks"), Currency::fromEuros(1200));
    dm->bewaar(Weergave::TableSucPensioen, Rij(), p);
    openErfgenaam(r, false);
    // A share is typed so the test can show it survives Cancel and is emptied after OK.
    typ(f->EditBPL_ErfdeelTeller, QStringLiteral("1"));
    QCOMPARE(f->aantalPensioenRegels(), 1);
    const QString vraag = QStringLiteral("Voor deze verkrijger is/zijn pensioen(en) ingevuld.\nals u aangeeft dat deze "
                                         "verkrijger geen erfgenaam is,\ndan zal/zullen die pensioen(en) gewist worden.\n"
                                         "Wilt u doorgaan ?");

    // Cancel: still an heir, share and benefit as they were.
    f->CheckBoxIsErfgenaam->setFocus();
    // Space on the checked box asks the question; the default Cancel keeps everything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m.teksten(), QStringList{vraag});
    QVERIFY(f->CheckBoxIsErfgenaam->isChecked());
    QCOMPARE(f->EditBPL_ErfdeelTeller->text(), QStringLiteral("1"));
    QCOMPARE(dm->rijen(Weergave::TableSucPensioen, nr).size(), 1);

    // OK: the benefits go, the share is emptied and the benefit page is closed.
    m.wis();
    m.zetAntwoorden({Meldingen::Antwoord::Ok});
    // Focus is still on the check box after the refused question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m.teksten(), QStringList{vraag});
    QVERIFY(!f->CheckBoxIsErfgenaam->isChecked());
    QVERIFY(dm->rijen(Weergave::TableSucPensioen, nr).isEmpty());
    QVERIFY(f->EditBPL_ErfdeelTeller->text().isEmpty());
    QVERIFY(!f->EditBPL_ErfdeelTeller->isEnabled());
    QVERIFY(!f->PensioenInvoer->isEnabled());
    QCOMPARE(f->aantalPensioenRegels(), 0);
}

void TstErfgenamenVenster::pensioenRegels()
{
    const Rij r = erfgenaam(QStringLiteral("Weduwe"), QString(), QString());
    const qint64 nr = r.geheel(QStringLiteral("Nr"));
    openErfgenaam(r, false);
    f->PageControlVerkrijgers->setCurrentIndex(TFormSucErfgenamen::Pensioen);
    QCOMPARE(QApplication::focusWidget(), f->EditPensioenJaarlijks);
    // The new-row button adds one pension line and returns focus to the yearly amount.
    QTest::mouseClick(f->PanelNieuweRegel, Qt::LeftButton);
    QCOMPARE(f->aantalPensioenRegels(), 1);
    QCOMPARE(QApplication::focusWidget(), f->EditPensioenJaarlijks);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2400"));
    // Two Returns move from the amount to the code field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->EditPensioenCode);

    struct Geval {
        QString code;
        QLineEdit *veld;
        QString waarde;
        QLabel *label;
        QString tekst;
    };
    // Each case gives a code, the field that code must enable, a value for it and, where present,
    // the label showing the derived age: 3 gives "- 5 = 0", and 70 gives "+ 5 = 75".
    const QList<Geval> gevallen{{QStringLiteral("3"), f->EditPensioenLeeftijdJongste, QStringLiteral("3"),
                                 f->LabelLeeftijdJongste, QStringLiteral("- 5 = 0")},
                                {QStringLiteral("4"), f->EditPensioenLeeftijdOudste, QStringLiteral("70"),
                                 f->LabelLeeftijdOudste, QStringLiteral("+ 5 = 75")},
                                {QStringLiteral("5"), f->EditPensioenLooptijd, QStringLiteral("10"), nullptr, {}}};
    for (const Geval &g : gevallen) {
        f->EditPensioenCode->clear();
        typ(f->EditPensioenCode, g.code);
        QVERIFY2(g.veld->isEnabled(), qPrintable(g.code));
        typ(g.veld, g.waarde);
        if (g.label) {
            QVERIFY(g.label->isVisible());
            QCOMPARE(g.label->text(), g.tekst);
        }
    }
    // From a fixed term to a life-long benefit: the term goes, also in the store.
    f->EditPensioenCode->clear();
    // Code 1 disables the term and empties it; moving focus away stores the row, where the term
    // must be empty too.
    typ(f->EditPensioenCode, QStringLiteral("1"));
    QVERIFY(!f->EditPensioenLooptijd->isEnabled());
    QVERIFY(f->EditPensioenLooptijd->text().isEmpty());
    f->EditPensioenUitkerendeInstant->setFocus(); // leaving the field stores the row
    QList<Rij> rijen = dm->rijen(Weergave::TableSucPensioen, nr);
    QCOMPARE(rijen.size(), 1);
    QCOMPARE(rijen.first().bedrag(QStringLiteral("PensioenJaarlijks")), Currency::fromEuros(2400));
    QCOMPARE(rijen.first().geheel(QStringLiteral("PensioenCode")), qint64(1));
    QVERIFY(rijen.first().isLeeg(QStringLiteral("PensioenLooptijd")));

    // The picker writes its code into the row and stores it.
    f->toonModaal = [](QDialog *d) {
        static_cast<TFormSucPensioenCode *>(d)->SelectedPensioenCode = QStringLiteral("6");
        return int(QDialog::Accepted);
    };
    f->PanelPensioenCodeClick();
    // The click writes 6 to the stored row, and the term field is enabled again.
    QCOMPARE(dm->rijen(Weergave::TableSucPensioen, nr).first().geheel(QStringLiteral("PensioenCode")), qint64(6));
    QVERIFY(f->EditPensioenLooptijd->isEnabled());

    // Removing asks first; Cancel keeps the row.
    QTest::mouseClick(f->PanelVerwijderRegel, Qt::LeftButton);
    // The first remove is refused by the default Cancel; after queuing Ok the second one deletes
    // the row.
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Wilt u de geselecteerde regel verwijderen ?")});
    QCOMPARE(dm->rijen(Weergave::TableSucPensioen, nr).size(), 1);
    m.zetAntwoorden({Meldingen::Antwoord::Ok});
    QTest::mouseClick(f->PanelVerwijderRegel, Qt::LeftButton);
    QVERIFY(dm->rijen(Weergave::TableSucPensioen, nr).isEmpty());
    QCOMPARE(f->aantalPensioenRegels(), 0);
}

void TstErfgenamenVenster::ongeldigeDatumHoudtOpen()
{
    openErfgenaam(nieuweErfgenaam(), true);
    // Return on the country field moves focus to the date field, which typ then checks.
    f->EditBPL_Land->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 31 February 1950 does not exist; Ok must keep the form open and show the date message first.
    typ(f->MaskEditGeboortedatum, QStringLiteral("31021950"));
    f->PanelOk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(f->isVisible(), qPrintable(m.teksten().join(u'|')));
    QCOMPARE(m.teksten().first(), QStringLiteral("De ingegeven datum is niet geldig."));
    // The date that refused is not stored behind the user's back either.
    QVERIFY(!f->BewaarErfgenaam());
}

void TstErfgenamenVenster::sluitenZonderSluitenHoudtFictieveVerkrijgingen()
{
    const Rij r = erfgenaam(QStringLiteral("Dochter"), QString(), QString());
    openErfgenaam(r, false);
    // The appended " X" is a change to the name that reject must drop.
    typ(f->EditBPL_Achternaam, QStringLiteral(" X"));
    f->PageControlVerkrijgers->setCurrentIndex(TFormSucErfgenamen::Fictief1);
    QCOMPARE(f->LabelSchenkingenGedaanNa->text(), QStringLiteral("20/12/2014"));
    // The Fictief1 page opens with focus on its first amount.
    QCOMPARE(QApplication::focusWidget(), f->EditFicVerWrdRechtOpUitkering);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15000"));
    f->reject();
    const Rij na = dm->rijen(Weergave::TableSucErfgenamen).first();
    // After reject the fictitious amount is stored, while the name keeps its stored value.
    QCOMPARE(na.bedrag(QStringLiteral("FicVerWrdRechtOpUitkering")), Currency::fromEuros(15000));
    QCOMPARE(na.tekst(QStringLiteral("Naam")), QStringLiteral("Dochter"));
}

void TstErfgenamenVenster::importUitQuiraIB()
{
    openErfgenaam(erfgenaam(QStringLiteral("Al ingevuld"), QString(), QString()), false);
    // The year dialog gets 2014 and the import dialog a chosen record; both report Accepted
    // without a modal loop.
    f->toonModaal = [this](QDialog *d) {
        if (d == f->FormAangiftejaar) {
            f->FormAangiftejaar->Aangiftejaar = QStringLiteral("2014");
        } else {
            TImportQuiraIB k;
            k.Naam = QStringLiteral("Smit, P.J.");
            k.Straat = QStringLiteral("Stationsweg");
            k.Huisnr = QStringLiteral("4");
            k.Postcode = QStringLiteral("3811 AB");
            k.Plaats = QStringLiteral("Amersfoort");
            k.Gebdatum = QStringLiteral("17051948");
            k.Geslacht = QStringLiteral("M");
            k.Sofinummer = QStringLiteral("999990068");
            k.P_Naam = QStringLiteral("Smit-Bos, H.");
            k.P_Sofinummer = QStringLiteral("999990081");
            f->FormImportQuiraIB->Gekozen = k;
        }
        return int(QDialog::Accepted);
    };
    // A filled-in heir is overwritten only after a yes.
    f->ImportuitQuiraIBClick();
    // Year 2014 gives the alias QUIRA14.
    QCOMPARE(f->FormImportQuiraIB->Alias, QStringLiteral("QUIRA14"));
    // The heir already has a name, so the default Cancel refuses overwriting and the name is kept;
    // the second click, with Ok queued, imports.
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?")});
    QCOMPARE(f->EditBPL_Achternaam->text(), QStringLiteral("Al ingevuld"));
    m.zetAntwoorden({Meldingen::Antwoord::Ok});
    f->ImportuitQuiraIBClick();
    QCOMPARE(f->EditBPL_Achternaam->text(), QStringLiteral("Smit, P.J."));
    // Street and house number are joined with a space; the birth date is read as DDMMYYYY, and the
    // label uses Plaats.
    QCOMPARE(f->EditBPL_Straat->text(), QStringLiteral("Stationsweg 4"));
    QCOMPARE(f->binder().rij().datum(QStringLiteral("Geboortedatum")), QDate(1948, 5, 17));
    QCOMPARE(f->EditPAR_Achternaam->text(), QStringLiteral("Smit-Bos, H."));
    QCOMPARE(f->EditPAR_Sofinummer->text(), QStringLiteral("999990081"));
    QCOMPARE(f->LabelVerkrijgerNaamPlaats->text(), QStringLiteral("Smit, P.J. - Amersfoort"));
}

void TstErfgenamenVenster::andereWerkplekWijzigdeErfgenaam()
{
    // A second connection on the same file is the other workstation. It renames the heir while
    // this one has the heir open with an edit: "Sluiten" is refused with one message, the window
    // stays open and shows the other's name, and then closes without overwriting it.
    const Rij r = erfgenaam(QStringLiteral("Dochter"), QString(), QString());
    openErfgenaam(r, false);
    QString fout;
    // The second connection opens after the form loaded the heir, so the form holds the older
    // state of the row.
    QVERIFY2(Database::open(QStringLiteral("tst2"), m_plaats, false, &fout), qPrintable(fout));
    {
        QSqlDatabase ander = QSqlDatabase::database(QStringLiteral("tst2"));
        // The block ends before the connection is closed by name, so no handle to it outlives the
        // scope.
        const Rij voor = Database::lees(ander, QStringLiteral("SucErfgenamen")).first();
        Rij na = voor;
        na.zet(Veld::SucErfgenamen::Naam, "Zoon");
        // schrijfVerschil writes what differs between voor and na, here only the name.
        Database::schrijfVerschil(ander, QStringLiteral("SucErfgenamen"), voor, na);
    }
    Database::sluit(QStringLiteral("tst2"));

    typ(f->EditBPL_Woonplaats, QStringLiteral("Ede"));
    // The first close must be refused with the one change message, and the form must reload the
    // other workstation's row.
    f->ControleerEnSluit();
    QCOMPARE(m.teksten(), QStringList{GewijzigdFout::Tekst});
    QVERIFY(f->isVisible());
    // QTRY_COMPARE waits because the reload may happen on a later event.
    QTRY_COMPARE(f->EditBPL_Achternaam->text(), QStringLiteral("Zoon"));
    // The local edit to the place is gone after the reload.
    QVERIFY(f->EditBPL_Woonplaats->text().isEmpty());

    f->ControleerEnSluit();
    QVERIFY(!f->isVisible());
    // The second close shows no new message, and the stored name stays the other's.
    QCOMPARE(m.teksten().size(), 1);
    QCOMPARE(dm->rijen(Weergave::TableSucErfgenamen).first().tekst(QStringLiteral("Naam")), QStringLiteral("Zoon"));
}

// A full QApplication is needed here because the tests show windows and wait for them to become
// active.
QTEST_MAIN(TstErfgenamenVenster)
#include "tst_erfgenamenvenster.moc"
