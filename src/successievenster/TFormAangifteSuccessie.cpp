/*
 * Runs the inheritance tax return window: tabbed pages of questions, grids of lines, and read-only
 * calculated figures. Each input is bound through a FormBinder to one record of a view of
 * TDataModuleSuccessie, and each grid shows a list of rows that the window owns. laadAlles reads
 * every view and shows it. Edits go back to the module through bewaar (binders) and bewaarGridRij
 * (grids). Changing the main page posts pending input and runs the module's calculations through
 * reken. reken counts nested runs in m_rekenen, so a refresh that arrives during a calculation
 * only sets m_herladen, and the reload happens once at the end. The first show opens the tables;
 * done and FormClose post the input and close them, unless another workstation changed the data.
 * m_geenWissel lets the window select a page without running that page's handler.
 */
#include "successievenster/TFormAangifteSuccessie.h"
#include "rapportvenster/TFormToelichting.h"
#include "successie/SuccessieCodes.h"

#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "core/ProgrammaBestanden.h"
#include "core/Opmaak.h"
#include "erfgenamenvenster/TFormSucErfgenamen.h"
#include "erfgenamenvenster/TFormSucOndernemingen.h"
#include "forms/FormBinder.h"
#include "forms/RijenGrid.h"
#include "forms/RijenLijst.h"
#include "schema/Schema.h"
#include "successie/SuccessieAfdruk.h"
#include "successie/SuccessieAfdrukActies.h"
#include "widgets/GridKolommen.h"
#include "widgets/Help.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/OmbreekLabel.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/Tabbladen.h"
#include "widgets/ToetsFilter.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"

#include <QScrollArea>
#include "widgets/Venstergrens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using W = TDataModuleSuccessie::Weergave;

namespace {

// These hints go in the third column of a question line, beside the J/N and date inputs.
const QString HintJN = QStringLiteral("[ J/N ]");
const QString HintDatum = QStringLiteral("[ DD/MM/JJJJ ]");

// The legends are placed in the grid pages' legend labels once those labels exist. Each line
// explains a category number that the user types in the grid's first column.
const QString LegendaBezit = QStringLiteral(
    "Cat 1: overige onroerende zaken (Adres/Plaats/Kad. Gemeente/Sectie en nr. ; waarde is vrije verkoopwaarde)\n"
    "Cat 2: bank- en/of girorekeningen, spaartegoeden (bij buitenlandse: spec. maken)\n"
    "Cat 3: effecten die in de prijscourant vermeld staan (Nominale waarde/ Aantal/ Naam fonds/ Koers)\n"
    "Cat 4: overige effecten (Nominale waarde/ Aantal/ Naam fonds/ Koers)\n"
    "Cat 5: vorderingen en restituties\n"
    "Cat 6: contant geld en cheques, ook buitenlands geld, reischeques e.d.\n"
    "Cat 7: voertuigen en vaartuigen\n"
    "Cat 8: meubilair en huisraad\n"
    "Cat 9: sieraden, schilderijen en antiek, stuur een specificatie mee\n"
    "Cat 10: aandeel in onverdeelde boedel(s), stuur een specificatie en kopieën van bewijsstukken mee\n"
    "Cat 11: (deel van) afgezonderd particulier vermogen (APV)\n"
    "Cat 12: overige bezittingen, stuur een specificatie mee");
// The five debt categories match KeyPressCategorieSchuld, which lets only the digits 1 to 5
// through.
const QString LegendaSchuld = QStringLiteral(
    "Cat 1: hypotheekschulden i.v.m. de eigen woning\n"
    "Cat 2: hypotheekschulden i.v.m. overige onroerende zaken\n"
    "Cat 3: inkomstenbelasting/pvv (Soort aanslag/Aanslagnummer)\n"
    "Cat 4: overige belastingschulden (Soort aanslag/Aanslagnummer)\n"
    "Cat 5: overige schulden (o.a. schulden aan kinderen ivm vruchtgebruik eerder overleden partner)");
// The two funeral categories match KeyPressCategorieBegrafenis, which lets only 1 and 2 through.
const QString LegendaBegrafenis =
    QStringLiteral("Cat 1: gemaakte begrafeniskosten\nCat 2: ontvangen vergoeding begrafeniskosten");

// VerwijderRegel asks this question for every grid that has a delete panel.
const QString VerwijderRegelVraag = QStringLiteral("Wilt u de geselecteerde regel verwijderen ?");

// The categories a debt or a funeral line can have.
void KeyPressCategorieSchuld(QChar &key)
{
    // Character code 8 (backspace) passes, so a typed category can still be erased. Any other key
    // outside 1 to 5 is replaced by a default QChar.
    if (key.unicode() != 8 && !(key >= u'1' && key <= u'5'))
        key = QChar();
}

void KeyPressCategorieBegrafenis(QChar &key)
{
    // The same filter for funeral lines, which have only categories 1 and 2.
    if (key.unicode() != 8 && key != u'1' && key != u'2')
        key = QChar();
}

// Every wrapping text on these pages is an OmbreekLabel. The caller gives it a parent by adding it
// to a layout.
QLabel *tekstLabel(const QString &tekst, QWidget *ouder = nullptr) { return new OmbreekLabel(tekst, ouder); }

// A heading is the same wrapping label with its font made bold.
QLabel *kopLabel(const QString &tekst)
{
    QLabel *l = tekstLabel(tekst);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The pages are columns of questions: the caption, the input and its hint on one line.
struct Vragenlijst {
    // The page widget owns the grid layout. klaar hands the page over, and the tab widget it is
    // added to becomes its parent.
    QWidget *pagina = new QWidget;
    QGridLayout *rooster = new QGridLayout(pagina);
    // The next free grid row. Each question or text line takes exactly one row.
    int rij = 0;

    Vragenlijst()
    {
        // Captions wrap in a column of their own width; the room to spare stays on the right.
        rooster->setColumnMinimumWidth(0, 440);
        rooster->setColumnStretch(3, 1);
        rooster->setHorizontalSpacing(10);
        rooster->setVerticalSpacing(6);
    }
    // A question puts its caption in column 0, capped at 520 px so long captions wrap. The input
    // goes left-aligned in column 1, and the hint goes in column 2 only when a hint is given.
    void vraag(const QString &tekst, QWidget *invoer, const QString &hint = {})
    {
        QLabel *l = tekstLabel(tekst);
        l->setMaximumWidth(520);
        rooster->addWidget(l, rij, 0);
        rooster->addWidget(invoer, rij, 1, Qt::AlignLeft | Qt::AlignVCenter);
        if (!hint.isEmpty())
            rooster->addWidget(new QLabel(hint), rij, 2);
        ++rij;
    }
    // A text or widget without a caption spans all four columns of its row.
    void tekst(QWidget *w) { rooster->addWidget(w, rij++, 0, 1, 4); }
    void tekst(const QString &t) { tekst(tekstLabel(t)); }
    void kop(const QString &t) { tekst(kopLabel(t)); }
    // Call this after the last line: the empty row below is given all spare height, so the lines
    // keep their own height and gather at the top.
    QWidget *klaar()
    {
        rooster->setRowStretch(rij, 1);
        return pagina;
    }
};

} // namespace

// Makes the bound inputs of one record, each named after its field.
class TFormAangifteSuccessie::Bouwer
{
public:
    // Every input's object name is the prefix plus the field. A second binder that has a field of
    // the same name therefore gets a distinct name: "Adres" on the house page becomes
    // DBEditWoningAdres.
    Bouwer(FormBinder *binder, const QString &voorvoegsel = QStringLiteral("DBEdit"))
        : m_binder(binder), m_voorvoegsel(voorvoegsel)
    {
    }

    // The input has a fixed width. A maxLengte of 0 leaves QLineEdit's own limit in place. The
    // binder ties the input to the field, so showing a record fills it.
    QLineEdit *edit(const QString &veld, int breedte, int maxLengte = 0)
    {
        auto *e = new QLineEdit;
        e->setObjectName(m_voorvoegsel + veld);
        e->setFixedWidth(breedte);
        if (maxLengte > 0)
            e->setMaxLength(maxLengte);
        m_binder->bind(e, veld);
        return e;
    }
    // A J/N answer is one character wide and centred; KeyPressJN decides which keys it takes.
    QLineEdit *jn(const QString &veld)
    {
        QLineEdit *e = edit(veld, 28, 1);
        e->setAlignment(Qt::AlignCenter);
        ToetsFilter::installeer(e, KeyPressJN);
        return e;
    }
    // Amounts and counts are right-aligned. The filter is KeyPressPosNumber unless the caller
    // passes another one, as the saldo matrix does for its one field that may be negative.
    QLineEdit *getal(const QString &veld, int breedte = 60, ToetsFilter::Functie filter = KeyPressPosNumber)
    {
        QLineEdit *e = edit(veld, breedte);
        e->setAlignment(Qt::AlignRight);
        ToetsFilter::installeer(e, filter);
        return e;
    }
    // A date has an input mask of two digits, two digits and four digits with '_' in the blank
    // places. It is bound with bindDatum instead of bind.
    QLineEdit *datum(const QString &veld)
    {
        auto *e = new QLineEdit;
        e->setObjectName(m_voorvoegsel + veld);
        e->setFixedWidth(90);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        m_binder->bindDatum(e, veld);
        return e;
    }
    // A value the user reads but does not type.
    QLineEdit *toon(const QString &veld, int breedte = 110)
    {
        QLineEdit *e = edit(veld, breedte);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        return e;
    }

private:
    FormBinder *m_binder;
    QString m_voorvoegsel;
};

// The order of these file names matches the brochure menu titles; OpenBrochure picks a name by the
// menu item's index.
const QStringList &TFormAangifteSuccessie::brochures()
{
    static const QStringList namen{QStringLiteral("Toelichting Aangifte Erfbelasting.pdf"),
                                   QStringLiteral("Brochure Erven.pdf"),
                                   QStringLiteral("Brochure Bedrijfsopvolgingsregeling Erven en Schenken.pdf"),
                                   QStringLiteral("Brochure Kunst uit een Erfenis.pdf")};
    return namen;
}

// The order of steps matters. The binders exist before the pages are built, because each Bouwer
// binds into them. The pages exist before the signal connections, because those use the widget
// pointers that the bouw functions fill in.
TFormAangifteSuccessie::TFormAangifteSuccessie(TDataModuleSuccessie &dm, TDataModuleAdvies &advies,
                                               Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_advies(advies), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_afdruk(std::make_unique<SuccessieAfdruk>(dm, advies, meldingen)),
      m_acties(std::make_unique<SuccessieAfdrukActies>(dm, *m_afdruk, this))
{
    setObjectName(QStringLiteral("FormAangifteSuccessie"));
    setWindowTitle(QStringLiteral("Aangifte Erfbelasting"));
    Stijl::zetVenster(this);
    resize(940, 680);
    Vensterruimte::pasOpScherm(this);

    // A PDF that cannot be written says why, instead of the export just not happening.
    m_acties->toon = [this](const RapportDocument &doc, RapportUitvoer::Apparaat apparaat) {
        QString fout;
        const bool ok = RapportUitvoer::toon(doc, apparaat, this, &fout);
        // A failure that comes back without a text is not reported here; the caller still gets
        // false.
        if (!ok && !fout.isEmpty())
            m_meldingen.fout(fout);
        return ok;
    };
    // Both dialogs are children of this window, which shows them modally for one recipient or one
    // business at a time.
    FormSucErfgenamen = new TFormSucErfgenamen(dm, meldingen, this);
    FormSucOndernemingen = new TFormSucOndernemingen(dm, meldingen, this);
    // These are the default hooks: preferences do nothing, and a brochure opens in the desktop's
    // default application for its file.
    voorkeuren = [] {};
    bestand = [](const QString &pad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pad)); };

    // Each binder names its table. The four saldo binders share one table name, but laadAlles
    // gives each one the record of a different view.
    m_algemeen = new FormBinder(QStringLiteral("SucAlgemeen"), meldingen, this);
    m_woning = new FormBinder(QStringLiteral("SucWoning"), meldingen, this);
    m_totaal = new FormBinder(QStringLiteral("SucTotaal"), meldingen, this);
    m_aanslag = new FormBinder(QStringLiteral("SucErfgenamen"), meldingen, this);
    for (int c = 0; c < 4; ++c)
        m_saldo[c] = new FormBinder(QStringLiteral("SucSaldo"), meldingen, this);
    // A changed record is stored before it is replaced by a fresh read of its table.
    m_algemeen->zetOpslaan([this](Rij &r) { return bewaar(W::TableSucAlgemeen, r); });
    m_woning->zetOpslaan([this](Rij &r) { return bewaar(W::TableSucWoning, r); });
    m_saldo[1]->zetOpslaan([this](Rij &r) { return bewaar(W::TableSucSaldoEigenVermogen, r); });
    m_saldo[2]->zetOpslaan([this](Rij &r) { return bewaar(W::TableSucSaldoVermogenPartner, r); });
    // The binders that store records get this posting moment; the display-only binders are left as
    // they are.
    for (FormBinder *b : {m_algemeen, m_woning})
        b->zetPostMomenten(FormBinder::Post::BijWissel);
    // Columns 1 and 2 (own assets and the partner's assets) are the only saldo columns the user
    // edits, which matches the editable cells built in bouwSaldo.
    for (int c : {1, 2})
        m_saldo[c]->zetPostMomenten(FormBinder::Post::BijWissel);

    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(6, 4, 6, 6);
    hoofd->setMenuBar(bouwMenu());

    // The tabs are added in the order of the page values used by PageControlMainChange,
    // selecteerPagina and the Enter handling. Inserting a page elsewhere would shift every case
    // after it.
    PageControlMain = new Tabbladen;
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    PageControlMain->setDocumentMode(true);
    PageControlMain->addTab(bouwVragen(), QStringLiteral("Vragen"));
    PageControlMain->addTab(bouwVerkrijgers(), QStringLiteral("Verkrijgers"));
    PageControlMain->addTab(bouwOnderneming(), QStringLiteral("Onderneming"));
    PageControlMain->addTab(bouwWoning(), QStringLiteral("Woning"));
    // bouwPosten fills in the grid, the delete panel and the legend label through its reference
    // parameters. They can only be used after this call, which is why the legends are set further
    // down.
    PageControlMain->addTab(bouwPosten(DBGridBezittingen, PanelBezittingenDelete, QStringLiteral("Bezittingen"),
                                       W::TableSucBezittingen, LabelLegendaBezit),
                            QStringLiteral("Bezit"));
    PageControlMain->addTab(bouwPosten(DBGridSchulden, PanelSchuldenDelete, QStringLiteral("Schulden"), W::TableSucSchulden,
                                       LabelLegendaSchuld),
                            QStringLiteral("Schuld"));
    PageControlMain->addTab(bouwSaldo(), QStringLiteral("Saldo"));
    PageControlMain->addTab(bouwPosten(DBGridBegrafenis, PanelBegrafenisDelete, QStringLiteral("Begrafenis"),
                                       W::TableSucBegrafenis, LabelLegendaBegrafenis),
                            QStringLiteral("Begrafenis"));
    PageControlMain->addTab(bouwVruchtgebruik(), QStringLiteral("Vr.gebr., fideï com."));
    PageControlMain->addTab(bouwBerekening(), QStringLiteral("Berekening"));
    PageControlMain->addTab(bouwAanslag(), QStringLiteral("Aanslag"));
    // On a low screen the pages scroll; the bar with the way out stays in view under them.
    hoofd->addWidget(Vensterruimte::schuifvlak(PageControlMain), 1);
    LabelLegendaBezit->setText(LegendaBezit);
    LabelLegendaSchuld->setText(LegendaSchuld);
    LabelLegendaBegrafenis->setText(LegendaBegrafenis);
    // Column 0 is the category and column 2 is the amount. Assets take any positive number because
    // they have 12 categories; debts and funeral lines take only their own single digits.
    DBGridBezittingen->zetFilter(0, KeyPressPosNumber);
    DBGridBezittingen->zetFilter(2, KeyPressPosNumber);
    DBGridSchulden->zetFilter(0, KeyPressCategorieSchuld);
    DBGridSchulden->zetFilter(2, KeyPressPosNumber);
    DBGridBegrafenis->zetFilter(0, KeyPressCategorieBegrafenis);
    DBGridBegrafenis->zetFilter(2, KeyPressPosNumber);

    // The bottom bar: whose estate, the progress of a calculation, back and forward.
    auto *balk = new QGridLayout;
    balk->setContentsMargins(0, 6, 0, 0);
    // The two navigation panels belong to the window itself and sit outside the scrolling pages.
    PanelNaarHoofdmenu = maakPanel(this, QStringLiteral("PanelNaarHoofdmenu"), QStringLiteral("<- Klanten"));
    PanelGoAanslagen = maakPanel(this, QStringLiteral("PanelGoAanslagen"), QStringLiteral("-> Aanslagen"));
    auto *van = new QLabel(QStringLiteral("Nalatenschap van"));
    LabelNalatenschapVan = new QLabel;
    LabelNalatenschapVan->setObjectName(QStringLiteral("LabelNalatenschapVan"));
    QFont vet = LabelNalatenschapVan->font();
    vet.setBold(true);
    LabelNalatenschapVan->setFont(vet);
    GaugeCalc = new QProgressBar;
    GaugeCalc->setObjectName(QStringLiteral("GaugeCalc"));
    GaugeCalc->setRange(0, 100);
    GaugeCalc->setValue(0);
    GaugeCalc->setTextVisible(false);
    GaugeCalc->setFixedHeight(16);
    // The back panel is in column 0 and spans both rows. The caption stands over the estate's name
    // in column 1, the gauge is in column 2 and the forward panel in column 3. The name and the
    // gauge share the spare width 2 to 1.
    balk->addWidget(PanelNaarHoofdmenu, 0, 0, 2, 1);
    balk->addWidget(van, 0, 1);
    balk->addWidget(LabelNalatenschapVan, 1, 1);
    balk->addWidget(GaugeCalc, 0, 2, 2, 1, Qt::AlignVCenter);
    balk->addWidget(PanelGoAanslagen, 0, 3, 2, 1);
    balk->setColumnStretch(1, 2);
    balk->setColumnStretch(2, 1);
    hoofd->addLayout(balk);
    // The progress bar has no more room than its scale: a stage that counts past it stays full.
    // The bar repaints itself at once for each new value, which costs more than a quick stage
    // itself; so a stage shows its progress only once it has run a while, and then a few times
    // a second. The start and the end of a stage (0) are always shown.
    connect(&m_dm, &TDataModuleSuccessie::GaugeCalc, this, [this](int positie) {
        // For example, 150 is shown as 100 and -5 as 0.
        const int waarde = qBound(0, positie, 100);
        // A value other than 0 that comes within 100 ms of the last one shown is dropped. When the
        // clock has never been started, the first value is always shown, and each value shown
        // restarts the clock.
        if (waarde != 0 && m_gaugeKlok.isValid() && m_gaugeKlok.elapsed() < 100)
            return;
        GaugeCalc->setValue(waarde);
        m_gaugeKlok.start();
    });
    // A refresh that arrives while a calculation runs is deferred to the end of reken. Before the
    // first show, or after the window has closed, nothing is read.
    connect(&m_dm, &TDataModuleSuccessie::tabellenVernieuwd, this, [this] {
        if (m_rekenen > 0)
            m_herladen = true;
        else if (m_open)
            laadAlles();
    });
    connect(&m_dm, &TDataModuleSuccessie::gewijzigdElders, this, [this] {
        // This flag tells done that the close failed because of a change made elsewhere, so the
        // window stays open.
        m_verouderd = true;
        for (FormBinder *b : findChildren<FormBinder *>())
            b->vergeet();
        // The refused save may still be running (a grid's edit, a field being left): the newest
        // state is shown once it has returned.
        QTimer::singleShot(0, this, [this] {
            // Like a direct refresh, the deferred reload also waits for a running calculation and
            // is skipped while the window is not open.
            if (m_rekenen > 0)
                m_herladen = true;
            else if (m_open)
                laadAlles();
        });
    });

    // Only the main tabs run their handler inside Venstergrens::voerUit. The sub-tab handlers
    // below only move the focus and are called directly.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_geenWissel)
            Venstergrens::voerUit(m_meldingen, [&] { PageControlMainChange(i); });
    });
    connect(PageControlAlgemeneVragen, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_geenWissel)
            PageControlAlgemeneVragenChange(i);
    });
    connect(PageControlOndernemingsvermogen, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_geenWissel)
            PageControlOndernemingsvermogenChange(i);
    });
    connect(PageControlSaldo, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_geenWissel)
            PageControlSaldoChange(i);
    });
    // Once the binder has applied its rules to the general record, the two information labels show
    // or hide according to that record.
    connect(m_algemeen, &FormBinder::regelsToegepast, this, [this] {
        LabelInfoGeenTestament->setVisible(TDataModuleSuccessie::toonGeenTestament(m_algemeen->rij()));
        LabelInfoTestamentLegaatvVrGebr->setVisible(TDataModuleSuccessie::toonLegaatVanVruchtgebruik(m_algemeen->rij()));
    });

    // Each action runs inside Venstergrens::voerUit with this window's messages. The druk flag
    // decides whether the panel is drawn pressed first; the contact panel is not.
    auto klik = [this](PanelKnop *panel, bool druk, auto actie) {
        connect(panel, &PanelKnop::geklikt, this, [this, panel, druk, actie] {
            if (druk)
                m_panelDruk->PressPanel(panel);
            Venstergrens::voerUit(m_meldingen, [&] { (this->*actie)(); });
        });
    };
    // close goes through done, which posts the input first and may keep the window open.
    connect(PanelNaarHoofdmenu, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelNaarHoofdmenu);
        close();
    });
    klik(PanelGoAanslagen, true, &TFormAangifteSuccessie::PanelGoAanslagenClick);
    klik(PanelConsulent, false, &TFormAangifteSuccessie::PanelConsulentClick);
    klik(PanelNieuweErfgenaam, true, &TFormAangifteSuccessie::PanelNieuweErfgenaamClick);
    klik(PanelWijzigErfgenaam, true, &TFormAangifteSuccessie::PanelWijzigErfgenaamClick);
    klik(PanelVerwijderErfgenaam, true, &TFormAangifteSuccessie::PanelVerwijderErfgenaamClick);
    klik(PanelNieuweOnderneming, true, &TFormAangifteSuccessie::PanelNieuweOndernemingClick);
    klik(PanelWijzigOnderneming, true, &TFormAangifteSuccessie::PanelWijzigOndernemingClick);
    klik(PanelVerwijderOnderneming, true, &TFormAangifteSuccessie::PanelVerwijderOndernemingClick);
    klik(PanelPrintBiljet, true, &TFormAangifteSuccessie::PanelPrintBiljetClick);
    klik(PanelPrintAanslag, true, &TFormAangifteSuccessie::PanelPrintAanslagClick);
    klik(PanelPrintAanslagen, true, &TFormAangifteSuccessie::PanelPrintAanslagenClick);
    klik(PanelToelichting, true, &TFormAangifteSuccessie::PanelToelichtingClick);
    // The five grids with a delete panel all share VerwijderRegel. The pointers are valid here
    // because the pages were built above.
    const QList<QPair<PanelKnop *, RijenGrid *>> verwijderKnoppen{
        {PanelEerderHuwelijkDelete, DBGridEerderHuwelijk}, {PanelHuisgenotenDelete, DBGridHuisgenoten},
        {PanelBezittingenDelete, DBGridBezittingen},       {PanelSchuldenDelete, DBGridSchulden},
        {PanelBegrafenisDelete, DBGridBegrafenis}};
    // Each lambda captures its own grid, so one panel never deletes from another grid.
    for (const auto &[knop, grid] : verwijderKnoppen)
        connect(knop, &PanelKnop::geklikt, this,
                [this, grid] { Venstergrens::voerUit(m_meldingen, [&] { VerwijderRegel(grid); }); });
    // Changing the saldo tab fires its currentChanged signal, and PageControlSaldoChange then puts
    // the focus in the first editable cell.
    connect(PanelGoSaldoSchulden, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelGoSaldoSchulden);
        PageControlSaldo->setCurrentIndex(1);
    });
    connect(PanelGoSaldoBezittingen, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelGoSaldoBezittingen);
        PageControlSaldo->setCurrentIndex(0);
    });
    // A double-click opens the selected line in the same way as the Wijzig panel.
    connect(DBGridErfgenamen, &QAbstractItemView::doubleClicked, this,
            [this] { Venstergrens::voerUit(m_meldingen, [&] { PanelWijzigErfgenaamClick(); }); });
    connect(DBGridOndernemingen, &QAbstractItemView::doubleClicked, this,
            [this] { Venstergrens::voerUit(m_meldingen, [&] { PanelWijzigOndernemingClick(); }); });

    // Every key press of the window goes to FormKeyDown, and its bool result is passed back.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
}

TFormAangifteSuccessie::~TFormAangifteSuccessie() = default;

// The panel is at least 105 px wide, or the text width plus 24 when that is more; a text of 120 px
// gives 144. Its height is fixed at 27.
PanelKnop *TFormAangifteSuccessie::maakPanel(QWidget *ouder, const QString &naam, const QString &tekst)
{
    auto *p = new PanelKnop(tekst, ouder);
    p->setObjectName(naam);
    p->setMinimumSize(qMax(105, p->fontMetrics().horizontalAdvance(tekst) + 24), 27);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Panels are buttons for the mouse; Enter and the arrows walk past them to the next input.
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

// Menu actions are wrapped by veilig in the same way as the panels, so a failure becomes a
// message. The preferences hook is called without that wrapper.
QMenuBar *TFormAangifteSuccessie::bouwMenu()
{
    auto *balk = new QMenuBar(this);
    QMenu *aangifte = balk->addMenu(QStringLiteral("&Aangifte"));
    ExportaangiftePdf1 = aangifte->addAction(QStringLiteral("Aangifte exporteren naar PDF..."));
    ExportaanslagPdf1 = aangifte->addAction(QStringLiteral("Aanslag exporteren naar PDF..."));
    aangifte->addSeparator();
    MenuitemVerwijderen = aangifte->addAction(QStringLiteral("Verwijderen"));
    QMenu *instellingen = balk->addMenu(QStringLiteral("&Instellingen"));
    Voorkeuren1 = instellingen->addAction(QStringLiteral("Voorkeuren"));
    QMenu *brochureMenu = balk->addMenu(QStringLiteral("&Brochures"));
    const QStringList titels{QStringLiteral("Belastingdienst Toelichting Aangifte Erfbelasting"),
                             QStringLiteral("Belastingdienst Brochure Erven"),
                             QStringLiteral("Belastingdienst Brochure Bedrijfsopvolging"),
                             QStringLiteral("Belastingdienst Brochure Kunst uit een Erfenis")};
    // Each action captures its own index, 0 to 3, which is also the position of the file name in
    // brochures().
    for (int i = 0; i < titels.size(); ++i) {
        QAction *a = brochureMenu->addAction(titels[i]);
        brochureItems << a;
        connect(a, &QAction::triggered, this, [this, i] { OpenBrochure(i); });
    }
    QMenu *help = balk->addMenu(QStringLiteral("&Help"));
    MenuitemHelp = help->addAction(QStringLiteral("Help"));
    auto veilig = [this](auto actie) {
        return [this, actie] { Venstergrens::voerUit(m_meldingen, [&] { (this->*actie)(); }); };
    };
    connect(ExportaangiftePdf1, &QAction::triggered, this, veilig(&TFormAangifteSuccessie::ExportaangiftePdf1Click));
    connect(ExportaanslagPdf1, &QAction::triggered, this, veilig(&TFormAangifteSuccessie::ExportaanslagPdf1Click));
    connect(MenuitemVerwijderen, &QAction::triggered, this, veilig(&TFormAangifteSuccessie::MenuitemVerwijderenClick));
    connect(MenuitemHelp, &QAction::triggered, this, veilig(&TFormAangifteSuccessie::MenuitemHelpClick));
    connect(Voorkeuren1, &QAction::triggered, this, [this] { voorkeuren(); });
    return balk;
}

// Each grid gets its own list on the heap, held by m_lijsten. The list's address stays the same as
// more lists are added, and the model keeps a reference to it. m_lijstVan and m_weergaven map each
// grid to its list and its view; every other method finds a grid's rows and view through them.
RijenGrid *TFormAangifteSuccessie::maakGrid(const QString &naam, W w, QList<RijenLijst::Kolom> kolommen,
                                          bool alleenLezen)
{
    // The rows the grid shows, as the module last read them; a typed row goes to the module at once.
    m_lijsten.push_back(std::make_unique<QList<Rij>>());
    QList<Rij> *lijst = m_lijsten.back().get();
    auto *model = new RijenLijst(TDataModuleSuccessie::tabelVan(w), *lijst, std::move(kolommen), !alleenLezen, this);
    auto *grid = new RijenGrid(model);
    m_lijstVan.insert(grid, lijst);
    grid->setObjectName(naam);
    // A read-only grid takes no edits and selects whole rows; its lines are changed through
    // separate dialogs.
    if (alleenLezen) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    m_weergaven.insert(grid, w);
    // A row changed in the model is stored at once, with any failure reported as a message.
    connect(model, &RijenLijst::rijGewijzigd, this, [this, grid](int r) {
        Venstergrens::voerUit(m_meldingen, [&] { bewaarGridRij(grid, r); });
    });
    connect(model, &RijenLijst::ongeldigeInvoer, this, [this](const QString &t) { m_meldingen.fout(t); });
    return grid;
}

// Every question here is bound to the general record. The sub-tabs are added as Voorblad,
// Algemeen, Testamenten, Rente, Diversen, Huwelijk, Huisgenoten and Toelichting. The focus handler
// depends on that order, and so does the Enter handling that moves on to the next sub-tab.
QWidget *TFormAangifteSuccessie::bouwVragen()
{
    PageControlAlgemeneVragen = new Tabbladen;
    PageControlAlgemeneVragen->setObjectName(QStringLiteral("PageControlAlgemeneVragen"));
    Bouwer b(m_algemeen);

    {   // Voorblad
        Vragenlijst v;
        v.vraag(QStringLiteral("Erfbelastingnummer"), b.edit(QStringLiteral("SuccessieNr"), 200, 32));
        v.kop(QStringLiteral("Contactpersoon"));
        auto *rij = new QWidget;
        auto *h = new QHBoxLayout(rij);
        h->setContentsMargins(0, 0, 0, 0);
        // The contact panel lives in this row. Clicking it copies the consultant's details into
        // the five inputs below.
        PanelConsulent = maakPanel(rij, QStringLiteral("PanelConsulent"), QStringLiteral("Intermediair"));
        h->addWidget(PanelConsulent);
        h->addWidget(tekstLabel(QStringLiteral("Dit moet een adres in Nederland zijn !")), 1);
        v.tekst(rij);
        v.vraag(QStringLiteral("Naam"), b.edit(QStringLiteral("GekWplNaam"), 300, 128));
        v.vraag(QStringLiteral("Adres"), b.edit(QStringLiteral("GekWplAdres"), 300, 128));
        // The postcode takes at most 6 characters, such as four digits and two letters, filtered
        // by KeyPressPostcode.
        QLineEdit *postcode = b.edit(QStringLiteral("GekWplPostcode"), 80, 6);
        ToetsFilter::installeer(postcode, KeyPressPostcode);
        v.vraag(QStringLiteral("Postcode"), postcode);
        v.vraag(QStringLiteral("Plaats"), b.edit(QStringLiteral("GekWplPlaats"), 300, 128));
        v.vraag(QStringLiteral("Telefoon"), b.edit(QStringLiteral("GekWplTelefoon"), 160, 30));
        // Its object name is how PanelConsulentClick finds it to move the focus on after filling
        // the address.
        auto *los = new QCheckBox;
        los->setObjectName(QStringLiteral("DBCheckBoxAfzonderlijkBiljet"));
        m_algemeen->bind(los, QStringLiteral("AfzonderlijkBiljet"));
        v.vraag(QStringLiteral("Wilt u per verkrijger afzonderlijk een aanslag ontvangen ?"), los);
        v.vraag(QStringLiteral("Aantal bijlagen"), b.getal(QStringLiteral("AantalBijlagen")));
        v.vraag(QStringLiteral("Aantal ondertekenaars"), b.getal(QStringLiteral("AantalOndertekenaars")));
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Voorblad"));
    }
    {   // Algemeen
        Vragenlijst v;
        v.vraag(QStringLiteral("Was er sprake van 'in gemeenschap van goederen' ?"), b.jn(QStringLiteral("GemeenschapVanGoederen")), HintJN);
        v.vraag(QStringLiteral("Zo nee ... datum akte huwelijkse/partnerschaps-voorwaarden"),
                b.datum(QStringLiteral("DatumHuwelijksVoorwaarden")), HintDatum);
        v.vraag(QStringLiteral("Was de overledene gescheiden van tafel en bed ?"), b.jn(QStringLiteral("GescheidenVanTafelEnBed")), HintJN);
        v.vraag(QStringLiteral("Laat de overledene kinderen na ?"), b.jn(QStringLiteral("LaatKinderenNa")), HintJN);
        v.vraag(QStringLiteral("Zo ja ... geef dan het aantal kinderen aan"), b.getal(QStringLiteral("AantalKinderen"), 40));
        v.vraag(QStringLiteral("Zijn er vóóroverleden kinderen van de overledene ?"), b.jn(QStringLiteral("VooroverledenKinderen")), HintJN);
        v.vraag(QStringLiteral("Zo ja ... geef dan het aantal vooroverleden kinderen aan"),
                b.getal(QStringLiteral("AantalVooroverledenKinder"), 40));
        v.vraag(QStringLiteral("Hadden vooroverleden kinderen nakomelingen ?"), b.jn(QStringLiteral("VooroverledenKindNakomel")), HintJN);
        v.vraag(QStringLiteral("Heeft de overledene een testament gemaakt ?"), b.jn(QStringLiteral("TestamentGemaakt")), HintJN);
        v.vraag(QStringLiteral("Zo ja ... datum akte"), b.datum(QStringLiteral("DatumTestament")), HintDatum);
        v.vraag(QStringLiteral("Naam en standplaats van de notaris"), b.edit(QStringLiteral("NotarisNaamPlaats"), 300, 128));
        v.vraag(QStringLiteral("Heeft de overledene een codicil gemaakt ?"), b.jn(QStringLiteral("CodicilGemaakt")), HintJN);
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Algemeen"));
    }
    {   // Testamenten
        Vragenlijst v;
        v.tekst(QStringLiteral("Let erop dat, als er sprake is van één van onderstaande situaties, u er zorg voor dient te dragen,\n"
                               "dat de langstlevende echtgenoot c.q. partner als éérste erfgenaam wordt ingevoerd !\n"
                               "Dit is trouwens altijd aan te bevelen."));
        v.tekst(QStringLiteral("Hieronder hebt u 5 keuzemogelijkheden."));
        v.kop(QStringLiteral("Het is belangrijk dat u hier de juiste keuze maakt: Zie Help !"));
        v.vraag(QStringLiteral("Is er sprake van vruchtgebruik bij langstlevende partner ?"), b.jn(QStringLiteral("VruchtgebrLangstlevende")), HintJN);
        v.vraag(QStringLiteral("Is er sprake van een ouderlijke boedelverdeling ?"), b.jn(QStringLiteral("BoedelverdMetRenteclausul")), HintJN);
        v.vraag(QStringLiteral("Is er sprake van een legaat van vruchtgebruik ?"), b.jn(QStringLiteral("LegaatVanVruchtgebr")), HintJN);
        v.vraag(QStringLiteral("Is er sprake van een testament met wettelijke verdeling ?"), b.jn(QStringLiteral("TestamentWetVerdeling")), HintJN);
        v.vraag(QStringLiteral("Is er sprake van een andere testamentsvorm dan hierboven genoemd ?"),
                b.jn(QStringLiteral("WettelijkErfZonderRentecl")), HintJN);
        // The text is set in FormShow with the statutory rate. Whether it shows follows the
        // binder's rules for the general record.
        LabelInfoGeenTestament = kopLabel(QString());
        LabelInfoGeenTestament->setObjectName(QStringLiteral("LabelInfoGeenTestament"));
        v.tekst(LabelInfoGeenTestament);
        v.tekst(QStringLiteral("Om de rente in te vullen waarmee het vruchtgebruik berekend moet worden zie volgend scherm: Rente"));
        LabelInfoTestamentLegaatvVrGebr = kopLabel(QStringLiteral(
            "Let op: Legaat van Vruchtgebruik kan alleen als er 1 verkrijger is van het legaat van vruchtgebruik."));
        LabelInfoTestamentLegaatvVrGebr->setObjectName(QStringLiteral("LabelInfoTestamentLegaatvVrGebr"));
        // Hidden until the binder's rules first decide that this case applies.
        LabelInfoTestamentLegaatvVrGebr->hide();
        v.tekst(LabelInfoTestamentLegaatvVrGebr);
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Testamenten"));
    }
    {   // Rente
        Vragenlijst v;
        v.tekst(QStringLiteral("Indien er sprake is van vruchtgebruik, vul dan hieronder het percentage in."));
        v.tekst(QStringLiteral("Indien afgeweken werd van het percentage zoals genoemd in het testament of indien afgeweken werd "
                               "van het percentage bij wettelijke verdeling, geef dan het door de erfgenamen afgesproken percentage op."));
        v.tekst(QStringLiteral("Als er geen testament is of er is sprake van een testament met wettelijke verdeling en de standaard "
                               "wettelijke verdeling wordt gevolgd dan vult u hier niets in."));
        // Filled in FormShow with the statutory rate that the module uses for the standard
        // division.
        LabelInfoWettelijkeRente = kopLabel(QString());
        LabelInfoWettelijkeRente->setObjectName(QStringLiteral("LabelInfoWettelijkeRente"));
        v.tekst(LabelInfoWettelijkeRente);
        QLineEdit *perc = b.edit(QStringLiteral("PercVruchtgebRentClausule"), 60);
        perc->setAlignment(Qt::AlignRight);
        // Unlike the getal inputs, the percentage takes a decimal number through KeyPressPosFloat.
        ToetsFilter::installeer(perc, [](QChar &c) { KeyPressPosFloat(c); });
        v.vraag(QStringLiteral("Percentage ivm berekening vruchtgebruik of renteclausule"), perc);
        v.vraag(QStringLiteral("Is dit een samengesteld percentage ?"), b.jn(QStringLiteral("PercVrGebSamengesteld")), HintJN);
        v.vraag(QStringLiteral("Indien afgeweken werd van het percentage zoals genoemd in het testament, geef dan de datum op "
                               "wanneer dit door de erfgenamen afgesproken is."),
                b.datum(QStringLiteral("DatumAfgewekenPercTestm")), HintDatum);
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Rente"));
    }
    {   // Diversen
        Vragenlijst v;
        v.kop(QStringLiteral("Vorderingen en teruggaven"));
        v.vraag(QStringLiteral("Horen bij de vorderingen leningen die direct opeisbaar zijn ?"), b.jn(QStringLiteral("VorderingDirectOpeisbaar")), HintJN);
        v.vraag(QStringLiteral("Moet de lener over deze leningen een rente betalen die lager is dan 6% per jaar ?"),
                b.jn(QStringLiteral("VorderingRenteLager6Proc")), HintJN);
        v.kop(QStringLiteral("Schulden / Schenking op papier"));
        v.vraag(QStringLiteral("Heeft de overledene tijdens zijn leven schenkingen gedaan die pas na zijn overlijden uitbetaald worden "
                               "(zogenoemde schenkingen op papier via een notariële akte) ?"),
                b.jn(QStringLiteral("SchenkingOpPapier")), HintJN);
        v.vraag(QStringLiteral("Heeft hij over deze schenkingen jaarlijks een rente van minder dan 6% betaald ?"),
                b.jn(QStringLiteral("SchenkingOpPapierMin6Proc")), HintJN);
        v.tekst(QStringLiteral("Als u beide vragen met Ja beantwoord heeft, zet dan de Naam van de persoon (of personen) aan wie de "
                               "overledene dit bedrag heeft geschonken en het Bedrag van de schenking waarover nog rente moet "
                               "worden betaald, in de Toelichting."));
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Diversen"));
    }
    {   // Huwelijk
        Vragenlijst v;
        v.vraag(QStringLiteral("Is de overledene (eerder) gehuwd geweest ?\nHiermee wordt niet het lopende huwelijk bedoeld."),
                b.jn(QStringLiteral("EerderGehuwdGeweest")), HintJN);
        // The grid of earlier marriages can be edited in place. The reason column is given two
        // fixed texts to choose from.
        DBGridEerderHuwelijk = maakGrid(
            QStringLiteral("DBGridEerderHuwelijk"), W::TableSucEerderHuwelijk,
            {{QStringLiteral("NaamEerderePartner"), QStringLiteral("Naam vroegere echtgenoot")},
             {QStringLiteral("DatumEindeEerderHuwelijk"), QStringLiteral("Datum einde huwelijk")},
             {QStringLiteral("RedenEindeEerderHuwelijk"), QStringLiteral("Reden einde huwelijk"), false,
              {QStringLiteral("Overlijden"), QStringLiteral("Echtscheiding")}}},
            false);
        DBGridEerderHuwelijk->setMinimumHeight(120);
        v.tekst(DBGridEerderHuwelijk);
        // Made without a parent: adding it to the question list gives it the page as parent.
        PanelEerderHuwelijkDelete = maakPanel(nullptr, QStringLiteral("PanelEerderHuwelijkDelete"), QStringLiteral("Verwijder"));
        v.tekst(PanelEerderHuwelijkDelete);
        v.vraag(QStringLiteral("Indien het huwelijk door overlijden werd ontbonden: \nwerd de nalatenschap van de eerder overleden "
                               "echtgenoot verdeeld ?"),
                b.jn(QStringLiteral("EerderNalatenschapVerdeel")), HintJN);
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Huwelijk"));
    }
    {   // Huisgenoten
        Vragenlijst v;
        v.vraag(QStringLiteral("Voerde de overledene een gemeenschappelijke huishouding\nmet één of meer huisgenoten ?"),
                b.jn(QStringLiteral("GemeenschHuishHuisgenoten")), HintJN);
        DBGridHuisgenoten = maakGrid(QStringLiteral("DBGridHuisgenoten"), W::TableSucHuisgenoten,
                                     {{QStringLiteral("Naam"), QStringLiteral("Naam en voorletters")},
                                      {QStringLiteral("Geboortedatum"), QStringLiteral("Geboortedatum")},
                                      {QStringLiteral("Sofinummer"), QStringLiteral("Sofinummer")},
                                      {QStringLiteral("Verwantschap"), QStringLiteral("Verwantschap")},
                                      {QStringLiteral("Contract"), QStringLiteral("Contract")},
                                      {QStringLiteral("AantalJarenGemeenschHuish"), QStringLiteral("Jaren")},
                                      {QStringLiteral("Adres"), QStringLiteral("Adres")}},
                                     false);
        // Columns 2, 4 and 5 hold the sofinummer, the J/N contract answer and the number of years,
        // and each gets the matching filter.
        DBGridHuisgenoten->zetFilter(2, KeyPressSofinummer);
        DBGridHuisgenoten->zetFilter(4, KeyPressJN);
        DBGridHuisgenoten->zetFilter(5, KeyPressPosNumber);
        DBGridHuisgenoten->setMinimumHeight(110);
        v.tekst(DBGridHuisgenoten);
        PanelHuisgenotenDelete = maakPanel(nullptr, QStringLiteral("PanelHuisgenotenDelete"), QStringLiteral("Verwijder"));
        v.tekst(PanelHuisgenotenDelete);
        v.tekst(QStringLiteral(
            "Let op: Als de overledene ongehuwd samenwoonde met een fiscaal partner (zie toelichting biljet),\n"
            "dan dient deze partner als eerste ingevoerd te worden !\n"
            "Voor fiscaal partners vult u bij het aantal jaren 0 in in geval van 6 maanden of minder,\n"
            "of 1 bij 6 maanden of meer ononderbroken gezamenlijke huishouding.\n"
            "Het gaat om de periode na de 18e verjaardag van beiden !"));
        v.tekst(QStringLiteral(
            "Bij de vraag over het aantal jaren ononderbroken samenwoning bij overige huisgenoten,\n"
            "gaat het om de periode na de 22e verjaardag van beiden.\n\n"
            "In geval van ziekte, opname in verpleeghuis e.d., zie toelichting biljet.\n"
            "Is er voor de samenwoning een contract of schriftelijk stuk opgemaakt, \n"
            "stuur dan een kopie met de aangifte mee."));
        v.tekst(QStringLiteral("Indien de huisgenoot geen sofinummer heeft of het niet te achterhalen is, dan kan 'nvt' ingevuld worden."));
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Huisgenoten"));
    }
    {   // Toelichting
        Vragenlijst v;
        v.tekst(QStringLiteral("Ruimte voor nadere toelichting.\n"
                               "Bijvoorbeeld een erfgenaam eist het wettelijk erfdeel op, verwerpt zijn aandeel,\n"
                               "een krediet dat door het overlijden wordt kwijtgescholden, etc."));
        DBMemoToelichting = new QPlainTextEdit;
        DBMemoToelichting->setObjectName(QStringLiteral("DBMemoToelichting"));
        DBMemoToelichting->setMinimumHeight(300);
        m_algemeen->bind(DBMemoToelichting, QStringLiteral("Toelichting"));
        v.tekst(DBMemoToelichting);
        PageControlAlgemeneVragen->addTab(v.klaar(), QStringLiteral("Toelichting"));
    }
    return PageControlAlgemeneVragen;
}

QWidget *TFormAangifteSuccessie::bouwVerkrijgers()
{
    auto *pagina = new QWidget;
    auto *h = new QHBoxLayout(pagina);
    // The recipients grid is read-only. Its share column is computed for each row by CalcErfdeel,
    // not read from a stored field.
    DBGridErfgenamen = maakGrid(
        QStringLiteral("DBGridErfgenamen"), W::TableSucErfgenamen,
        {{QStringLiteral("Naam"), QStringLiteral("Naam")},
         {QStringLiteral("Geboortedatum"), QStringLiteral("Geboortedatum")},
         {QStringLiteral("Verwantschap"), QStringLiteral("Verwantschap")},
         {QStringLiteral("CalcErfdeel"), QStringLiteral("Erfdeel"), true, {},
          [](const Rij &r) { return QVariant(TDataModuleSuccessie::CalcErfdeel(r)); }},
         {QStringLiteral("LegaatWaarde"), QStringLiteral("Legaat")}},
        true);
    // The grid takes three parts of the width; the buttons and the note take the rest.
    h->addWidget(DBGridErfgenamen, 3);
    auto *rechts = new QVBoxLayout;
    PanelNieuweErfgenaam = maakPanel(pagina, QStringLiteral("PanelNieuweErfgenaam"), QStringLiteral("Nieuwe verkrijger"));
    PanelWijzigErfgenaam = maakPanel(pagina, QStringLiteral("PanelWijzigErfgenaam"), QStringLiteral("Wijzig"));
    PanelVerwijderErfgenaam = maakPanel(pagina, QStringLiteral("PanelVerwijderErfgenaam"), QStringLiteral("Verwijder"));
    for (PanelKnop *k : {PanelNieuweErfgenaam, PanelWijzigErfgenaam, PanelVerwijderErfgenaam})
        rechts->addWidget(k);
    rechts->addSpacing(20);
    QLabel *letop = tekstLabel(QStringLiteral(
        "Let op:\n\nAls er sprake is van een langstlevende echtgenoot c.q. partner als erfgenaam \ndan deze als éérste "
        "invoeren !\n\nAls echtgenoten tesamen als erfgenamen zijn aangewezen,\ndan dient u één van de echtgenoten op te "
        "geven als erfgenaam (of legataris)."));
    letop->setFixedWidth(260);
    rechts->addWidget(letop);
    rechts->addStretch(1);
    h->addLayout(rechts);
    return pagina;
}

QWidget *TFormAangifteSuccessie::bouwOnderneming()
{
    PageControlOndernemingsvermogen = new Tabbladen;
    PageControlOndernemingsvermogen->setObjectName(QStringLiteral("PageControlOndernemingsvermogen"));
    auto *pagina = new QWidget;
    auto *h = new QHBoxLayout(pagina);
    // Businesses are added and changed through FormSucOndernemingen, so this grid is read-only
    // too.
    DBGridOndernemingen = maakGrid(QStringLiteral("DBGridOndernemingen"), W::TableSucOndernemingen,
                                   {{QStringLiteral("Naam"), QStringLiteral("Naam onderneming")},
                                    {QStringLiteral("TotaleOndernemingsverm"), QStringLiteral("Totaal ond.verm.")},
                                    {QStringLiteral("Boekwaarde"), QStringLiteral("Liquidatiewaarde")},
                                    {QStringLiteral("WaardeAandeelOverledene"), QStringLiteral("Aandeel overledene")}},
                                   true);
    h->addWidget(DBGridOndernemingen, 1);
    auto *rechts = new QVBoxLayout;
    PanelNieuweOnderneming = maakPanel(pagina, QStringLiteral("PanelNieuweOnderneming"), QStringLiteral("Nieuwe onderneming"));
    PanelWijzigOnderneming = maakPanel(pagina, QStringLiteral("PanelWijzigOnderneming"), QStringLiteral("Wijzig"));
    PanelVerwijderOnderneming = maakPanel(pagina, QStringLiteral("PanelVerwijderOnderneming"), QStringLiteral("Verwijder"));
    for (PanelKnop *k : {PanelNieuweOnderneming, PanelWijzigOnderneming, PanelVerwijderOnderneming})
        rechts->addWidget(k);
    rechts->addStretch(1);
    h->addLayout(rechts);
    PageControlOndernemingsvermogen->addTab(pagina, QStringLiteral("Ondernemingen"));

    // The share fields of this second tab belong to the general record, not to a business row.
    Bouwer b(m_algemeen);
    Vragenlijst v;
    v.kop(QStringLiteral("Aanmerkelijkbelangaandelen"));
    v.tekst(QStringLiteral("Waarde gehele onderneming"));
    QLineEdit *going = b.edit(QStringLiteral("FicVerAndereVerkrijging"), 110);
    going->setAlignment(Qt::AlignRight);
    v.vraag(QStringLiteral("Goingconcernwaarde"), going);
    QLineEdit *liquidatie = b.edit(QStringLiteral("FicVerBedingGemaakt"), 110);
    liquidatie->setAlignment(Qt::AlignRight);
    v.vraag(QStringLiteral("Als de liquidatiewaarde hoger is dan de goingconcernwaarde, vul dan de liquidatiewaarde in"), liquidatie);
    v.kop(QStringLiteral("Aandeel in aanmerkelijk belang"));
    QLineEdit *ab = b.edit(QStringLiteral("WaardeABAandelen"), 110);
    ab->setAlignment(Qt::AlignRight);
    v.vraag(QStringLiteral("Waarde van het aandeel van de erflater in aanmerkelijk belang. Bij gemeenschap van goederen de "
                           "waarde van het gezamenlijke aandeel."),
            ab);
    PageControlOndernemingsvermogen->addTab(v.klaar(), QStringLiteral("Aandelen"));
    return PageControlOndernemingsvermogen;
}

QWidget *TFormAangifteSuccessie::bouwWoning()
{
    // The prefix keeps the house's object names apart from the general record's, for example
    // DBEditWoningPlaats.
    Bouwer b(m_woning, QStringLiteral("DBEditWoning"));
    Vragenlijst v;
    v.vraag(QStringLiteral("Adres"), b.edit(QStringLiteral("Adres"), 340, 128));
    v.vraag(QStringLiteral("Plaats"), b.edit(QStringLiteral("Plaats"), 340, 128));
    v.vraag(QStringLiteral("Gegevens kadastrale gemeente"), b.edit(QStringLiteral("GegevensKadGemeente"), 340, 128));
    v.vraag(QStringLiteral("Sectie en nummer"), b.edit(QStringLiteral("SectieEnNummer"), 340, 128));
    v.vraag(QStringLiteral("Korte omschrijving van de woning\n(Bijv. woonhuis met garage en tuin, etagewoning, e.d.)"),
            b.edit(QStringLiteral("KorteOmschrijving"), 340, 128));
    v.vraag(QStringLiteral("Juridische benaming van de woning:\n(Bijv. volle eigendom, appartementsrecht, e.d.)"),
            b.edit(QStringLiteral("JuridischeBenaming"), 340, 128));
    v.vraag(QStringLiteral("Waarde aandeel overledene (+ eventuele partner) in de eigen woning"),
            b.getal(QStringLiteral("Bedrag"), 110));
    v.kop(QStringLiteral("Let op: 60% waarde voor achterblijvende partner geldt niet meer !"));
    v.tekst(QStringLiteral("Indien de woning verhuurd wordt en de huurder geniet huurbescherming, en de huurder is geen erfgenaam, "
                           "gebruik dan Tabel D uit de toelichting bij het biljet voor de berekening van de Leegwaarderatio."));
    return v.klaar();
}

// The grid, its delete panel and its legend label are handed back through the reference
// parameters. Their object names are built from naam, so "Bezittingen" gives DBGridBezittingen,
// PanelBezittingenDelete and LabelLegendaBezittingen. Columns 0 and 2 are the category and the
// amount that the constructor filters.
QWidget *TFormAangifteSuccessie::bouwPosten(RijenGrid *&grid, PanelKnop *&verwijder, const QString &naam, W w,
                                            QLabel *&legenda)
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    grid = maakGrid(QStringLiteral("DBGrid") + naam, w,
                    {{QStringLiteral("Categorie"), QStringLiteral("Cat")},
                     {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                     {QStringLiteral("Bedrag"), QStringLiteral("Bedrag")}},
                    false);
    v->addWidget(grid, 1);
    verwijder = maakPanel(pagina, QStringLiteral("Panel") + naam + QStringLiteral("Delete"), QStringLiteral("Verwijder"));
    v->addWidget(verwijder);
    legenda = tekstLabel(QString());
    legenda->setObjectName(QStringLiteral("LabelLegenda") + naam);
    v->addWidget(legenda);
    return pagina;
}

// Both pages are a matrix of rows by four columns, and column c is bound to m_saldo[c]. Each
// cell's Bouwer uses the prefix DBEditSaldo1 to DBEditSaldo4, so one field gets a distinct name in
// every column, such as DBEditSaldo2EigenWoning.
QWidget *TFormAangifteSuccessie::bouwSaldo()
{
    PageControlSaldo = new Tabbladen;
    PageControlSaldo->setObjectName(QStringLiteral("PageControlSaldo"));
    const QStringList koppen{QStringLiteral("Totaal"), QStringLiteral("Eigen\nvermogen"), QStringLiteral("Vermogen\npartner"),
                             QStringLiteral("Huwelijksgoederen\ngemeenschap")};
    auto matrix = [&](const QList<QPair<QString, QString>> &posten, const QList<QPair<QString, QString>> &totalen,
                      PanelKnop *&knop, const QString &knopNaam, const QString &knopTekst) {
        auto *pagina = new QWidget;
        auto *g = new QGridLayout(pagina);
        g->setHorizontalSpacing(10);
        for (int c = 0; c < 4; ++c) {
            QLabel *k = kopLabel(koppen[c]);
            k->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            g->addWidget(k, 0, c + 1);
        }
        int rij = 1;
        auto regel = [&](const QString &veld, const QString &tekst, bool totaal) {
            g->addWidget(tekstLabel(tekst), rij, 0);
            for (int c = 0; c < 4; ++c) {
                Bouwer b(m_saldo[c], QStringLiteral("DBEditSaldo%1").arg(c + 1));
                // For example, a total row, or a cell in column 0 (the total) or column 3 (the
                // community), is only shown, never typed in.
                const bool bewerkbaar = !totaal && (c == 1 || c == 2);
                QLineEdit *e;
                if (bewerkbaar) {
                    // Business assets and shares may be negative and take KeyPressNumber; every
                    // other item takes positive amounts only.
                    e = b.getal(veld, 110, veld == QStringLiteral("OndernemingsvermAandelen") ? KeyPressNumber : KeyPressPosNumber);
                    // Leaving a changed cell stores it and recalculates, so the totals follow at once.
                    FormBinder *binder = m_saldo[c];
                    connect(e, &QLineEdit::editingFinished, this, [this, binder] {
                        // Nothing happens when the cell's record is unchanged or its store fails,
                        // so an unchanged cell triggers no calculation.
                        if (!binder->isGewijzigd() || !binder->post())
                            return;
                        // The recalculation is queued until control returns to the event loop, and
                        // then runs through reken, so a refresh during it is deferred in the usual
                        // way.
                        QTimer::singleShot(0, this, [this] {
                            Venstergrens::voerUit(m_meldingen, [this] { reken([this] { return m_dm.CalculateSaldo(); }); });
                        });
                    });
                } else
                    e = b.toon(veld);
                g->addWidget(e, rij, c + 1);
            }
            ++rij;
        };
        for (const auto &[veld, tekst] : posten)
            regel(veld, tekst, false);
        // An empty row of 10 px separates the items from the totals.
        g->addItem(new QSpacerItem(1, 10), rij++, 0);
        for (const auto &[veld, tekst] : totalen)
            regel(veld, tekst, true);
        knop = maakPanel(pagina, knopNaam, knopTekst);
        // The navigation panel goes one row below the last total, across the last two columns. The
        // row after it takes the spare height.
        g->addWidget(knop, rij + 1, 3, 1, 2, Qt::AlignRight);
        g->setColumnStretch(0, 1);
        g->setRowStretch(rij + 2, 1);
        return pagina;
    };
    PageControlSaldo->addTab(
        matrix({{QStringLiteral("EigenWoning"), QStringLiteral("Eigen Woning")},
                {QStringLiteral("OverigeOnroerendeZaken"), QStringLiteral("Overige onroerende zaken")},
                {QStringLiteral("RoerendeZaken"), QStringLiteral("Roerende zaken")},
                {QStringLiteral("BankGiroTegoeden"), QStringLiteral("Bank- en girotegoeden")},
                {QStringLiteral("ContantGeld"), QStringLiteral("Contant geld")},
                {QStringLiteral("VorderingenRestituties"), QStringLiteral("Vorderingen/restituties")},
                {QStringLiteral("Effecten"), QStringLiteral("Effecten")},
                {QStringLiteral("OndernemingsvermAandelen"), QStringLiteral("Ondernemingsverm./AB-aandelen")},
                {QStringLiteral("AandeelOnverdeeldeBoedels"), QStringLiteral("Aandeel in onverdeelde boedel(s)")},
                {QStringLiteral("AfgezonderdPartVerm"), QStringLiteral("Afgezonderd Particulier Vermogen")},
                {QStringLiteral("OverigeBezittingen"), QStringLiteral("Overige bezittingen")}},
               {{QStringLiteral("TotaalBezittingen"), QStringLiteral("Totaalbedrag bezittingen")},
                {QStringLiteral("TotaalSaldoBezitSchulden"), QStringLiteral("Saldo bezittingen en schulden")}},
               PanelGoSaldoSchulden, QStringLiteral("PanelGoSaldoSchulden"), QStringLiteral("-> Verdeling schulden")),
        QStringLiteral("Saldo Bezittingen"));
    PageControlSaldo->addTab(
        matrix({{QStringLiteral("Hypotheekschulden"), QStringLiteral("Hypotheekschulden")},
                {QStringLiteral("OverigeSchulden"), QStringLiteral("Overige schulden")},
                {QStringLiteral("OverigeBelastingschulden"), QStringLiteral("Overige belastingschulden")},
                {QStringLiteral("Inkomstenbelasting"), QStringLiteral("Inkomstenbelasting enz.")}},
               {{QStringLiteral("TotaalSchulden"), QStringLiteral("Totaalbedrag schulden")},
                {QStringLiteral("TotaalSaldoBezitSchulden"), QStringLiteral("Saldo bezittingen en schulden")}},
               PanelGoSaldoBezittingen, QStringLiteral("PanelGoSaldoBezittingen"), QStringLiteral("<- Verdeling bezittingen")),
        QStringLiteral("Saldo Schulden"));
    return PageControlSaldo;
}

QWidget *TFormAangifteSuccessie::bouwVruchtgebruik()
{
    Bouwer b(m_algemeen);
    Vragenlijst v;
    v.tekst(QStringLiteral("Let op: Fictieve Verkrijgingen die toekomen aan een bepaalde verkrijger vult u in via tabblad Verkrijgers."));
    v.tekst(QStringLiteral("U kunt hier alleen het bedrag ingeven. Vul ook alle van toepassing zijnde gegevens in bij Vragen - Toelichting."));
    v.vraag(QStringLiteral("Bezat de overledene vermogen in vruchtgebruik anders dan \naangegeven bij fictieve verkrijgingen ?"),
            b.getal(QStringLiteral("VrGebVruchtgebruik"), 110));
    v.vraag(QStringLiteral("Bezat de overledene zaken als:\nbezwaard erfgenaam, bezwaard legataris, \nbezwaarde lastbevoordeelde, "
                           "bezwaarde begiftigde (fideï commis) ?"),
            b.getal(QStringLiteral("VrGebBezwaarden"), 110));
    v.vraag(QStringLiteral("Zijn door het overlijden periodieke uitkeringen geëindigd of bij opvolging overgegaan ?"),
            b.getal(QStringLiteral("VrGebPUGeeindigd"), 110));
    v.vraag(QStringLiteral("Heeft de overledene andere schenkingen dan bij fictieve verkrijgingen gedaan \ndie zijn onderworpen "
                           "aan recht van schenking ?"),
            b.getal(QStringLiteral("VrGebSchenkingGedaan"), 110));
    v.vraag(QStringLiteral("Zijn er verkrijgingen door een ex-werknemer van de overledene \nop grond van een morele verplichting ?"),
            b.getal(QStringLiteral("VrGebVerkrijgingWerknemer"), 110));
    return v.klaar();
}

QWidget *TFormAangifteSuccessie::bouwBerekening()
{
    // Every figure on this page is read-only. m_totaal has no store function, so these fields only
    // follow the module's calculation.
    Bouwer b(m_totaal, QStringLiteral("DBEditTotaal"));
    Vragenlijst v;
    v.kop(QStringLiteral("Berekening zuiver saldo van de nalatenschap"));
    v.vraag(QStringLiteral("Saldo eigen vermogen"), b.toon(QStringLiteral("SaldoEigenVermogen")));
    v.vraag(QStringLiteral("Saldo vermogen huwelijksgoederengemeenschap"), b.toon(QStringLiteral("SaldoVermogenHGG")));
    v.vraag(QStringLiteral("Helft van saldo vermogen huwelijksgoederengemeenschap"), b.toon(QStringLiteral("HelftSaldoVermogenHGG")),
            QStringLiteral("+"));
    v.vraag(QStringLiteral("Saldo van de nalatenschap"), b.toon(QStringLiteral("SaldoNalatenschap")));
    v.vraag(QStringLiteral("Begrafenis- of crematiekosten"), b.toon(QStringLiteral("BegrafenisKosten")));
    v.vraag(QStringLiteral("Af: uitkeringen (uitvaart)verzekering"), b.toon(QStringLiteral("BegrafenisVergoeding")),
            QStringLiteral("-"));
    v.vraag(QStringLiteral("Saldo begrafenis- of crematiekosten"), b.toon(QStringLiteral("SaldoBegrafenisKosten")),
            QStringLiteral("-"));
    v.vraag(QStringLiteral("Zuiver saldo van de nalatenschap"), b.toon(QStringLiteral("ZuiverSaldoNalatenschap")));
    v.kop(QStringLiteral("Legaten en lastbevoordelingen"));
    v.vraag(QStringLiteral("Totale waarde legaten en lastbevoordelingen"), b.toon(QStringLiteral("TotaalWaardeLegaten")),
            QStringLiteral("-"));
    v.vraag(QStringLiteral("Totale verkrijging door de erfgenamen"), b.toon(QStringLiteral("TotaleVerkrijgErfgenamen")));
    v.vraag(QStringLiteral("Totale bruto waarde legaten van vruchtgebruik"), b.toon(QStringLiteral("TotaalLegaatVanVruchtgebr")));
    v.vraag(QStringLiteral("Totale waarde Vruchtgebruik & Fideï commis"), b.toon(QStringLiteral("TotaalFictVerkrVruchtgebr")));
    return v.klaar();
}

QWidget *TFormAangifteSuccessie::bouwAanslag()
{
    auto *pagina = new QWidget;
    auto *h = new QHBoxLayout(pagina);
    auto *links = new QVBoxLayout;
    // The assessments grid is read-only, and its current row drives the detail fields below it.
    DBGridAanslagen = maakGrid(QStringLiteral("DBGridAanslagen"), W::TableSucAanslagen,
                               {{QStringLiteral("Naam"), QStringLiteral("Naam")},
                                {QStringLiteral("Geboortedatum"), QStringLiteral("Geboortedatum")},
                                {QStringLiteral("Verwantschap"), QStringLiteral("Verwantschap")},
                                {QStringLiteral("TotaalVerkrijging"), QStringLiteral("Verkrijging")},
                                {QStringLiteral("TotaalTeBetalen"), QStringLiteral("Te betalen")}},
                               true);
    links->addWidget(DBGridAanslagen, 1);
    Bouwer b(m_aanslag, QStringLiteral("DBEditAanslag"));
    auto *details = new QGridLayout;
    int rij = 0;
    auto regel = [&](const QString &tekst, QWidget *w, const QString &teken = {}) {
        details->addWidget(new QLabel(tekst), rij, 0);
        details->addWidget(w, rij, 1);
        if (!teken.isEmpty())
            details->addWidget(new QLabel(teken), rij, 2);
        ++rij;
    };
    // These two fields are not bound to any binder. toonAanslag fills them with amounts that the
    // module calculates from the current assessment row.
    auto berekend = [](const QString &naam) {
        auto *e = new QLineEdit;
        e->setObjectName(naam);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        return e;
    };
    EditCalcTotaalLegaat = berekend(QStringLiteral("DBEditAanslagCalcTotaalLegaatLegaatvVrgebr"));
    EditCalcTotaalFictVer = berekend(QStringLiteral("DBEditAanslagCalcTotaalFictVerLastbev"));
    regel(QStringLiteral("Erfdeel"), b.toon(QStringLiteral("Verkrijging")));
    regel(QStringLiteral("Vruchtgebruik"), b.toon(QStringLiteral("WaardeVruchtgebrContanteW")));
    regel(QStringLiteral("Legaat"), EditCalcTotaalLegaat);
    regel(QStringLiteral("Fictieve verkrijgingen / Lastbevoordeling"), EditCalcTotaalFictVer);
    regel(QStringLiteral("Correctie"), b.toon(QStringLiteral("ErfdeelCorrectieWaarde")));
    regel(QStringLiteral("Totale verkrijging"), b.toon(QStringLiteral("TotaalVerkrijging")));
    regel(QStringLiteral("Vrijstelling"), b.toon(QStringLiteral("Vrijstelling")), QStringLiteral("-"));
    regel(QStringLiteral("Belastinggrondslag"), b.toon(QStringLiteral("Belastinggrondslag")));
    regel(QStringLiteral("Te betalen erfbelasting"), b.toon(QStringLiteral("TotaalTeBetalen")));
    details->setColumnStretch(3, 1);
    links->addLayout(details);
    h->addLayout(links, 1);
    auto *rechts = new QVBoxLayout;
    PanelPrintBiljet = maakPanel(pagina, QStringLiteral("PanelPrintBiljet"), QStringLiteral("Preview biljet"));
    PanelPrintAanslag = maakPanel(pagina, QStringLiteral("PanelPrintAanslag"), QStringLiteral("Preview aanslag"));
    PanelPrintAanslagen = maakPanel(pagina, QStringLiteral("PanelPrintAanslagen"), QStringLiteral("Print aanslagen"));
    PanelToelichting = maakPanel(pagina, QStringLiteral("PanelToelichting"), QStringLiteral("Toelichting"));
    for (PanelKnop *k : {PanelPrintBiljet, PanelPrintAanslag, PanelPrintAanslagen, PanelToelichting})
        rechts->addWidget(k);
    rechts->addStretch(1);
    h->addLayout(rechts);
    // Moving to another assessment row shows that row's figures at once.
    connect(DBGridAanslagen->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { toonAanslag(); });
    return pagina;
}

// Returns the widget of the first binder, in the order general, house, totals, assessment, that
// has the field, or nullptr when none has it. The saldo binders are not searched; saldoVeld is for
// those.
QWidget *TFormAangifteSuccessie::veld(const QString &naam) const
{
    for (FormBinder *b : {m_algemeen, m_woning, m_totaal, m_aanslag})
        if (QWidget *w = b->widgetVan(naam))
            return w;
    return nullptr;
}

QWidget *TFormAangifteSuccessie::saldoVeld(int categorie, const QString &naam) const
{
    // Category 1 to 4 picks m_saldo[0] to m_saldo[3], so saldoVeld(2, "EigenWoning") is the
    // own-assets cell. Any other category gives nullptr.
    return categorie >= 1 && categorie <= 4 ? m_saldo[categorie - 1]->widgetVan(naam) : nullptr;
}

// ---- Opening, reading and storing ----

void TFormAangifteSuccessie::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // FormShow runs only for the first show of a session. FormClose clears m_open, so showing the
    // window again later opens the tables again.
    if (!m_open) {
        m_open = true;
        Venstergrens::voerUit(m_meldingen, [this] { FormShow(); });
    }
}

void TFormAangifteSuccessie::FormShow()
{
    // The current client decides the marriage rules and the name shown in the bottom bar.
    const Rij klant = m_advies.HuidigeKlantRij();
    // The marriage questions only count for a deceased who was married; the rules are those of
    // this client before the first record is shown.
    m_algemeen->zetRegels(TDataModuleSuccessie::regelsAlgemeen(klant.waar(QStringLiteral("Gehuwd"))));
    // The views are read once, after the partner may have come in.
    ++m_rekenen;
    // If opening or copying fails, the counter is restored before the error goes on, so later
    // refreshes are not deferred forever.
    try {
        m_dm.OpenTables();
        m_dm.KopieerPartner();
    } catch (...) {
        --m_rekenen;
        throw;
    }
    --m_rekenen;
    // Any refresh that came in during the opening is covered by the full read that follows.
    m_herladen = false;
    laadAlles();
    selecteerPagina(PageControlMain, Vragen);
    LabelNalatenschapVan->setText(TDataModuleAdvies::CalcZoeknaam(klant));
    // The module's statutory rate is put into both information labels.
    const QString p = QString::number(TDataModuleSuccessie::WettelijkeRenteVruchtgebruik());
    LabelInfoGeenTestament->setText(QStringLiteral("Er is geen testament.\r\nIndien van toepassing wordt automatisch het "
                                                   "vruchtgebruik berekend à ")
                                    + p + QStringLiteral("% samengestelde rente."));
    LabelInfoWettelijkeRente->setText(QStringLiteral("Bij wettelijke verdeling wordt standaard gerekend met ") + p
                                      + QStringLiteral("% samengestelde rente."));
}

void TFormAangifteSuccessie::done(int r)
{
    if (m_open) {
        // Cleared first, so that only a change reported during this very close keeps the window
        // open.
        m_verouderd = false;
        Venstergrens::voerUit(m_meldingen, [this] { FormClose(); });
        // What was to be stored had been changed by another workstation: the window stays open
        // and shows the newest state.
        if (m_open && m_verouderd)
            return;
    }
    QDialog::done(r);
}

void TFormAangifteSuccessie::FormClose()
{
    // Pending grid edits are stored before the binders are posted.
    for (RijenGrid *g : m_weergaven.keys())
        g->bewaarInvoer();
    PostTables();
    // With outdated data the tables stay open and m_open stays true, which is the state done
    // checks to stay open.
    if (m_verouderd)
        return;
    m_open = false;
    m_dm.PostNCloseTables();
}

bool TFormAangifteSuccessie::PostTables()
{
    for (RijenGrid *g : m_weergaven.keys())
        g->bewaarInvoer();
    bool ok = true;
    // Only changed records are posted, and every one is tried even after one fails. The result is
    // false when any post fails. The totals, the assessment and saldo columns 0 and 3 are never
    // posted here.
    for (FormBinder *b : {m_algemeen, m_woning, m_saldo[1], m_saldo[2]})
        if (b->isGewijzigd() && !b->post())
            ok = false;
    return ok;
}

bool TFormAangifteSuccessie::bewaar(W w, Rij &rij)
{
    // The module stores the record (a new one gets its row id back, so the next store updates
    // it) and shows its own failure.
    return m_dm.bewaar(w, Rij(), rij);
}

void TFormAangifteSuccessie::bewaarGridRij(RijenGrid *grid, int r)
{
    const W w = m_weergaven.value(grid);
    QList<Rij> &lijst = *m_lijstVan.value(grid);
    // The row is taken as a copy, so a failed store leaves the grid's row as it was.
    Rij rij = lijst.value(r);
    // A line stored for the first time keeps the row id (and number) the store gave it.
    if (m_dm.bewaar(w, Rij(), rij))
        lijst[r] = rij;
}

void TFormAangifteSuccessie::laadAlles()
{
    // Every view is read before anything is shown: the reads then follow each other while the
    // store's own data is at hand, and the widgets are touched once, after.
    // The view's record, or a new one made for its table when the return has none yet.
    auto record = [this](W w) {
        const QList<Rij> rijen = m_dm.rijen(w);
        // A view without rows gets a new record built from its table's schema, so the binders
        // always have a record with the right fields.
        return rijen.isEmpty() ? Rij(*Schema::tabel(TDataModuleSuccessie::tabelVan(w))) : rijen.first();
    };
    const Rij algemeen = record(W::TableSucAlgemeen);
    const Rij woning = record(W::TableSucWoning);
    // The order matches the saldo columns: total, own assets, partner's assets, community of
    // property.
    const W saldi[4] = {W::TableSucSaldoTotaal, W::TableSucSaldoEigenVermogen, W::TableSucSaldoVermogenPartner,
                        W::TableSucSaldoHuwGoedGem};
    Rij saldo[4];
    for (int c = 0; c < 4; ++c)
        saldo[c] = record(saldi[c]);
    const Rij totaal = record(W::TableSucTotaal);
    const QList<RijenGrid *> grids = m_weergaven.keys();
    // Each grid's current cell is remembered at the same position as its grid in grids, for
    // toonGrid to restore.
    QList<QModelIndex> huidig;
    for (RijenGrid *g : grids)
        huidig.append(g->currentIndex());
    // The old rows go before the new ones are read, so those take the memory just freed rather
    // than as much again. Nothing asks the lists for rows until their grids are told; a read
    // that fails tells them too, so that no grid goes on counting rows that are gone.
    for (RijenGrid *g : grids)
        m_lijstVan.value(g)->clear();
    try {
        for (RijenGrid *g : grids)
            *m_lijstVan.value(g) = m_dm.rijen(m_weergaven.value(g));
    } catch (...) {
        // After a failed read, every grid is told to recount its list before the error goes on.
        for (RijenGrid *g : grids)
            g->rijenModel()->vernieuw();
        throw;
    }
    // The rows are in place before the positions are restored and the binders are filled.
    for (qsizetype i = 0; i < grids.size(); ++i)
        toonGrid(grids[i], huidig[i]);
    m_algemeen->toon(algemeen);
    m_woning->toon(woning);
    for (int c = 0; c < 4; ++c)
        m_saldo[c]->toon(saldo[c]);
    m_totaal->toon(totaal);
    // The assessment details follow the current row of the grid that has just been reloaded.
    toonAanslag();
}

void TFormAangifteSuccessie::laadGrid(RijenGrid *grid)
{
    // Only this grid is read; the other views and the binders stay as they are.
    const QModelIndex huidig = grid->currentIndex();
    // Read first: a read that fails leaves the rows shown as they were.
    QList<Rij> nieuw = m_dm.rijen(m_weergaven.value(grid));
    *m_lijstVan.value(grid) = std::move(nieuw);
    // The remembered cell is restored in the newly read rows.
    toonGrid(grid, huidig);
}

void TFormAangifteSuccessie::toonGrid(RijenGrid *grid, const QModelIndex &huidig)
{
    // The model recounts its list before a row is chosen.
    grid->rijenModel()->vernieuw();
    const int rijen = grid->rijenModel()->rowCount();
    if (rijen > 0) {
        // The old row is kept within the new row count: row 7 becomes row 4 when 5 rows remain,
        // and with no previous cell row 0, column 0 is chosen.
        const int r = qBound(0, huidig.isValid() ? huidig.row() : 0, rijen - 1);
        const QModelIndex doel = grid->model()->index(r, huidig.isValid() ? huidig.column() : 0);
        // The index is set only when it differs, so an unchanged position sends no
        // currentRowChanged and, for the assessments grid, no extra toonAanslag.
        if (doel != grid->currentIndex())
            grid->setCurrentIndex(doel);
    }
}

void TFormAangifteSuccessie::toonAanslag()
{
    // With no current row an empty Rij is shown. Its empty field list then also blanks the two
    // computed amounts.
    const int r = DBGridAanslagen->huidigeRij();
    const Rij rij = r >= 0 ? m_lijstVan.value(DBGridAanslagen)->value(r) : Rij();
    m_aanslag->toon(rij);
    const bool leeg = rij.velden().isEmpty();
    EditCalcTotaalLegaat->setText(leeg ? QString() : Opmaak::bedrag(TDataModuleSuccessie::CalcTotaalLegaatLegaatvVrgebr(rij)));
    EditCalcTotaalFictVer->setText(leeg ? QString() : Opmaak::bedrag(TDataModuleSuccessie::CalcTotaalFictVerLastbev(rij)));
}

// The counter nests, so a calculation that starts another one reloads only once, when the
// outermost run ends and a refresh came in. After a failure the counter is restored and m_herladen
// stays set for the next run. The result is that of the steps.
bool TFormAangifteSuccessie::reken(const std::function<bool()> &stappen)
{
    ++m_rekenen;
    bool ok = false;
    try {
        ok = stappen();
    } catch (...) {
        --m_rekenen;
        throw;
    }
    --m_rekenen;
    if (m_herladen && m_rekenen == 0) {
        m_herladen = false;
        laadAlles();
    }
    return ok;
}

// ---- Pages ----

void TFormAangifteSuccessie::focus(QWidget *w)
{
    // A null, disabled or hidden widget is skipped, so a question the rules have switched off
    // never takes the focus.
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus(Qt::OtherFocusReason);
}

void TFormAangifteSuccessie::selecteerPagina(QTabWidget *tabs, int index, bool metWissel)
{
    // Selecting another tab fires currentChanged. With metWissel false, m_geenWissel stops the
    // handler for just this one call.
    if (tabs->currentIndex() != index) {
        if (!metWissel)
            m_geenWissel = true;
        tabs->setCurrentIndex(index);
        m_geenWissel = false;
        return;
    }
    // Already there: the change handler still runs, as a new selection would.
    if (!metWissel)
        return;
    // When the tab is already current, no signal fires, so the handler of the matching tab widget
    // is called here.
    if (tabs == PageControlMain)
        PageControlMainChange(index);
    else if (tabs == PageControlAlgemeneVragen)
        PageControlAlgemeneVragenChange(index);
    else if (tabs == PageControlOndernemingsvermogen)
        PageControlOndernemingsvermogenChange(index);
    else if (tabs == PageControlSaldo)
        PageControlSaldoChange(index);
}

void TFormAangifteSuccessie::PageControlMainChange(int index)
{
    // Pending input is stored first, so the calculations below read what the user last typed.
    PostTables();
    switch (index) {
    case Vragen: selecteerPagina(PageControlAlgemeneVragen, Voorblad); break;
    case Verkrijgers: focus(DBGridErfgenamen); break;
    case Onderneming: selecteerPagina(PageControlOndernemingsvermogen, 0); break;
    case Woning: focus(m_woning->widgetVan(QStringLiteral("Adres"))); break;
    case Bezit: focus(DBGridBezittingen); break;
    case Schuld: focus(DBGridSchulden); break;
    case Begrafenis: focus(DBGridBegrafenis); break;
    case Saldo:
        // The saldo figures are recalculated first, and then the first saldo tab is selected.
        reken([this] { return m_dm.CalculateSaldo(); });
        selecteerPagina(PageControlSaldo, 0);
        break;
    case Vruchtgebruik: focus(veld(QStringLiteral("VrGebVruchtgebruik"))); break;
    // The steps are chained with &&, so a step that returns false stops the ones after it.
    case Berekening: reken([this] { return m_dm.CalculateSaldo() && m_dm.CalculateBerekening(); }); break;
    case Aanslag:
        // When any step fails, CalculateAanslagen is skipped or false, and the grid does not get
        // the focus.
        if (reken([this] { return m_dm.CalculateSaldo() && m_dm.CalculateBerekening() && m_dm.CalculateAanslagen(); }))
            focus(DBGridAanslagen);
        break;
    default: break;
    }
}

void TFormAangifteSuccessie::PageControlAlgemeneVragenChange(int index)
{
    auto v = [this](const char *naam) { return m_algemeen->widgetVan(QString::fromLatin1(naam)); };
    switch (index) {
    case Voorblad: focus(v("SuccessieNr")); break;
    // The rules may disable the first question, for example for a client who is not married; the
    // focus then goes to LaatKinderenNa.
    case Algemeen: {
        QWidget *eerste = v("GemeenschapVanGoederen");
        focus(eerste->isEnabled() ? eerste : v("LaatKinderenNa"));
        break;
    }
    case Diversen: focus(v("VorderingDirectOpeisbaar")); break;
    case Testamenten: focus(v("VruchtgebrLangstlevende")); break;
    case Huwelijk: focus(v("EerderGehuwdGeweest")); break;
    case Huisgenoten: focus(v("GemeenschHuishHuisgenoten")); break;
    default: break;
    }
}

void TFormAangifteSuccessie::PageControlOndernemingsvermogenChange(int index)
{
    // The first tab focuses the business list; the second focuses its first share amount.
    focus(index == 0 ? static_cast<QWidget *>(DBGridOndernemingen) : veld(QStringLiteral("FicVerAndereVerkrijging")));
}

void TFormAangifteSuccessie::PageControlSaldoChange(int index)
{
    // Category 2 is the own-assets column: the first asset on the first tab, the first debt on the
    // second.
    focus(saldoVeld(2, index == 0 ? QStringLiteral("EigenWoning") : QStringLiteral("Hypotheekschulden")));
}

// Going through selecteerPagina runs the Aanslag handler even when that page is already current,
// so the assessments are recalculated.
void TFormAangifteSuccessie::PanelGoAanslagenClick() { selecteerPagina(PageControlMain, Aanslag); }

// ---- Buttons ----

void TFormAangifteSuccessie::PanelConsulentClick()
{
    // The consultant's fields are copied into the contact inputs in pairs, such as INT_Naam into
    // GekWplNaam. Inputs that are missing or are not line edits are skipped.
    const Rij c = m_advies.Consulent();
    const QList<QPair<const char *, const char *>> velden{{"INT_Naam", "GekWplNaam"},
                                                          {"INT_Adres", "GekWplAdres"},
                                                          {"INT_Postcode", "GekWplPostcode"},
                                                          {"INT_Woonplaats", "GekWplPlaats"},
                                                          {"INT_Telefoon", "GekWplTelefoon"}};
    for (const auto &[van, naar] : velden)
        if (auto *e = qobject_cast<QLineEdit *>(m_algemeen->widgetVan(QString::fromLatin1(naar))))
            e->setText(c.tekst(QString::fromLatin1(van)));
    focus(findChild<QCheckBox *>(QStringLiteral("DBCheckBoxAfzonderlijkBiljet")));
}

void TFormAangifteSuccessie::selecteerNr(RijenGrid *grid, qint64 nr)
{
    // Selects every row whose rowid equals nr, so with several the last one ends up current.
    // Without a match the selection does not change.
    const QList<Rij> &rijen = *m_lijstVan.value(grid);
    for (int r = 0; r < rijen.size(); ++r)
        if (rijen[r].rowid() == nr)
            grid->setCurrentIndex(grid->model()->index(r, 0));
}

bool TFormAangifteSuccessie::nrVan(RijenGrid *grid, qint64 &nr) const
{
    // No current row, or a line not stored yet (rowid 0), gives false, so the caller acts on no
    // row at all.
    const int r = grid->huidigeRij();
    if (r < 0)
        return false;
    nr = m_lijstVan.value(grid)->value(r).rowid();
    return nr != 0;
}

void TFormAangifteSuccessie::PanelNieuweErfgenaamClick()
{
    // Pending input is stored before the module adds a recipient.
    PostTables();
    // Stored at once: its benefits need its number, also while the window is still open. A
    // window closed without OK takes it away again, benefits and all: a cancelled new line
    // must not stay behind as a recipient without a name that the checks then refuse.
    const qint64 nr = m_dm.NieuweErfgenaam();
    // 0 means no recipient was added, and no dialog is shown.
    if (nr == 0)
        return;
    toonErfgenaam(nr, true);
}

void TFormAangifteSuccessie::PanelWijzigErfgenaamClick()
{
    qint64 nr = 0;
    if (!nrVan(DBGridErfgenamen, nr))
        return;
    PostTables();
    toonErfgenaam(nr, false);
}

void TFormAangifteSuccessie::toonErfgenaam(qint64 nr, bool nieuw)
{
    // The recipient is looked up by its Nr field in freshly read rows. Without a match the dialog
    // is loaded with an empty Rij.
    Rij erfgenaam;
    for (const Rij &r : m_dm.rijen(W::TableSucErfgenamen))
        if (r.geheel(QStringLiteral("Nr")) == nr)
            erfgenaam = r;
    // The dialog is cleared and told whether the recipient is new before the row is loaded.
    FormSucErfgenamen->ClearFields();
    FormSucErfgenamen->NieuweErfgenaam = nieuw;
    FormSucErfgenamen->LaadErfgenaam(erfgenaam);
    // Only an accepted dialog stores the recipient.
    if (toonModaal(FormSucErfgenamen) == QDialog::Accepted) {
        FormSucErfgenamen->BewaarErfgenaam();
    } else if (nieuw) {
        // A deletion that succeeded has read the views anew.
        if (!m_dm.VerwijderErfgenaam(nr))
            m_dm.RefreshTables();
        // When the delete fails, RefreshTables has already reread the views before this return.
        return;
    }
    // After an accepted edit, or a cancelled edit of an existing recipient, the views are reread
    // and the same recipient is selected again.
    m_dm.RefreshTables();
    selecteerNr(DBGridErfgenamen, nr);
}

void TFormAangifteSuccessie::PanelVerwijderErfgenaamClick()
{
    qint64 nr = 0;
    if (!nrVan(DBGridErfgenamen, nr))
        return;
    // The confirmation is asked only when a stored recipient is selected.
    if (m_meldingen.bevestigd(QStringLiteral("Weet u zeker dat u de geselecteerde erfgenaam wilt verwijderen ?")))
        m_dm.VerwijderErfgenaam(nr);
}

void TFormAangifteSuccessie::PanelNieuweOndernemingClick()
{
    PostTables();
    FormSucOndernemingen->LeegOnderneming();
    // A cancelled dialog stores nothing and does not reread the views.
    if (toonModaal(FormSucOndernemingen) != QDialog::Accepted)
        return;
    FormSucOndernemingen->BewaarOnderneming();
    m_dm.RefreshTables();
}

void TFormAangifteSuccessie::PanelWijzigOndernemingClick()
{
    const int i = DBGridOndernemingen->huidigeRij();
    if (i < 0)
        return;
    PostTables();
    // The dialog gets the grid's copy of the selected business row.
    FormSucOndernemingen->LaadOnderneming(m_lijstVan.value(DBGridOndernemingen)->value(i));
    if (toonModaal(FormSucOndernemingen) != QDialog::Accepted)
        return;
    FormSucOndernemingen->BewaarOnderneming();
    m_dm.RefreshTables();
}

void TFormAangifteSuccessie::PanelVerwijderOndernemingClick()
{
    qint64 id = 0;
    if (!nrVan(DBGridOndernemingen, id))
        return;
    // Lines not yet stored have no id, so they never reach this question.
    if (m_meldingen.bevestigd(QStringLiteral("Weet u zeker dat u de geselecteerde onderneming wilt verwijderen ?")))
        m_dm.VerwijderRij(W::TableSucOndernemingen, id);
}

void TFormAangifteSuccessie::VerwijderRegel(RijenGrid *grid)
{
    const int r = grid->huidigeRij();
    if (r < 0)
        return;
    // The edit is stored before the row id is read, because storing a new line gives it its id
    // through bewaarGridRij.
    grid->bewaarInvoer();
    if (!m_meldingen.bevestigd(VerwijderRegelVraag))
        return;
    // An id of 0 means the line only exists in the grid; rereading the grid drops it. A stored
    // line is deleted in the module.
    const qint64 id = m_lijstVan.value(grid)->value(r).rowid();
    // A line that was never stored only leaves the grid.
    if (id == 0)
        laadGrid(grid);
    else
        m_dm.VerwijderRij(m_weergaven.value(grid), id);
}

// ---- Printing ----

void TFormAangifteSuccessie::PanelPrintBiljetClick() { m_acties->PrintBiljet(RapportUitvoer::Apparaat::Scherm); }

void TFormAangifteSuccessie::PanelPrintAanslagClick()
{
    qint64 nr = 0;
    // Nothing is previewed when no stored assessment row is selected.
    if (nrVan(DBGridAanslagen, nr))
        m_acties->PrintAanslag(nr, RapportUitvoer::Apparaat::Scherm);
}

void TFormAangifteSuccessie::PanelPrintAanslagenClick() { m_acties->PrintAanslagen(); }

void TFormAangifteSuccessie::PanelToelichtingClick()
{
    qint64 nr = 0;
    if (!nrVan(DBGridAanslagen, nr))
        return;
    QList<ToelichtingVerkrijger> bladen;
    QString reden;
    // The sheets are made for every recipient at once; when that fails, the reason is shown as
    // information.
    if (!m_dm.MaakToelichting(bladen, reden)) {
        m_meldingen.informatie(reden);
        return;
    }
    for (const ToelichtingVerkrijger &blad : bladen)
        if (blad.nr == nr) {
            // The sheet whose number matches the selected assessment is shown modally. Its print
            // action prints the sheets through the print actions.
            TFormToelichting venster(
                QStringLiteral("Verkrijger: ") + blad.naam, SuccessieCodes::verwantschapTekst(blad.groep), blad.regels,
                [this] { m_acties->PrintToelichting(RapportUitvoer::Apparaat::Scherm); }, this);
            toonModaal(&venster);
            return;
        }
    // The heirs' own row carries the tax on legacies free of duty; each legatee's sheet tells it.
    m_meldingen.informatie(QStringLiteral("De belasting over de legaten vrij van recht staat in de toelichting van elke "
                                          "legataris."));
}

void TFormAangifteSuccessie::ExportaangiftePdf1Click()
{
    // PDF export of the return is only offered from the Aanslag page.
    if (PageControlMain->currentIndex() != Aanslag) {
        m_meldingen.informatie(QStringLiteral("Aangifte exporteren naar Pdf-bestand kan alleen vanuit het scherm Aanslag."));
        return;
    }
    m_acties->PrintBiljet(RapportUitvoer::Apparaat::PDF);
}

void TFormAangifteSuccessie::ExportaanslagPdf1Click()
{
    // The same rule applies to exporting one assessment, which also needs a stored row selected.
    if (PageControlMain->currentIndex() != Aanslag) {
        m_meldingen.informatie(QStringLiteral("Aanslagen exporteren naar Pdf-bestand kan alleen vanuit het scherm Aanslag."));
        return;
    }
    qint64 nr = 0;
    if (nrVan(DBGridAanslagen, nr))
        m_acties->PrintAanslag(nr, RapportUitvoer::Apparaat::PDF);
}

// ---- Menu ----

void TFormAangifteSuccessie::MenuitemVerwijderenClick()
{
    // Moves to Vragen without running its handler, so nothing is posted or focused before the
    // question.
    selecteerPagina(PageControlMain, Vragen, false);
    const Rij klant = m_advies.HuidigeKlantRij();
    if (!m_meldingen.bevestigd(QStringLiteral("Weet u zeker dat u de huidige aangifte Erfbelasting\nvan ")
                               + TDataModuleAdvies::CalcZoeknaam(klant) + QStringLiteral(" wilt verwijderen ?")))
        return;
    // When the delete succeeds, the views are reread; a failed delete leaves them as they were.
    if (m_dm.DeleteAangifte(klant.geheel(QStringLiteral("Klantnr"))))
        m_dm.RefreshTables();
}

void TFormAangifteSuccessie::OpenBrochure(int nummer)
{
    // A programmaMap that is set replaces the program's data folder.
    const QString map = programmaMap.isEmpty() ? ProgrammaBestanden::dataMap() : programmaMap;
    const QString naam = brochures().value(nummer);
    const QString pad = QDir(map).filePath(naam);
    // A missing file is reported with the folder in the platform's own separators.
    if (!QFile::exists(pad)) {
        m_meldingen.fout(QStringLiteral("De brochure \"%1\" is niet gevonden in de map van het programma:\n%2")
                             .arg(naam, QDir::toNativeSeparators(map)));
        return;
    }
    // The bestand hook returning false means the file exists but could not be opened.
    if (!bestand(pad))
        m_meldingen.fout(QStringLiteral("De brochure \"%1\" kan niet geopend worden.").arg(naam));
}

void TFormAangifteSuccessie::MenuitemHelpClick() { Help::open(m_meldingen, QStringLiteral("aangiften.html")); }

// ---- Keyboard ----

bool TFormAangifteSuccessie::naarVolgende(bool vooruit)
{
    // True only when the focus really moved; false when there was no other widget to go to.
    const QWidget *voor = focusWidget();
    focusNextPrevChild(vooruit);
    return focusWidget() != voor;
}

bool TFormAangifteSuccessie::FormKeyDown(QKeyEvent *k)
{
    // The focus may be on a cell editor inside a grid, so the parents are walked up to the window
    // to find that grid.
    QWidget *f = QApplication::focusWidget();
    RijenGrid *grid = nullptr;
    for (QWidget *w = f; w && w != this; w = w->parentWidget())
        if ((grid = qobject_cast<RijenGrid *>(w)))
            break;
    switch (k->key()) {
    case Qt::Key_F1:
        MenuitemHelpClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A combo box editor of a grid chooses with Enter itself.
        Venstergrens::voerUit(m_meldingen, [&] {
            // In a grid, Enter stores the cell, posts the binders and moves one column right. At
            // the last column of an editable grid it moves to the first column of the next line; a
            // read-only grid stays where it is.
            if (grid) {
                const QModelIndex i = grid->currentIndex();
                const int laatste = grid->model()->columnCount() - 1;
                grid->bewaarInvoer();
                PostTables();
                if (!i.isValid())
                    return;
                if (i.column() < laatste) {
                    grid->setCurrentIndex(grid->model()->index(i.row(), i.column() + 1));
                } else if (grid->editTriggers() != QAbstractItemView::NoEditTriggers) {
                    // On to the first column of the next line: the empty line at the end is
                    // the new one, stored once something is typed in it.
                    const int r = qMin(i.row() + 1, grid->model()->rowCount() - 1);
                    // The row is clamped to the last line, so Enter on the last line keeps the
                    // cursor there.
                    grid->setCurrentIndex(grid->model()->index(r, 0));
                }
                grid->setFocus();
                return;
            }
            PostTables();
            // In the memo, Enter only posts; the focus stays so the key can make a new line.
            if (f == DBMemoToelichting)
                return;
            // The last question of Voorblad, Algemeen or Huwelijk moves on to the next sub-tab.
            // For example, Enter in CodicilGemaakt opens Testamenten.
            const bool laatsteVraag = PageControlMain->currentIndex() == Vragen
                                      && (f == veld(QStringLiteral("AantalOndertekenaars"))
                                          || f == veld(QStringLiteral("CodicilGemaakt"))
                                          || f == veld(QStringLiteral("EerderNalatenschapVerdeel")));
            if (laatsteVraag)
                selecteerPagina(PageControlAlgemeneVragen, PageControlAlgemeneVragen->currentIndex() + 1);
            else
                naarVolgende(true);
        });
        // Events still waiting are handled before the key is reported as used.
        QCoreApplication::processEvents();
        // The memo takes its Enter as a new line.
        return f != DBMemoToelichting;
    }
    case Qt::Key_Down:
    case Qt::Key_Up:
        // A grid and the explanation's lines keep their arrows for moving inside them.
        if (grid || f == DBMemoToelichting)
            return false;
        // Down moves forward and Up moves back through the inputs. The key is used only when the
        // focus actually moved.
        return naarVolgende(k->key() == Qt::Key_Down);
    default:
        // Every other key is left to the focused widget.
        return false;
    }
}
