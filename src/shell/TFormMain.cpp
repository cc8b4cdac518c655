/*
 * Builds and runs the main window: a tab control with a client list page, two pages of launch
 * panels, and loading pages for the two tax returns and for every calculator that has a page of
 * its own. Everything starts disabled with a "not yet available" tip, and is enabled only when the
 * outer wiring registers each part: the data module and client window (zetOnderdelen), module
 * openers (zetModuleVenster, zetRekenvenster), menu dialogs (zetMenuVensterVan) and database
 * actions (zetDatabaseHandelingen). zetOnderdelen must run before the window is first shown,
 * because FormShow then opens the tables, sizes the grid columns and restores the stored sort
 * order. The current client is held in HuidigeKlant: a row change in the grid sets its number, and
 * its gewijzigd signal refreshes the labels through toonKlant. A launch panel either switches to a
 * loading page, whose change handler checks the client, opens the module and returns to the list,
 * or runs its checks and opens the module directly.
 */
#include "shell/TFormMain.h"

#include "advies/Rekenmodule.h"
#include "clients/KlantVerwijdering.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormKlantgegevens.h"
#include "core/Datum.h"
#include "core/Fout.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Register.h"
#include "forms/FormBinder.h"
#include "forms/RijenModel.h"
#include "shell/TFormOver.h"
#include "update/ControleerOpUpdates.h"
#include "update/DitProgramma.h"
#include "update/UpdateInstellingen.h"
#include "widgets/AfkapLabel.h"
#include "widgets/GridKolommen.h"
#include "widgets/Help.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/Tabbladen.h"
#include "widgets/Tekenstijl.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"
#include "widgets/Venstergrens.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace {

// Tooltip for every panel, page and menu item that is disabled until its part is registered;
// registering clears it or replaces it with the module's own tip.
const QString NogNiet = QStringLiteral("Nog niet beschikbaar in deze versie.");
// Shown whenever a module needs a client and the data module reports that there are none.
const QString EerstKlant = QStringLiteral("Om deze module te kunnen gebruiken moet u eerst een klant invoeren.");
const QString InternetAdres = QStringLiteral("https://www.notaris.nl");
// Value name under SleutelA2015 for the current user that holds the index of the last sort that
// succeeded; FormShow reads it and a successful title click writes it.
const QString SorteerKlant = QStringLiteral("SorteerKlant");

// Which client fields must be filled before a module opens; voldoetAan runs the matching check
// method.
enum class Check { Geen, GeboortedatumSofinummer, GeboortedatumGeslachtSofinummer };
// Whether a launch panel brings the client list back afterwards, whatever the checks decided.
enum class Daarna { Blijft, Overzicht };

} // namespace

// What a launch panel does: go to a transit page, or open a module window after its checks.
// `module` is the return's key or the calculator's name.
struct TFormMain::Start {
    QString panel;
    QString tekst;
    QString module;
    bool transit; // selects the module's page, whose change handler does the rest
    // When true, launchClick refuses with EerstKlant while the data module holds no clients.
    bool klantNodig;
    Check check;
    Daarna daarna;
    int tab, kolom, rij; // 0 = "Advies programma's", 1 = "Financiële programma's"
    // Set as the panel's tooltip once the module is registered; empty for the two returns.
    QString tipAlsBeschikbaar;
};

namespace {

// Keys under which the two returns are stored in m_modules and matched against Start::module and
// paginaVan.
const QString AangifteSuccessie = QStringLiteral("AangifteSuccessie");
const QString AangifteSchenking = QStringLiteral("AangifteSchenking");

// Any value other than AangifteSuccessie gives the gift return's key.
QString sleutel(TFormMain::Module m)
{
    return m == TFormMain::Module::AangifteSuccessie ? AangifteSuccessie : AangifteSchenking;
}

// The two returns, then every calculator of the list where its declaration puts it.
const QList<TFormMain::Start> &starts()
{
    // Built once, on the first call, so Rekenmodules::lijst must be complete by then. The list
    // then never changes, so the element pointers that startVan and PageControlMainChange hand out
    // stay valid.
    static const QList<TFormMain::Start> lijst = [] {
        QList<TFormMain::Start> l{
            {QStringLiteral("PanelGoAangifteSuccessie"), QStringLiteral(" Aangifte Erfbelasting"), AangifteSuccessie, true, false, Check::Geen, Daarna::Blijft, 0, 0, 0, {}},
            {QStringLiteral("PanelGoAangifteSchenking"), QStringLiteral(" Aangifte Schenkbelasting"), AangifteSchenking, true, false, Check::Geen, Daarna::Blijft, 0, 0, 1, {}},
        };
        for (const Rekenmodule &r : Rekenmodules::lijst()) {
            const Rekenmodule::Paneel &p = r.paneel;
            // Maps the calculator's own check kind onto Check; any other kind becomes Geen.
            const Check check = p.controle == Rekenmodule::Controle::GeboortedatumGeslachtSofinummer ? Check::GeboortedatumGeslachtSofinummer
                                : p.controle == Rekenmodule::Controle::GeboortedatumSofinummer     ? Check::GeboortedatumSofinummer
                                                                                                  : Check::Geen;
            // A calculator counts as a transit start exactly when it names a page of its own;
            // Tab::Advies goes on page 0 and every other tab on page 1.
            l.append({p.naam, p.tekst, r.naam, !p.eigenPagina.isEmpty(), p.klantNodig, check,
                      p.naarOverzicht ? Daarna::Overzicht : Daarna::Blijft, p.tab == Rekenmodule::Tab::Advies ? 0 : 1,
                      p.kolom, p.rij, p.tipAlsBeschikbaar});
        }
        return l;
    }();
    return lijst;
}

// The check methods show their own message when they fail. The last return is reached only for a
// value outside the enum.
bool voldoetAan(TFormMain &hoofd, Check check)
{
    switch (check) {
    case Check::Geen:
        return true;
    case Check::GeboortedatumSofinummer:
        return hoofd.CheckGeboortedatumSofinummer();
    case Check::GeboortedatumGeslachtSofinummer:
        return hoofd.CheckGeboortedatumGeslachtSofinummer();
    }
    return true;
}

// Linear search by panel object name. With duplicate names the first entry wins, and an unknown
// name gives null.
const TFormMain::Start *startVan(const QString &panel)
{
    for (const auto &s : starts())
        if (s.panel == panel)
            return &s;
    return nullptr;
}

// A label of the common look; a value that may be longer than its place is cut with "…".
QLabel *label(QWidget *ouder, const QString &tekst, const QColor &kleur, const QRect &r)
{
    // Bold text coloured through the WindowText palette role, placed at a fixed position. The
    // caller owns nothing; the parent does.
    auto *l = new AfkapLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kleur);
    l->setPalette(p);
    l->setGeometry(r);
    return l;
}

} // namespace

// Builds every page and the menu at once. The data module, modules and dialogs are attached later
// through the zet… methods, so nothing here reads client data.
TFormMain::TFormMain(Meldingen &meldingen, HuidigeKlant &klant, QWidget *parent)
    : QMainWindow(parent), m_meldingen(meldingen), m_klant(klant), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormMain"));
    Tekenstijl::installeer();
    // FormCreate
    setWindowTitle(QStringLiteral("Quira Advies, Belastingjaar 2015"));
    // A sans-serif hint, so that a system without this font family still gets a comparable face at
    // 8 points.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto *centraal = new QWidget(this);
    // The pages are laid out at fixed coordinates inside this size; maakSchuifbaar below decides
    // what grows or scrolls when the window size differs.
    centraal->setFixedSize(689, 506);
    setCentralWidget(centraal);

    PageControlMain = new Tabbladen(centraal);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    PageControlMain->setGeometry(4, 4, 681, 498);
    PageControlMain->setDocumentMode(true);
    // The pages show as a row of buttons (the shared style).
    PageControlMain->setStyleSheet(Stijl::blad());
    TabSheetKlanten = new QWidget;
    TabSheetAdviesProgs = new QWidget;
    TabSheetFinancieleProgs = new QWidget;
    // Loading pages only carry a label; the change handler switches away from them again right
    // after acting.
    TabSheetSuccessie = transitPagina(QStringLiteral("Module Erfbelasting wordt nu geladen"));
    TabSheetSchenking = transitPagina(QStringLiteral("Module Schenkbelasting wordt nu geladen"));
    PageControlMain->addTab(TabSheetKlanten, QStringLiteral("Overzicht klanten"));
    PageControlMain->addTab(TabSheetAdviesProgs, QStringLiteral("Advies programma's"));
    PageControlMain->addTab(TabSheetFinancieleProgs, QStringLiteral("Financiële programma's"));
    PageControlMain->addTab(TabSheetSuccessie, QStringLiteral("Erfbelasting"));
    PageControlMain->addTab(TabSheetSchenking, QStringLiteral("Schenkbelasting"));
    // A calculator with a page of its own gets it after the returns' pages.
    for (const Rekenmodule &r : Rekenmodules::lijst())
        if (!r.paneel.eigenPagina.isEmpty()) {
            QWidget *w = transitPagina(QStringLiteral("Module ") + r.paneel.eigenPagina + QStringLiteral(" wordt nu geladen"));
            // Calculator name to page. paginaVan, opentModule and PageControlMainChange look pages
            // up here, the last two by reverse lookup.
            eigenPaginas.insert(r.naam, w);
            PageControlMain->addTab(w, r.paneel.eigenPagina);
        }
    TabSheetKlanten->setObjectName(QStringLiteral("TabSheetKlanten"));
    TabSheetAdviesProgs->setObjectName(QStringLiteral("TabSheetAdviesProgs"));
    TabSheetFinancieleProgs->setObjectName(QStringLiteral("TabSheetFinancieleProgs"));

    bouwKlantenPagina();
    // Shows the current client's surname, filled by toonKlant.
    LabelAdviesNaam = label(TabSheetAdviesProgs, QString(), Qt::yellow, QRect(70, 12, 400, 18));
    label(TabSheetAdviesProgs, QStringLiteral("Naam"), Qt::white, QRect(16, 12, 50, 18));
    // Page 0 and page 1 get the panels whose Start::tab matches.
    bouwLaunchPagina(TabSheetAdviesProgs, 0);
    bouwLaunchPagina(TabSheetFinancieleProgs, 1);
    // Until a module registers its window, its page cannot be chosen.
    QList<QWidget *> paginas{TabSheetSuccessie, TabSheetSchenking};
    // The calculators' own pages are disabled and tipped like the two return pages.
    paginas << eigenPaginas.values();
    for (QWidget *t : paginas) {
        const int i = PageControlMain->indexOf(t);
        PageControlMain->setTabEnabled(i, false);
        PageControlMain->setTabToolTip(i, NogNiet);
    }

    bouwMenu();
    menuBar()->setStyleSheet(Stijl::blad());
    // Sizes the window to fit the fixed central widget and the menu bar before the scroll and
    // stretch rules are applied.
    resize(sizeHint());
    // A larger window gives the client list the room; a smaller screen scrolls the pages.
    Vensterruimte::maakSchuifbaar(this, {{PageControlMain, Vensterruimte::Breder | Vensterruimte::Hoger},
                                         {DBGridKlanten, Vensterruimte::Breder | Vensterruimte::Hoger},
                                         {PanelKlantenNieuw, Vensterruimte::NaarRechts},
                                         {PanelKlantenWijzig, Vensterruimte::NaarRechts},
                                         {PanelKlantenVerwijder, Vensterruimte::NaarRechts}});

    TimerUpdateCheck = new QTimer(this);
    TimerUpdateCheck->setObjectName(QStringLiteral("TimerUpdateCheck"));
    // 100 ms after FormShow starts it, the first timeout stops the timer, so the start-up update
    // check runs once, just after the window appears.
    TimerUpdateCheck->setInterval(100);
    connect(TimerUpdateCheck, &QTimer::timeout, this, &TFormMain::TimerUpdateCheckTimer);

    connect(PageControlMain, &QTabWidget::currentChanged, this, &TFormMain::PageControlMainChange);
    // Every change of the current client number, from the grid or from code, refreshes the client
    // labels.
    connect(&m_klant, &HuidigeKlant::gewijzigd, this, &TFormMain::toonKlant);
    // Keys reach FormKeyDown; a true answer means the key was used up and goes no further.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
}

TFormMain::~TFormMain() = default;

QWidget *TFormMain::transitPagina(const QString &tekst)
{
    auto *w = new QWidget;
    label(w, tekst, Qt::white, QRect(20, 40, 500, 20));
    return w;
}

PanelKnop *TFormMain::maakPanel(QWidget *ouder, const QString &naam, const QString &tekst)
{
    auto *p = new PanelKnop(tekst, ouder);
    p->setObjectName(naam);
    // Tab reaches the panels, their focus frame shows where the keyboard is, and the space bar
    // presses the one that has it.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

void TFormMain::bouwKlantenPagina()
{
    QWidget *pg = TabSheetKlanten;
    // Each pair is a shown title and the field whose value is shown; the field name is also the
    // key into dataTeksten for toonKlant.
    const QList<QPair<QString, QString>> velden{
        {QStringLiteral("Klantcode"), QStringLiteral("Klantcode")}, {QStringLiteral("Naam"), QStringLiteral("CalcZoeknaam")},
        {QStringLiteral("Adres"), QStringLiteral("CalcAdres")}, {QStringLiteral("Postcode"), QStringLiteral("Postcode")},
        {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats")}, {QStringLiteral("Telefoon"), QStringLiteral("TelefoonPrive")}};
    // Rows 20 pixels apart from y = 10: the six rows take y = 10 to 110, which leaves room for the
    // search row at 140.
    int y = 10;
    for (const auto &[titel, veld] : velden) {
        label(pg, titel, Qt::white, QRect(12, y, 80, 17));
        QLabel *d = label(pg, QString(), Qt::yellow, QRect(96, y, 330, 17));
        d->setObjectName(QStringLiteral("DBText") + veld);
        dataTeksten.insert(veld, d);
        y += 20;
    }
    PanelKlantenNieuw = maakPanel(pg, QStringLiteral("PanelKlantenNieuw"), QStringLiteral("Invoer nieuwe klant"));
    PanelKlantenWijzig = maakPanel(pg, QStringLiteral("PanelKlantenWijzig"), QStringLiteral("Wijzig klantgegevens"));
    PanelKlantenVerwijder = maakPanel(pg, QStringLiteral("PanelKlantenVerwijder"), QStringLiteral("Verwijder klant"));
    // The three client panels stand at y = 12, 52 and 92 in the right-hand column.
    int py = 12;
    for (PanelKnop *p : {PanelKlantenNieuw, PanelKlantenWijzig, PanelKlantenVerwijder}) {
        p->setGeometry(440, py, 225, 32);
        py += 40;
    }
    // The press effect comes first, so the panel shows as pressed before a dialog opens.
    connect(PanelKlantenNieuw, &PanelKnop::geklikt, this, [this] { m_panelDruk->PressPanel(PanelKlantenNieuw); KlantNieuw(); });
    connect(PanelKlantenWijzig, &PanelKnop::geklikt, this, [this] { m_panelDruk->PressPanel(PanelKlantenWijzig); KlantWijzig(); });
    connect(PanelKlantenVerwijder, &PanelKnop::geklikt, this, [this] { m_panelDruk->PressPanel(PanelKlantenVerwijder); KlantVerwijder(); });

    // Type-ahead over the list: the first client whose code or surname begins with the text
    // becomes the current one.
    label(pg, QStringLiteral("Zoeken"), Qt::white, QRect(12, 140, 80, 17));
    ZoekVeld = new QLineEdit(pg);
    ZoekVeld->setObjectName(QStringLiteral("ZoekVeld"));
    ZoekVeld->setGeometry(96, 137, 330, 22);
    ZoekVeld->setPlaceholderText(QStringLiteral("klantcode of achternaam"));
    // The clear button's icon is looked up in the icon theme, which costs more at start-up than
    // the rest of the page; the button only shows with text, so it comes with the first text.
    connect(ZoekVeld, &QLineEdit::textChanged, this, [this] { ZoekVeld->setClearButtonEnabled(true); },
            Qt::SingleShotConnection);
    // textEdited fires only on the user's typing, not when code sets the text, so selecting a
    // client never starts another search.
    connect(ZoekVeld, &QLineEdit::textEdited, this, [this](const QString &tekst) {
        // Before zetOnderdelen there is nothing to search.
        if (!m_dm)
            return;
        try {
            // A result of 0 means no match, and the current client stays as it is.
            if (const qint64 nr = m_dm->ZoekKlant(tekst))
                selecteerKlant(nr);
        } catch (const std::exception &e) {
            m_meldingen.fout(Venstergrens::tekst(e));
        }
    });

    // A read-only grid with one row selected at a time; selecting a row makes that client the
    // current one through the connection made in zetOnderdelen.
    DBGridKlanten = new QTableView(pg);
    DBGridKlanten->setObjectName(QStringLiteral("DBGridKlanten"));
    DBGridKlanten->setGeometry(8, 164, 665, 298);
    DBGridKlanten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridKlanten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridKlanten->setSelectionMode(QAbstractItemView::SingleSelection);
    // Click focus keeps the grid out of the Tab chain, so Tab walks the panels and the search
    // field.
    DBGridKlanten->setFocusPolicy(Qt::ClickFocus);
    DBGridKlanten->verticalHeader()->hide();
    DBGridKlanten->verticalHeader()->setDefaultSectionSize(18);
    DBGridKlanten->horizontalHeader()->setSectionsClickable(true);
    DBGridKlanten->horizontalHeader()->setHighlightSections(false);
    DBGridKlanten->setStyleSheet(QStringLiteral(
        "QTableView { background: rgb(255,255,225); color: black; selection-background-color: rgb(0,80,128);"
        " selection-color: white; }"
        "QHeaderView::section { background: rgb(212,208,200); color: black; padding: 2px; border: 1px outset gray; }"));
    // A header click sorts through the data module's index instead of the view's own sorting.
    connect(DBGridKlanten->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMain::DBGridKlantenTitleClick);
    connect(DBGridKlanten, &QTableView::doubleClicked, this, [this] { DBGridKlantenDblClick(); });
}

void TFormMain::bouwLaunchPagina(QWidget *pagina, int tab)
{
    // Worked layout: a panel at kolom 1, rij 2 is placed at x = 16 + 330 = 346, y = 44 + 80 = 124.
    for (const Start &s : starts()) {
        if (s.tab != tab)
            continue;
        PanelKnop *p = maakPanel(pagina, s.panel, s.tekst);
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        p->setGeometry(16 + 330 * s.kolom, 44 + 40 * s.rij, 318, 34);
        // Enabled only by zetRekenvenster once its module is registered.
        p->setEnabled(false);
        p->setToolTip(NogNiet);
        launchPanelen.insert(s.panel, p);
        // The panel name is captured by value, so each lambda keeps its own name after the loop.
        connect(p, &PanelKnop::geklikt, this, [this, naam = s.panel] { launchClick(naam); });
    }
}

void TFormMain::bouwMenu()
{
    // Disables an action and gives it the "not yet available" tip until something registers it.
    auto nogNiet = [](QAction *a) {
        a->setEnabled(false);
        a->setToolTip(NogNiet);
    };
    QMenu *bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
    bestand->setToolTipsVisible(true);
    // menuItems is keyed by MenuVenster, so zetMenuVensterVan can find and enable the action
    // later.
    menuItems.insert(MenuVenster::ImporterenQuiraAdvies, bestand->addAction(QStringLiteral("&Importeren uit Quira Advies")));
    bestand->addSeparator();
    ReservekopieMaken1 = bestand->addAction(QStringLiteral("Reservekopie &maken…"));
    ReservekopieTerugzetten1 = bestand->addAction(QStringLiteral("Reservekopie &terugzetten…"));
    DatabaseControleren1 = bestand->addAction(QStringLiteral("&Database controleren"));
    // Pointers to members of DatabaseHandelingen: each lambda reads m_database when triggered, so
    // it sees the functions set later by zetDatabaseHandelingen.
    const QList<QPair<QAction *, std::function<void()> DatabaseHandelingen::*>> beheer{
        {ReservekopieMaken1, &DatabaseHandelingen::maakKopie},
        {ReservekopieTerugzetten1, &DatabaseHandelingen::zetTerug},
        {DatabaseControleren1, &DatabaseHandelingen::controleer}};
    for (const auto &[actie, handeling] : beheer) {
        nogNiet(actie);
        connect(actie, &QAction::triggered, this, [this, handeling] {
            // An empty function does nothing; a set one runs through Venstergrens::voerUit, which
            // reports a failure through m_meldingen.
            if (const auto &f = m_database.*handeling)
                Venstergrens::voerUit(m_meldingen, f);
        });
    }
    bestand->addSeparator();
    // Closing through close() runs closeEvent, so the closing backup happens here as well.
    connect(bestand->addAction(QStringLiteral("&Sluiten")), &QAction::triggered, this, &QWidget::close);
    QMenu *inst = menuBar()->addMenu(QStringLiteral("&Instellingen"));
    inst->setToolTipsVisible(true);
    menuItems.insert(MenuVenster::Consulent, inst->addAction(QStringLiteral("&Gegevens intermediair / notaris")));
    inst->addSeparator();
    menuItems.insert(MenuVenster::Opties, inst->addAction(QStringLiteral("&Voorkeuren")));
    // std::as_const keeps the Qt container from detaching while it is iterated.
    for (QAction *a : std::as_const(menuItems))
        nogNiet(a);
    QMenu *internet = menuBar()->addMenu(QStringLiteral("I&nternet"));
    connect(internet->addAction(QStringLiteral("&") + InternetAdres), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(InternetAdres)); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Help")), &QAction::triggered, this, [this] { GetHelp(); });
    connect(help->addAction(QStringLiteral("&Directories")), &QAction::triggered, this, [this] {
        // The folders in use; what the set-up wrote down only where the program cannot tell.
        QString programma = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        // applicationDirPath only falls back to the stored value when it comes back empty.
        if (programma.isEmpty())
            programma = Register::RegReadLM(Register::SleutelA2015, QStringLiteral("Programma"));
        // The data module's own location is used when it is known; otherwise the value the set-up
        // stored is shown.
        QString database = m_dm ? m_dm->DatabasePlaats() : QString();
        if (database.isEmpty())
            database = Register::RegReadLM(Register::SleutelA2015, QStringLiteral("Database"));
        m_meldingen.informatie(QStringLiteral("Programma:  ") + programma + u'\n' + QStringLiteral("Database:    ") + database);
    });
    ControlerenOpUpdates1 = help->addAction(QStringLiteral("&Controleren op updates"));
    connect(ControlerenOpUpdates1, &QAction::triggered, this, &TFormMain::ControlerenOpUpdatesClick);
    connect(help->addAction(QStringLiteral("&Info")), &QAction::triggered, this, [this] {
        m_meldingen.informatie(QStringLiteral("Quira Advies 2015  versie 1.15.0.4\n\n"
                                              "Ontwikkeld door Quira Software.\n"
                                              "In samenwerking met Quira Advies Partners."));
    });
    connect(help->addAction(QStringLiteral("&Over Quira Advies 2015")), &QAction::triggered, this, [this] {
        // The dialog lives on the stack and is shown modally, with the installed version's date.
        TFormOver(DitProgramma::geinstalleerdeVersie().date(), this).exec();
    });
}

// Must run before the window is first shown and before any client action: dm is used here without
// a check, and FormShow and the client handlers rely on m_dm being set.
void TFormMain::zetOnderdelen(TDataModuleAdvies *dm, std::function<TFormKlantgegevens *()> klantVenster,
                              KlantVerwijdering *verwijdering)
{
    m_dm = dm;
    m_klantVensterVan = std::move(klantVenster);
    m_verwijdering = verwijdering;
    // The grid's columns by field; the name column shows the search name built from three fields
    // and sorts by client number, as its field has no index.
    auto veld = [](const char *v) { return QString::fromLatin1(v); };
    // Each column names its field and title; the name column also lists the three fields it is
    // built from and the function that computes the shown text from a row.
    m_klanten = new RijenModel(
        dm->KlantenBron(),
        {{veld("Klantcode"), veld("Klantcode")},
         {veld("Sofinummer"), veld("Sofinummer")},
         {veld("CalcZoeknaam"), veld("Naam"), {veld("Achternaam"), veld("Voorletters"), veld("Tussenvoegsel")},
          [](const Rij &k) { return TDataModuleAdvies::CalcZoeknaam(k); }},
         {veld("Postcode"), veld("Postcode")},
         {veld("Woonplaats"), veld("Woonplaats")}},
        this);
    DBGridKlanten->setModel(m_klanten);
    // Read errors inside the model come back as text and are shown as an error.
    connect(m_klanten, &RijenModel::leesFout, this, [this](const QString &t) { m_meldingen.fout(t); });
    connect(dm, &TDataModuleAdvies::klantenGewijzigd, this, [this] {
        // Read in the module's order, one message when that fails (while sorting, the one the
        // title click names).
        try {
            // Rereads the rows in the data module's current index order, then selects the current
            // client again; if that client is gone, selecteerKlant falls back to a nearby row.
            m_klanten->zetVolgorde(m_dm->Index());
            selecteerKlant(m_klant.klantNr());
        } catch (const std::exception &e) {
            // While a title click is sorting, the message reads "Sorteren mislukt", matching the
            // click; otherwise the exception's own text is shown.
            m_meldingen.fout(m_sorteren ? QStringLiteral("Sorteren mislukt") : Venstergrens::tekst(e));
        }
    });
    connect(DBGridKlanten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &nu) {
                // An invalid index, as when the list becomes empty, leaves the current client
                // unchanged.
                if (nu.isValid())
                    m_klant.zetKlantNr(m_klanten->sleutelOp(nu.row()));
            });
}

void TFormMain::zetMenuVensterVan(MenuVenster item, std::function<QDialog *()> venster)
{
    // The factory runs on every trigger, so each choice of the menu item can get a fresh dialog; a
    // null result shows nothing.
    m_menuVensters.insert(item, venster);
    QAction *a = menuItems.value(item);
    a->setEnabled(true);
    a->setToolTip(QString());
    connect(a, &QAction::triggered, this, [this, venster] {
        if (QDialog *d = venster())
            toonModaal(d);
    });
}

void TFormMain::zetModuleVenster(Module module, std::function<void()> openModaal)
{
    // The two returns are registered under their fixed keys, like any calculator.
    zetRekenvenster(sleutel(module), std::move(openModaal));
}

void TFormMain::zetRekenvenster(const QString &naam, std::function<void()> openModaal)
{
    // Registering the same name again replaces the opener.
    m_modules.insert(naam, std::move(openModaal));
    for (const auto &s : starts()) {
        if (s.module != naam)
            continue;
        // Every launch panel whose Start names this module is enabled and gets its tip, and so is
        // the module's page when it has one.
        PanelKnop *p = launchPanelen.value(s.panel);
        p->setEnabled(true);
        p->setToolTip(s.tipAlsBeschikbaar);
    }
    if (QWidget *pagina = paginaVan(naam)) {
        const int i = PageControlMain->indexOf(pagina);
        PageControlMain->setTabEnabled(i, true);
        PageControlMain->setTabToolTip(i, QString());
    }
}

QWidget *TFormMain::paginaVan(const QString &module) const
{
    // Returns the returns' fixed pages first, then a calculator's own page; null for a module
    // without a page.
    if (module == AangifteSuccessie)
        return TabSheetSuccessie;
    if (module == AangifteSchenking)
        return TabSheetSchenking;
    return eigenPaginas.value(module);
}

int TFormMain::toonModaal(QDialog *d)
{
    // A hook set elsewhere can replace exec; without it the dialog runs modally and its result is
    // returned.
    return m_toonModaal ? m_toonModaal(d) : d->exec();
}

void TFormMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // FormShow runs only on the first show; showing the window again after a minimise does not
    // reopen the tables.
    if (!m_getoond) {
        m_getoond = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    // The start-up check only runs when the update settings ask for it.
    if (UpdateInstellingen::controleerBijStart())
        TimerUpdateCheck->start();
    // The private folder of this user for the program's temporary files.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(QDir(data).filePath(QStringLiteral("Quira/A2015")));
    // Without a data module, the table setup, sorting and office prompt are all skipped.
    if (!m_dm)
        return;
    try {
        // When opening fails, the rest is skipped: no column widths, no stored sort and no office
        // prompt.
        m_dm->OpenTables();
    } catch (const std::exception &e) {
        m_meldingen.fout(QStringLiteral("De database kan niet gelezen worden:\n") + Venstergrens::tekst(e));
        return;
    }
    // Widths are looked up by field, so they stay right whatever order the columns have in the
    // model.
    const QList<QPair<const char *, int>> breedtes{
        {"Klantcode", 64}, {"Sofinummer", 91}, {"CalcZoeknaam", 224}, {"Postcode", 64}, {"Woonplaats", 134}};
    for (const auto &[veld, breedte] : breedtes)
        DBGridKlanten->setColumnWidth(m_klanten->kolomVan(QString::fromLatin1(veld)), breedte);
    FitGridColumns(DBGridKlanten);
    // Starting on the client page; when it is already current, toonPagina runs the change handler,
    // which does nothing for this page.
    toonPagina(TabSheetKlanten);
    const QString index = Register::RegReadCU(Register::SleutelA2015, SorteerKlant);
    QString fout;
    // An empty stored value keeps the module's own default order; a failure shows the text
    // ZetIndex wrote into fout.
    if (!index.isEmpty() && !m_dm->ZetIndex(index, &fout))
        m_meldingen.fout(fout);
    // The header arrow is set to the order the list actually has after the step above.
    toonSorteerPijl();
    // Until the office's name is stored, every start asks for its details first.
    if (const auto consulent = m_menuVensters.value(MenuVenster::Consulent)) {
        bool zonderNaam = false;
        // An exception is reported by voerUit and leaves zonderNaam false, so no dialog follows a
        // read failure.
        Venstergrens::voerUit(m_meldingen, [&] { zonderNaam = m_dm->Consulent().isLeeg(QStringLiteral("INT_Naam")); });
        if (zonderNaam)
            if (QDialog *d = consulent())
                toonModaal(d);
    }
}

void TFormMain::TimerUpdateCheckTimer()
{
    // Stopped before the check starts, so the timer fires only once.
    TimerUpdateCheck->stop();
    startUpdateControle(false);
}

void TFormMain::ControlerenOpUpdatesClick() { startUpdateControle(true); }

// Asked for from the menu, the list is fetched anew and the user hears how it went; at start-up
// the check stays silent unless there is an update.
void TFormMain::startUpdateControle(bool handmatig)
{
    // Only one check runs at a time; the menu item is also disabled until it reports back.
    if (m_updateControle)
        return;
    m_updateControle = new ControleerOpUpdates(this, DitProgramma::Produkt, DitProgramma::Belastingjaar, DitProgramma::Module,
                                               true, DitProgramma::geinstalleerdeVersie(), handmatig);
    // Dialogs of the check go through toonModaal, so the same hook applies to them.
    m_updateControle->zetToonModaal([this](QDialog *d) { return toonModaal(d); });
    ControlerenOpUpdates1->setEnabled(false);
    connect(m_updateControle, &ControleerOpUpdates::klaar, this, [this, handmatig](const ControleerOpUpdates::Uitslag &u) {
        // deleteLater, because this lambda runs inside a signal of the object being released.
        m_updateControle->deleteLater();
        m_updateControle = nullptr;
        ControlerenOpUpdates1->setEnabled(true);
        // A start-up check stays silent here; it only shows something itself when it finds an
        // update.
        if (!handmatig)
            return;
        if (!u.gelukt) {
            QString reden = u.melding;
            // Line endings are normalised and outer whitespace removed before the reason is
            // appended to the warning.
            reden.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_meldingen.waarschuwing(QStringLiteral("Controleren op updates is niet gelukt.\n\n") + reden.trimmed());
        } else if (!u.gevonden) {
            m_meldingen.informatie(QStringLiteral("Er is geen update beschikbaar."));
        } else if (!u.getoond) {
            m_meldingen.informatie(QStringLiteral("Er is geen nieuwe update beschikbaar."));
        }
    });
    m_updateControle->start();
}

void TFormMain::zetDatabaseHandelingen(DatabaseHandelingen h)
{
    // Enables the three database menu items; their lambdas read m_database when triggered.
    m_database = std::move(h);
    for (QAction *a : {ReservekopieMaken1, ReservekopieTerugzetten1, DatabaseControleren1}) {
        a->setEnabled(true);
        a->setToolTip({});
    }
}

void TFormMain::closeEvent(QCloseEvent *e)
{
    // The daily backup, once per closing; a failure has warned by now and closing goes on.
    if (!m_gesloten && m_database.bijSluiten) {
        m_gesloten = true;
        Venstergrens::voerUit(m_meldingen, m_database.bijSluiten);
    }
    // Every change is stored when it is made; nothing is pending here.
    if (m_dm)
        m_dm->CloseTables();
    QMainWindow::closeEvent(e);
}

bool TFormMain::naarVolgende(bool vooruit)
{
    // A key that moved the focus is used up: passed on, it would reach the control that just
    // lost the focus, and a check box or a list acts on an arrow key too.
    const QWidget *voor = focusWidget();
    // Answers whether the focus actually moved; at the end of the chain it may not, and then the
    // key goes on to the control.
    focusNextPrevChild(vooruit);
    return focusWidget() != voor;
}

bool TFormMain::opentModule(const QWidget *pagina) const
{
    // The calculators with a page of their own open from that page too.
    return pagina == TabSheetSuccessie || pagina == TabSheetSchenking
           || (pagina && eigenPaginas.key(const_cast<QWidget *>(pagina)).size() > 0);
}

bool TFormMain::FormKeyDown(QKeyEvent *k)
{
    // Insert, Delete and F2 act only on the client page.
    const bool klantenPagina = PageControlMain->currentWidget() == TabSheetKlanten;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up:
        // In the search field the arrows walk the list, so a near match is one key away.
        if (QApplication::focusWidget() == ZoekVeld && m_klanten && m_klanten->rowCount() > 0) {
            const int rij = DBGridKlanten->currentIndex().row() + (k->key() == Qt::Key_Down ? 1 : -1);
            if (rij >= 0 && rij < m_klanten->rowCount())
                selecteerKlant(m_klanten->sleutelOp(rij));
            return true;
        }
        return naarVolgende(k->key() == Qt::Key_Down);
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Walking the tabs with the arrow keys only looks: the tabs that open a return or a
        // calculation are passed over, they open on a click or from their panel button.
        if (QApplication::focusWidget() == PageControlMain->tabBar()) {
            const int stap = k->key() == Qt::Key_Right ? 1 : -1;
            int i = PageControlMain->currentIndex() + stap;
            while (i >= 0 && i < PageControlMain->count() && opentModule(PageControlMain->widget(i)))
                i += stap;
            if (i >= 0 && i < PageControlMain->count())
                PageControlMain->setCurrentIndex(i);
            return true;
        }
        // Arrow keys elsewhere are not used up and reach the focused control.
        break;
    case Qt::Key_Insert:
        // Asks for confirmation before opening the new-client window.
        if (klantenPagina && m_meldingen.bevestigd(QStringLiteral("Wilt u een nieuwe klant ingeven ?")))
            KlantNieuw();
        break;
    case Qt::Key_Delete:
        // In the search field Delete edits the text; it never deletes a client.
        if (klantenPagina && QApplication::focusWidget() != ZoekVeld)
            KlantVerwijder();
        break;
    case Qt::Key_F1:
        // F1 explains the window in front of the user; the menu opens the manual's contents.
        GetHelp(QStringLiteral("klantenlijst.html"));
        break;
    case Qt::Key_F2:
        // Confirmation first; KlantWijzig itself does nothing while no client is current.
        if (klantenPagina && m_meldingen.bevestigd(QStringLiteral("Wilt u de geselecteerde klant wijzigen ?")))
            KlantWijzig();
        break;
    default:
        break;
    }
    return false;
}

void TFormMain::toonKlant()
{
    // Stays an empty row when there is no data module, the tables are closed or reading fails;
    // every label is then cleared.
    Rij k;
    try {
        if (m_dm && m_dm->tabellenOpen())
            k = m_dm->HuidigeKlantRij();
    } catch (const std::exception &) {
    }
    dataTeksten[QStringLiteral("Klantcode")]->setText(k.tekst(QStringLiteral("Klantcode")));
    // The computed name and address are only built from a row that has fields; an empty row gives
    // empty text.
    dataTeksten[QStringLiteral("CalcZoeknaam")]->setText(k.velden().isEmpty() ? QString() : TDataModuleAdvies::CalcZoeknaam(k));
    dataTeksten[QStringLiteral("CalcAdres")]->setText(k.velden().isEmpty() ? QString() : TDataModuleAdvies::CalcAdres(k));
    dataTeksten[QStringLiteral("Postcode")]->setText(k.tekst(QStringLiteral("Postcode")));
    dataTeksten[QStringLiteral("Woonplaats")]->setText(k.tekst(QStringLiteral("Woonplaats")));
    dataTeksten[QStringLiteral("TelefoonPrive")]->setText(k.tekst(QStringLiteral("TelefoonPrive")));
    LabelAdviesNaam->setText(k.tekst(QStringLiteral("Achternaam")));
}

void TFormMain::selecteerKlant(qint64 klantNr, int reserveRij)
{
    RijenModel *model = m_klanten;
    // Worked example: a number not in the list with reserveRij 7 and five rows gives qBound(0, 7,
    // 4) = row 4.
    int rij = model->rijVan(klantNr);
    if (rij < 0)
        rij = qBound(0, reserveRij, qMax(0, model->rowCount() - 1));
    // With an empty list there is no current client: the number becomes 0 and the labels clear.
    if (model->rowCount() == 0) {
        m_klant.zetKlantNr(0);
        toonKlant();
        return;
    }
    DBGridKlanten->setCurrentIndex(model->index(rij, 0));
    DBGridKlanten->scrollTo(model->index(rij, 0));
    // The current number is taken from the row actually selected, which differs from klantNr when
    // that client was not found.
    m_klant.zetKlantNr(model->sleutelOp(rij));
    toonKlant();
}

QString TFormMain::indexVoorVeld(const QString &veld)
{
    // The fields whose names are also index names; any other field gives an empty name, which is
    // passed to ZetIndex as it stands.
    static const QStringList namen{QStringLiteral("Klantcode"), QStringLiteral("Sofinummer"), QStringLiteral("Achternaam"),
                                   QStringLiteral("Postcode"), QStringLiteral("Woonplaats")};
    // The shown name starts with the surname: a click on "Naam" sorts by name, as a user expects,
    // rather than by the client number nobody sees.
    if (veld == QLatin1String("CalcZoeknaam"))
        return QStringLiteral("Achternaam");
    return namen.contains(veld) ? veld : QString();
}

void TFormMain::DBGridKlantenTitleClick(int kolom)
{
    if (!m_dm)
        return;
    // A click outside the model's columns is ignored.
    if (kolom < 0 || kolom >= m_klanten->columnCount())
        return;
    const QString veld = m_klanten->kolom(kolom).veld;
    const QString index = indexVoorVeld(veld);
    QString fout;
    // m_sorteren makes the klantenGewijzigd handler, which rereads the list during ZetIndex, show
    // "Sorteren mislukt" instead of the raw error.
    m_sorteren = true;
    // Success needs both a changed index and a model that now holds rows in that order; a read
    // failure leaves the model's order behind.
    const bool ok = m_dm->ZetIndex(index, &fout) && m_klanten->volgorde() == index;
    m_sorteren = false;
    // The header sets its own arrow on a click; the arrow shown is the order the list has.
    QMetaObject::invokeMethod(this, [this] { toonSorteerPijl(); }, Qt::QueuedConnection);
    if (!ok) {
        // A read failure was already reported by the klantenGewijzigd handler; a message here
        // comes only with text from ZetIndex.
        if (!fout.isEmpty())
            m_meldingen.fout(QStringLiteral("Sorteren mislukt"));
        return;
    }
    // The order is stored only when sorting worked, so the next start restores a working order.
    Register::RegWriteCU(Register::SleutelA2015, SorteerKlant, index);
}

void TFormMain::toonSorteerPijl()
{
    if (!m_dm || !m_klanten)
        return;
    const QString index = m_dm->Index();
    int kolom = -1;
    // Stops at the first column whose field maps to the current index; an empty index leaves kolom
    // at -1.
    for (int k = 0; k < m_klanten->columnCount() && kolom < 0; ++k)
        if (!index.isEmpty() && indexVoorVeld(m_klanten->kolom(k).veld) == index)
            kolom = k;
    QHeaderView *kop = DBGridKlanten->horizontalHeader();
    // Blocking the header's signals keeps setSortIndicator from emitting sortIndicatorChanged to
    // anything connected to it.
    const QSignalBlocker stil(kop);
    // With kolom -1 the arrow is hidden.
    kop->setSortIndicatorShown(kolom >= 0);
    kop->setSortIndicator(kolom, Qt::AscendingOrder);
}

void TFormMain::DBGridKlantenDblClick()
{
    toonPagina(TabSheetAdviesProgs);
}

void TFormMain::toonPagina(QWidget *pagina)
{
    // currentChanged does not fire for the page that is already current, so the handler is called
    // directly; a loading page chosen again still acts.
    if (PageControlMain->currentWidget() == pagina)
        PageControlMainChange(PageControlMain->indexOf(pagina));
    else
        PageControlMain->setCurrentWidget(pagina);
}

bool TFormMain::vereistKlant()
{
    // True only when a data module exists and holds at least one client; otherwise the user is
    // told to add one first.
    if (m_dm && m_dm->AantalKlanten() > 0)
        return true;
    m_meldingen.informatie(EerstKlant);
    return false;
}

void TFormMain::openModule(const QString &module)
{
    // An unregistered module does nothing.
    if (const auto f = m_modules.value(module))
        f();
}



bool TFormMain::CheckGeboortedatumSofinummer()
{
    // Checks in order, and only the first missing field is reported; m_dm must be set.
    const Rij k = m_dm->HuidigeKlantRij();
    if (k.isLeeg(QStringLiteral("Geboortedatum"))) {
        m_meldingen.fout(QStringLiteral("U dient eerst de geboortedatum van de klant in te vullen."));
        return false;
    }
    if (k.isLeeg(QStringLiteral("Sofinummer"))) {
        m_meldingen.fout(QStringLiteral("U dient eerst het sofinummer van de klant in te vullen."));
        return false;
    }
    return true;
}

bool TFormMain::CheckGeboortedatumGeslachtSofinummer()
{
    // Same order as above, with gender checked between the date of birth and the social security
    // number.
    const Rij k = m_dm->HuidigeKlantRij();
    if (k.isLeeg(QStringLiteral("Geboortedatum"))) {
        m_meldingen.fout(QStringLiteral("U dient eerst de geboortedatum van de klant in te vullen."));
        return false;
    }
    if (k.isLeeg(QStringLiteral("Geslacht"))) {
        m_meldingen.fout(QStringLiteral("U dient eerst het geslacht van de klant in te vullen."));
        return false;
    }
    if (k.isLeeg(QStringLiteral("Sofinummer"))) {
        m_meldingen.fout(QStringLiteral("U dient eerst het sofinummer van de klant in te vullen."));
        return false;
    }
    return true;
}

void TFormMain::launchClick(const QString &panel)
{
    const Start *s = startVan(panel);
    // The press effect shows before the lookup, even for an unknown panel.
    m_panelDruk->PressPanel(launchPanelen.value(panel));
    if (!s)
        return;
    try {
        if (s->transit) {
            // Only the page is selected here; its change handler checks for a client, opens the
            // module and returns to the list.
            toonPagina(paginaVan(s->module));
            return;
        }
        // The panels that return to the client list do so whatever test failed, the missing
        // client included.
        const bool ok = (!s->klantNodig || vereistKlant())
                        && voldoetAan(*this, s->check);
        if (ok)
            openModule(s->module);
        // The list comes back whether the module opened, was refused or the check failed.
        if (s->daarna == Daarna::Overzicht)
            toonPagina(TabSheetKlanten);
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
    }
}

void TFormMain::PageControlMainChange(int index)
{
    // m_bezigMetPagina drops the currentChanged that terug() causes below.
    if (!m_dm || m_bezigMetPagina)
        return;
    QWidget *pagina = PageControlMain->widget(index);
    // Going back to the client page from inside this handler must not run it again.
    m_bezigMetPagina = true;
    auto terug = [this] {
        PageControlMain->setCurrentWidget(TabSheetKlanten);
    };
    try {
        // Estate return: needs a client with a valid date of birth before a valid date of death,
        // and a death in the program's tax year; each failure shows the first rule broken.
        if (pagina == TabSheetSuccessie) {
            if (m_dm->AantalKlanten() == 0) {
                m_meldingen.informatie(EerstKlant);
                terug();
            } else {
                const Rij k = m_dm->HuidigeKlantRij();
                const QDate geb = k.datum(QStringLiteral("Geboortedatum"));
                const QDate overl = k.datum(QStringLiteral("Overlijdensdatum"));
                if (!geb.isValid())
                    m_meldingen.fout(QStringLiteral("De geboortedatum van de overledene is niet ingevuld."));
                else if (!overl.isValid())
                    m_meldingen.fout(QStringLiteral("De overlijdensdatum van de overledene is niet ingevuld."));
                else if (!(geb < overl))
                    m_meldingen.fout(QStringLiteral("De geboortedatum van de overledene ligt niet voor de overlijdensdatum."));
                else if (overl.year() != 2015)
                    m_meldingen.fout(QStringLiteral("De overlijdensdatum ligt niet in 2015\nU dient Quira Advies ")
                                     + QString::number(overl.year()).rightJustified(4, u'0') + QStringLiteral(" te gebruiken."));
                else
                    openModule(AangifteSuccessie);
                // Refused or done, the list comes back: the page that only says the module is
                // being loaded never stays.
                terug();
            }
        } else if (pagina == TabSheetSchenking) {
            // Gift return: only a client count is needed.
            if (m_dm->AantalKlanten() == 0)
                m_meldingen.informatie(EerstKlant);
            else
                openModule(AangifteSchenking);
            terug();
        } else if (const QString module = eigenPaginas.key(pagina); !module.isEmpty()) {
            const Start *s = nullptr;
            // The last Start naming the module wins; with none found, the module opens without a
            // field check.
            for (const auto &st : starts())
                if (st.module == module)
                    s = &st;
            if (m_dm->AantalKlanten() == 0)
                m_meldingen.informatie(EerstKlant);
            else if (!s || voldoetAan(*this, s->check))
                openModule(module);
            terug();
        }
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
    }
    m_bezigMetPagina = false;
}

void TFormMain::LoadKlantgegevens()
{
    // Fills the client window's bound fields from the current client's row.
    klantVenster()->binder().toon(m_dm->HuidigeKlantRij());
}

void TFormMain::StoreKlantgegevens()
{
    // The bound record: empty for a new client, the stored one with the edits for a change (a
    // date that does not convert keeps its stored value).
    const qint64 nr = m_dm->StoreKlant(klantVenster()->binder().rij());
    // The stored number becomes current and is selected in the list, so a new client is shown
    // right away.
    m_klant.zetKlantNr(nr);
    selecteerKlant(nr);
}

void TFormMain::KlantNieuw()
{
    // Without its data module and client window the main window cannot act on clients; that
    // is a wiring fault, told to the user instead of a crash.
    if (!QUIRA_VERWACHT(m_dm && klantVenster(), m_meldingen))
        return;
    klantVenster()->ClearFields();
    // An empty row binds blank fields, and NieuweKlant marks the next save as an insert.
    klantVenster()->binder().toon(Rij());
    klantVenster()->NieuweKlant = true;
    toonKlantVenster();
}

void TFormMain::KlantWijzig()
{
    // Returns silently while no client is current (number 0).
    if (!QUIRA_VERWACHT(m_dm && klantVenster(), m_meldingen) || m_klant.klantNr() == 0)
        return;
    klantVenster()->ClearFields();
    klantVenster()->NieuweKlant = false;
    try {
        // A load failure is reported, and the window is not shown with half-filled fields.
        LoadKlantgegevens();
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
        return;
    }
    toonKlantVenster();
}

// OK stores the client while the window is still open, so a refused save keeps the window: with
// the input for a code another client has, with the newest state after another workstation's change.
void TFormMain::toonKlantVenster()
{
    bool opgeslagen = false;
    // The callback captures a local by reference, so it is cleared after the dialog ends, also
    // when it throws, and never outlives this frame.
    klantVenster()->opslaan = [&] { return opgeslagen = bewaarKlant(); };
    int antwoord = QDialog::Rejected;
    try {
        antwoord = toonModaal(klantVenster());
    } catch (...) {
        klantVenster()->opslaan = nullptr;
        throw;
    }
    klantVenster()->opslaan = nullptr;
    // Closed with OK in another way than through its Ok: still stored.
    if (antwoord == QDialog::Accepted && !opgeslagen)
        bewaarKlant();
}

bool TFormMain::bewaarKlant()
{
    // Returns true only when storing worked; a false answer keeps the client window open.
    try {
        StoreKlantgegevens();
        return true;
    } catch (const GewijzigdFout &e) {
        m_meldingen.fout(e.tekst());
    } catch (const std::exception &e) {
        // Any other failure keeps the user's input in the window.
        m_meldingen.fout(QStringLiteral("De klant kon niet opgeslagen worden:\n") + Venstergrens::tekst(e));
        return false;
    }
    try {
        const Rij nu = m_dm->HuidigeKlantRij();
        m_dm->VernieuwKlanten();
        // A rowid of 0 means the current record no longer exists.
        if (nu.rowid() == 0) {
            // Removed by the other workstation: there is nothing left to show or to store.
            klantVenster()->reject();
            return false;
        }
        klantVenster()->ClearFields();
        // Fields are cleared first, so no value from the refused input stays next to the reloaded
        // row.
        klantVenster()->binder().toon(nu);
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
    }
    return false;
}

void TFormMain::KlantVerwijder()
{
    if (!QUIRA_VERWACHT(m_dm && m_verwijdering, m_meldingen))
        return;
    try {
        // With no clients there is nothing to delete, and no message is shown.
        if (m_dm->AantalKlanten() == 0)
            return;
        const qint64 nr = m_klant.klantNr();
        const QString naam = TDataModuleAdvies::CalcZoeknaam(m_dm->KlantRij(nr));
        const QString overzicht = m_verwijdering->Overzicht(nr);
        // The first confirmation lists what will go; both warnings must be answered with Ok.
        const QString eerste = QStringLiteral("Weet u zeker dat u de geselecteerde klant: ") + naam + u'\n'
                               + QStringLiteral("wilt verwijderen ?") + u'\n' + u'\n' + overzicht + u'\n'
                               + QStringLiteral("Wilt u bovengenoemde gegevens definitief verwijderen ?");
        if (m_meldingen.bevestiging(eerste, Meldingen::Knoppen::OkCancel, Meldingen::Soort::Waarschuwing)
            != Meldingen::Antwoord::Ok)
            return;
        const QString tweede = QStringLiteral("LET OP: WAARSCHUWING !!!\n\nAls u de geselecteerde klant\n") + naam
                               + u'\n' + QStringLiteral("wilt verwijderen,") + u'\n' + u'(' + overzicht.trimmed() + u')' + u'\n'
                               + QStringLiteral("dan worden de gegevens permanent gewist !") + u'\n' + u'\n'
                               + QStringLiteral("Weet u heel erg zeker dat u door wilt gaan ?");
        if (m_meldingen.bevestiging(tweede, Meldingen::Knoppen::OkCancel, Meldingen::Soort::Waarschuwing)
            != Meldingen::Antwoord::Ok)
            return;
        // The row is taken before deleting. When no row holds number 0, selecteerKlant picks the
        // row at the same position, clamped to the new count: deleting the last of five rows
        // selects the new last, row 3.
        const int rij = DBGridKlanten->currentIndex().row();
        // A failure has been shown by the deletion itself, once.
        if (m_verwijdering->VerwijderAlles(nr, m_meldingen))
            selecteerKlant(0, rij);
    } catch (const std::exception &e) {
        m_meldingen.fout(QStringLiteral("De klant kon niet verwijderd worden:\n") + Venstergrens::tekst(e));
    }
}

void TFormMain::GetHelp(const QString &pagina)
{
    // An empty page name opens the manual's contents; F1 passes the client list page.
    Help::open(m_meldingen, pagina);
}

QWidget *TFormMain::brengNaarVoren()
{
    // Restores a minimised window before raising it, since raising alone does not undo a minimise.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QWidget *modaal = QApplication::activeModalWidget();
    // An open modal dialog is raised above this window and returned, since it is the window that
    // takes input.
    if (modaal && modaal != this) {
        modaal->raise();
        modaal->activateWindow();
        return modaal;
    }
    return this;
}
