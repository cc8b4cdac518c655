/*
 * Tests the two fiscal-number validators, the name and address calculations and duplicate queries
 * of TDataModuleAdvies, and the checks and keyboard handling of the client window
 * TFormKlantgegevens. Before every test, init opens a fresh database under the connection name
 * "tst", creates the schema, builds the data module on it and the form on the data module. Cleanup
 * tears these down in reverse order. Messages go to an OpnameMeldingen, whose zetAntwoorden queues
 * the replies that the form's questions will receive, one per question. The window tests send real
 * key events, so they first wait for the form to become the active window.
 */
#include "clients/Fiscaalnummers.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/Inspecties.h"
#include "clients/TFormConsulent.h"
#include "clients/TFormInspecties.h"
#include "clients/TFormKlantgegevens.h"
#include "forms/FormBinder.h"
#include "core/Register.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"

#include "TestOpslag.h"
#include "widgets/PanelKnop.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTest>

using Mark = TFormKlantgegevens::Markering;

// The fiscal-number checks, the calculated name fields, the duplicate queries and the client
// window's checks, on a private in-memory database.
class TstKlantgegevens : public QObject
{
    Q_OBJECT
public slots:
    // Registered in f1OpentDeEigenPagina as the handler for file URLs; QDesktopServices calls it
    // by name, so it must be a slot. It records the local path instead of opening a viewer.
    void geopend(const QUrl &url) { m_geopend << url.toLocalFile(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sofinummer_data();
    void sofinummer();
    void beconnummer_data();
    void beconnummer();
    void calcVelden_data();
    void calcVelden();
    void dubbeleKlantcodeMetAanhalingsteken();
    void eigenSofinummerIsGeenDubbele();
    void zelfdeNummerVoorPartner();
    void dubbelSofinummerNegeren();
    void partnerNvtEnFouteInvoer();
    void controleerSofinummer_data();
    void controleerSofinummer();
    void alleControlesTonenHunMelding();
    void onbekendBelastingkantoor();
    void f1OpentDeEigenPagina();
    void escapeVraagtBijWijzigingen();
    void voorlettersMetPunten();
    void pijltjesVolgenDeZichtbareVolgorde();
    void langeTekstHeleTekens();

private:
    qint64 voegKlantToe(const QString &code, const QString &sofi);
    // Looks the connection up by name on each call; it is valid only between init and cleanup.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }

    OpnameMeldingen m;
    // Number of the current client; the data module reads it to tell the client's own record from
    // other clients' records.
    HuidigeKlant klant;
    TDataModuleAdvies *dm = nullptr;
    TFormKlantgegevens *f = nullptr;
    QStringList m_geopend;
};

void TstKlantgegevens::initTestCase() {}

void TstKlantgegevens::init()
{
    QString fout;
    // Each test gets a new storage location from TestOpslag, so no test sees rows stored by
    // another.
    QVERIFY2(Database::open(QStringLiteral("tst"), TestOpslag::nieuwePlaats(), true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    m.wis();
    // An empty answer queue, so a test that expects no question gets no queued reply.
    m.zetAntwoorden({});
    // Resets the current client number to 0 so no client stored by an earlier test counts as the
    // own client.
    klant.zetKlantNr(0);
    dm = new TDataModuleAdvies(db(), klant);
    dm->OpenTables();
    f = new TFormKlantgegevens(*dm, m);
}

void TstKlantgegevens::cleanup()
{
    // The form is built on the data module and the data module on the connection, so they are
    // removed in the opposite order.
    delete f;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

qint64 TstKlantgegevens::voegKlantToe(const QString &code, const QString &sofi)
{
    Rij r;
    r.zet(QStringLiteral("Klantcode"), code);
    r.zet(QStringLiteral("Sofinummer"), sofi);
    // Only the code and the fiscal number are set; the returned number identifies the new client
    // and can be made the current client.
    return dm->StoreKlant(r);
}

void TstKlantgegevens::sofinummer_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("melding"); // "" = valid
    QTest::newRow("geldig 111222333") << "111222333" << "";
    // The rows fit this rule: the first eight digits weighted 9 down to 2 give
    // 9+16+21+24+25+24+21+16 = 156, and 156 mod 11 = 2 must equal the last digit, which here is 9.
    // For 111222333 the sum is 69, with remainder 3, which matches.
    QTest::newRow("som 156 rest 2") << "123456789" << "Het opgegeven sofinummer is niet geldig.";
    QTest::newRow("acht cijfers") << "12345678"
                                  << "Het opgegeven sofinummer is niet geldig (lengte verkeerd).\nVoeg eventueel voorloopnullen toe.";
    QTest::newRow("met voorloopnul") << "011222333" << "Het opgegeven sofinummer is niet geldig.";
    // The prefix rule wins even over a matching checksum: 6+10+12+12+10 = 50 and 50 mod 11 = 6
    // equals the last digit 6.
    QTest::newRow("begint met 000") << "000123456" << "Het opgegeven sofinummer is niet geldig (begint met 000).";
    // A non-digit gives the "misgegaan" text with the entered number appended, still of kind Fout.
    QTest::newRow("letter") << "12a456789" << "Er is iets misgegaan tijdens het controleren van sofinummer: 12a456789";
    QTest::newRow("rest 10 nooit") << "001000100" << "Het opgegeven sofinummer is niet geldig."; // 7+3 = 10
    // The first three characters are read as a number before the other digits are looked at.
    QTest::newRow("000 en later een letter") << "000a23456" << "Het opgegeven sofinummer is niet geldig (begint met 000).";
    QTest::newRow("letter in de eerste drie") << "0a0123456" << "Er is iets misgegaan tijdens het controleren van sofinummer: 0a0123456";
}

void TstKlantgegevens::sofinummer()
{
    QFETCH(QString, nummer);
    QFETCH(QString, melding);
    // The validator returns true exactly when it recorded no message.
    QCOMPARE(IsGeldigSofinummer(nummer, m), melding.isEmpty());
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
    if (!melding.isEmpty())
        QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Fout);
}

void TstKlantgegevens::beconnummer_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("melding");
    // Weights 6 down to 2 on the first five digits: 6+10+12+12+10 = 50, and 50 mod 11 = 6 matches
    // the last digit.
    QTest::newRow("123456") << "123456" << "";
    // 6*1 + 5*0 + 4*0 + 3*0 + 2*2 = 10: valid only with last digit 0.
    QTest::newRow("rest 10 met 0") << "100020" << "";
    QTest::newRow("rest 10 met 1") << "100021" << "Het opgegeven beconnummer is niet geldig.";
    QTest::newRow("fout controlecijfer") << "123457" << "Het opgegeven beconnummer is niet geldig.";
    // The sum is 0 and so is the last digit, yet the number is refused; all zeros are rejected
    // apart from the checksum.
    QTest::newRow("nullen") << "000000" << "Het opgegeven beconnummer is niet geldig.";
    QTest::newRow("lengte") << "12345" << "Het opgegeven beconnummer is niet geldig (lengte verkeerd).";
    QTest::newRow("letter") << "12x456" << "Er is iets misgegaan tijdens het controleren van Beconnummer: 12x456";
}

void TstKlantgegevens::beconnummer()
{
    QFETCH(QString, nummer);
    QFETCH(QString, melding);
    QCOMPARE(IsGeldigBeconnummer(nummer, m), melding.isEmpty());
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
}

void TstKlantgegevens::calcVelden_data()
{
    QTest::addColumn<QString>("achternaam");
    QTest::addColumn<QString>("voorletters");
    QTest::addColumn<QString>("tussenvoegsel");
    QTest::addColumn<QString>("zoeknaam");
    QTest::addColumn<QString>("correspnaam");
    // Zoeknaam is "Achternaam, Voorletters Tussenvoegsel" and CorrespNaam "Voorletters
    // Tussenvoegsel Achternaam". An empty part is left out with its separator, as in "Jong de" and
    // "de Jong".
    QTest::newRow("alleen achternaam") << "Jansen" << "" << "" << "Jansen" << "Jansen";
    QTest::newRow("volledig") << "Berg" << "A." << "van den" << "Berg, A. van den" << "A. van den Berg";
    QTest::newRow("zonder voorletters") << "Jong" << "" << "de" << "Jong de" << "de Jong";
}

void TstKlantgegevens::calcVelden()
{
    QFETCH(QString, achternaam);
    QFETCH(QString, voorletters);
    QFETCH(QString, tussenvoegsel);
    QFETCH(QString, zoeknaam);
    QFETCH(QString, correspnaam);
    Rij k;
    k.zet(QStringLiteral("Achternaam"), achternaam);
    k.zet(QStringLiteral("Voorletters"), voorletters);
    k.zet(QStringLiteral("Tussenvoegsel"), tussenvoegsel);
    // The partner columns get the same values, so CalcPartnerZoeknaam must produce the same text
    // as CalcZoeknaam.
    k.zet(QStringLiteral("Partner_Achternaam"), achternaam);
    k.zet(QStringLiteral("Partner_Voorletters"), voorletters);
    k.zet(QStringLiteral("Partner_Tussenvoegsel"), tussenvoegsel);
    QCOMPARE(TDataModuleAdvies::CalcZoeknaam(k), zoeknaam);
    QCOMPARE(TDataModuleAdvies::CalcCorrespNaam(k), correspnaam);
    QCOMPARE(TDataModuleAdvies::CalcPartnerZoeknaam(k), zoeknaam);
    // No street data: the address is the two blanks.
    QCOMPARE(TDataModuleAdvies::CalcAdres(k), QStringLiteral("  "));
}

void TstKlantgegevens::dubbeleKlantcodeMetAanhalingsteken()
{
    // The code holds both a double and a single quote, so the duplicate query has to pass it as
    // data, not as SQL text.
    const QString code = QStringLiteral("A\"B'1");
    voegKlantToe(code, QString());
    // For a new client, every stored client counts as another client.
    f->NieuweKlant = true;
    QVERIFY(!f->ControleerKlantcode(code));
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Klantcode bestaat al.")});
    QCOMPARE(f->markering(Mark::Klantcode), int(TFormKlantgegevens::Fout));
    // The comparison is literal: another case is another code.
    QVERIFY(f->ControleerKlantcode(QStringLiteral("a\"b'1")));
    QCOMPARE(f->markering(Mark::Klantcode), int(TFormKlantgegevens::Goed));
}

void TstKlantgegevens::eigenSofinummerIsGeenDubbele()
{
    const qint64 eigen = voegKlantToe(QStringLiteral("K1"), QStringLiteral("111222333"));
    voegKlantToe(QStringLiteral("K2"), QStringLiteral("123456782"));
    klant.zetKlantNr(eigen);
    f->NieuweKlant = false;
    // With false the current client's own row is left out, so its number is no duplicate; with
    // true the own row counts as well.
    QVERIFY(!dm->SofinummerBestaat(QStringLiteral("111222333"), false));
    QVERIFY(dm->SofinummerBestaat(QStringLiteral("123456782"), false));
    QVERIFY(dm->SofinummerBestaat(QStringLiteral("111222333"), true));
    // An existing client keeps its own number: no message, and the mark becomes Goed.
    QVERIFY(f->ControleerSofinummer(QStringLiteral("111222333"), true, Mark::BPL_Sofinummer));
    QVERIFY(m.teksten().isEmpty());
    QCOMPARE(f->markering(Mark::BPL_Sofinummer), int(TFormKlantgegevens::Goed));
}

void TstKlantgegevens::zelfdeNummerVoorPartner()
{
    f->show();
    f->NieuweKlant = true;
    f->EditBPL_Sofinummer->setText(QStringLiteral("111222333"));
    f->EditPAR_Sofinummer->setText(QStringLiteral("111222333"));
    // The form's full check, the same one the Ok panel runs. On a refused check the window stays
    // open and the result stays Rejected.
    f->ControleerKlantgegevens();
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Voor de Belastingplichtige en de Partner is\nhetzelfde sofinummer ingevuld.")});
    QVERIFY(f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
}

void TstKlantgegevens::dubbelSofinummerNegeren()
{
    voegKlantToe(QStringLiteral("K1"), QStringLiteral("111222333"));
    f->show();
    f->NieuweKlant = true;
    f->EditBPL_Sofinummer->setText(QStringLiteral("111222333"));
    // The single queued Cancel answers the duplicate question: the window stays open and the field
    // is marked Fout.
    m.zetAntwoorden({Meldingen::Antwoord::Cancel});
    f->ControleerKlantgegevens();
    QCOMPARE(m.meldingen().size(), 1);
    // Only the start is compared; the question continues after the CRLF.
    QVERIFY(m.teksten().first().startsWith(QStringLiteral("Er is al een klant aanwezig met dit BSN/Sofinummer.\r\n")));
    QCOMPARE(f->markering(Mark::BPL_Sofinummer), int(TFormKlantgegevens::Fout));
    QVERIFY(f->isVisible());

    // Ignore accepts the duplicate: the mark becomes Goed and the dialog closes as Accepted.
    m.zetAntwoorden({Meldingen::Antwoord::Ignore});
    f->ControleerKlantgegevens();
    QCOMPARE(f->markering(Mark::BPL_Sofinummer), int(TFormKlantgegevens::Goed));
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TstKlantgegevens::partnerNvtEnFouteInvoer()
{
    // "nvt" is accepted without a check and marked NietGecontroleerd. "nv" is refused with a
    // message of kind Informatie, not Fout.
    QVERIFY(f->ControleerSofinummer(QStringLiteral("nvt"), false, Mark::PAR_Sofinummer));
    QCOMPARE(f->markering(Mark::PAR_Sofinummer), int(TFormKlantgegevens::NietGecontroleerd));
    QVERIFY(m.teksten().isEmpty());
    QVERIFY(!f->ControleerSofinummer(QStringLiteral("nv"), false, Mark::PAR_Sofinummer));
    QCOMPARE(f->markering(Mark::PAR_Sofinummer), int(TFormKlantgegevens::Fout));
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Informatie);
    QVERIFY(m.teksten().first().startsWith(QStringLiteral("Een nederlands sofinummer bevat alleen cijfers.\n")));

    // Typing in a checked field resets its mark to "not checked"; showing clears all marks.
    f->show();
    // Showing the form resets the mark set before it was shown to Geen.
    QCOMPARE(f->markering(Mark::PAR_Sofinummer), int(TFormKlantgegevens::Geen));
    f->EditPAR_Sofinummer->setFocus();
    QTest::keyClicks(f->EditPAR_Sofinummer, QStringLiteral("nVt"));
    QCOMPARE(f->EditPAR_Sofinummer->text(), QStringLiteral("nt")); // upper-case V is dropped
    // Any accepted keystroke sets the mark back to NietGecontroleerd.
    QCOMPARE(f->markering(Mark::PAR_Sofinummer), int(TFormKlantgegevens::NietGecontroleerd));
}

void TstKlantgegevens::controleerSofinummer_data()
{
    const QString geenCijfers = QStringLiteral("Een nederlands sofinummer bevat alleen cijfers.\n"
                                               "Indien de persoon in kwestie niet over een\n"
                                               "een nederlands sofinummer beschikt, kunt u\n"
                                               "'nvt' invullen.");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("goed");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("melding");
    QTest::newRow("geldig") << "111222333" << true << int(TFormKlantgegevens::Goed) << "";
    QTest::newRow("nvt") << "nvt" << true << int(TFormKlantgegevens::NietGecontroleerd) << "";
    QTest::newRow("letters") << "nv" << false << int(TFormKlantgegevens::Fout) << geenCijfers;
    // 1234567890 is below 2147483647, so it is read as a number and fails on length, not on the
    // digit check.
    QTest::newRow("tien cijfers, past in 32 bits") << "1234567890" << false << int(TFormKlantgegevens::Fout)
                                                    << "Het opgegeven sofinummer is niet geldig (lengte verkeerd).\n"
                                                       "Voeg eventueel voorloopnullen toe.";
    // Beyond a 32-bit whole number the text is not taken as a number at all.
    QTest::newRow("elf cijfers") << "12345678901" << false << int(TFormKlantgegevens::Fout) << geenCijfers;
    QTest::newRow("twaalf cijfers") << "111222333000" << false << int(TFormKlantgegevens::Fout) << geenCijfers;
}

void TstKlantgegevens::controleerSofinummer()
{
    QFETCH(QString, tekst);
    QFETCH(bool, goed);
    QFETCH(int, mark);
    QFETCH(QString, melding);
    QCOMPARE(f->ControleerSofinummer(tekst, false, Mark::PAR_Sofinummer), goed);
    QCOMPARE(f->markering(Mark::PAR_Sofinummer), mark);
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
}

void TstKlantgegevens::alleControlesTonenHunMelding()
{
    // K1 exists without a fiscal number, so only the client code collides.
    voegKlantToe(QStringLiteral("K1"), QString());
    f->show();
    f->NieuweKlant = true;
    f->EditBPL_Klantcode->setText(QStringLiteral("K1"));
    f->EditBPL_Sofinummer->setText(QStringLiteral("12345678"));
    TFormKlantgegevens::zetDatum(f->MaskEditGeboortedatum, QDate(1950, 1, 1));
    // Only digits are typed into the mask, and datumCijfers returns the same digits; 31 February
    // is no real date, so the date check fails.
    f->MaskEditOverlijdensdatum->setText(QStringLiteral("31022015"));
    QCOMPARE(TFormKlantgegevens::datumCijfers(f->MaskEditOverlijdensdatum), QStringLiteral("31022015"));
    // Every check runs and reports; the first failure does not stop the rest, and the messages
    // come in field order.
    f->ControleerKlantgegevens();
    QCOMPARE(m.teksten(), (QStringList{QStringLiteral("Klantcode bestaat al."),
                                       QStringLiteral("Het opgegeven sofinummer is niet geldig (lengte verkeerd).\n"
                                                      "Voeg eventueel voorloopnullen toe."),
                                       QStringLiteral("De ingegeven datum is niet geldig.")}));
    QVERIFY(f->isVisible());
    // An empty mask reads as no digits at all.
    f->ClearFields();
    QCOMPARE(TFormKlantgegevens::datumCijfers(f->MaskEditGeboortedatum), QString());
    // ClearFields also unchecks the married box.
    QVERIFY(!f->CheckBoxBPL_Gehuwd->isChecked());
}

// A tax office the list does not hold is refused with the cursor in the field; one it holds
// is taken.
void TstKlantgegevens::onbekendBelastingkantoor()
{
    // Points the tax-office picker at the shipped list, which must hold office 7 and must not hold
    // office 99.
    f->FormInspecties->bestand = QStringLiteral(QUIRA_SOURCE_DIR "/data/Inspecties.csv");
    f->show();
    // Key events go to the focused widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->EditBPL_Inspectie->setText(QStringLiteral("99"));
    f->PanelOk->setFocus();
    // Return on the focused Ok panel runs the same checks as ControleerKlantgegevens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m.teksten(), QStringList{OnbekendKantoor(QStringLiteral("99"))});
    QVERIFY(f->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->EditBPL_Inspectie);
    m.wis();
    f->EditBPL_Inspectie->setText(QStringLiteral("7"));
    f->PanelOk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(m.teksten().isEmpty());
    QVERIFY(!f->isVisible());
}

// F1 opens the manual's page of the client window and of the intermediary window.
void TstKlantgegevens::f1OpentDeEigenPagina()
{
    // As the expected paths show, the help pages are found in a help folder next to the program
    // path stored here.
    Register::RegWriteLM(Register::SleutelA2015, QStringLiteral("Programma"),
                         QStringLiteral(QUIRA_SOURCE_DIR "/data/QuiraAdvies.exe"));
    // File URLs go to geopend instead of a real viewer; the handler is removed again before the
    // comparison.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geopend");
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    f->hide();
    TFormConsulent consulent(*dm, m);
    consulent.show();
    QVERIFY(QTest::qWaitForWindowActive(&consulent));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // One page per F1 press, in order: the client window opens its own page and the intermediary
    // window opens another.
    QCOMPARE(m_geopend, (QStringList{QStringLiteral(QUIRA_SOURCE_DIR "/data/help/klantgegevens.html"),
                                     QStringLiteral(QUIRA_SOURCE_DIR "/data/help/intermediair.html")}));
    QVERIFY(m.teksten().isEmpty());
}

// Escape with typed details asks first: Annuleren keeps the window and the text, Nee throws
// them away; untouched, Escape closes at once.
void TstKlantgegevens::escapeVraagtBijWijzigingen()
{
    const QString vraag = QStringLiteral("De klantgegevens zijn gewijzigd.\nWilt u de wijzigingen bewaren ?");
    // Filling the form from an empty row sets the baseline against which typed changes are
    // detected, so the untouched form closes on Escape without a question.
    f->binder().toon(Rij());
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QVERIFY(m.teksten().isEmpty());

    f->binder().toon(Rij());
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->EditBPL_Achternaam->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Visser"));
    // One answer per question: the first Escape gets Cancel, the second gets No.
    m.zetAntwoorden({Meldingen::Antwoord::Cancel, Meldingen::Antwoord::No});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(m.teksten(), QStringList{vraag});
    QVERIFY(f->isVisible());
    QCOMPARE(f->EditBPL_Achternaam->text(), QStringLiteral("Visser"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(m.teksten(), (QStringList{vraag, vraag}));
    QVERIFY(!f->isVisible());
    // No closes the window without saving, so the dialog ends as Rejected.
    QCOMPARE(f->result(), int(QDialog::Rejected));
}

void TstKlantgegevens::voorlettersMetPunten()
{
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->EditBPL_Voorletters->setFocus();
    // Dots, the space and the digit are dropped and letters are upper-cased, giving "JP". Leaving
    // the field adds a dot after each letter, giving "J.P.".
    QTest::keyClicks(f->EditBPL_Voorletters, QStringLiteral("j.p 1"));
    QCOMPARE(f->EditBPL_Voorletters->text(), QStringLiteral("JP"));
    f->EditBPL_Tussenvoegsel->setFocus();
    QCOMPARE(f->EditBPL_Voorletters->text(), QStringLiteral("J.P."));
    // Entering the client's initials again shows the letters only; the partner's stay as they are.
    f->EditBPL_Voorletters->setFocus();
    // Entering the field again strips the dots, so they are never edited by hand.
    QCOMPARE(f->EditBPL_Voorletters->text(), QStringLiteral("JP"));
    f->EditPAR_Voorletters->setText(QStringLiteral("M.A."));
    f->EditPAR_Voorletters->setFocus();
    QCOMPARE(f->EditPAR_Voorletters->text(), QStringLiteral("M.A."));
    // Down moves to the next field, Enter too (and is swallowed).
    QTest::keyClick(f->EditPAR_Voorletters, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f->EditPAR_Tussenvoegsel);
    QTest::keyClick(f->EditPAR_Tussenvoegsel, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->MaskEditPAR_Geboortedatum);
    QVERIFY(f->isVisible());

    // Enter on a focused Ok panel runs the checks (here the bad date refuses), on Cancel closes.
    f->MaskEditPAR_Geboortedatum->setText(QStringLiteral("31022015"));
    f->PanelOk->setFocus();
    m.wis();
    QTest::keyClick(f->PanelOk, Qt::Key_Return);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("De ingegeven datum is niet geldig.")});
    QVERIFY(f->isVisible());
    // 29 February 2012 falls in a leap year, so every check passes and Ok accepts.
    f->MaskEditPAR_Geboortedatum->setText(QStringLiteral("29022012"));
    f->PanelOk->setFocus();
    QTest::keyClick(f->PanelOk, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    f->show();
    f->PanelCancel->setFocus();
    // Key_Enter (the keypad key) closes from the Cancel panel just as Return does, with result
    // Rejected.
    QTest::keyClick(f->PanelCancel, Qt::Key_Enter);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
}

void TstKlantgegevens::pijltjesVolgenDeZichtbareVolgorde()
{
    // Keys pressed the way the keyboard delivers them: to the focused control, through the
    // application's filters. Down walks every field top to bottom, Up walks back.
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // Expected visible order from top to bottom. Object names are compared so a failure shows
    // which widget got the focus instead.
    const QList<QWidget *> volgorde{
        f->EditBPL_Klantcode, f->EditBPL_Achternaam, f->EditBPL_Voorletters, f->EditBPL_Tussenvoegsel,
        f->EditBPL_Straat, f->EditBPL_Huisnummer, f->EditBPL_Achtervoegsel, f->EditBPL_Postcode,
        f->EditBPL_Woonplaats, f->EditBPL_Land, f->EditBPL_Telefoon, f->MaskEditGeboortedatum,
        f->EditBPL_Geslacht, f->MaskEditOverlijdensdatum, f->EditBPL_Sofinummer, f->CheckBoxBPL_Gehuwd,
        f->EditPAR_Achternaam, f->EditPAR_Voorletters, f->EditPAR_Tussenvoegsel, f->MaskEditPAR_Geboortedatum,
        f->EditPAR_Geslacht, f->EditPAR_Sofinummer, f->EditBPL_Inspectie, f->PanelOk, f->PanelCancel};
    QCOMPARE(QApplication::focusWidget(), f->EditBPL_Klantcode);
    for (int i = 1; i < volgorde.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), volgorde[i]->objectName());
    }
    // Up walks back from the Cancel panel to the first field.
    for (int i = volgorde.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), volgorde[i]->objectName());
    }
    // Enter moves on like Down, also from the check box (which it must not toggle).
    f->CheckBoxBPL_Gehuwd->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->EditPAR_Achternaam);
    QVERIFY(!f->CheckBoxBPL_Gehuwd->isChecked());
    QVERIFY(m.teksten().isEmpty());
}

void TstKlantgegevens::langeTekstHeleTekens()
{
    // A name one unit short of its column's size followed by an emoji, and a code whose cut
    // falls inside an emoji: stored whole characters only, read back unchanged, and the
    // duplicate check finds the code as it was typed.
    const QString naam = QString(127, u'a') + QStringLiteral("\U0001F600");
    // Fifteen letters plus the emoji make 17 units, and the stored code keeps only the 15 letters.
    const QString code = QStringLiteral("ABCDEFGHIJKLMNO\U0001F600");
    Rij r;
    r.zet(QStringLiteral("Klantcode"), code);
    r.zet(QStringLiteral("Achternaam"), naam);
    // The e is followed by a separate combining accent, and it must read back unchanged, with no
    // merging into one precomposed character.
    r.zet(QStringLiteral("Woonplaats"), QStringLiteral("Zoe\u0301terwoude"));
    klant.zetKlantNr(dm->StoreKlant(r));
    // Reads the stored text directly with SQL, past the data module, to see exactly what was
    // written.
    const QVariant rauw = Database::waarde(db(), QStringLiteral("SELECT Achternaam || '|' || Klantcode FROM \"Klanten\""));
    QCOMPARE(rauw.toString(), QString(127, u'a') + QStringLiteral("|ABCDEFGHIJKLMNO"));
    // No U+FFFD, the character that a split surrogate pair turns into when decoded.
    QVERIFY(!rauw.toString().contains(QChar(0xFFFD)));
    const Rij terug = dm->HuidigeKlantRij();
    QCOMPARE(terug.tekst(QStringLiteral("Woonplaats")), QStringLiteral("Zoe\u0301terwoude"));
    QVERIFY(dm->KlantcodeBestaat(code, true));
    QVERIFY(!dm->KlantcodeBestaat(code, false)); // the client's own code
}

// QTEST_MAIN creates a full QApplication, which the widget tests need.
QTEST_MAIN(TstKlantgegevens)
#include "tst_klantgegevens.moc"
