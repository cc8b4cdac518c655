/*
 * A modal window for entering gift tax returns of the current client. It builds the main tabs by
 * hand, binds each question field to the current return through m_binder, and shows the detail
 * rows in RijenLijst models over the data module's lists. Typed changes reach the module only
 * through PostTables, which tab changes, Tab, Enter, the buttons and closing all call first; when
 * it fails, the cursor stays where it was. The module's tabellenVernieuwd signal leads to
 * toonHuidige, which redraws every list and the current return while m_bijwerken mutes the change
 * handlers. Calculation, printing and the explanation window work on stored data, so each of them
 * posts before it runs.
 */
#include "schenkingvenster/TFormAangifteSchenking.h"
#include "rapportvenster/TFormToelichting.h"
#include "schenking/SchenkingCodes.h"
#include "widgets/Markeerbeeld.h"
#include "widgets/Tabbladen.h"

#include "clients/Fiscaalnummers.h"
#include "clients/QuiraIB.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormImportQuiraIB.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "core/ProgrammaBestanden.h"
#include "forms/FormBinder.h"
#include "forms/RijenGrid.h"
#include "forms/RijenLijst.h"
#include "schenking/SchenkingAfdruk.h"
#include "schenking/TDataModuleSchenking.h"
#include "schema/Velden.h"
#include "schenkingvenster/TFormImportSchenking.h"
#include "schenkingvenster/TFormSchVerwantschap.h"
#include "widgets/GridKolommen.h"
#include "widgets/Help.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/TFormAangiftejaar.h"
#include "widgets/ToetsFilter.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace {

// Shown by PageControlMainChange when a page other than the list is chosen while the module holds
// no return.
const QString GeenAangifte = QStringLiteral("U dient eerst een nieuwe schenking aan te maken.");
// Shown by exportPdf when a PDF export is asked for from any page but Berekening.
const QString AlleenBerekening =
    QStringLiteral("Aangifte exporteren naar Pdf-bestand kan alleen vanuit het scherm Berekening.");
// Category legend for the items grid; its numbers match the Cat column. showEvent puts it in
// LabelCategorieLegenda on every showing.
const QString Legenda = QStringLiteral(
    "Cat 1: geldbedrag\nCat 2: effecten (geen AB aandelen) (Nominale waarde/ Aantal/ Naam fonds/ Koers)\n"
    "Cat 3: ondernemingsvermogen / AB aandelen\nCat 4: overige zaken\n"
    "Cat 5: (deel van) afgezonderd particulier vermogen (APV)\n"
    "Cat 6: giften onroerende zaken (vul ook de WOZ-waarde in op tabblad Onroerende zaken)\nCat 7: giften overig");
// Shown by ControleerVerkSofinummer when the text holds something other than digits and is not
// exactly 'nvt'.
const QString SofiAlleenCijfers = QStringLiteral(
    "Een nederlands sofinummer bevat alleen cijfers.\nIndien de persoon in kwestie niet over een\n"
    "een nederlands sofinummer beschikt, kunt u\n'nvt' invullen.");
// Shown by eventFilter when the '(?) uitleg' label beside the fiscal number is clicked.
const QString SofiHelp = QStringLiteral(
    "Als de verkrijger geen BSN/Sofinummer/Fiscaalnummer heeft of het nummer is niet te achterhalen,\n"
    "dan kan 'nvt' ingevuld worden.");

// The same help page opens from F1 and from the Help menu item.
const QString HelpPagina = QStringLiteral("schenking.html");
// File names for the three brochure menu items. openBrochure looks them up in brochureMap or, when
// that is empty, in the program's data folder.
const QString ToelichtingAangifte = QStringLiteral("Toelichting Aangifte Schenkbelasting.pdf");
const QString BrochureSchenken = QStringLiteral("Brochure Schenken.pdf");
const QString BrochureBedrijfsopvolging = QStringLiteral("Brochure Bedrijfsopvolgingsregeling Erven en Schenken.pdf");

// Returns true when w or any of its parents is a table view, so a cell editor inside a grid counts
// as the grid. FormKeyDown uses this to leave the arrow keys to grids.
bool isGrid(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QTableView *>(w))
            return true;
    return false;
}

// Finds the nearest RijenGrid at or above w, or returns null. This lets Enter inside an open cell
// editor find the grid the editor belongs to.
RijenGrid *gridVan(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *g = qobject_cast<RijenGrid *>(w))
            return g;
    return nullptr;
}

} // namespace

TFormAangifteSchenking::TFormAangifteSchenking(TDataModuleSchenking &dm, TDataModuleAdvies &advies, Meldingen &meldingen,
                                               QWidget *parent)
    : QDialog(parent), m_dm(dm), m_advies(advies), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_binder(new FormBinder(QStringLiteral("SchAlgemeen"), meldingen, this))
{
    setObjectName(QStringLiteral("FormAangifteSchenking"));
    setWindowTitle(QStringLiteral("Aangifte Schenkbelasting"));
    // Every page below is placed with fixed coordinates that assume this 800 by 600 size.
    setFixedSize(800, 600);
    Stijl::zetVenster(this);
    // Three marker pictures. zetMarkering shows one of them, chosen by its Beeld value, for every
    // value except Geen.
    for (int i = 0; i < 3; ++i)
        m_beelden[i] = Markeerbeeld::teken(i);

    // The sub-dialogs are made once, parented to this window, and reused on every call.
    FormSchVerwantschap = new TFormSchVerwantschap(this);
    FormImportSchenking = new TFormImportSchenking(dm, meldingen, this);
    FormAangiftejaar = new TFormAangiftejaar(this);
    FormImportQuiraIB = new TFormImportQuiraIB(meldingen, this);

    // Default report output: RapportUitvoer shows or saves the document. A failure is reported
    // only when it came with an error text. The result tells whether output succeeded.
    toon = [this](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        QString fout;
        const bool ok = RapportUitvoer::toon(doc, apparaat, this, &fout);
        if (!ok && !fout.isEmpty())
            m_meldingen.fout(QStringLiteral("Het Pdf-bestand kon niet worden opgeslagen:\n") + fout);
        return ok;
    };
    // Default brochure opener: it hands the local file to the desktop and returns false when that
    // fails.
    openBestand = [](const QString &pad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pad)); };

    // The main menu.
    auto *menu = new QMenuBar(this);
    // The menu bar is placed by hand over the top 22 pixels; PageControlMain starts just below it,
    // at y 28.
    menu->setGeometry(0, 0, width(), 22);
    QMenu *aangifte = menu->addMenu(QStringLiteral("&Aangifte"));
    Nieuweaangifte1 = aangifte->addAction(QStringLiteral("Nieuwe aangifte"));
    aangifte->addSeparator();
    ImportVerkQuiraIB1 = aangifte->addAction(QStringLiteral("Importeer Verkrijger uit Quira IB"));
    aangifte->addSeparator();
    ExportaangiftePdf1 = aangifte->addAction(QStringLiteral("Aangifte exporteren naar PDF..."));
    ExportaanslagPdf1 = aangifte->addAction(QStringLiteral("Aanslag exporteren naar PDF..."));
    aangifte->addSeparator();
    Verwijderen1 = aangifte->addAction(QStringLiteral("Verwijderen"));
    Voorkeuren1 = menu->addMenu(QStringLiteral("&Instellingen"))->addAction(QStringLiteral("Voorkeuren"));
    QMenu *brochures = menu->addMenu(QStringLiteral("&Brochures"));
    BelastingdienstToelichtingAangifteSchenkbelasting1 =
        brochures->addAction(QStringLiteral("Belastingdienst Toelichting Aangifte Schenkbelasting"));
    BelastingdienstBrochureSchenken1 = brochures->addAction(QStringLiteral("Belastingdienst Brochure Schenken"));
    BelastingdienstBrochureBedrijfsopvolging1 =
        brochures->addAction(QStringLiteral("Belastingdienst Brochure Bedrijfsopvolging"));
    MenuitemHelp = menu->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("Help"));

    // Each menu action runs its handler inside Venstergrens::voerUit with the window's Meldingen,
    // the same wrapper the page buttons use. The handler f is captured by value in the connection.
    auto actie = [this](QAction *a, auto &&f) {
        connect(a, &QAction::triggered, this, [this, f] { Venstergrens::voerUit(m_meldingen, f); });
    };
    // Nieuwe aangifte and Verwijderen reuse the button handlers, but without the pressed look that
    // m_panelDruk gives the buttons.
    actie(Nieuweaangifte1, [this] { PanelSchenkingInsertClick(); });
    actie(ImportVerkQuiraIB1, [this] { ImportVerkQuiraIB1Click(); });
    actie(ExportaangiftePdf1, [this] { ExportaangiftePdf1Click(); });
    actie(ExportaanslagPdf1, [this] { ExportaanslagPdf1Click(); });
    actie(Verwijderen1, [this] { PanelSchenkingDeleteClick(); });
    // When no m_voorkeuren window has been set, the Voorkeuren item does nothing.
    actie(Voorkeuren1, [this] {
        if (m_voorkeuren)
            toonModaal(m_voorkeuren);
    });
    actie(MenuitemHelp, [this] { Help::open(m_meldingen, HelpPagina); });
    actie(BelastingdienstToelichtingAangifteSchenkbelasting1, [this] { openBrochure(ToelichtingAangifte); });
    actie(BelastingdienstBrochureSchenken1, [this] { openBrochure(BrochureSchenken); });
    actie(BelastingdienstBrochureBedrijfsopvolging1, [this] { openBrochure(BrochureBedrijfsopvolging); });

    // The pages must exist before the bottom widgets and the signal connections below, which use
    // page widgets such as LabelCorrectTeBetalen and DBEditCorrectieReden.
    bouwPaginas();

    // Under the pages: whose returns these are, the progress of a calculation, and the way out.
    auto *van = new QLabel(QStringLiteral("Schenking van"), this);
    van->setGeometry(12, 540, 90, 18);
    LabelNalatenschapVan = new QLabel(this);
    LabelNalatenschapVan->setObjectName(QStringLiteral("LabelNalatenschapVan"));
    LabelNalatenschapVan->setGeometry(104, 540, 300, 18);
    QFont vet = LabelNalatenschapVan->font();
    vet.setBold(true);
    LabelNalatenschapVan->setFont(vet);
    // A 0 to 100 bar, fed by the module's voortgang signal during a calculation and reset to 0 on
    // every showing.
    GaugeCalc = new QProgressBar(this);
    GaugeCalc->setObjectName(QStringLiteral("GaugeCalc"));
    GaugeCalc->setGeometry(12, 564, 392, 18);
    GaugeCalc->setRange(0, 100);
    GaugeCalc->setValue(0);
    GaugeCalc->setTextVisible(false);
    // Same button maker as in bouwPaginas. Strong focus lets Tab reach these buttons, so
    // FormKeyDown can press them with Enter.
    auto panel = [this](QWidget *ouder, const QString &naam, const QString &tekst, const QRect &r) {
        auto *k = new PanelKnop(tekst, ouder);
        k->setObjectName(naam);
        k->setGeometry(r);
        k->setFocusPolicy(Qt::StrongFocus);
        return k;
    };
    PanelNaarHoofdmenu = panel(this, QStringLiteral("PanelNaarHoofdmenu"), QStringLiteral("<- Klanten"), QRect(530, 546, 120, 36));
    PanelGoAanslagen = panel(this, QStringLiteral("PanelGoAanslagen"), QStringLiteral("-> Berekening"), QRect(664, 546, 124, 36));
    // The pressed look comes first. close() ends in done(), which stores the return and closes the
    // tables before the window may go.
    connect(PanelNaarHoofdmenu, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelNaarHoofdmenu);
        close();
    });
    connect(PanelGoAanslagen, &PanelKnop::geklikt, this, [this] { PanelGoAanslagenClick(); });

    // Every table refresh from the module redraws the lists and the current return.
    connect(&m_dm, &TDataModuleSchenking::tabellenVernieuwd, this, [this] { toonHuidige(); });
    connect(&m_dm, &TDataModuleSchenking::voortgang, this, [this](int w) {
        GaugeCalc->setValue(w);
        // repaint paints at once rather than waiting for the event loop, so the bar moves while a
        // calculation keeps that loop busy.
        GaugeCalc->repaint();
    });
    // Shows or hides the label, reason and amount of the corrected payment together. The
    // Berekening page hides all three before each calculation, and this signal may show them
    // again.
    connect(&m_dm, &TDataModuleSchenking::correctieZichtbaar, this, [this](bool zichtbaar) {
        LabelCorrectTeBetalen->setVisible(zichtbaar);
        DBEditCorrectieReden->setVisible(zichtbaar);
        DBEditCorrectTeBetalen->setVisible(zichtbaar);
    });
    // Results of the net/gross helper go, formatted as amounts, into the four value labels of the
    // Rekenhulp page.
    connect(&m_dm, &TDataModuleSchenking::nettoBrutoBerekend, this, [this](const SchenkingEngine::NettoBruto &u) {
        LabelNettoTeBetalen->setText(Opmaak::bedrag(u.nettoTeBetalen));
        LabelNettoBelastinggrondslag->setText(Opmaak::bedrag(u.nettoBelastinggrondslag));
        LabelNettoVrijstelling->setText(Opmaak::bedrag(u.nettoVrijstelling));
        LabelBrutoSchenking->setText(Opmaak::bedrag(u.brutoSchenking));
    });
    // FormKeyDown sees the keys of the whole window first; when it returns false, the key is left
    // to the focused widget.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });

    // The module's rules go to the binder; the existing comment in toonHuidige ties the enabling
    // rules to the return being shown.
    m_binder->zetRegels(TDataModuleSchenking::regels());
    // The binder's record is the current return of the module's set; storing it there and
    // posting the module keeps one write for the return and its detail rows.
    m_binder->zetOpslaan([this](Rij &r) {
        // The module's row knows which version this workstation last read or wrote; the
        // binder's copy may be older than its own last save.
        for (Rij &a : m_dm.aangiften())
            if (a.rowid() == r.rowid() && r.rowid() != 0) {
                // Example: after this workstation saved, the module's row holds version 7. A
                // binder copy still holding 6 replaces every field, but the row keeps 7.
                const qint64 versie = a.versie();
                a = r;
                a.zetVersie(versie);
            }
        // A rowid of 0 matches no row, so a record that was never stored changes nothing in the
        // list before this post.
        m_dm.PostTables();
        // The binder counts the store as done once the module's post has returned.
        return true;
    });
    // The binder stores only when asked, which PostTables does through post(), not on every edit.
    m_binder->zetPostMomenten(FormBinder::Post::OpVerzoek);
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{PageControlMain, Vensterruimte::Breder | Vensterruimte::Hoger}, {LabelNalatenschapVan, Vensterruimte::NaarOnder}, {GaugeCalc, Vensterruimte::NaarOnder}, {PanelNaarHoofdmenu, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}, {PanelGoAanslagen, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

// Builds every tab page by hand and binds each field widget to a field of the return through
// m_binder; bound widgets are named 'DBEdit', 'DBMemo' and so on plus the field name. The end of
// the method wires the tab changes, the buttons, the selection in the list of returns and the
// fiscal-number checks.
void TFormAangifteSchenking::bouwPaginas()
{
    PageControlMain = new Tabbladen(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    PageControlMain->setGeometry(8, 28, 784, 504);
    PageControlMain->setDocumentMode(false);

    // Each page is a plain widget that the tab set takes over.
    auto pagina = [](QTabWidget *tabs, const QString &naam, const QString &titel) {
        auto *w = new QWidget;
        w->setObjectName(naam);
        tabs->addTab(w, titel);
        return w;
    };
    // A label taller than the default 18 pixels wraps its text, so giving a height is how a long
    // question gets more than one line.
    auto label = [](QWidget *ouder, const QString &tekst, int x, int y, int breedte, int hoogte = 18) {
        auto *l = new QLabel(tekst, ouder);
        l->setGeometry(x, y, breedte, hoogte);
        l->setWordWrap(hoogte > 18);
        return l;
    };
    // Headings are bold and two points larger, and never wrap, even though they are 20 pixels
    // high.
    auto kop = [&label](QWidget *ouder, const QString &tekst, int x, int y, int breedte) {
        QLabel *l = label(ouder, tekst, x, y, breedte, 20);
        l->setWordWrap(false);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
        return l;
    };
    namespace V = Veld::SchAlgemeen;
    auto veldNaam = [](const Schema::VeldSleutel &veld) { return QString::fromLatin1(veld.naam); };
    // lengte 0 leaves the edit unlimited; a positive value caps the number of characters, as the
    // one-character J/N fields use.
    auto edit = [this, veldNaam](QWidget *ouder, const Schema::VeldSleutel &veld, int x, int y, int breedte,
                                 int lengte = 0) {
        auto *e = new QLineEdit(ouder);
        e->setObjectName(QStringLiteral("DBEdit") + veldNaam(veld));
        e->setGeometry(x, y, breedte, 21);
        if (lengte > 0)
            e->setMaxLength(lengte);
        m_binder->bind(e, veld);
        return e;
    };
    // One-character answer fields with the J/N key filter; their length cap of 1 comes from edit.
    auto jn = [&edit](QWidget *ouder, const Schema::TekstVeld &veld, int x, int y) {
        QLineEdit *e = edit(ouder, veld, x, y, 25, 1);
        ToetsFilter::installeer(e, KeyPressJN);
        return e;
    };
    // Date fields use a day/month/year input mask that shows blanks as '_', accept digit keys
    // only, and are bound through bindDatum instead of bind.
    auto datum = [this, veldNaam](QWidget *ouder, const Schema::DatumVeld &veld, int x, int y) {
        auto *e = new QLineEdit(ouder);
        e->setObjectName(QStringLiteral("DBEdit") + veldNaam(veld));
        e->setGeometry(x, y, 80, 21);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        ToetsFilter::installeer(e, KeyPressPosNumber);
        m_binder->bindDatum(e, veld);
        return e;
    };
    auto getal = [&edit](QWidget *ouder, const Schema::VeldSleutel &veld, int x, int y, int breedte) {
        QLineEdit *e = edit(ouder, veld, x, y, breedte);
        ToetsFilter::installeer(e, KeyPressPosNumber);
        return e;
    };
    // Tab leaves a memo instead of inserting a tab character, so Tab keeps moving between fields,
    // and FormKeyDown posts on it as on any other field.
    auto memo = [this, veldNaam](QWidget *ouder, const Schema::TekstVeld &veld, const QRect &r) {
        auto *m = new QPlainTextEdit(ouder);
        m->setObjectName(QStringLiteral("DBMemo") + veldNaam(veld));
        m->setGeometry(r);
        m->setTabChangesFocus(true);
        m_binder->bind(m, veld);
        return m;
    };
    auto panel = [](QWidget *ouder, const QString &naam, const QString &tekst, const QRect &r) {
        auto *k = new PanelKnop(tekst, ouder);
        k->setObjectName(naam);
        k->setGeometry(r);
        k->setFocusPolicy(Qt::StrongFocus);
        return k;
    };
    // For detail grids, each filter is set by column index. The window also filters the grid's
    // events, so focusing a grid with no current cell selects cell (0, 0), as eventFilter shows.
    auto grid = [this](QWidget *ouder, const QString &naam, const QRect &r, RijenLijst *lijst,
                       const QHash<int, RijenGrid::Filter> &filters) {
        auto *g = new RijenGrid(lijst, ouder);
        g->setObjectName(naam);
        g->setGeometry(r);
        for (auto f = filters.begin(); f != filters.end(); ++f)
            g->zetFilter(f.key(), f.value());
        // Entering the grid puts the cursor in its first cell, so typing starts right away.
        g->installEventFilter(this);
        return g;
    };

    // ---- Schenkingen ---------------------------------------------------------------------
    TabSheetSchenkingen = pagina(PageControlMain, QStringLiteral("TabSheetSchenkingen"), QStringLiteral("Schenkingen"));
    // The list of returns can't be edited and selects whole rows. Choosing a row makes that return
    // current, through the currentRowChanged handler near the end.
    DBGridSchenkingen = new QTableView(TabSheetSchenkingen);
    DBGridSchenkingen->setObjectName(QStringLiteral("DBGridSchenkingen"));
    DBGridSchenkingen->setGeometry(12, 12, 580, 380);
    m_lijstAangiften = new RijenLijst(QStringLiteral("SchAlgemeen"), m_dm.aangiften(),
                                      {{QStringLiteral("VerkNaam"), QStringLiteral("Verkrijger naam")},
                                       {QStringLiteral("DatumSchenking"), QStringLiteral("Datum schenking")},
                                       {QStringLiteral("Subtotaal"), QStringLiteral("Subtotaal")},
                                       {QStringLiteral("CorrectTeBetalen"), QStringLiteral("Te betalen")}},
                                      false, this);
    DBGridSchenkingen->setModel(m_lijstAangiften);
    DBGridSchenkingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSchenkingen->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridSchenkingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSchenkingen->verticalHeader()->hide();
    DBGridSchenkingen->verticalHeader()->setDefaultSectionSize(18);
    // Same colours that SchenkingGrid::zetKleuren gives a grid.
    QPalette gp = DBGridSchenkingen->palette();
    gp.setColor(QPalette::Base, Kleuren::gridCel());
    gp.setColor(QPalette::Text, Qt::black);
    DBGridSchenkingen->setPalette(gp);
    PanelSchenkingInsert = panel(TabSheetSchenkingen, QStringLiteral("PanelSchenkingInsert"),
                                 QStringLiteral("Nieuwe schenking"), QRect(608, 12, 156, 31));
    PanelSchenkingImport = panel(TabSheetSchenkingen, QStringLiteral("PanelSchenkingImport"), QStringLiteral("Importeren"),
                                 QRect(608, 52, 156, 31));
    PanelSchenkingDelete = panel(TabSheetSchenkingen, QStringLiteral("PanelSchenkingDelete"), QStringLiteral("Verwijderen"),
                                 QRect(608, 92, 156, 31));
    label(TabSheetSchenkingen,
          QStringLiteral("Klik op Nieuwe schenking om een nieuwe schenking aan te maken.\n"
                         "U wordt dan automatisch naar het tabblad Vragen gebracht."),
          12, 404, 580, 40);

    // ---- Vragen --------------------------------------------------------------------------
    TabSheetVragen = pagina(PageControlMain, QStringLiteral("TabSheetVragen"), QStringLiteral("Vragen"));
    PageControlAlgemeneVragen = new Tabbladen(TabSheetVragen);
    PageControlAlgemeneVragen->setObjectName(QStringLiteral("PageControlAlgemeneVragen"));
    PageControlAlgemeneVragen->setGeometry(6, 6, 766, 462);
    // Label column at x 16 and field column at x 200, shared by the Voorblad and Verkrijger pages
    // and used for placement further down.
    const int lx = 16, ex = 200;

    TabSheetVoorblad = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetVoorblad"), QStringLiteral("Voorblad"));
    label(TabSheetVoorblad, QStringLiteral("Schenkingsnummer"), lx, 19, 180);
    DBEditSchenkingsNr = edit(TabSheetVoorblad, V::SchenkingsNr, ex, 16, 160, 32);
    label(TabSheetVoorblad, QStringLiteral("Datum van de schenking"), lx, 49, 180);
    DBEditDatumSchenking = datum(TabSheetVoorblad, V::DatumSchenking, ex, 46);
    label(TabSheetVoorblad, QStringLiteral("[ DD/MM/JJJJ ]"), ex + 90, 49, 120);
    kop(TabSheetVoorblad, QStringLiteral("Gekozen woonplaats"), lx, 88, 250);
    PanelConsulent = panel(TabSheetVoorblad, QStringLiteral("PanelConsulent"), QStringLiteral("Intermediair"),
                           QRect(ex + 200, 86, 110, 25));
    const QStringList woonplaats{QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Postcode"),
                                 QStringLiteral("Plaats"), QStringLiteral("Telefoon")};
    // These arrays run in step: index i gives the widget slot, its field, its maximum length and
    // its width. For example, i = 2 is the postcode, with length 6 and width 70.
    QLineEdit **wpl[] = {&DBEditGekWplNaam, &DBEditGekWplAdres, &DBEditGekWplPostcode, &DBEditGekWplPlaats,
                         &DBEditGekWplTelefoon};
    const Schema::TekstVeld wplVelden[] = {V::GekWplNaam, V::GekWplAdres, V::GekWplPostcode, V::GekWplPlaats,
                                           V::GekWplTelefoon};
    const int lengtes[] = {128, 128, 6, 128, 30};
    const int breedtes[] = {300, 300, 70, 220, 140};
    for (int i = 0; i < 5; ++i) {
        // Rows are 28 pixels apart, starting at y 118; the fifth row (telephone) lands at 118 + 4
        // × 28 = 230.
        const int y = 118 + i * 28;
        label(TabSheetVoorblad, woonplaats[i], lx, y + 3, 180);
        *wpl[i] = edit(TabSheetVoorblad, wplVelden[i], ex, y, breedtes[i], lengtes[i]);
    }
    // The postcode keeps its 6-character cap and gets the postcode key filter on top of it.
    ToetsFilter::installeer(DBEditGekWplPostcode, KeyPressPostcode);
    DBCheckBoxAfzonderlijkBiljet = new QCheckBox(TabSheetVoorblad);
    DBCheckBoxAfzonderlijkBiljet->setObjectName(QStringLiteral("DBCheckBoxAfzonderlijkBiljet"));
    DBCheckBoxAfzonderlijkBiljet->setGeometry(lx, 268, 20, 20);
    m_binder->bind(DBCheckBoxAfzonderlijkBiljet, V::AfzonderlijkBiljet);
    label(TabSheetVoorblad, QStringLiteral("Wilt u per verkrijger afzonderlijk een aanslag ontvangen ?"), lx + 24, 269, 500);
    label(TabSheetVoorblad, QStringLiteral("Aantal bijlagen"), lx, 303, 180);
    DBEditAantalBijlagen = getal(TabSheetVoorblad, V::AantalBijlagen, ex, 300, 50);

    TabSheetGift = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetGift"), QStringLiteral("Gift"));
    label(TabSheetGift,
          QStringLiteral("Let op: een gift is niet hetzelfde als een schenking ! Zie Help !\n"
                         "Indien de schenking (mede) uit een gift bestaat, vul dan onderstaande vragen in.\n"
                         "Gebruik bij 'Gegevens schenking' cat 5 en/of 6 om de waarde van de gift aan de geven."),
          lx, 12, 730, 54);
    label(TabSheetGift, QStringLiteral("Bestaat de schenking (mede) uit een gift ?"), lx, 81, 500);
    DBEditSchenkingOokGift = jn(TabSheetGift, V::SchenkingOokGift, 560, 78);
    label(TabSheetGift, QStringLiteral("Op grond van welke rechtshandeling heeft dit plaatsgevonden ?"), lx, 114, 720);
    DBMemoGiftRechtshandeling = memo(TabSheetGift, V::GiftRechtshandeling, QRect(lx, 134, 730, 100));
    label(TabSheetGift,
          QStringLiteral("Nadere gegevens van de bevoordeling. Vermeld alle gegevens die nodig zijn voor de vaststelling "
                         "van de waarde van de bevoordeling."),
          lx, 244, 730, 34);
    DBMemoGiftGegevens = memo(TabSheetGift, V::GiftGegevens, QRect(lx, 280, 730, 140));

    TabSheetEerdereSch = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetEerdereSch"),
                                QStringLiteral("Eerdere schenkingen"));
    label(TabSheetEerdereSch,
          QStringLiteral("Heeft de schenker in hetzelfde kalenderjaar meer schenkingen gedaan aan de verkrijger ?"), lx, 15,
          620);
    DBEditMeerdereSchDitJaar = jn(TabSheetEerdereSch, V::MeerdereSchDitJaar, 660, 12);
    kop(TabSheetEerdereSch, QStringLiteral("Gegevens van andere schenkingen"), lx, 50, 400);
    m_lijstEerdere = new RijenLijst(QStringLiteral("SchEerdere"), m_dm.eerdere(),
                                    {{QStringLiteral("Datum"), QStringLiteral("Datum schenk")},
                                     {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                                     {QStringLiteral("AangifteDatum"), QStringLiteral("Datum aang")},
                                     {QStringLiteral("SchenkingsNr"), QStringLiteral("SchenkingsNr")},
                                     {QStringLiteral("Bedrag"), QStringLiteral("Waarde")},
                                     {QStringLiteral("Betaald"), QStringLiteral("Betaald")}},
                                    true, this);
    // Columns 0, 2 and 4 (the two dates and the value) take positive-number keys only;
    // description, number and paid take any key.
    DBGridEerdereSch = grid(TabSheetEerdereSch, QStringLiteral("DBGridEerdereSch"), QRect(lx, 76, 730, 300), m_lijstEerdere,
                            {{0, KeyPressPosNumber}, {2, KeyPressPosNumber}, {4, KeyPressPosNumber}});
    PanelEerdereSchDelete = panel(TabSheetEerdereSch, QStringLiteral("PanelEerdereSchDelete"), QStringLiteral("Verwijder"),
                                  QRect(lx, 386, 100, 25));

    TabSheetVrijstellingen = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetVrijstellingen"),
                                    QStringLiteral("Vrijstellingen"));
    // The J/N fields of this page line up at x 660.
    const int jx = 660;
    label(TabSheetVrijstellingen, QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling ?"), lx, 15, 620);
    DBEditVrijstEenmaligVerhoogd = jn(TabSheetVrijstellingen, V::VrijstEenmaligVerhoogd, jx, 12);
    label(TabSheetVrijstellingen,
          QStringLiteral("Heeft u vóór 1 januari 2010 reeds gebruik gemaakt van de 'normale' eenmalig verhoogde "
                         "vrijstelling ?"),
          lx + 20, 40, 600, 34);
    DBEditVrijstEenmVerhEerder = jn(TabSheetVrijstellingen, V::VrijstEenmVerhEerder, jx, 45);
    label(TabSheetVrijstellingen,
          QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling of de aanvullende verhoogde vrijstelling "
                         "voor de eigen woning ?"),
          lx + 20, 79, 600, 34);
    DBEditVrijstEenmVerhWoning = jn(TabSheetVrijstellingen, V::VrijstEenmVerhWoning, jx, 79);
    label(TabSheetVrijstellingen,
          QStringLiteral("Doet u een beroep op de eenmalig verhoogde vrijstelling voor het financieren van een dure studie ?"),
          lx + 20, 117, 600, 34);
    DBEditVrijstEenmVerhStudie = jn(TabSheetVrijstellingen, V::VrijstEenmVerhStudie, jx, 122);
    label(TabSheetVrijstellingen, QStringLiteral("Doet u een beroep op een andere bijzondere vrijstelling ?"), lx, 169, 620);
    DBEditVrijstAndereBijzondere = jn(TabSheetVrijstellingen, V::VrijstAndereBijzondere, jx, 166);
    label(TabSheetVrijstellingen, QStringLiteral("Zo ja ... vermeld welke andere vrijstelling van toepassing is."), lx + 20,
          201, 600);
    DBEditVrijstAndereOmschrijving =
        edit(TabSheetVrijstellingen, V::VrijstAndereOmschrijving, lx + 20, 222, 600, 255);
    label(TabSheetVrijstellingen, QStringLiteral("Bedrag vrijstelling"), lx + 20, 257, 200);
    DBEditVrijstAndereBedrag = getal(TabSheetVrijstellingen, V::VrijstAndereBedrag, lx + 230, 254, 110);
    DBEditVrijstAndereBedrag->setAlignment(Qt::AlignRight);

    TabSheetVerdereGegevens = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetVerdereGegevens"),
                                     QStringLiteral("Verdere gegevens"));
    label(TabSheetVerdereGegevens, QStringLiteral("Voor wiens rekening komt het verschuldigde schenkingsrecht ?"), lx, 15,
          500);
    RadioGroupWieBetaald = new QButtonGroup(this);
    const QStringList betalers{QStringLiteral("Schenker"), QStringLiteral("Verkrijger")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(betalers[i], TabSheetVerdereGegevens);
        r->setObjectName(QStringLiteral("RadioButtonWieBetaald") + betalers[i]);
        r->setGeometry(lx + 20, 38 + i * 22, 200, 20);
        RadioGroupWieBetaald->addButton(r, i);
    }
    // Button ids 0 and 1 are stored as 1 and 2, so Schenker is 1. PageControlMainChange tests for
    // that 1 to show the grossed-up total.
    m_binder->bind(RadioGroupWieBetaald, V::WieBetaaldSchenkingsrecht,
                   {QVariant::fromValue<qlonglong>(1), QVariant::fromValue<qlonglong>(2)});
    label(TabSheetVerdereGegevens,
          QStringLiteral("Indien gekozen wordt voor Schenker, dan komt dit neer op schenken vrij van schenkbelasting."),
          lx + 20, 86, 700);
    label(TabSheetVerdereGegevens, QStringLiteral("Is er een notariële akte van de schenking opgemaakt ?"), lx, 127, 500);
    DBEditAkteGemaakt = jn(TabSheetVerdereGegevens, V::AkteGemaakt, 560, 124);
    label(TabSheetVerdereGegevens, QStringLiteral("Zo ja ... datum akte"), lx + 20, 159, 200);
    DBEditDatumAkte = datum(TabSheetVerdereGegevens, V::DatumAkte, 260, 156);
    label(TabSheetVerdereGegevens, QStringLiteral("Naam en adres van de notaris"), lx + 20, 189, 230);
    DBEditNotarisNaamPlaats = edit(TabSheetVerdereGegevens, V::NotarisNaamPlaats, 260, 186, 400, 128);

    TabSheetToelichting = pagina(PageControlAlgemeneVragen, QStringLiteral("TabSheetToelichting"),
                                 QStringLiteral("Toelichting"));
    label(TabSheetToelichting,
          QStringLiteral("Ruimte voor nadere toelichting.\nAls er nog nadere gegevens zijn die van belang zijn voor de "
                         "berekening van het recht van schenking, moet u die hieronder vermelden."),
          lx, 12, 730, 50);
    DBMemoToelichting = memo(TabSheetToelichting, V::Toelichting, QRect(lx, 68, 730, 350));

    // ---- Verkrijger ----------------------------------------------------------------------
    TabSheetVerkrijger = pagina(PageControlMain, QStringLiteral("TabSheetVerkrijger"), QStringLiteral("Verkrijger"));
    kop(TabSheetVerkrijger, QStringLiteral("Verkrijger"), lx, 12, 300);
    auto rij = [&](const QString &tekst, int y) { label(TabSheetVerkrijger, tekst, lx, y + 3, 180); };
    rij(QStringLiteral("Naam"), 44);
    DBEditVerkNaam = edit(TabSheetVerkrijger, V::VerkNaam, ex, 44, 320, 128);
    rij(QStringLiteral("Adres"), 72);
    DBEditVerkAdres = edit(TabSheetVerkrijger, V::VerkAdres, ex, 72, 320, 64);
    rij(QStringLiteral("Postcode"), 100);
    DBEditVerkPostcode = edit(TabSheetVerkrijger, V::VerkPostcode, ex, 100, 70, 10);
    ToetsFilter::installeer(DBEditVerkPostcode, KeyPressPostcode);
    rij(QStringLiteral("Woonplaats"), 128);
    DBEditVerkWoonplaats = edit(TabSheetVerkrijger, V::VerkWoonplaats, ex, 128, 220, 32);
    rij(QStringLiteral("Land"), 156);
    DBEditVerkLand = edit(TabSheetVerkrijger, V::VerkLand, ex, 156, 220, 32);
    rij(QStringLiteral("Geboortedatum"), 196);
    DBEditVerkGeboortedatum = datum(TabSheetVerkrijger, V::VerkGeboortedatum, ex, 196);
    rij(QStringLiteral("Geslacht (M/V)"), 224);
    DBEditVerkGeslacht = edit(TabSheetVerkrijger, V::VerkGeslacht, ex, 224, 25, 1);
    ToetsFilter::installeer(DBEditVerkGeslacht, KeyPressMV);
    rij(QStringLiteral("Sofinummer"), 252);
    DBEditVerkSofinummer = edit(TabSheetVerkrijger, V::VerkSofinummer, ex, 252, 100, 9);
    ToetsFilter::installeer(DBEditVerkSofinummer, KeyPressSofinummer);
    ImageVerkSofinummerOK = new QLabel(TabSheetVerkrijger);
    ImageVerkSofinummerOK->setObjectName(QStringLiteral("ImageVerkSofinummerOK"));
    ImageVerkSofinummerOK->setGeometry(ex + 106, 254, 16, 16);
    PanelCheckVerkSofinummer = panel(TabSheetVerkrijger, QStringLiteral("PanelCheckVerkSofinummer"), QStringLiteral("Check"),
                                     QRect(ex + 128, 251, 56, 23));
    ImageVerkSofinummerHelp = label(TabSheetVerkrijger, QStringLiteral("(?) uitleg"), ex + 194, 255, 90);
    ImageVerkSofinummerHelp->setObjectName(QStringLiteral("ImageVerkSofinummerHelp"));
    ImageVerkSofinummerHelp->setCursor(Qt::PointingHandCursor);
    ImageVerkSofinummerHelp->installEventFilter(this);
    rij(QStringLiteral("Verwantschap"), 292);
    DBEditVerkVerwantschap = edit(TabSheetVerkrijger, V::VerkVerwantschap, ex, 292, 220, 32);
    rij(QStringLiteral("Groep"), 320);
    DBEditVerkGroep = getal(TabSheetVerkrijger, V::VerkGroep, ex, 320, 40);
    PanelVerwantschap = panel(TabSheetVerkrijger, QStringLiteral("PanelVerwantschap"), QStringLiteral("..."),
                              QRect(ex + 46, 319, 30, 23));
    label(TabSheetVerkrijger, QStringLiteral("Zijn de verkrijger en de schenker elkaars partner ?"), lx, 363, 400);
    DBEditVerkGezamenlijkeHH = jn(TabSheetVerkrijger, V::VerkGezamenlijkeHH, 420, 360);

    // ---- Onderneming ---------------------------------------------------------------------
    TabSheetOnderneming = pagina(PageControlMain, QStringLiteral("TabSheetOnderneming"), QStringLiteral("Onderneming"));
    kop(TabSheetOnderneming, QStringLiteral("Ondernemingsvermogen / aandelen behorende tot een aanmerkelijk belang"), lx, 12,
        740);
    label(TabSheetOnderneming,
          QStringLiteral("Bestaat de schenking (mede) uit ondernemingsvermogen of aandelen behorende tot een aanmerkelijk "
                         "belang ?"),
          lx, 50, 620, 34);
    DBEditOndernemingAandelen = jn(TabSheetOnderneming, V::OndernemingAandelen, 660, 55);
    label(TabSheetOnderneming, QStringLiteral("Wordt een beroep gedaan op de faciliteiten voor de bedrijfsopvolging ?"), lx,
          103, 620);
    RadioGroupBedrijfsopvolging = new QButtonGroup(this);
    const QStringList opvolging{QStringLiteral("Nee"), QStringLiteral("Ja, op de kwijtscheldingsregeling"),
                                QStringLiteral("Ja, op de conserverende aanslag")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(opvolging[i], TabSheetOnderneming);
        r->setObjectName(QStringLiteral("RadioButtonBedrijfsopvolging%1").arg(i + 1));
        r->setGeometry(lx + 20, 126 + i * 22, 400, 20);
        RadioGroupBedrijfsopvolging->addButton(r, i);
    }
    // Button ids 0 to 2 are stored as 1 to 3, so 'Nee' is stored as 1.
    m_binder->bind(RadioGroupBedrijfsopvolging, V::Bedrijfsopvolging,
                   {QVariant::fromValue<qlonglong>(1), QVariant::fromValue<qlonglong>(2),
                    QVariant::fromValue<qlonglong>(3)});
    label(TabSheetOnderneming,
          QStringLiteral("Gebruik bij 'Gegevens schenking' cat 3 om de waarde van het ondernemingsvermogen en/of AB "
                         "aandelen aan de geven."),
          lx, 206, 740, 34);

    // ---- Onroerende zaken ----------------------------------------------------------------
    TabSheetOnroerendeZaken = pagina(PageControlMain, QStringLiteral("TabSheetOnroerendeZaken"),
                                     QStringLiteral("Onroerende zaken"));
    kop(TabSheetOnroerendeZaken, QStringLiteral("Onroerende zaken"), lx, 12, 300);
    m_lijstWoning = new RijenLijst(QStringLiteral("SchWoning"), m_dm.woningen(),
                                   {{QStringLiteral("KadastraleGemeente"), QStringLiteral("Kadastrale gemeente")},
                                    {QStringLiteral("Sectie"), QStringLiteral("Sectie")},
                                    {QStringLiteral("Nummer"), QStringLiteral("Nummer")},
                                    {QStringLiteral("Grootte"), QStringLiteral("Grootte")},
                                    {QStringLiteral("Bedrag"), QStringLiteral("Bedrag")}},
                                   true, this);
    // Only the amount column, index 4, is filtered; the land register columns take any key.
    DBGridWoning = grid(TabSheetOnroerendeZaken, QStringLiteral("DBGridWoning"), QRect(lx, 38, 744, 200), m_lijstWoning,
                        {{4, KeyPressPosNumber}});
    PanelOnrZakenDelete = panel(TabSheetOnroerendeZaken, QStringLiteral("PanelOnrZakenDelete"), QStringLiteral("Verwijder"),
                                QRect(lx, 246, 100, 25));
    label(TabSheetOnroerendeZaken,
          QStringLiteral("Onderstaande gegevens worden alleen gebruikt voor de berekening van de te verrekenen "
                         "overdrachtsbelasting in de te verwachten aanslag. De waarde komt niet terug in het biljet."),
          lx, 282, 744, 34);
    label(TabSheetOnroerendeZaken, QStringLiteral("WEV-/WOZ-waarde van de onroerende zaak/zaken (zie F1 - Help)"), lx, 331,
          480);
    DBEditTotaalWOZ = getal(TabSheetOnroerendeZaken, V::TotaalWOZ, 520, 328, 110);
    DBEditTotaalWOZ->setAlignment(Qt::AlignRight);
    label(TabSheetOnroerendeZaken, QStringLiteral("Percentage te betalen overdrachtsbelasting"), lx, 361, 480);
    DBComboBoxPercOverdrBel = new QComboBox(TabSheetOnroerendeZaken);
    DBComboBoxPercOverdrBel->setObjectName(QStringLiteral("DBComboBoxPercOverdrBel"));
    DBComboBoxPercOverdrBel->setGeometry(520, 358, 60, 22);
    // The combo is bound here while still empty. showEvent fills in its choices on every showing.
    m_binder->bind(DBComboBoxPercOverdrBel, V::PercOverdrBel);
    label(TabSheetOnroerendeZaken,
          QStringLiteral("Bedrag eerder betaalde overdrachtsbelasting (binnen x maanden, zie F1 - Help)"), lx, 391, 480);
    DBEditBedragEerderBetOverdrBel = getal(TabSheetOnroerendeZaken, V::BedragEerderBetOverdrBel, 520, 388, 110);
    DBEditBedragEerderBetOverdrBel->setAlignment(Qt::AlignRight);

    // ---- Gegevens schenking --------------------------------------------------------------
    TabSheetGegevens = pagina(PageControlMain, QStringLiteral("TabSheetGegevens"), QStringLiteral("Gegevens schenking"));
    m_lijstGegevens = new RijenLijst(QStringLiteral("SchGegevens"), m_dm.gegevens(),
                                     {{QStringLiteral("Categorie"), QStringLiteral("Cat")},
                                      {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                                      {QStringLiteral("Bedrag"), QStringLiteral("Bedrag")}},
                                     true, this);
    // Category (column 0) and amount (column 2) take positive-number keys only.
    DBGridGegevens = grid(TabSheetGegevens, QStringLiteral("DBGridGegevens"), QRect(lx, 12, 744, 260), m_lijstGegevens,
                          {{0, KeyPressPosNumber}, {2, KeyPressPosNumber}});
    PanelGegevensDelete = panel(TabSheetGegevens, QStringLiteral("PanelGegevensDelete"), QStringLiteral("Verwijder"),
                                QRect(lx, 280, 100, 25));
    // Empty here; showEvent puts Legenda in on every showing.
    LabelCategorieLegenda = label(TabSheetGegevens, QString(), lx, 314, 744, 120);
    LabelCategorieLegenda->setObjectName(QStringLiteral("LabelCategorieLegenda"));
    LabelCategorieLegenda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label(TabSheetGegevens, QStringLiteral("Indien er sprake is van een gift: zie Help !"), lx, 440, 500);

    // ---- Berekening ----------------------------------------------------------------------
    TabSheetBerekening = pagina(PageControlMain, QStringLiteral("TabSheetBerekening"), QStringLiteral("Berekening"));
    kop(TabSheetBerekening, QStringLiteral("Berekening waarde schenking"), lx, 10, 400);
    const int bx = 640, bw = 120, rx = 330;
    // y moves down 24 pixels with each result line. reden and the '+' and '-' signs read y
    // afterwards to sit on the line just made.
    int y = 38;
    auto uitkomst = [&](const QString &tekst, const Schema::VeldSleutel &veld, QLabel **lab = nullptr) {
        // Lines with a reason beside them leave it room; the others may use the whole width.
        QLabel *l =
            label(TabSheetBerekening, tekst, lx, y + 3, lab || veld.positie == V::Vrijstelling.positie ? 300 : bx - lx - 8);
        if (lab)
            *lab = l;
        auto *e = new QLineEdit(TabSheetBerekening);
        e->setObjectName(QStringLiteral("DBEdit") + veldNaam(veld));
        e->setGeometry(bx, y, bw, 21);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        m_binder->bind(e, veld);
        y += 24;
        return e;
    };
    // The reason field goes on the previous result line: y − 24 is the line uitkomst just added,
    // from x 330 up to 8 pixels before the amount column.
    auto reden = [&](const Schema::TekstVeld &veld) {
        auto *e = new QLineEdit(TabSheetBerekening);
        e->setObjectName(QStringLiteral("DBEdit") + veldNaam(veld));
        e->setGeometry(rx, y - 24, bx - rx - 8, 21);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        m_binder->bind(e, veld);
        return e;
    };
    DBEditTotaalWoning = uitkomst(QStringLiteral("Totaal onroerende zaken"), V::TotaalWoning);
    const QStringList cats{QStringLiteral("Totaal cat 1 geldbedrag"), QStringLiteral("Totaal cat 2 effecten"),
                           QStringLiteral("Totaal cat 3 ondernemingsvermogen / AB aandelen"),
                           QStringLiteral("Totaal cat 4 overige zaken"),
                           QStringLiteral("Totaal cat 5 afgezonderd particulier vermogen (APV)"),
                           QStringLiteral("Totaal cat 6 giften onroerende zaken"), QStringLiteral("Totaal cat 7 giften overig")};
    const Schema::BedragVeld catVelden[] = {V::TotaalCat1, V::TotaalCat2, V::TotaalCat3, V::TotaalCat4,
                                            V::TotaalCat5, V::TotaalCat6, V::TotaalCat7};
    for (int c = 0; c < 7; ++c)
        DBEditTotaalCat[c] = uitkomst(cats[c], catVelden[c]);
    DBEditSubtotaal = uitkomst(QStringLiteral("Subtotaal waarde schenking"), V::Subtotaal);
    DBEditEerdereSchBedrag = uitkomst(QStringLiteral("Waarde eerdere schenking(en)"), V::EerdereSchBedrag);
    // The '+' sits beside the line just added, the earlier gifts amount: y − 21 is that line's top
    // plus 3.
    label(TabSheetBerekening, QStringLiteral("+"), bx + bw + 2, y - 21, 12);
    DBEditTotaalSchenkingNetto = uitkomst(QStringLiteral("Totaal waarde schenking"), V::TotaalSchenkingNetto);
    DBEditTotaalSchenkingBruto = uitkomst(QStringLiteral("Totaal waarde schenking, gebruteerd"),
                                          V::TotaalSchenkingBruto, &LabelTotaalSchenkingBruto);
    LabelTotaalSchenkingBruto->setObjectName(QStringLiteral("LabelTotaalSchenkingBruto"));
    DBEditVrijstelling = uitkomst(QStringLiteral("Vrijstelling"), V::Vrijstelling);
    DBEditVrijstellingReden = reden(V::VrijstellingReden);
    // reden leaves y unchanged, so this '-' lands beside the Vrijstelling line.
    label(TabSheetBerekening, QStringLiteral("-"), bx + bw + 2, y - 21, 12);
    DBEditBelastinggrondslag = uitkomst(QStringLiteral("Belastinggrondslag"), V::Belastinggrondslag);
    DBEditTotaalTeBetalen = uitkomst(QStringLiteral("Totaal te betalen"), V::TotaalTeBetalen);
    DBEditCorrectTeBetalen = uitkomst(QStringLiteral("Totaal te betalen gecorrigeerd"), V::CorrectTeBetalen,
                                      &LabelCorrectTeBetalen);
    LabelCorrectTeBetalen->setObjectName(QStringLiteral("LabelCorrectTeBetalen"));
    DBEditCorrectieReden = reden(V::CorrectieReden);
    PanelPrintBiljet = panel(TabSheetBerekening, QStringLiteral("PanelPrintBiljet"), QStringLiteral("Preview biljet"),
                             QRect(lx, 436, 150, 31));
    PanelPrintAanslag = panel(TabSheetBerekening, QStringLiteral("PanelPrintAanslag"), QStringLiteral("Preview aanslag"),
                              QRect(lx + 160, 436, 150, 31));
    PanelToelichting = panel(TabSheetBerekening, QStringLiteral("PanelToelichting"), QStringLiteral("Toelichting"),
                             QRect(lx + 320, 436, 150, 31));

    // ---- Rekenhulp netto/bruto -----------------------------------------------------------
    TabSheetRekenhulp = pagina(PageControlMain, QStringLiteral("TabSheetRekenhulp"), QStringLiteral("Rekenhulp netto/bruto"));
    label(TabSheetRekenhulp,
          QStringLiteral("Met deze rekenhulp kunt u bepalen hoeveel u de ingevulde verkrijger bruto moet schenken zodat het "
                         "gewenste netto bedrag overblijft.\nEr wordt automatisch rekening gehouden met de vrijstelling(en) "
                         "en, indien van toepassing, de 3/4 regel."),
          lx, 12, 744, 54);
    label(TabSheetRekenhulp, QStringLiteral("Totale netto verkrijging"), lx, 87, 300);
    DBEditNettoSchenking = getal(TabSheetRekenhulp, V::NettoSchenking, 340, 84, 120);
    DBEditNettoSchenking->setAlignment(Qt::AlignRight);
    const QStringList netto{QStringLiteral("Te betalen schenkingsrecht"), QStringLiteral("Belastinggrondslag"),
                            QStringLiteral("Vrijstelling verkrijger"), QStringLiteral("Totale bruto schenking")};
    const QStringList nettoNamen{QStringLiteral("LabelNettoTeBetalen"), QStringLiteral("LabelNettoBelastinggrondslag"),
                                 QStringLiteral("LabelNettoVrijstelling"), QStringLiteral("LabelBrutoSchenking")};
    QLabel **nettoLabels[] = {&LabelNettoTeBetalen, &LabelNettoBelastinggrondslag, &LabelNettoVrijstelling,
                              &LabelBrutoSchenking};
    // Value labels read '0' until the module's nettoBrutoBerekend signal fills them.
    for (int i = 0; i < 4; ++i) {
        label(TabSheetRekenhulp, netto[i], lx, 130 + i * 28, 300);
        QLabel *w = label(TabSheetRekenhulp, QStringLiteral("0"), 340, 130 + i * 28, 120);
        w->setObjectName(nettoNamen[i]);
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *nettoLabels[i] = w;
    }

    // ---- behaviour -----------------------------------------------------------------------
    connect(PageControlMain, &QTabWidget::currentChanged, this, &TFormAangifteSchenking::PageControlMainChange);
    connect(PageControlAlgemeneVragen, &QTabWidget::currentChanged, this,
            &TFormAangifteSchenking::PageControlAlgemeneVragenChange);
    // Buttons run their handler inside Venstergrens::voerUit, like the menu items; only some show
    // the pressed look first.
    auto klik = [this](PanelKnop *k, auto &&f) {
        connect(k, &PanelKnop::geklikt, this, [this, f] { Venstergrens::voerUit(m_meldingen, f); });
    };
    klik(PanelSchenkingInsert, [this] {
        m_panelDruk->PressPanel(PanelSchenkingInsert);
        PanelSchenkingInsertClick();
    });
    klik(PanelSchenkingImport, [this] { PanelSchenkingImportClick(); });
    klik(PanelSchenkingDelete, [this] {
        m_panelDruk->PressPanel(PanelSchenkingDelete);
        PanelSchenkingDeleteClick();
    });
    klik(PanelConsulent, [this] { PanelConsulentClick(); });
    // The three Verwijder buttons share verwijderRegel, each with its own grid.
    klik(PanelEerdereSchDelete, [this] { verwijderRegel(DBGridEerdereSch); });
    klik(PanelOnrZakenDelete, [this] { verwijderRegel(DBGridWoning); });
    klik(PanelGegevensDelete, [this] { verwijderRegel(DBGridGegevens); });
    klik(PanelVerwantschap, [this] { PanelVerwantschapClick(); });
    klik(PanelCheckVerkSofinummer, [this] {
        m_panelDruk->PressPanel(PanelCheckVerkSofinummer);
        ControleerVerkSofinummer();
    });
    klik(PanelPrintBiljet, [this] { PanelPrintBiljetClick(); });
    klik(PanelPrintAanslag, [this] { PanelPrintAanslagClick(); });
    klik(PanelToelichting, [this] { PanelToelichtingClick(); });

    // Choosing another row stores the shown return first and only then makes the chosen one
    // current. When the post fails, toonHuidige redraws, so the selection goes back to the return
    // still current.
    connect(DBGridSchenkingen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &nu) {
                // Ignored while toonHuidige itself selects the row, and for rows beyond the
                // module's list.
                if (m_bijwerken || !nu.isValid() || nu.row() >= m_dm.aangiften().size())
                    return;
                const qint64 nr = m_dm.aangiften().at(nu.row()).rowid();
                // Choosing the current return again does nothing, so no post happens.
                if (nr == m_dm.huidigeAangifte())
                    return;
                Venstergrens::voerUit(m_meldingen, [&] {
                    if (PostTables())
                        m_dm.zetHuidigeAangifte(nr);
                    else
                        toonHuidige();
                });
            });
    connect(DBGridSchenkingen, &QTableView::doubleClicked, this, [this] {
        PageControlMain->setCurrentWidget(TabSheetVragen);
    });
    // Any typed change sets the marker back to 'not checked' until the number is checked again.
    connect(DBEditVerkSofinummer, &QLineEdit::textEdited, this, [this] { zetMarkering(NietGecontroleerd); });
    // Filtered so that leaving the field with a wrong number brings the cursor back; see
    // eventFilter.
    DBEditVerkSofinummer->installEventFilter(this);
    // Recalculates only when the text differs from the last one calculated, so leaving the field
    // unchanged does not repeat the calculation.
    connect(DBEditNettoSchenking, &QLineEdit::editingFinished, this, [this] {
        if (DBEditNettoSchenking->text() != m_laatsteNetto)
            berekenNettoBruto();
    });
    // Input errors from any of the three detail lists are shown as error messages.
    for (RijenLijst *l : {m_lijstEerdere, m_lijstWoning, m_lijstGegevens})
        connect(l, &RijenLijst::ongeldigeInvoer, this, [this](const QString &t) { m_meldingen.fout(t); });
}

// ----- opening, closing, pages --------------------------------------------------------------

void TFormAangifteSchenking::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Start widths by what a column holds; the grid's spare room is then shared out.
    const QList<QPair<QTableView *, QList<int>>> breedtes{{DBGridSchenkingen, {220, 110, 100, 100}},
                                                          {DBGridEerdereSch, {90, 250, 90, 100, 90, 90}},
                                                          {DBGridWoning, {220, 90, 110, 110, 110}},
                                                          {DBGridGegevens, {50, 500, 120}}};
    // Each width list matches its model's column count (4, 6, 5 and 3) and sets the start widths.
    // FitGridColumns then shares out the spare room.
    for (const auto &[g, b] : breedtes) {
        for (int k = 0; k < b.size(); ++k)
            g->setColumnWidth(k, b[k]);
        FitGridColumns(g);
    }
    // m_bijwerken is raised around the refill, as around other changes the window makes itself.
    m_bijwerken = true;
    DBComboBoxPercOverdrBel->clear();
    // The choices 0, 2 and 6 keep their number as qlonglong item data, the same type the radio
    // groups bind.
    for (int perc : {0, 2, 6})
        DBComboBoxPercOverdrBel->addItem(QString::number(perc), QVariant::fromValue<qlonglong>(perc));
    m_bijwerken = false;
    // Every showing starts with no marker, an empty bar and the corrected-payment line hidden.
    zetMarkering(Geen);
    GaugeCalc->setValue(0);
    LabelCorrectTeBetalen->setVisible(false);
    DBEditCorrectieReden->setVisible(false);
    DBEditCorrectTeBetalen->setVisible(false);
    // Opens the module's tables and shows the client's search name. The steps after this run
    // whatever voerUit returns.
    Venstergrens::voerUit(m_meldingen, [this] {
        m_dm.OpenTables();
        const Rij klant = m_advies.HuidigeKlantRij();
        LabelNalatenschapVan->setText(TDataModuleAdvies::CalcZoeknaam(klant));
    });
    LabelCategorieLegenda->setText(Legenda);
    // The handler for page 0 must run on every showing. If page 0 is already current,
    // setCurrentIndex sends no currentChanged, so the handler is called directly.
    m_vorigePagina = 0;
    if (PageControlMain->currentIndex() == 0)
        PageControlMainChange(0);
    else
        PageControlMain->setCurrentIndex(0);
}

// Every way of closing passes through here. While the module is open, it stores the form, then
// posts and closes the tables; if either step fails, the window stays open.
void TFormAangifteSchenking::done(int r)
{
    bool ok = true;
    if (m_dm.isOpen())
        ok = PostTables() && Venstergrens::voerUit(m_meldingen, [this] { m_dm.PostNCloseTables(); });
    if (ok)
        QDialog::done(r);
}

// The one store step: it returns true at once when the module is closed. With typed changes in the
// binder, the binder's post decides, and its zetOpslaan callback also posts the module. Without
// changes, only the module's tables are posted.
bool TFormAangifteSchenking::PostTables()
{
    if (!m_dm.isOpen())
        return true;
    if (m_binder->isGewijzigd())
        return m_binder->post();
    return Venstergrens::voerUit(m_meldingen, [this] { m_dm.PostTables(); });
}

// Redraws all four lists and hands the binder the current return. m_bijwerken stays raised
// throughout, so the tab and selection handlers ignore what this does.
void TFormAangifteSchenking::toonHuidige()
{
    m_bijwerken = true;
    for (RijenLijst *l : {m_lijstAangiften, m_lijstEerdere, m_lijstWoning, m_lijstGegevens})
        l->vernieuw();
    Rij huidig;
    const QList<Rij> &aangiften = m_dm.aangiften();
    // When no rowid matches, huidig stays a default Rij, and that is what the binder shows.
    for (int i = 0; i < aangiften.size(); ++i)
        if (aangiften[i].rowid() == m_dm.huidigeAangifte()) {
            huidig = aangiften[i];
            // selectRow sends currentRowChanged, whose handler returns early because m_bijwerken
            // is set.
            DBGridSchenkingen->selectRow(i);
        }
    // The enabling rules run for the return that became current.
    m_binder->toon(huidig);
    m_bijwerken = false;
}

void TFormAangifteSchenking::focus(QWidget *w)
{
    // Focus goes only to a widget that can take it; a hidden, disabled or focus-less target is
    // skipped without a message.
    if (w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

// Runs on each main tab change. m_vorigePagina holds the last page that was entered successfully,
// so a failed post can go back to it.
void TFormAangifteSchenking::PageControlMainChange(int index)
{
    if (m_bijwerken)
        return;
    QWidget *pagina = PageControlMain->widget(index);
    // Without a return there is nothing to show on the other pages.
    if (pagina != TabSheetSchenkingen && m_dm.aangiften().isEmpty()) {
        m_meldingen.informatie(GeenAangifte);
        m_bijwerken = true;
        // The forced return to the list would call this handler again; m_bijwerken stops that.
        PageControlMain->setCurrentWidget(TabSheetSchenkingen);
        m_bijwerken = false;
        m_vorigePagina = 0;
        return;
    }
    // What cannot be stored (a date that does not exist) keeps the page it was typed on, with
    // the cursor in it.
    if (!PostTables()) {
        m_bijwerken = true;
        // Goes back to the previous page with m_bijwerken raised, so this handler does not post a
        // second time.
        PageControlMain->setCurrentIndex(m_vorigePagina);
        m_bijwerken = false;
        return;
    }
    // A page counts as entered only after the empty-list check and the post have both passed.
    m_vorigePagina = index;
    Venstergrens::voerUit(m_meldingen, [&] {
        if (pagina == TabSheetVragen) {
            m_bijwerken = true;
            // The questions always open on Voorblad. The change is muted, so the sub-page handler
            // is called directly to place the cursor.
            PageControlAlgemeneVragen->setCurrentWidget(TabSheetVoorblad);
            m_bijwerken = false;
            PageControlAlgemeneVragenChange(PageControlAlgemeneVragen->currentIndex());
        } else if (pagina == TabSheetVerkrijger) {
            focus(DBEditVerkNaam);
        } else if (pagina == TabSheetOnderneming) {
            focus(DBEditOndernemingAandelen);
        } else if (pagina == TabSheetOnroerendeZaken) {
            focus(DBGridWoning);
        } else if (pagina == TabSheetGegevens) {
            focus(DBGridGegevens);
        } else if (pagina == TabSheetSchenkingen) {
            focus(PanelSchenkingInsert);
        } else if (pagina == TabSheetBerekening) {
            // The grossed-up total is shown only when the giver pays (stored value 1); the
            // binder's record supplies the value, because the post above has just stored it.
            const bool schenkerBetaalt = m_binder->rij().geheel(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht) == 1;
            LabelTotaalSchenkingBruto->setVisible(schenkerBetaalt);
            DBEditTotaalSchenkingBruto->setVisible(schenkerBetaalt);
            LabelCorrectTeBetalen->setVisible(false);
            DBEditCorrectieReden->setVisible(false);
            DBEditCorrectTeBetalen->setVisible(false);
            // The calculation runs on the stored return; its progress and corrected payment arrive
            // through the module's signals.
            m_dm.CalculateBerekening();
        } else if (pagina == TabSheetRekenhulp) {
            berekenNettoBruto();
        }
    });
}

// Puts the cursor on each sub-page's first question. Toelichting has no entry here, so focus stays
// where it was.
void TFormAangifteSchenking::PageControlAlgemeneVragenChange(int index)
{
    if (m_bijwerken)
        return;
    QWidget *pagina = PageControlAlgemeneVragen->widget(index);
    // Verdere gegevens starts on the first radio button, Schenker.
    if (pagina == TabSheetVoorblad)
        focus(DBEditSchenkingsNr);
    else if (pagina == TabSheetGift)
        focus(DBEditSchenkingOokGift);
    else if (pagina == TabSheetEerdereSch)
        focus(DBEditMeerdereSchDitJaar);
    else if (pagina == TabSheetVrijstellingen)
        focus(DBEditVrijstEenmaligVerhoogd);
    else if (pagina == TabSheetVerdereGegevens)
        focus(RadioGroupWieBetaald->button(0));
}

// Stores first, so the helper works with the net amount just typed; a failed post stops it.
void TFormAangifteSchenking::berekenNettoBruto()
{
    if (!PostTables())
        return;
    // The calculated text is remembered; the editingFinished and Enter checks compare against it
    // to skip a repeat.
    m_laatsteNetto = DBEditNettoSchenking->text();
    Venstergrens::voerUit(m_meldingen, [this] { m_dm.CalcNettoBruto(); });
    m_lijstGegevens->vernieuw();
}

// ----- the list of returns ------------------------------------------------------------------

void TFormAangifteSchenking::PanelSchenkingInsertClick()
{
    // The shown return is stored first; if that fails, no new one is added.
    if (!PostTables())
        return;
    // A blank return is appended and posted at once; its rowid is read only after that post, from
    // the last row.
    m_dm.aangiften().append(Rij(Tabellen::SchAlgemeen));
    m_dm.PostTables();
    const qint64 nr = m_dm.aangiften().last().rowid();
    m_dm.zetHuidigeAangifte(nr);
    // The tables are refreshed before switching to Vragen, so the questions open on the new
    // return.
    m_dm.RefreshTables();
    PageControlMain->setCurrentWidget(TabSheetVragen);
}

void TFormAangifteSchenking::PanelSchenkingImportClick()
{
    m_panelDruk->PressPanel(PanelSchenkingImport);
    if (!PostTables())
        return;
    // The import dialog works on the stored tables, so the post comes first.
    toonModaal(FormImportSchenking);
}

void TFormAangifteSchenking::PanelSchenkingDeleteClick()
{
    // There is nothing to delete without returns, or when no return is current (rowid 0).
    if (m_dm.aangiften().isEmpty() || m_dm.huidigeAangifte() == 0)
        return;
    if (m_meldingen.bevestiging(QStringLiteral("Weet u zeker dat u de geselecteerde Schenking wilt verwijderen ?"))
        != Meldingen::Antwoord::Ok)
        return;
    const qint64 nr = m_dm.huidigeAangifte();
    // What was typed in the return goes with it; nothing of it is stored first.
    m_dm.DeleteAangifte(nr);
    // When the last return is gone, the list page is forced, because the other pages need a
    // return.
    m_dm.RefreshTables();
    // Without a return the other pages have nothing to show or store.
    if (m_dm.aangiften().isEmpty())
        PageControlMain->setCurrentWidget(TabSheetSchenkingen);
}

// ----- the return's pages -------------------------------------------------------------------

void TFormAangifteSchenking::PanelConsulentClick()
{
    // Fills the five chosen-residence edits with the intermediary's name, address, postcode, town
    // and phone. Only the edits change here; nothing is posted.
    const Rij c = m_advies.Consulent();
    namespace C = Veld::Consulent;
    const QList<QPair<QLineEdit *, Schema::TekstVeld>> velden{{DBEditGekWplNaam, C::INT_Naam},
                                                              {DBEditGekWplAdres, C::INT_Adres},
                                                              {DBEditGekWplPostcode, C::INT_Postcode},
                                                              {DBEditGekWplPlaats, C::INT_Woonplaats},
                                                              {DBEditGekWplTelefoon, C::INT_Telefoon}};
    // Each pair joins an edit to its intermediary field, in the same order as the Voorblad rows.
    for (const auto &[edit, veld] : velden)
        edit->setText(c.tekst(veld));
    focus(DBCheckBoxAfzonderlijkBiljet);
}

void TFormAangifteSchenking::PanelVerwantschapClick()
{
    m_panelDruk->PressPanel(PanelVerwantschap);
    // The dialog starts from the group now in the field. Only an accepted choice that reads as a
    // whole number replaces it: '3' gives 3, while an empty or non-numeric choice leaves the field
    // as it was.
    FormSchVerwantschap->SelectedVerwantschap = DBEditVerkGroep->text();
    if (toonModaal(FormSchVerwantschap) != QDialog::Accepted)
        return;
    bool ok = false;
    const int groep = FormSchVerwantschap->SelectedVerwantschap.toInt(&ok);
    if (ok)
        DBEditVerkGroep->setText(QString::number(groep));
}

void TFormAangifteSchenking::verwijderRegel(RijenGrid *grid)
{
    // Without a current cell there is no row to delete, and huidigeRij is asked only when there is
    // one.
    const int rij = grid->currentIndex().isValid() ? grid->huidigeRij() : -1;
    if (rij < 0)
        return;
    if (m_meldingen.bevestiging(QStringLiteral("Wilt u de geselecteerde regel verwijderen ?")) != Meldingen::Antwoord::Ok)
        return;
    // Input still open in a cell is settled before the row is removed and the change posted.
    grid->bewaarInvoer();
    grid->rijenModel()->verwijderRij(rij);
    PostTables();
}

// Same stepping as SchenkingGrid::volgendeKolom, but for a RijenGrid and its model. For example,
// in a 3-column list, (1, 1) goes to (1, 2), and (1, 2) goes to (aantalRijen(), 0).
void TFormAangifteSchenking::volgendeKolom(RijenGrid *grid)
{
    RijenLijst *lijst = grid->rijenModel();
    const QModelIndex nu = grid->currentIndex();
    QModelIndex volgende;
    if (!nu.isValid())
        volgende = lijst->index(0, 0);
    else if (nu.column() + 1 < lijst->columnCount())
        volgende = lijst->index(nu.row(), nu.column() + 1);
    else
        volgende = lijst->index(lijst->aantalRijen(), 0);
    grid->setCurrentIndex(volgende);
    grid->setFocus(Qt::OtherFocusReason);
}

// m_beeld keeps the state. Geen empties the picture; every other value shows its entry in
// m_beelden.
void TFormAangifteSchenking::zetMarkering(Beeld b)
{
    m_beeld = b;
    if (b == Geen)
        ImageVerkSofinummerOK->clear();
    else
        ImageVerkSofinummerOK->setPixmap(m_beelden[b]);
}

// True means the number may stay. 'nvt', exactly and after trimming, passes with the marker left
// as it was. Digits alone go to IsGeldigSofinummer and set Goed or Fout. Anything else gets the
// 'not checked' marker and a message.
bool TFormAangifteSchenking::ControleerVerkSofinummer()
{
    const QString tekst = DBEditVerkSofinummer->text().trimmed();
    // An empty text does not count as a number, so it falls into the non-digit branch and fails.
    bool getal = !tekst.isEmpty();
    for (QChar c : tekst)
        getal = getal && c.isDigit();
    if (!getal) {
        if (tekst == QStringLiteral("nvt"))
            return true;
        zetMarkering(NietGecontroleerd);
        m_meldingen.informatie(SofiAlleenCijfers);
        return false;
    }
    const bool goed = IsGeldigSofinummer(tekst, m_meldingen);
    zetMarkering(goed ? Goed : Fout);
    return goed;
}

bool TFormAangifteSchenking::eventFilter(QObject *object, QEvent *event)
{
    // A grid that gets focus with no current cell starts at (0, 0); the event still goes on to the
    // grid.
    if (event->type() == QEvent::FocusIn)
        if (auto *g = qobject_cast<RijenGrid *>(object); g && !g->currentIndex().isValid())
            g->setCurrentIndex(g->model()->index(0, 0));
    // A click on the help label is used up here and goes no further.
    if (object == ImageVerkSofinummerHelp && event->type() == QEvent::MouseButtonRelease) {
        m_meldingen.informatie(SofiHelp);
        return true;
    }
    // Leaving a wrong fiscal number brings the cursor back to it. Only a move by the user
    // counts: a message box taking the focus is no leaving, and a click on "Check" checks it
    // itself.
    if (object == DBEditVerkSofinummer && event->type() == QEvent::FocusOut) {
        const auto reden = static_cast<QFocusEvent *>(event)->reason();
        // The refocus is queued with a zero timer because the focus change is still under way
        // while this filter runs. That refocus uses OtherFocusReason, so a wrong number is checked
        // again each time the cursor leaves it.
        if ((reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
             || reden == Qt::OtherFocusReason)
            && !(reden == Qt::MouseFocusReason && QApplication::focusWidget() == PanelCheckVerkSofinummer) && isVisible()
            && !DBEditVerkSofinummer->text().trimmed().isEmpty() && !ControleerVerkSofinummer())
            QTimer::singleShot(0, DBEditVerkSofinummer, [this] { DBEditVerkSofinummer->setFocus(Qt::OtherFocusReason); });
    }
    // Every other event goes on to the normal handling.
    return QDialog::eventFilter(object, event);
}

// ----- calculation and printing -------------------------------------------------------------

void TFormAangifteSchenking::PanelGoAanslagenClick()
{
    m_panelDruk->PressPanel(PanelGoAanslagen);
    // When Berekening is already current, setCurrentWidget sends no change, so the handler is
    // called directly to recalculate.
    if (PageControlMain->currentWidget() == TabSheetBerekening)
        PageControlMainChange(PageControlMain->currentIndex());
    else
        PageControlMain->setCurrentWidget(TabSheetBerekening);
}

// Shared by the preview buttons and the PDF menu items: it posts, runs the print checks, then
// builds the return form or the assessment and sends it to the chosen device.
void TFormAangifteSchenking::printRapport(bool aanslag, RapportUitvoer::Apparaat apparaat)
{
    // No current return, or a failed post, stops before any report is made.
    if (m_dm.huidigeAangifte() == 0 || !PostTables())
        return;
    SchenkingAfdruk afdruk(m_dm, m_advies, m_meldingen);
    const bool goed = afdruk.ControleerVoorPrinten();
    // The checks remove item rows with nothing filled in; the grid shows what is left.
    m_lijstGegevens->vernieuw();
    // A failed check stops here, after the items grid has been redrawn.
    if (!goed)
        return;
    // aanslag picks the assessment; false picks the return form.
    const RapportDocument doc = aanslag ? afdruk.ppReportAanslag() : afdruk.ppReportBiljet();
    toon(doc, apparaat);
}

void TFormAangifteSchenking::PanelPrintBiljetClick()
{
    m_panelDruk->PressPanel(PanelPrintBiljet);
    printRapport(false, RapportUitvoer::Apparaat::Scherm);
}

void TFormAangifteSchenking::PanelPrintAanslagClick()
{
    m_panelDruk->PressPanel(PanelPrintAanslag);
    printRapport(true, RapportUitvoer::Apparaat::Scherm);
}

void TFormAangifteSchenking::PanelToelichtingClick()
{
    m_panelDruk->PressPanel(PanelToelichting);
    // No current return, or a failed post, stops before the explanation is made.
    if (m_dm.huidigeAangifte() == 0 || !PostTables())
        return;
    Toelichting regels;
    QString reden;
    // MaakToelichting either fills the lines or gives a reason, which is shown as information.
    if (!m_dm.MaakToelichting(m_dm.huidigeAangifte(), regels, reden)) {
        m_meldingen.informatie(reden);
        return;
    }
    // The name and relationship text come from the stored return, loaded again by its rowid.
    const Rij alg = m_dm.laad(m_dm.huidigeAangifte()).algemeen;
    // The window's print action builds the explanation report anew each time, and shows it only
    // when it has pages.
    TFormToelichting venster(
        QStringLiteral("Verkrijger: ") + alg.tekst(QStringLiteral("VerkNaam")),
        SchenkingCodes::verwantschapTekst(alg.geheel(QStringLiteral("VerkGroep"))), regels,
        [this] {
            SchenkingAfdruk afdruk(m_dm, m_advies, m_meldingen);
            const RapportDocument doc = afdruk.ppReportToelichting();
            if (!doc.paginas.isEmpty())
                toon(doc, RapportUitvoer::Apparaat::Scherm);
        },
        this);
    // The window lives on the stack until toonModaal returns.
    toonModaal(&venster);
}

void TFormAangifteSchenking::exportPdf(bool aanslag)
{
    // Exports are refused off the Berekening page; printRapport then does the post and checks as
    // for a preview.
    if (PageControlMain->currentWidget() != TabSheetBerekening) {
        m_meldingen.informatie(AlleenBerekening);
        return;
    }
    printRapport(aanslag, RapportUitvoer::Apparaat::PDF);
}

void TFormAangifteSchenking::ExportaangiftePdf1Click() { exportPdf(false); }
void TFormAangifteSchenking::ExportaanslagPdf1Click() { exportPdf(true); }

// ----- menu ---------------------------------------------------------------------------------

void TFormAangifteSchenking::ImportVerkQuiraIB1Click()
{
    // Import works only from the Verkrijger page, where the fields it fills are visible.
    if (PageControlMain->currentWidget() != TabSheetVerkrijger) {
        m_meldingen.informatie(QStringLiteral("U dient eerst naar het tabblad Verkrijger te gaan."));
        return;
    }
    // The year choice is bounded by these two fixed years.
    FormAangiftejaar->AangiftejaarStart = QStringLiteral("2011");
    FormAangiftejaar->AangiftejaarEind = QStringLiteral("2015");
    if (toonModaal(FormAangiftejaar) != QDialog::Accepted)
        return;
    // The chosen year selects the alias the import dialog reads from.
    FormImportQuiraIB->Alias = QuiraIB::aliasVoorJaar(FormAangiftejaar->Aangiftejaar);
    if (toonModaal(FormImportQuiraIB) != QDialog::Accepted)
        return;
    // The overwrite question is based on the binder's record, not on the edits themselves.
    const Rij &r = m_binder->rij();
    namespace V = Veld::SchAlgemeen;
    bool ingevuld = false;
    // Any non-empty recipient field among these eight calls for confirmation before anything is
    // overwritten.
    for (const Schema::VeldSleutel &veld : std::initializer_list<Schema::VeldSleutel>{
             V::VerkNaam, V::VerkAdres, V::VerkPostcode, V::VerkWoonplaats, V::VerkLand, V::VerkGeboortedatum,
             V::VerkGeslacht, V::VerkSofinummer})
        ingevuld = ingevuld || !r.isLeeg(veld);
    if (ingevuld
        && m_meldingen.bevestiging(QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?"))
               != Meldingen::Antwoord::Ok)
        return;
    const TImportQuiraIB &k = FormImportQuiraIB->Gekozen;
    DBEditVerkNaam->setText(k.Naam);
    // Street and house number are joined with one space into the single address field.
    DBEditVerkAdres->setText(k.Straat + QLatin1Char(' ') + k.Huisnr);
    DBEditVerkPostcode->setText(k.Postcode);
    DBEditVerkWoonplaats->setText(k.Plaats);
    // ddMMyyyy fills the digit slots of the date mask in order; an invalid birth date clears the
    // field.
    DBEditVerkGeboortedatum->setText(k.GebDatumD.isValid() ? k.GebDatumD.toString(QStringLiteral("ddMMyyyy")) : QString());
    DBEditVerkGeslacht->setText(k.Geslacht);
    DBEditVerkSofinummer->setText(k.Sofinummer);
}

void TFormAangifteSchenking::openBrochure(const QString &bestand)
{
    // An empty brochureMap falls back to the program's data folder.
    const QString map = brochureMap.isEmpty() ? ProgrammaBestanden::dataMap() : brochureMap;
    const QString pad = QDir(map).filePath(bestand);
    // A missing file is reported along with its folder in native form; a file that exists but
    // fails to open gets its own message.
    if (!QFileInfo(pad).isFile()) {
        m_meldingen.fout(QStringLiteral("De brochure \"%1\" is niet gevonden in de map\n%2.")
                             .arg(bestand, QDir::toNativeSeparators(map)));
        return;
    }
    if (!openBestand(pad))
        m_meldingen.fout(QStringLiteral("De brochure \"%1\" kon niet worden geopend.").arg(bestand));
}

// ----- keys ---------------------------------------------------------------------------------

bool TFormAangifteSchenking::FormKeyDown(QKeyEvent *k)
{
    // Keys are judged by the widget that has focus; true means the key is used up here.
    QWidget *w = focusWidget();
    switch (k->key()) {
    case Qt::Key_F1:
        Help::open(m_meldingen, HelpPagina);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A value that cannot be stored keeps the cursor where it is.
        return !PostTables();
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter on a button clicks it.
        if (auto *p = qobject_cast<PanelKnop *>(w)) {
            emit p->geklikt();
            return true;
        }
        // In a grid, Enter settles the cell's input, stores it, then steps to the next column; a
        // failed post keeps the cell.
        if (RijenGrid *g = gridVan(w)) {
            g->bewaarInvoer();
            if (!PostTables())
                return true;
            volgendeKolom(g);
            // processEvents lets the focus and current-cell changes take effect before the key is
            // reported as handled.
            QCoreApplication::processEvents();
            return true;
        }
        // Everywhere else, Enter stores first; a failed post keeps the cursor in place.
        if (!PostTables())
            return true;
        // Memos keep Enter for a new line, but only after the post has succeeded.
        if (qobject_cast<QPlainTextEdit *>(w))
            return false;
        // Enter in the net-amount field recalculates when its text has changed since the last
        // calculation.
        if (w == DBEditNettoSchenking && DBEditNettoSchenking->text() != m_laatsteNetto)
            berekenNettoBruto();
        // Otherwise Enter moves on like Tab.
        focusNextPrevChild(true);
        QCoreApplication::processEvents();
        return true;
    }
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Grids and memos keep the arrow keys for their own movement.
        if (isGrid(w) || qobject_cast<QPlainTextEdit *>(w))
            return false;
        // Elsewhere, Down moves to the next field and Up to the previous one.
        focusNextPrevChild(k->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}
