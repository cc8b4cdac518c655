/*
 * Tests the form layer against a real database in a temporary directory. It checks that RijenLijst
 * edits detail rows in a grid, that RijenModel reads a table page by page through TabelBron, and
 * that FormBinder ties widgets to the fields of a Rij, with enable rules, checks and a save
 * callback. It also checks that Venstergrens turns an exception into a message. initTestCase opens
 * two connections to one file: A creates the schema and fills Klanten with 450 rows, and B stands
 * in for a second workstation. The tests read those rows, and cleanupTestCase closes both
 * connections. An OpnameMeldingen collects the messages each test compares.
 */
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/TabelBron.h"
#include "core/Fout.h"
#include "forms/FormBinder.h"
#include "forms/RijenLijst.h"
#include "forms/RijenModel.h"
#include "widgets/Venstergrens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Connection names: A creates and fills the database, and B is a second connection on the same
// file.
const QString A = QStringLiteral("forms_a");
const QString B = QStringLiteral("forms_b");

// The client list of the main window: the name column is built from three fields.
QList<RijenModel::Kolom> klantKolommen()
{
    // A plain column gives the field and its header. The calculated name column also lists the
    // fields it reads and the function that builds its text: Achternaam "Naam1" with Voorletters
    // "J." shows as "Naam1, J.".
    return {{QStringLiteral("Klantcode"), QStringLiteral("Klantcode")},
            {QStringLiteral("CalcZoeknaam"), QStringLiteral("Naam"),
             {QStringLiteral("Achternaam"), QStringLiteral("Voorletters")},
             [](const Rij &r) { return r.tekst(QStringLiteral("Achternaam")) + QStringLiteral(", ") + r.tekst(QStringLiteral("Voorletters")); }},
            {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats")}};
}

} // namespace

class TstForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The temporary directory must exist before a database can be opened in it.
        QVERIFY(m_map.isValid());
        QString fout;
        QVERIFY2(Database::open(A, m_map.path(), true, &fout), qPrintable(fout));
        // The schema is created through A, so B is opened only after the tables exist.
        QVERIFY2(Database::maakSchema(QSqlDatabase::database(A), &fout), qPrintable(fout));
        QVERIFY2(Database::open(B, m_map.path(), false, &fout), qPrintable(fout));
        // All 450 inserts run in one transaction, committed after the loop.
        Transactie t(QSqlDatabase::database(A));
        // 450 clients: five pages; the codes run backwards so the code order differs.
        for (int i = 1; i <= 450; ++i)
            Database::voerUit(QSqlDatabase::database(A),
                              QStringLiteral("INSERT INTO Klanten (Klantcode, Achternaam, Voorletters, Woonplaats, Straat) "
                                             "VALUES (:c, :a, 'J.', :w, 'Dorpsstraat')"),
                              {{QStringLiteral("c"), QStringLiteral("K%1").arg(1000 - i)},
                               {QStringLiteral("a"), QStringLiteral("Naam%1").arg(i)},
                               {QStringLiteral("w"), i % 2 ? QStringLiteral("Utrecht") : QStringLiteral("Gouda")}});
        // Row i has key i and code K(1000 − i): row 1 is K999 and row 450 is K550. Odd rows live
        // in Utrecht and even rows in Gouda, 225 each.
        t.commit();
    }

    void cleanupTestCase()
    {
        Database::sluit(B);
        Database::sluit(A);
    }

    // Detail rows typed in a grid: each value as its field's type, a refused value leaves the
    // row as it was, typing in the empty last row makes a row, passing through it does not.
    void detailRegelsNaarHetVeldtype()
    {
        // RijenLijst edits this list in place; the checks below read the rows straight from it.
        QList<Rij> rijen;
        RijenLijst lijst(QStringLiteral("SchEerdere"), rijen,
                         {{QStringLiteral("Datum"), QStringLiteral("Datum schenk")},
                          {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                          {QStringLiteral("Bedrag"), QStringLiteral("Waarde")}},
                         true);
        // Each refused value emits ongeldigeInvoer once, with the message as the first argument.
        QSignalSpy fouten(&lijst, &RijenLijst::ongeldigeInvoer);
        QCOMPARE(lijst.rowCount(), 1); // only the empty row
        // Whitespace typed in the empty row is refused and makes no row.
        QVERIFY(!lijst.setData(lijst.index(0, 1), QStringLiteral("  ")));
        QVERIFY(rijen.isEmpty());
        // A valid value in the empty row turns it into row 0 and adds a new empty row, so there
        // are 2 rows.
        QVERIFY(lijst.setData(lijst.index(0, 1), QStringLiteral("Geld \"contant\"")));
        QCOMPARE(rijen.size(), 1);
        QCOMPARE(lijst.rowCount(), 2);
        // Digits without separators read as day, month and year: 01022015 is 1 February 2015.
        QVERIFY(lijst.setData(lijst.index(0, 0), QStringLiteral("01022015")));
        // Dutch notation: 1234.56 in ten-thousandths is 12345600.
        QVERIFY(lijst.setData(lijst.index(0, 2), QStringLiteral("1.234,56")));
        QCOMPARE(rijen[0].datum(QStringLiteral("Datum")), QDate(2015, 2, 1));
        QCOMPARE(rijen[0].bedrag(QStringLiteral("Bedrag")), Currency::fromRaw(12345600));
        // Values are shown back in the field's own form, dd/MM/yyyy and Dutch amounts.
        QCOMPARE(lijst.data(lijst.index(0, 0)).toString(), QStringLiteral("01/02/2015"));
        QCOMPARE(lijst.data(lijst.index(0, 2)).toString(), QStringLiteral("1.234,56"));
        // Not a date, not an amount: refused with its message, the old value kept.
        QVERIFY(!lijst.setData(lijst.index(0, 0), QStringLiteral("31/02/2015")));
        QVERIFY(!lijst.setData(lijst.index(0, 2), QStringLiteral("12a")));
        QCOMPARE(fouten.size(), 2);
        QCOMPARE(fouten[0][0].toString(), QStringLiteral("De ingegeven datum is niet geldig."));
        QCOMPARE(fouten[1][0].toString(), QStringLiteral("De ingegeven waarde is niet geldig."));
        QCOMPARE(rijen[0].datum(QStringLiteral("Datum")), QDate(2015, 2, 1));
        // Emptying a value empties the field.
        QVERIFY(lijst.setData(lijst.index(0, 2), QString()));
        QVERIFY(rijen[0].isLeeg(QStringLiteral("Bedrag")));
        // Row 1 is the empty row; only row 0 can be removed, and removing it empties the list.
        QVERIFY(!lijst.verwijderRij(1)); // the empty row is no record
        QVERIFY(lijst.verwijderRij(0));
        QVERIFY(rijen.isEmpty());
        // A column that names a field the table lacks makes the constructor throw.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 RijenLijst(QStringLiteral("SchEerdere"), rijen, {{QStringLiteral("Bedrg"), QString()}}, true));
    }

    // The columns a list may also have, and the row it reports as typed.
    void detailKolommenEnGetypteRij()
    {
        QList<Rij> rijen;
        // The third column setting makes KlantNr read-only, the fourth gives Reden its two
        // choices, and the fifth makes Kort a calculated column.
        RijenLijst lijst(QStringLiteral("SucEerderHuwelijk"), rijen,
                         {{QStringLiteral("NaamEerderePartner"), QStringLiteral("Naam")},
                          {QStringLiteral("RedenEindeEerderHuwelijk"), QStringLiteral("Reden"), false,
                           {QStringLiteral("Overlijden"), QStringLiteral("Echtscheiding")}},
                          {QStringLiteral("KlantNr"), QStringLiteral("Klant"), true},
                          {QStringLiteral("Kort"), QStringLiteral("Kort"), true, {},
                           [](const Rij &r) { return r.tekst(QStringLiteral("NaamEerderePartner")).left(3); }}},
                         true);
        // rijGewijzigd carries the index of the row that was typed in.
        QSignalSpy getypt(&lijst, &RijenLijst::rijGewijzigd);
        QVERIFY(lijst.setData(lijst.index(0, 0), QStringLiteral("Vos, E.")));
        QVERIFY(lijst.setData(lijst.index(0, 1), QStringLiteral("Echtscheiding")));
        QCOMPARE(getypt.size(), 2);
        QCOMPARE(getypt[0][0].toInt(), 0);
        QCOMPARE(lijst.kolom(1).keuzes.size(), 2);
        // The calculated column shows the first three characters of the name: "Vos, E." gives
        // "Vos".
        QCOMPARE(lijst.data(lijst.index(0, 3)).toString(), QStringLiteral("Vos"));
        // Read-only and calculated cells are not editable, refuse a value and emit no
        // rijGewijzigd, so the count stays at 2.
        for (int k : {2, 3}) {
            QVERIFY(!(lijst.flags(lijst.index(0, k)) & Qt::ItemIsEditable));
            QVERIFY(!lijst.setData(lijst.index(0, k), QStringLiteral("9")));
        }
        QCOMPARE(getypt.size(), 2);
        // Only a calculated column may name what the table does not have.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 RijenLijst(QStringLiteral("SucEerderHuwelijk"), rijen, {{QStringLiteral("Kort"), QString()}}, true));
    }

    // A field emptied by its rule switches off the fields that depend on it in the same pass,
    // and the window hears when the rules were applied.
    void regelsTotRust()
    {
        QDialog venster;
        OpnameMeldingen m;
        // The binder works on table SucAlgemeen, reports through m and watches the dialog.
        FormBinder binder(QStringLiteral("SucAlgemeen"), m, &venster);
        auto *getrouwd = new QLineEdit(&venster), *voorwaarden = new QLineEdit(&venster), *datum = new QLineEdit(&venster);
        datum->setInputMask(QStringLiteral("99/99/9999;_"));
        binder.bind(getrouwd, QStringLiteral("GemeenschapVanGoederen"));
        binder.bind(voorwaarden, QStringLiteral("NotarisNaamPlaats"));
        binder.bindDatum(datum, QStringLiteral("DatumHuwelijksVoorwaarden"));
        bool gehuwd = true;
        // Each rule enables its field only while it returns true, and the rules form a chain. The
        // notary depends on GemeenschapVanGoederen being "N", and the date depends on the notary
        // not being empty.
        binder.zetRegels({{QStringLiteral("GemeenschapVanGoederen"), [&](const Rij &) { return gehuwd; }},
                          {QStringLiteral("NotarisNaamPlaats"),
                           [](const Rij &r) { return r.tekst(QStringLiteral("GemeenschapVanGoederen")) == QStringLiteral("N"); }},
                          {QStringLiteral("DatumHuwelijksVoorwaarden"),
                           [](const Rij &r) { return !r.isLeeg(QStringLiteral("NotarisNaamPlaats")); }}});
        QSignalSpy toegepast(&binder, &FormBinder::regelsToegepast);
        Rij r;
        r.zet(QStringLiteral("GemeenschapVanGoederen"), QStringLiteral("N"));
        r.zet(QStringLiteral("NotarisNaamPlaats"), QStringLiteral("Utrecht"));
        r.zet(QStringLiteral("DatumHuwelijksVoorwaarden"), QDate(1970, 5, 1));
        binder.toon(r);
        // With gehuwd true the chain holds all the way, so the date field is enabled.
        QVERIFY(datum->isEnabled());
        // Showing a record is no edit.
        QVERIFY(!binder.isGewijzigd());
        gehuwd = false;
        // Once the first field is emptied, the next rule fails on the emptied value, and so on.
        // All three are emptied and disabled within this one toon.
        binder.toon(r);
        for (const char *veld : {"GemeenschapVanGoederen", "NotarisNaamPlaats", "DatumHuwelijksVoorwaarden"}) {
            QVERIFY2(binder.rij().isLeeg(QString::fromLatin1(veld)), veld);
            QVERIFY2(!binder.widgetVan(QString::fromLatin1(veld))->isEnabled(), veld);
        }
        // Only shown: what the rules emptied is no edit to store.
        QVERIFY(!binder.isGewijzigd());
        // One regelsToegepast for each toon, however many steps the chain needed.
        QCOMPARE(toegepast.size(), 2);

        // The rules of the next record set while the last one is still held, then the next one
        // shown: the one before is not stored. An edit the user makes is, once.
        QList<Rij> opgeslagen;
        // The save callback keeps a copy of each row it gets and accepts it by returning true.
        binder.zetOpslaan([&](Rij &rij) { opgeslagen << rij; return true; });
        // BijWissel posts a pending edit when another record is shown.
        binder.zetPostMomenten(FormBinder::Post::BijWissel);
        gehuwd = true;
        binder.toon(r);
        QCOMPARE(getrouwd->text(), QStringLiteral("N"));
        gehuwd = false;
        // The new rules would empty GemeenschapVanGoederen of the shown row, but that alone must
        // not make the next toon store anything.
        binder.zetRegels({{QStringLiteral("GemeenschapVanGoederen"), [&](const Rij &) { return gehuwd; }}});
        binder.toon(Rij());
        QVERIFY(opgeslagen.isEmpty());
        // NotarisNaamPlaats has no rule now, so the user can type in it; this is a real edit.
        voorwaarden->setText(QStringLiteral("Zeist"));
        binder.toon(r);
        // Showing r posts the pending edit once, with the typed value.
        QCOMPARE(opgeslagen.size(), 1);
        QCOMPARE(opgeslagen[0].tekst(QStringLiteral("NotarisNaamPlaats")), QStringLiteral("Zeist"));
    }

    void memoBinden()
    {
        QDialog venster;
        OpnameMeldingen m;
        FormBinder binder(QStringLiteral("SchAlgemeen"), m, &venster);
        auto *memo = new QPlainTextEdit(&venster);
        // A QPlainTextEdit binds like a line edit and keeps line breaks.
        binder.bind(memo, QStringLiteral("Toelichting"));
        Rij r;
        r.zet(QStringLiteral("Toelichting"), QStringLiteral("regel 1\nregel 2"));
        binder.toon(r);
        QCOMPARE(memo->toPlainText(), QStringLiteral("regel 1\nregel 2"));
        QVERIFY(!binder.isGewijzigd());
        // A memo holding only whitespace counts as an edit and stores an empty field.
        memo->setPlainText(QStringLiteral("  \n "));
        QVERIFY(binder.isGewijzigd());
        QVERIFY(binder.rij().isLeeg(QStringLiteral("Toelichting")));
    }

    // Pages past the first, the order of a named index, the position of a key, only the shown
    // fields read, and a detail list of one parent value.
    void lijstLeestPaginasInDeVolgordeVanEenIndex()
    {
        // The table is read through connection A.
        TabelBron bron(QSqlDatabase::database(A), QStringLiteral("Klanten"));
        RijenModel model(bron, klantKolommen());
        model.vernieuw();
        // All 450 rows are counted, although the rows are read in pages.
        QCOMPARE(model.rowCount(), 450);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Naam"));
        // Without a chosen order, rows come in key order: row 0 is client 1 and row 449 has key
        // 450. Row 420 is client 421, code K(1000 − 421) = K579.
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Naam1, J."));
        QCOMPARE(model.data(model.index(420, 0)).toString(), QStringLiteral("K579"));
        QCOMPARE(model.sleutelOp(449), qint64(450));
        // Straat is not a column of the list, so it is not read into the row.
        QVERIFY(!model.rij(0).heeft(QStringLiteral("Straat")));

        // In code order the first row is K550. Client 1 has code K999, the highest, so its key 1
        // sits at row 449.
        QVERIFY(model.zetVolgorde(QStringLiteral("Klantcode")));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("K550"));
        QCOMPARE(model.rijVan(1), 449);
        // An unknown index is refused and the previous order is kept.
        QVERIFY(!model.zetVolgorde(QStringLiteral("Bestaatniet")));
        QCOMPARE(model.volgorde(), QStringLiteral("Klantcode"));
        QCOMPARE(model.kolomVan(QStringLiteral("CalcZoeknaam")), 1);

        // Only rows whose Woonplaats is Gouda remain: the 225 even clients. Client 1 lives in
        // Utrecht, so its key has no row.
        model.zetOuder(QStringLiteral("Woonplaats"), QStringLiteral("Gouda"));
        QCOMPARE(model.rowCount(), 225);
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("Gouda"));
        QCOMPARE(model.rijVan(1), -1);
    }

    // Between two pages another workstation commits; this one must still be able to write.
    void tussenTweePaginasBlijftDeDatabaseSchrijfbaar()
    {
        TabelBron bron(QSqlDatabase::database(A), QStringLiteral("Klanten"));
        RijenModel model(bron, klantKolommen());
        model.vernieuw();
        // Reading row 10 loads the first page, so the model still has pages left to read.
        QVERIFY(model.data(model.index(10, 0)).isValid());
        Database::voerUit(QSqlDatabase::database(B), QStringLiteral("UPDATE Klanten SET Woonplaats = 'Delft' WHERE Klantnr = 3"));
        // A writes after B has committed, while the model on A is still between pages.
        Database::voerUit(QSqlDatabase::database(A), QStringLiteral("UPDATE Klanten SET Woonplaats = 'Utrecht' WHERE Klantnr = 3"));
        // Row 300 lies in a later page, which must still load after both writes.
        QVERIFY(model.data(model.index(300, 0)).isValid());
    }

    void binderToontBewaartEnPastRegelsToe()
    {
        QDialog venster;
        auto *code = new QLineEdit(&venster);
        auto *geboren = new QLineEdit(&venster);
        geboren->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *gehuwd = new QCheckBox(&venster);
        auto *partner = new QLineEdit(&venster);
        auto *man = new QRadioButton(&venster);
        auto *vrouw = new QRadioButton(&venster);
        // Button ids 0 and 1 map to the values M and V passed at binding, in that order.
        auto *geslacht = new QButtonGroup(&venster);
        geslacht->addButton(man, 0);
        geslacht->addButton(vrouw, 1);
        auto *land = new QComboBox(&venster);
        land->addItems({QStringLiteral("Nederland"), QStringLiteral("België")});

        OpnameMeldingen meldingen;
        FormBinder binder(QStringLiteral("Klanten"), meldingen, &venster);
        binder.bind(code, QStringLiteral("Klantcode"));
        binder.bindDatum(geboren, QStringLiteral("Geboortedatum"));
        binder.bind(gehuwd, QStringLiteral("Gehuwd"));
        binder.bind(partner, QStringLiteral("Partner_Achternaam"));
        binder.bind(geslacht, QStringLiteral("Geslacht"), {QStringLiteral("M"), QStringLiteral("V")});
        binder.bind(land, QStringLiteral("Land"));
        // Binding a field the table does not have throws ProgrammaFout.
        QVERIFY_THROWS_EXCEPTION(ProgrammaFout, binder.bind(code, QStringLiteral("Klantcod")));
        binder.zetRegels({{QStringLiteral("Partner_Achternaam"), [](const Rij &r) { return r.waar(QStringLiteral("Gehuwd")); }}});
        // The check returns the message and the field to put the focus on, or nothing when the row
        // passes.
        binder.zetControles({[](const Rij &r) -> std::optional<Controlefout> {
            if (r.isLeeg(QStringLiteral("Klantcode")))
                return Controlefout{QStringLiteral("Vul een klantcode in."), QStringLiteral("Klantcode")};
            return std::nullopt;
        }});
        QList<Rij> opgeslagen;
        binder.zetOpslaan([&](Rij &r) { opgeslagen << r; return true; });
        // With BijSluiten the binder posts when the window closes.
        binder.zetPostMomenten(FormBinder::Post::BijSluiten);

        Rij k;
        // A double quote in a value is shown unchanged.
        k.zet(QStringLiteral("Klantcode"), QStringLiteral("AB\"12"));
        k.zet(QStringLiteral("Geboortedatum"), QDate(1950, 3, 7));
        k.zet(QStringLiteral("Gehuwd"), true);
        k.zet(QStringLiteral("Partner_Achternaam"), QStringLiteral("Jansen"));
        k.zet(QStringLiteral("Geslacht"), QStringLiteral("V"));
        k.zet(QStringLiteral("Land"), QStringLiteral("België"));
        QVERIFY(binder.toon(k));
        QCOMPARE(code->text(), QStringLiteral("AB\"12"));
        QCOMPARE(geboren->text(), QStringLiteral("07/03/1950"));
        QVERIFY(gehuwd->isChecked() && vrouw->isChecked());
        QCOMPARE(partner->text(), QStringLiteral("Jansen"));
        QCOMPARE(land->currentText(), QStringLiteral("België"));
        QVERIFY(partner->isEnabled());
        QVERIFY(!binder.isGewijzigd());

        venster.show();
        // The window must be shown and exposed before focus and key clicks reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        // Not married any more: the partner's name goes silver and empty, and is stored empty.
        gehuwd->setFocus();
        // A real space key on the checkbox, so the change comes from a user event and not from
        // setChecked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!partner->isEnabled());
        QVERIFY(partner->text().isEmpty());
        QVERIFY(binder.rij().isLeeg(QStringLiteral("Partner_Achternaam")));
        // Clicking a radio button stores the value of its id.
        man->click();
        QCOMPARE(binder.rij().tekst(QStringLiteral("Geslacht")), QStringLiteral("M"));

        // A date that is not one keeps the field's value and stops the post at that field.
        geboren->setFocus();
        geboren->selectAll();
        // 31021950 is no date, so the field keeps 7 March 1950.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31021950"));
        QCOMPARE(binder.rij().datum(QStringLiteral("Geboortedatum")), QDate(1950, 3, 7));
        code->setFocus();
        // Moving the focus did not store the bad date. The post fails with the date message and
        // puts the focus back on the date field.
        QVERIFY(!binder.post());
        QCOMPARE(meldingen.teksten(), QStringList{QStringLiteral("De ingegeven datum is niet geldig.")});
        QCOMPARE(QApplication::focusWidget(), geboren);

        geboren->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28021950"));
        code->clear();
        // Messages are cleared first, so the next failed post can be shown to give only the
        // check's message.
        meldingen.wis();
        // The date is valid now, so the check is what stops the post; the focus goes to its field.
        QVERIFY(!binder.post());
        QCOMPARE(meldingen.teksten(), QStringList{QStringLiteral("Vul een klantcode in.")});
        QCOMPARE(QApplication::focusWidget(), code);
        // Neither failed post reached the save callback.
        QVERIFY(opgeslagen.isEmpty());

        // The focus is still on the code field, so the keys land there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X1"));
        venster.close(); // posts on closing
        QCOMPARE(opgeslagen.size(), 1);
        const Rij &r = opgeslagen.first();
        QCOMPARE(r.tekst(QStringLiteral("Klantcode")), QStringLiteral("X1"));
        QCOMPARE(r.datum(QStringLiteral("Geboortedatum")), QDate(1950, 2, 28));
        QVERIFY(!r.waar(QStringLiteral("Gehuwd")));
        QVERIFY(r.isLeeg(QStringLiteral("Partner_Achternaam")));
        // After a successful post no edit is pending.
        QVERIFY(!binder.isGewijzigd());
    }

    // An amount reads as the user typed it: Dutch as the field shows it, and where the user's own
    // decimal point is a full stop (the key filters then let it through) a single full stop is the
    // decimal point of a rate, never a thousands separator.
    void bedragNaarHetDecimaalteken_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<qint64>("raw");
        // In the C locale one full stop is the decimal point: 4.5 in ten-thousandths is 45000.
        QTest::newRow("punt als decimaalteken") << "C" << "4.5" << qint64(45000);
        QTest::newRow("komma blijft Nederlands") << "C" << "1.234,5" << qint64(12345000);
        // Two full stops can only be thousands separators: 1234567 becomes 12345670000.
        QTest::newRow("twee punten: duizendtallen") << "C" << "1.234.567" << qint64(12345670000);
        // In Dutch one full stop is a thousands separator: 4500.
        QTest::newRow("Nederlands: punt is duizendtal") << "nl_NL" << "4.500" << qint64(45000000);
        QTest::newRow("Nederlands: komma") << "nl_NL" << "4,5" << qint64(45000);
    }
    void bedragNaarHetDecimaalteken()
    {
        QFETCH(QString, taal);
        QFETCH(QString, getypt);
        QFETCH(qint64, raw);
        // The default locale is global, so it is put back before the check and later tests see it
        // unchanged.
        const QLocale voor;
        QLocale::setDefault(QLocale(taal));
        OpnameMeldingen meldingen;
        QDialog venster;
        auto *veld = new QLineEdit(&venster);
        FormBinder binder(QStringLiteral("AdvHurenKopen"), meldingen, &venster);
        binder.bind(veld, QStringLiteral("HypotheekPerc"));
        veld->setText(getypt);
        QLocale::setDefault(voor);
        QCOMPARE(binder.rij().bedrag(QStringLiteral("HypotheekPerc")).raw(), raw);
    }

    // A write that fails reports once (the module's message) and keeps the window open.
    void mislukteOpslagHoudtHetVensterOpen()
    {
        QDialog venster;
        auto *code = new QLineEdit(&venster);
        OpnameMeldingen meldingen;
        FormBinder binder(QStringLiteral("Klanten"), meldingen, &venster);
        binder.bind(code, QStringLiteral("Klantcode"));
        binder.zetPostMomenten(FormBinder::Post::BijSluiten);
        int pogingen = 0;
        // The callback reports its own message and returns false to refuse the save.
        binder.zetOpslaan([&](Rij &) {
            ++pogingen;
            meldingen.fout(QStringLiteral("De klant kon niet opgeslagen worden."));
            return false;
        });
        binder.toon(Rij());
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        code->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("K1"));
        // The failed post makes close return false, so the dialog stays visible.
        QVERIFY(!venster.close());
        QVERIFY(venster.isVisible());
        QCOMPARE(pogingen, 1);
        // One attempt and one message: the binder adds no message of its own to the module's.
        QCOMPARE(meldingen.teksten().size(), 1);
        binder.zetPostMomenten(FormBinder::Post::OpVerzoek);
    }

    // At a window's edge an exception or a broken expectation becomes one message, no crash.
    void venstergrensMaaktVanEenFoutEenMelding()
    {
        OpnameMeldingen meldingen;
        // A DatabaseFout's text is placed after the given prefix, and the call returns false.
        QVERIFY(!Venstergrens::voerUit(meldingen, [] { throw DatabaseFout(QStringLiteral("schijf vol")); },
                                       QStringLiteral("De klant kon niet opgeslagen worden:\n")));
        // Something thrown that is not an exception class gets the fixed text
        // Venstergrens::Onverwacht.
        QVERIFY(!Venstergrens::voerUit(meldingen, [] { throw 42; }));
        // When nothing is thrown the call returns true and adds no message.
        QVERIFY(Venstergrens::voerUit(meldingen, [] {}));
        QObject *geen = nullptr;
        // A null pointer breaks the expectation, so the macro gives false and adds the third
        // message.
        QVERIFY(!QUIRA_VERWACHT(geen, meldingen));
        QCOMPARE(meldingen.teksten().size(), 3);
        QCOMPARE(meldingen.teksten().at(0), QStringLiteral("De klant kon niet opgeslagen worden:\nschijf vol"));
        QCOMPARE(meldingen.teksten().at(1), Venstergrens::Onverwacht);
    }

private:
    QTemporaryDir m_map;
};

// Widgets need a QApplication, so this test gets the full GUI main.
QTEST_MAIN(TstForms)
#include "tst_forms.moc"
