#include "advies/Rekenmodule.h"
#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormKlantgegevens.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "forms/RijenModel.h"
#include "schenking/TDataModuleSchenking.h"
#include "shell/EnkeleInstantie.h"
#include "shell/Opstart.h"
#include "widgets/PanelKnop.h"
#include "core/Register.h"
#include "shell/TFormMain.h"
#include "schema/Velden.h"
#include "successie/TDataModuleSuccessie.h"
#include "TestOpslag.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Antwoord = Meldingen::Antwoord;

// Records and answers like the recording messages, and takes the focus away as a modal box
// does: when it closes, no control of the main window has the focus until the window is
// active again.
class BoxMeldingen : public OpnameMeldingen
{
public:
    void fout(const QString &t) override { neemFocus(); OpnameMeldingen::fout(t); }
    void waarschuwing(const QString &t) override { neemFocus(); OpnameMeldingen::waarschuwing(t); }
    void informatie(const QString &t) override { neemFocus(); OpnameMeldingen::informatie(t); }
    Antwoord bevestiging(const QString &t, Knoppen k, Soort s) override
    {
        neemFocus();
        return OpnameMeldingen::bevestiging(t, k, s);
    }

private:
    static void neemFocus()
    {
        if (QWidget *w = QApplication::focusWidget())
            w->clearFocus();
    }
};

// The main window on a private in-memory database, driven through its real widgets and
// handlers; every message is recorded.
class TstFormMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sorterenOpElkeIndex();
    void onbekendeOpgeslagenSortering();
    void verwijderenMetOverzicht();
    void verwijderenZonderGegevensEnAnnuleren();
    void mislukteVerwijderingLaatAllesStaan_data();
    void mislukteVerwijderingLaatAllesStaan();
    void erfbelastingControles_data();
    void erfbelastingControles();
    void legeKlantentabel();
    void zoekenEnTabbladenMetPijltjes();
    void panelKnoppenMetFocusKader();
    void vensterGroterEnKleiner();
    void menuSneltoetsen();
    void toetsen_data();
    void toetsen();
    void nieuweEnGewijzigdeKlant();
    void klantDoorAndereWerkplekGewijzigd();
    void enkeleInstantie();
    void aliasOntbreekt();

private:
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("tst")); }
    qint64 klant(const QString &code, const QString &naam, const QString &woonplaats = {},
                 const QDate &geb = {}, const QDate &overl = {});
    void toon();

    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_map; // the database file, a new one per test
    QString m_plaats;                     // the database: in that folder, or on the test server
    BoxMeldingen m;
    HuidigeKlant huidig;
    TFormMain *hoofd = nullptr;
    TDataModuleAdvies *dm = nullptr;
    TFormKlantgegevens *klantVenster = nullptr;
    TDataModuleSuccessie *suc = nullptr;
    TDataModuleSchenking *sch = nullptr;
    KlantVerwijdering *verw = nullptr;
};

void TstFormMain::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TstFormMain::init()
{
    QString fout;
    m_map = std::make_unique<QTemporaryDir>();
    m_plaats = TestOpslag::nieuwePlaats(m_map->path());
    QVERIFY2(Database::open(QStringLiteral("tst"), m_plaats, true, &fout), qPrintable(fout));
    QVERIFY2(Database::maakSchema(db(), &fout), qPrintable(fout));
    Register::RegWriteCU(Register::SleutelA2015, QStringLiteral("SorteerKlant"), QString());
    m.wis();
    m.zetAntwoorden({});
    huidig.zetKlantNr(0);
    hoofd = new TFormMain(m, huidig);
    dm = new TDataModuleAdvies(db(), huidig);
    klantVenster = new TFormKlantgegevens(*dm, m, hoofd);
    suc = new TDataModuleSuccessie(db(), m, huidig);
    sch = new TDataModuleSchenking(db(), m, huidig);
    verw = new KlantVerwijdering(*dm, *suc, *sch);
    hoofd->zetOnderdelen(dm, klantVenster, verw);
}

void TstFormMain::cleanup()
{
    delete hoofd;
    delete verw;
    delete sch;
    delete suc;
    delete dm;
    Database::sluit(QStringLiteral("tst"));
}

qint64 TstFormMain::klant(const QString &code, const QString &naam, const QString &woonplaats, const QDate &geb,
                          const QDate &overl)
{
    Rij r;
    r.zet(QStringLiteral("Klantcode"), code);
    r.zet(QStringLiteral("Achternaam"), naam);
    r.zet(QStringLiteral("Woonplaats"), woonplaats);
    r.zet(QStringLiteral("Geboortedatum"), geb);
    r.zet(QStringLiteral("Overlijdensdatum"), overl);
    r.zet(QStringLiteral("Sofinummer"), QStringLiteral("111222333"));
    return Database::voegToe(db(), QStringLiteral("Klanten"), r);
}

void TstFormMain::toon()
{
    hoofd->show();
    QVERIFY(QTest::qWaitForWindowExposed(hoofd));
}

void TstFormMain::sorterenOpElkeIndex()
{
    // Ten thousand clients; codes, towns and postcodes in orders unlike the client number.
    {
        Transactie t(db());
        for (int i = 0; i < 10000; ++i) {
            const int j = (i * 7919) % 10000;
            Database::voerUit(db(),
                              QStringLiteral("INSERT INTO \"Klanten\" (Klantcode, Achternaam, Sofinummer, Postcode, Woonplaats) "
                                             "VALUES (:c, :a, :s, :p, :w)"),
                              {{QStringLiteral("c"), QStringLiteral("k%1").arg(j, 5, 10, QLatin1Char('0'))},
                               {QStringLiteral("a"), QStringLiteral("Naam%1").arg((i * 31) % 10000)},
                               {QStringLiteral("s"), QString::number(100000000 + (i * 13) % 10000)},
                               {QStringLiteral("p"), QStringLiteral("%1 AB").arg(9999 - i % 9000)},
                               {QStringLiteral("w"), i % 2 ? QStringLiteral("utrecht %1").arg(j) : QStringLiteral("Amsterdam %1").arg(j)}});
        }
        t.commit();
    }
    Register::RegWriteCU(Register::SleutelA2015, QStringLiteral("SorteerKlant"), QStringLiteral("Woonplaats"));
    toon();
    QCOMPARE(dm->Index(), QStringLiteral("Woonplaats"));
    RijenModel *model = hoofd->klantenModel();
    QCOMPARE(model->rowCount(), 10000);

    // The column's field, not its header text, names the index.
    const QList<QPair<QString, QString>> kolommen{{QStringLiteral("Klantcode"), QStringLiteral("Klantcode")},
                                                  {QStringLiteral("Sofinummer"), QStringLiteral("Sofinummer")},
                                                  {QStringLiteral("Postcode"), QStringLiteral("Postcode")},
                                                  {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats")},
                                                  {QStringLiteral("CalcZoeknaam"), QStringLiteral("Achternaam")}};
    for (const auto &[veld, index] : kolommen) {
        const int kolom = model->kolomVan(veld);
        QVERIFY(kolom >= 0);
        const qint64 voor = huidig.klantNr();
        hoofd->DBGridKlantenTitleClick(kolom);
        QCOMPARE(Register::RegReadCU(Register::SleutelA2015, QStringLiteral("SorteerKlant")), index);
        QCOMPARE(dm->Index(), index);
        // The arrow stands on the column clicked, pointing up.
        QApplication::processEvents();
        QVERIFY(hoofd->DBGridKlanten->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(hoofd->DBGridKlanten->horizontalHeader()->sortIndicatorSection(), kolom);
        QCOMPARE(hoofd->DBGridKlanten->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // The first rows are those the store gives in that order, case-insensitively.
        const QString volgorde = index.isEmpty() ? QStringLiteral("Klantnr")
                                                 : index + QStringLiteral(" COLLATE NOCASE, Klantnr");
        const QList<Rij> verwacht = Database::lees(db(), QStringLiteral("Klanten"), {}, {}, volgorde);
        for (int r : {0, 1, 2, 500, 9999})
            QCOMPARE(model->sleutelOp(r), verwacht[r].geheel(QStringLiteral("Klantnr")));
        // The current client stays current and selected.
        QCOMPARE(huidig.klantNr(), voor);
        QCOMPARE(model->sleutelOp(hoofd->DBGridKlanten->currentIndex().row()), voor);
    }
    QVERIFY(m.teksten().isEmpty());
}

void TstFormMain::onbekendeOpgeslagenSortering()
{
    klant(QStringLiteral("B"), QStringLiteral("Bakker"));
    klant(QStringLiteral("A"), QStringLiteral("Aalders"));
    Register::RegWriteCU(Register::SleutelA2015, QStringLiteral("SorteerKlant"), QStringLiteral("Bestaatniet"));
    toon();
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("De index \"Bestaatniet\" bestaat niet in de tabel Klanten.")});
    QCOMPARE(dm->Index(), QString());
    QCOMPARE(hoofd->klantenModel()->sleutelOp(0), qint64(1));
    QCOMPARE(hoofd->dataTeksten.value(QStringLiteral("Klantcode"))->text(), QStringLiteral("B"));
}

void TstFormMain::verwijderenMetOverzicht()
{
    const qint64 a = klant(QStringLiteral("A"), QStringLiteral("Jansen"));
    const qint64 b = klant(QStringLiteral("B"), QStringLiteral("Pietersen"));
    auto perKlant = [this](const char *tabel, qint64 nr) {
        Database::voerUit(db(), QStringLiteral("INSERT INTO \"%1\" (KlantNr) VALUES (:k)").arg(QLatin1String(tabel)),
                          {{QStringLiteral("k"), nr}});
    };
    for (qint64 nr : {a, b}) {
        perKlant("SchAlgemeen", nr);
        perKlant("SucAlgemeen", nr);
    }
    perKlant("SchAlgemeen", a);
    perKlant("Middeling", a);
    toon();
    QCOMPARE(huidig.klantNr(), a);

    const QString overzicht = QStringLiteral("Voor deze klant zijn de volgende aangiften/gegevens aanwezig:\n"
                                             "Aangifte Erfbelasting\n2 Aangifte(n) Schenkbelasting\nGegevens Middeling\n");
    const QString tussenHaakjes = overzicht.trimmed();
    m.zetAntwoorden({Antwoord::Ok, Antwoord::Ok});
    hoofd->KlantVerwijder();
    QCOMPARE(m.teksten(),
             (QStringList{QStringLiteral("Weet u zeker dat u de geselecteerde klant: Jansen\nwilt verwijderen ?\n\n") + overzicht
                              + QStringLiteral("\nWilt u bovengenoemde gegevens definitief verwijderen ?"),
                          QStringLiteral("LET OP: WAARSCHUWING !!!\n\nAls u de geselecteerde klant\nJansen\nwilt verwijderen,\n(")
                              + tussenHaakjes + QStringLiteral(")\ndan worden de gegevens permanent gewist !\n\nWeet u heel erg zeker dat u door wilt gaan ?")}));
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Waarschuwing);
    for (const char *tabel : {"Klanten", "SchAlgemeen", "SucAlgemeen", "Middeling"}) {
        const QString kolom = QLatin1String(tabel) == QLatin1String("Klanten") ? QStringLiteral("Klantnr") : QStringLiteral("KlantNr");
        QCOMPARE(Database::waarde(db(), QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2 = :k").arg(QLatin1String(tabel), kolom),
                                  {{QStringLiteral("k"), a}}).toInt(), 0);
    }
    // The other client and his data are untouched, and he is now the current client.
    QCOMPARE(sch->AantalAangiften(b), 1);
    QVERIFY(suc->ExistAangifte(b));
    QCOMPARE(huidig.klantNr(), b);
    QCOMPARE(dm->AantalKlanten(), 1);
}

void TstFormMain::verwijderenZonderGegevensEnAnnuleren()
{
    klant(QStringLiteral("A"), QStringLiteral("Jansen"));
    toon();
    // Cancelling the second warning deletes nothing; the overview says there is nothing, without an empty heading.
    m.zetAntwoorden({Antwoord::Ok, Antwoord::Cancel});
    hoofd->KlantVerwijder();
    QCOMPARE(m.meldingen().size(), 2);
    QVERIFY(m.teksten()[1].contains(QStringLiteral("(Voor deze klant zijn geen aangiften of andere gegevens aanwezig.)\n")));
    QCOMPARE(dm->AantalKlanten(), 1);
    // The Delete key on the client page runs the same flow.
    m.wis();
    m.zetAntwoorden({Antwoord::Ok, Antwoord::Ok});
    hoofd->DBGridKlanten->setFocus();
    QTest::keyClick(hoofd->DBGridKlanten, Qt::Key_Delete);
    QCOMPARE(m.meldingen().size(), 2);
    QCOMPARE(dm->AantalKlanten(), 0);
    QCOMPARE(huidig.klantNr(), qint64(0));
}

void TstFormMain::mislukteVerwijderingLaatAllesStaan_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("melding");
    // The last step, removing the client record, fails after every module deleted its part.
    QTest::newRow("client record") << QStringLiteral("Klanten") << QStringLiteral("De klant kon niet verwijderd worden:\n");
    // The inheritance module shows its own failure: that one message and no second one.
    QTest::newRow("inheritance return") << QStringLiteral("SucAlgemeen")
                                        << QStringLiteral("Er is iets fout gegaan tijdens het verwijderen van de aangifte erfbelasting.");
}

void TstFormMain::mislukteVerwijderingLaatAllesStaan()
{
    QFETCH(QString, tabel);
    QFETCH(QString, melding);
    const qint64 a = klant(QStringLiteral("A"), QStringLiteral("Jansen"));
    for (const char *t : {"SchAlgemeen", "SucAlgemeen", "Middeling"})
        Database::voerUit(db(), QStringLiteral("INSERT INTO \"%1\" (KlantNr) VALUES (:k)").arg(QLatin1String(t)),
                          {{QStringLiteral("k"), a}});
    QVERIFY(TestOpslag::weiger(db(), tabel, QStringLiteral("BEFORE DELETE")));
    toon();
    m.zetAntwoorden({Antwoord::Ok, Antwoord::Ok});
    hoofd->DBGridKlanten->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(m.meldingen().size(), 3); // two questions, one failure
    QCOMPARE(m.meldingen().last().soort, Meldingen::Soort::Fout);
    QVERIFY2(m.teksten().last().startsWith(melding), qPrintable(m.teksten().last()));
    QCOMPARE(dm->AantalKlanten(), 1);
    QCOMPARE(sch->AantalAangiften(a), 1);
    QVERIFY(suc->ExistAangifte(a));
    QCOMPARE(Rekenmodules::OverzichtRegels(db(), a), QStringList{QStringLiteral("Gegevens Middeling")});
    QCOMPARE(huidig.klantNr(), a);
}

void TstFormMain::erfbelastingControles_data()
{
    QTest::addColumn<QDate>("geb");
    QTest::addColumn<QDate>("overl");
    QTest::addColumn<QString>("melding"); // "" = the window opens
    QTest::newRow("geen geboortedatum") << QDate() << QDate(2015, 3, 1) << "De geboortedatum van de overledene is niet ingevuld.";
    QTest::newRow("geen overlijdensdatum") << QDate(1940, 1, 1) << QDate() << "De overlijdensdatum van de overledene is niet ingevuld.";
    QTest::newRow("zelfde dag") << QDate(2015, 3, 1) << QDate(2015, 3, 1)
                                << "De geboortedatum van de overledene ligt niet voor de overlijdensdatum.";
    QTest::newRow("31-12-2014") << QDate(1940, 1, 1) << QDate(2014, 12, 31)
                                << "De overlijdensdatum ligt niet in 2015\nU dient Quira Advies 2014 te gebruiken.";
    QTest::newRow("in 2015") << QDate(1940, 1, 1) << QDate(2015, 12, 31) << "";
}

void TstFormMain::erfbelastingControles()
{
    QFETCH(QDate, geb);
    QFETCH(QDate, overl);
    QFETCH(QString, melding);
    int geopend = 0;
    hoofd->zetModuleVenster(TFormMain::Module::AangifteSuccessie, [&geopend] { ++geopend; });
    klant(QStringLiteral("A"), QStringLiteral("Jansen"), {}, geb, overl);
    toon();
    QTest::mouseClick(hoofd->launchPanelen.value(QStringLiteral("PanelGoAangifteSuccessie")), Qt::LeftButton);
    QCOMPARE(m.teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(geopend, melding.isEmpty() ? 1 : 0);
    // Refused or opened, the main window is back on the list, never left on the page that says
    // the module is being loaded.
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetKlanten);
}

// Typing in the search field makes the first client whose code or surname begins with the
// text the current one; the arrows walk on from there and Delete edits the text. The arrow
// keys over the tabs pass the tabs that would open a module.
void TstFormMain::panelKnoppenMetFocusKader()
{
    klant(QStringLiteral("K1"), QStringLiteral("Aalders"));
    int getoond = 0;
    hoofd->zetToonModaal([&getoond](QDialog *) {
        ++getoond;
        return int(QDialog::Rejected);
    });
    toon();
    // Tab from the search field reaches the panel buttons.
    hoofd->ZoekVeld->setFocus();
    for (int i = 0; i < 30 && QApplication::focusWidget() != hoofd->PanelKlantenNieuw; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), hoofd->PanelKlantenNieuw);

    // The frame is there on the focused panel, on a plain screen and at 150 %, and not on the
    // one beside it.
    auto kaderKleur = [](PanelKnop *p, qreal schaal) {
        QImage beeld((QSizeF(p->size()) * schaal).toSize(), QImage::Format_ARGB32);
        beeld.setDevicePixelRatio(schaal);
        beeld.fill(Qt::black);
        p->render(&beeld);
        const QRect k = p->focusKader();
        // Inside the line on the left edge and on the top edge, halfway along.
        return QList<QColor>{beeld.pixelColor(qRound((k.left() + 1) * schaal), qRound(k.center().y() * schaal)),
                             beeld.pixelColor(qRound(k.center().x() * schaal), qRound((k.top() + 1) * schaal))};
    };
    for (qreal schaal : {1.0, 1.5}) {
        for (const QColor &c : kaderKleur(hoofd->PanelKlantenNieuw, schaal))
            QCOMPARE(c, PanelKnop::focusKaderKleur());
        for (const QColor &c : kaderKleur(hoofd->PanelKlantenWijzig, schaal))
            QVERIFY(c != PanelKnop::focusKaderKleur());
    }

    // The space bar presses the panel that has the focus: the new client's window opens once.
    m.zetAntwoorden({});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(getoond, 1);
}

void TstFormMain::vensterGroterEnKleiner()
{
    toon();
    const QSize ontwerp = hoofd->size();
    const QRect grid = hoofd->DBGridKlanten->geometry();
    const QRect panel = hoofd->PanelKlantenNieuw->geometry();
    // Larger: the list takes the extra room, the panels keep to the right edge.
    hoofd->resize(ontwerp + QSize(200, 100));
    QApplication::processEvents();
    QCOMPARE(hoofd->DBGridKlanten->geometry(), grid.adjusted(0, 0, 200, 100));
    QCOMPARE(hoofd->PanelKlantenNieuw->geometry(), panel.translated(200, 0));
    // Smaller than designed: everything stays in its place and the pages scroll.
    hoofd->resize(ontwerp - QSize(200, 150));
    QApplication::processEvents();
    QCOMPARE(hoofd->size(), ontwerp - QSize(200, 150));
    QCOMPARE(hoofd->DBGridKlanten->geometry(), grid);
    auto *schuif = qobject_cast<QScrollArea *>(hoofd->centralWidget());
    QVERIFY(schuif);
    QVERIFY(schuif->horizontalScrollBar()->isVisible());
    QVERIFY(schuif->verticalScrollBar()->isVisible());
    // Scrolled to the end, the right-hand panels come into view.
    schuif->ensureWidgetVisible(hoofd->PanelKlantenNieuw);
    QVERIFY(schuif->viewport()->rect().contains(
        QRect(hoofd->PanelKlantenNieuw->mapTo(schuif->viewport(), QPoint()), panel.size())));
}

void TstFormMain::menuSneltoetsen()
{
    toon();
    QVERIFY(QTest::qWaitForWindowActive(hoofd));
    // Every menu and every item in it has an Alt letter, and no two in one menu share it.
    QMenuBar *balk = hoofd->menuBar();
    QList<QList<QAction *>> menus{balk->actions()};
    for (QAction *a : balk->actions())
        menus << a->menu()->actions();
    for (const QList<QAction *> &acties : std::as_const(menus)) {
        QSet<QString> letters;
        for (QAction *a : acties) {
            if (a->isSeparator())
                continue;
            const QString letter = QKeySequence::mnemonic(a->text()).toString().toLower();
            QVERIFY2(!letter.isEmpty(), qPrintable(a->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters.insert(letter);
        }
    }

    // Alt+H opens the help menu, D in it shows the folders: one message, as the item does.
    hoofd->ZoekVeld->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Help"));
    QTest::keyClick(menu, Qt::Key_D);
    QTRY_COMPARE(m.teksten().size(), 1);
    QVERIFY2(m.teksten().first().startsWith(QStringLiteral("Programma:")), qPrintable(m.teksten().first()));
    QVERIFY(!QApplication::activePopupWidget());
}

void TstFormMain::zoekenEnTabbladenMetPijltjes()
{
    klant(QStringLiteral("K1"), QStringLiteral("Aalders"));
    const qint64 bakker = klant(QStringLiteral("K2"), QStringLiteral("Bakker"));
    const qint64 bos = klant(QStringLiteral("K3"), QStringLiteral("Bos"));
    const qint64 claassen = klant(QStringLiteral("50%_"), QStringLiteral("Claassen"));
    int geopend = 0;
    hoofd->zetModuleVenster(TFormMain::Module::AangifteSuccessie, [&geopend] { ++geopend; });
    hoofd->zetModuleVenster(TFormMain::Module::AangifteSchenking, [&geopend] { ++geopend; });
    toon();
    hoofd->ZoekVeld->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QCOMPARE(huidig.klantNr(), bakker);
    QVERIFY(hoofd->ZoekVeld->isClearButtonEnabled());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O"));
    QCOMPARE(huidig.klantNr(), bos);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(huidig.klantNr(), bakker);
    QCOMPARE(QApplication::focusWidget(), hoofd->ZoekVeld);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // Signs of a pattern are plain letters to the search.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50%_"));
    QCOMPARE(huidig.klantNr(), claassen);
    QCOMPARE(dm->ZoekKlant(QStringLiteral("5_")), qint64(0));
    QVERIFY(m.teksten().isEmpty());
    QCOMPARE(dm->AantalKlanten(), 4);

    QTabBar *tabs = hoofd->PageControlMain->tabBar();
    tabs->setFocus();
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetKlanten);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetFinancieleProgs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetAdviesProgs);
    QCOMPARE(geopend, 0);
    QVERIFY(m.teksten().isEmpty());
}

void TstFormMain::legeKlantentabel()
{
    int bv = 0, pu = 0;
    hoofd->zetRekenvenster(QStringLiteral("BVJaNee"), [&bv] { ++bv; });
    hoofd->zetRekenvenster(QStringLiteral("WaardePU"), [&pu] { ++pu; });
    toon();
    hoofd->KlantVerwijder();
    QVERIFY(m.teksten().isEmpty());
    QTest::mouseClick(hoofd->launchPanelen.value(QStringLiteral("PanelGoWaardePU")), Qt::LeftButton);
    QCOMPARE(m.teksten(), QStringList{QStringLiteral("Om deze module te kunnen gebruiken moet u eerst een klant invoeren.")});
    QCOMPARE(m.meldingen().first().soort, Meldingen::Soort::Informatie);
    QCOMPARE(pu, 0);
    // Panels that return to the client list do so also when no client exists; the others stay.
    int miljoen = 0;
    hoofd->zetRekenvenster(QStringLiteral("HoeLangMiljoen"), [&miljoen] { ++miljoen; });
    hoofd->PageControlMain->setCurrentWidget(hoofd->TabSheetAdviesProgs);
    QTest::mouseClick(hoofd->launchPanelen.value(QStringLiteral("PanelGoWaardePU")), Qt::LeftButton);
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetKlanten);
    hoofd->PageControlMain->setCurrentWidget(hoofd->TabSheetAdviesProgs);
    QTest::mouseClick(hoofd->launchPanelen.value(QStringLiteral("PanelGoHoeLangMiljoen")), Qt::LeftButton);
    QCOMPARE(hoofd->PageControlMain->currentWidget(), hoofd->TabSheetAdviesProgs);
    QCOMPARE(miljoen, 0);
    QCOMPARE(m.teksten().size(), 3);
    QTest::mouseClick(hoofd->launchPanelen.value(QStringLiteral("PanelGoBVJaNee")), Qt::LeftButton);
    QCOMPARE(bv, 1);
    // Panels without a module window are disabled with a tooltip.
    PanelKnop *middeling = hoofd->launchPanelen.value(QStringLiteral("PanelGoMiddeling"));
    QVERIFY(!middeling->isEnabled());
    QCOMPARE(middeling->toolTip(), QStringLiteral("Nog niet beschikbaar in deze versie."));
    // The pressed look returns to rest after the panel timer.
    PanelKnop *p = hoofd->launchPanelen.value(QStringLiteral("PanelGoBVJaNee"));
    QVERIFY(p->isGedrukt());
    QTRY_VERIFY_WITH_TIMEOUT(!p->isGedrukt(), 2000);
}

void TstFormMain::toetsen_data()
{
    QTest::addColumn<int>("toets");
    QTest::addColumn<int>("klanten");
    QTest::addColumn<bool>("klantenPagina");
    QTest::addColumn<QList<Antwoord>>("antwoorden");
    QTest::addColumn<QStringList>("vragen");     // every message shown, in order
    QTest::addColumn<int>("klantVenster");       // how often the client window opened
    QTest::addColumn<int>("klantenDaarna");
    const QString nieuw = QStringLiteral("Wilt u een nieuwe klant ingeven ?");
    const QString wijzig = QStringLiteral("Wilt u de geselecteerde klant wijzigen ?");
    const QString help = QStringLiteral("Help bestand is niet gevonden.");
    const QString eerste = QStringLiteral("Weet u zeker dat u de geselecteerde klant: Bakker\nwilt verwijderen ?\n\n"
                                          "Voor deze klant zijn geen aangiften of andere gegevens aanwezig.\n\n"
                                          "Wilt u bovengenoemde gegevens definitief verwijderen ?");
    const QString tweede = QStringLiteral("LET OP: WAARSCHUWING !!!\n\nAls u de geselecteerde klant\nBakker\n"
                                          "wilt verwijderen,\n(Voor deze klant zijn geen aangiften of andere gegevens aanwezig.)\n"
                                          "dan worden de gegevens permanent gewist !\n\nWeet u heel erg zeker dat u door wilt gaan ?");
    using L = QList<Antwoord>;
    QTest::newRow("Delete, Ok, Ok") << int(Qt::Key_Delete) << 3 << true << L{Antwoord::Ok, Antwoord::Ok}
                                    << QStringList{eerste, tweede} << 0 << 2;
    QTest::newRow("Delete, Cancel") << int(Qt::Key_Delete) << 3 << true << L{Antwoord::Cancel} << QStringList{eerste} << 0 << 3;
    QTest::newRow("Delete, Ok, Cancel") << int(Qt::Key_Delete) << 3 << true << L{Antwoord::Ok, Antwoord::Cancel}
                                        << QStringList{eerste, tweede} << 0 << 3;
    QTest::newRow("Insert, Ok") << int(Qt::Key_Insert) << 3 << true << L{Antwoord::Ok} << QStringList{nieuw} << 1 << 3;
    QTest::newRow("Insert, Cancel") << int(Qt::Key_Insert) << 3 << true << L{Antwoord::Cancel} << QStringList{nieuw} << 0 << 3;
    QTest::newRow("F2, Ok") << int(Qt::Key_F2) << 3 << true << L{Antwoord::Ok} << QStringList{wijzig} << 1 << 3;
    QTest::newRow("F2, Cancel") << int(Qt::Key_F2) << 3 << true << L{Antwoord::Cancel} << QStringList{wijzig} << 0 << 3;
    QTest::newRow("F2, lege lijst") << int(Qt::Key_F2) << 0 << true << L{Antwoord::Ok} << QStringList{wijzig} << 0 << 0;
    QTest::newRow("Delete, lege lijst") << int(Qt::Key_Delete) << 0 << true << L{} << QStringList{} << 0 << 0;
    QTest::newRow("F1") << int(Qt::Key_F1) << 3 << true << L{} << QStringList{help} << 0 << 3;
    QTest::newRow("F1 elders") << int(Qt::Key_F1) << 3 << false << L{} << QStringList{help} << 0 << 3;
    QTest::newRow("Insert elders") << int(Qt::Key_Insert) << 3 << false << L{Antwoord::Ok} << QStringList{} << 0 << 3;
    QTest::newRow("F2 elders") << int(Qt::Key_F2) << 3 << false << L{Antwoord::Ok} << QStringList{} << 0 << 3;
    QTest::newRow("Delete elders") << int(Qt::Key_Delete) << 3 << false << L{Antwoord::Ok, Antwoord::Ok} << QStringList{} << 0 << 3;
}

void TstFormMain::toetsen()
{
    // Keys are pressed the way the keyboard delivers them: to the focused control first, through
    // the application's filters. Every box takes the focus while it is shown, so after it no
    // control of the main window has the focus: a key then travels up to the window itself.
    QFETCH(int, toets);
    QFETCH(int, klanten);
    QFETCH(bool, klantenPagina);
    QFETCH(QList<Antwoord>, antwoorden);
    QFETCH(QStringList, vragen);
    QFETCH(int, klantVenster);
    QFETCH(int, klantenDaarna);
    const QStringList namen{QStringLiteral("Aalders"), QStringLiteral("Bakker"), QStringLiteral("Claassen")};
    for (int i = 0; i < klanten; ++i)
        klant(QString(QChar(u'A' + i)), namen[i]);
    int getoond = 0;
    hoofd->zetToonModaal([&getoond](QDialog *) {
        ++getoond;
        return int(QDialog::Rejected);
    });
    toon();
    if (klanten > 0) {
        // The user clicks the second client in the list.
        QTableView *grid = hoofd->DBGridKlanten;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QCOMPARE(huidig.klantNr(), qint64(2));
        QCOMPARE(QApplication::focusWidget(), grid);
    }
    if (!klantenPagina)
        hoofd->PageControlMain->setCurrentWidget(hoofd->TabSheetAdviesProgs);
    m.zetAntwoorden(antwoorden);
    m.zetStandaardAntwoord(Antwoord::Ok); // a reflex Enter on any further box
    auto druk = [this](int t) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd, Qt::Key(t)); };
    druk(toets);
    // Two more reflex Enters change nothing.
    druk(Qt::Key_Return);
    druk(Qt::Key_Return);
    QCOMPARE(m.teksten(), vragen);
    QCOMPARE(getoond, klantVenster);
    QCOMPARE(dm->AantalKlanten(), klantenDaarna);
    if (klantenDaarna == 2) {
        // Exactly the selected client is gone.
        QStringList namen;
        for (const Rij &r : Database::lees(db(), QStringLiteral("Klanten")))
            namen << r.tekst(QStringLiteral("Achternaam"));
        QCOMPARE(namen, (QStringList{QStringLiteral("Aalders"), QStringLiteral("Claassen")}));
    }
    m.zetStandaardAntwoord(Antwoord::Cancel);
}

void TstFormMain::nieuweEnGewijzigdeKlant()
{
    toon();
    // The client window is answered in place of a running dialog.
    std::function<void()> invullen;
    hoofd->zetToonModaal([&invullen](QDialog *) {
        invullen();
        return int(QDialog::Accepted);
    });
    invullen = [this] {
        klantVenster->EditBPL_Klantcode->setText(QStringLiteral("N\"1"));
        klantVenster->EditBPL_Achternaam->setText(QStringLiteral("Berg"));
        klantVenster->EditBPL_Voorletters->setText(QStringLiteral("A."));
        klantVenster->EditBPL_Tussenvoegsel->setText(QStringLiteral("van den"));
        klantVenster->EditBPL_Straat->setText(QStringLiteral("Laan"));
        TFormKlantgegevens::zetDatum(klantVenster->MaskEditGeboortedatum, QDate(1950, 6, 15));
        klantVenster->CheckBoxBPL_Gehuwd->setChecked(true);
    };
    hoofd->KlantNieuw();
    QVERIFY(m.teksten().isEmpty());
    QCOMPARE(dm->AantalKlanten(), 1);
    Rij k = dm->HuidigeKlantRij();
    QCOMPARE(k.tekst(QStringLiteral("Klantcode")), QStringLiteral("N\"1"));
    QCOMPARE(k.datum(QStringLiteral("Geboortedatum")), QDate(1950, 6, 15));
    QVERIFY(k.waar(QStringLiteral("Gehuwd")));
    QCOMPARE(hoofd->dataTeksten.value(QStringLiteral("CalcZoeknaam"))->text(), QStringLiteral("Berg, A. van den"));
    QCOMPARE(hoofd->dataTeksten.value(QStringLiteral("CalcAdres"))->text(), QStringLiteral("Laan  "));

    // A change: 31 February does not convert and keeps the stored date; an emptied mask empties it.
    invullen = [this] {
        QCOMPARE(TFormKlantgegevens::datumCijfers(klantVenster->MaskEditGeboortedatum), QStringLiteral("15061950"));
        QCOMPARE(klantVenster->EditBPL_Voorletters->text(), QStringLiteral("A."));
        klantVenster->MaskEditGeboortedatum->setText(QStringLiteral("31022015"));
        klantVenster->EditBPL_Achternaam->setText(QString());
    };
    hoofd->KlantWijzig();
    k = dm->HuidigeKlantRij();
    QCOMPARE(k.datum(QStringLiteral("Geboortedatum")), QDate(1950, 6, 15));
    QVERIFY(k.isLeeg(QStringLiteral("Achternaam")));
    invullen = [this] { klantVenster->MaskEditGeboortedatum->clear(); };
    hoofd->KlantWijzig();
    QVERIFY(dm->HuidigeKlantRij().isLeeg(QStringLiteral("Geboortedatum")));
    QCOMPARE(dm->AantalKlanten(), 1);
}

void TstFormMain::klantDoorAndereWerkplekGewijzigd()
{
    // A second connection on the same file is the other workstation. It changes the client
    // while this one has the client window open: Ok here is refused with one message, the window
    // stays open and shows the other's change, and Ok again stores on top of it.
    namespace K = Veld::Klanten;
    const qint64 nr = klant(QStringLiteral("K1"), QStringLiteral("Aalders"), QStringLiteral("Zwolle"));
    toon();
    huidig.zetKlantNr(nr);
    QString fout;
    QVERIFY2(Database::open(QStringLiteral("tst2"), m_plaats, false, &fout), qPrintable(fout));
    const auto elders = [](const std::function<void(QList<Rij> &)> &wijzig) {
        QSqlDatabase ander = QSqlDatabase::database(QStringLiteral("tst2"));
        const QList<Rij> voor = Database::lees(ander, QStringLiteral("Klanten"));
        QList<Rij> na = voor;
        wijzig(na);
        Database::schrijfVerschil(ander, QStringLiteral("Klanten"), voor, na);
    };
    QStringList naWeigering; // what the window shows after the refusal
    int open = -1;           // the window's result after the refused Ok
    hoofd->zetToonModaal([&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        klantVenster->EditBPL_Woonplaats->setText(QStringLiteral("Ede"));
        elders([](QList<Rij> &r) { r[0].zet(K::Achternaam, "Bakker"); });
        klantVenster->ControleerKlantgegevens();
        open = d->result();
        naWeigering = {klantVenster->EditBPL_Achternaam->text(), klantVenster->EditBPL_Woonplaats->text()};
        klantVenster->EditBPL_Woonplaats->setText(QStringLiteral("Ede"));
        klantVenster->ControleerKlantgegevens();
        return d->result();
    });
    hoofd->KlantWijzig();
    QCOMPARE(m.teksten(), QStringList{GewijzigdFout::Tekst});
    QCOMPARE(open, int(QDialog::Rejected));
    QCOMPARE(naWeigering, (QStringList{QStringLiteral("Bakker"), QStringLiteral("Zwolle")}));
    Rij k = dm->KlantRij(nr);
    QCOMPARE(k.tekst(K::Achternaam), QStringLiteral("Bakker"));
    QCOMPARE(k.tekst(K::Woonplaats), QStringLiteral("Ede"));

    // Removed by the other workstation meanwhile: refused once, the window closes, and the client
    // does not come back.
    m.wis();
    hoofd->zetToonModaal([&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        klantVenster->EditBPL_Woonplaats->setText(QStringLiteral("Putten"));
        elders([](QList<Rij> &r) { r.clear(); });
        klantVenster->ControleerKlantgegevens();
        return d->result();
    });
    hoofd->KlantWijzig();
    QCOMPARE(m.teksten(), QStringList{GewijzigdFout::Tekst});
    QCOMPARE(dm->AantalKlanten(), 0);
    Database::sluit(QStringLiteral("tst2"));
}

void TstFormMain::enkeleInstantie()
{
    const QString naam = QStringLiteral("QuiraTest%1").arg(QCoreApplication::applicationPid());
    EnkeleInstantie eerste(naam);
    QVERIFY(eerste.probeer());
    QSignalSpy gevraagd(&eerste, &EnkeleInstantie::naarVorenGevraagd);
    EnkeleInstantie tweede(naam);
    QVERIFY(!tweede.probeer());
    QVERIFY(tweede.vraagBestaandeNaarVoren());
    QVERIFY(gevraagd.wait(2000));

    // With a modal dialog open, that dialog is what comes forward.
    toon();
    QDialog dialoog(hoofd);
    dialoog.setWindowModality(Qt::ApplicationModal);
    dialoog.show();
    QCOMPARE(hoofd->brengNaarVoren(), &dialoog);
    dialoog.hide();
    QCOMPARE(hoofd->brengNaarVoren(), hoofd);
}

void TstFormMain::aliasOntbreekt()
{
    QCOMPARE(Opstart::aliasOntbreekt(QStringLiteral("/opt/quira/")),
             QStringLiteral("De koppeling die nodig is voor toegang tot de Quira Advies 2015 Database is niet gevonden.\n"
                            "Als u op Ok klikt dan wordt Quira Advies 2015 afgesloten.\n"
                            "Start na het afsluiten zelf het volgende bestand om de koppeling aan te maken:\n\n"
                            "/opt/quira/QuiraAdviesAlias\n\n"
                            "Na het starten van bovengenoemd bestand kunt u Quira Advies 2015 weer starten."));
}

QTEST_MAIN(TstFormMain)
#include "tst_formmain.moc"
