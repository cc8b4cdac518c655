/*
 * Builds and runs the recipient dialog: six tab pages whose fields are bound through two
 * FormBinders, one for the heir row (SucErfgenamen) and one for a benefit row (SucPensioen) shown
 * beside a grid of that heir's benefits. LaadErfgenaam and ClearFields fill both binders while
 * Initialising is raised, so change handlers stay quiet during loading. The heir row is written by
 * BewaarErfgenaam or by ControleerEnSluit on "Sluiten". Benefit rows post on their own when a
 * field is left, the row changes or the window closes. Number and date checks run on focus loss,
 * deferred by a timer, and again on "Sluiten".
 */
#include "erfgenamenvenster/TFormSucErfgenamen.h"
#include "schema/Velden.h"
#include "widgets/Markeerbeeld.h"
#include "widgets/Stijl.h"
#include "widgets/Tabbladen.h"

#include "clients/Fiscaalnummers.h"
#include "clients/TFormImportQuiraIB.h"
#include "core/Datum.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "erfgenamenvenster/TFormSucPensioenCode.h"
#include "erfgenamenvenster/TFormSucVerwantschap.h"
#include "erfgenamenvenster/VensterOpmaak.h"
#include "erfgenamenvenster/VinkjeMetVeto.h"
#include "forms/FormBinder.h"
#include "forms/RijenModel.h"
#include "successie/TDataModuleSuccessie.h"
#include "widgets/GridKolommen.h"
#include "widgets/Help.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/TFormAangiftejaar.h"
#include "widgets/ToetsFilter.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace VensterOpmaak;
using Weergave = TDataModuleSuccessie::Weergave;

namespace {

// The literal accepted in place of a number by CheckSofinummer, and the word the help texts offer.
const QString Nvt = QStringLiteral("nvt");

const QString HelpSofinummer = QStringLiteral(
    "Als de verkrijger geen BSN/Sofinummer/Fiscaalnummer heeft of het nummer is niet te achterhalen,\n"
    "dan kan 'nvt' ingevuld worden.");
const QString HelpPartnerSofinummer = QStringLiteral(
    "Als de partner geen BSN/Sofinummer heeft of het nummer is niet te achterhalen,\n"
    "dan kan 'nvt' ingevuld worden.");

// Keeps only the digits. A date field filled with nothing but mask separators and blanks therefore
// gives an empty string, which the callers treat as "no date entered".
QString cijfersVan(const QString &s)
{
    QString uit = s;
    uit.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return uit;
}

// The checkbox is 20 pixels high at the given position and is named so it can be found by object
// name.
QCheckBox *vinkje(QWidget *ouder, const QString &naam, const QString &tekst, int x, int y, int breedte)
{
    auto *c = new QCheckBox(tekst, ouder);
    c->setObjectName(naam);
    c->setGeometry(x, y, breedte, 20);
    return c;
}

// The object name must start with "ImageHelp" for eventFilter to show a help text when the label
// is clicked.
QLabel *helpBeeld(QWidget *ouder, const QString &naam, int x, int y)
{
    QLabel *l = label(ouder, QStringLiteral("(?) uitleg"), x, y, 70);
    l->setObjectName(naam);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

// PanelDruk is created in the initialiser list because every panel click handler below calls
// m_panelDruk->PressPanel.
TFormSucErfgenamen::TFormSucErfgenamen(TDataModuleSuccessie &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormSucErfgenamen"));
    setWindowTitle(QStringLiteral("Verkrijgers"));
    Stijl::zetVenster(this);
    // Three marker pictures are indexed by the Beeld value that zetMarkering receives.
    for (int i = 0; i < 3; ++i)
        m_beelden[i] = Markeerbeeld::teken(i);

    // Both binders must exist before the bouw* methods run, because those bind their widgets to
    // them.
    m_binder = new FormBinder(QStringLiteral("SucErfgenamen"), m_meldingen, this);
    m_pensioenBinder = new FormBinder(QStringLiteral("SucPensioen"), m_meldingen, this);

    const int breedte = 760, paginaHoogte = 500;
    // The tab order of titels must match the Algemeen…Bedrijfsopvolging indices used below and by
    // PageControlVerkrijgersChange.
    PageControlVerkrijgers = new Tabbladen(this);
    PageControlVerkrijgers->setObjectName(QStringLiteral("PageControlVerkrijgers"));
    PageControlVerkrijgers->setGeometry(8, 8, breedte - 16, paginaHoogte);
    const QStringList titels{QStringLiteral("Algemeen"), QStringLiteral("Legaat e.d."), QStringLiteral("Pensioen e.d."),
                             QStringLiteral("Fictieve verkrijgingen 1"), QStringLiteral("Fictieve verkrijgingen 2"),
                             QStringLiteral("Bedrijfsopvolging")};
    QList<QWidget *> paginas;
    for (const QString &t : titels) {
        auto *p = new QWidget;
        PageControlVerkrijgers->addTab(p, t);
        paginas << p;
    }
    bouwAlgemeen(paginas[Algemeen]);
    bouwLegaat(paginas[Legaat]);
    bouwPensioen(paginas[Pensioen]);
    bouwFictief1(paginas[Fictief1]);
    bouwFictief2(paginas[Fictief2]);
    bouwBedrijfsopvolging(paginas[Bedrijfsopvolging]);

    // Bottom bar: whom the window is about, and "Sluiten".
    const int onder = paginaHoogte + 18;
    QLabel *verkrijger = kop(this, QStringLiteral("Verkrijger"), 12, onder + 6, 80);
    verkrijger->setFixedHeight(20);
    LabelVerkrijgerNaamPlaats = label(this, {}, 95, onder + 8, 470);
    LabelVerkrijgerNaamPlaats->setObjectName(QStringLiteral("LabelVerkrijgerNaamPlaats"));
    // The bottom bar sits just below the pages, and the fixed size is sized to fit it. The menu
    // bar later grows the window by its own height.
    PanelOk = panel(this, QStringLiteral("PanelOk"), QStringLiteral("Sluiten"), breedte - 8 - 105, onder, 105, 31);
    PanelOk->zetFocusKleur(Kleuren::panelFocusDialoog());
    setFixedSize(breedte, onder + 31 + 10);

    // The heir binder saves the whole row through the data module. What the empty Rij() argument
    // means is left to m_dm.bewaar.
    m_binder->zetRegels(TDataModuleSuccessie::ErfgenaamRegels());
    m_binder->zetOpslaan([this](Rij &r) {
        return m_dm.bewaar(Weergave::TableSucErfgenamen, Rij(), r);
    });
    // Renaming the heir or the town refreshes the bottom label. The IsErfgenaam toggle re-enables
    // the benefit page, except while a load is filling the fields.
    connect(m_binder, &FormBinder::gewijzigd, this, [this](const QString &veld) {
        if (veld == QLatin1String("Naam") || veld == QLatin1String("Woonplaats"))
            zetNaamPlaats();
        if (veld == QLatin1String("IsErfgenaam") && !Initialising)
            EnableDisableErfgenaam();
    });

    // The benefits are stored as they are typed: when the cursor leaves a changed field,
    // before another row is shown and when the window closes.
    m_pensioenBinder->zetRegels(TDataModuleSuccessie::PensioenRegels());
    m_pensioenBinder->zetPostMomenten(FormBinder::Post::BijVeldVerlaten | FormBinder::Post::BijWissel
                                      | FormBinder::Post::BijSluiten);
    // A row without a rowid is new. It gets its parent key NrX from the loaded heir's Nr, and
    // m_pensioenNieuw tells pensioenGepost to select the row once it has a key.
    m_pensioenBinder->zetOpslaan([this](Rij &r) {
        m_pensioenNieuw = r.rowid() == 0;
        if (m_pensioenNieuw)
            r.zet(Veld::SucPensioen::NrX, m_geladen.geheel(Veld::SucErfgenamen::Nr));
        return m_dm.bewaar(Weergave::TableSucPensioen, Rij(), r);
    });
    connect(m_pensioenBinder, &FormBinder::gepost, this, &TFormSucErfgenamen::pensioenGepost);
    // Changing the kind or either age of a benefit recomputes the corrected-age labels.
    connect(m_pensioenBinder, &FormBinder::gewijzigd, this, [this](const QString &veld) {
        if (veld.startsWith(QLatin1String("PensioenLeeftijd")) || veld == QLatin1String("PensioenCode"))
            ShowLeeftijdCorr();
    });

    // The page change handler moves the focus to the first field of the page and refreshes that
    // page's derived labels.
    connect(PageControlVerkrijgers, &QTabWidget::currentChanged, this, &TFormSucErfgenamen::PageControlVerkrijgersChange);
    // A save refused because another workstation changed this heir: what was typed gives way
    // to the stored state, shown once the refused save has returned; a removed heir closes.
    connect(&m_dm, &TDataModuleSuccessie::gewijzigdElders, this, [this] {
        // A hidden window has nothing shown that could be out of date.
        if (!isVisible())
            return;
        // Both binders drop what was typed, so the reload below and the later close do not try to
        // save it again.
        m_binder->vergeet();
        m_pensioenBinder->vergeet();
        QTimer::singleShot(0, this, [this] {
            Venstergrens::voerUit(m_meldingen, [&] {
                for (const Rij &r : m_dm.rijen(Weergave::TableSucAanslagen))
                    if (r.rowid() == m_geladen.rowid()) {
                        LaadErfgenaam(r);
                        m_pensioenModel->vernieuw();
                        return;
                    }
                reject();
            });
        });
    });
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        ControleerEnSluit();
    });
    // Keys reach FormKeyDown before the focused widget handles them. A true result consumes the
    // key.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });

    // The pickers and dialogs are children of this window and are reused for every opening. Only
    // the pickers get the messages object.
    FormSucVerwantschap = new TFormSucVerwantschap(this);
    FormSucPensioenCode = new TFormSucPensioenCode(this);
    FormSucVerwantschap->meldingen = &m_meldingen;
    FormSucPensioenCode->meldingen = &m_meldingen;
    FormAangiftejaar = new TFormAangiftejaar(this);
    FormImportQuiraIB = new TFormImportQuiraIB(meldingen, this);

    // The menu bar sits above the laid-out controls: they move down by its height.
    auto *menu = new QMenuBar(this);
    ImportuitQuiraIB = menu->addAction(QStringLiteral("Importeren uit Quira IB"));
    connect(ImportuitQuiraIB, &QAction::triggered, this, &TFormSucErfgenamen::ImportuitQuiraIBClick);
    const int hoogte = menu->sizeHint().height();
    // Only direct, non-window children are moved. The child dialogs created above are windows and
    // keep their own position.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != menu && !w->isWindow())
            w->move(w->x(), w->y() + hoogte);
    menu->setGeometry(0, 0, width(), hoogte);
    setFixedSize(width(), height() + hoogte);
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

TFormSucErfgenamen::~TFormSucErfgenamen() = default;

// Amount edits are named "Edit" plus the field, hold at most 12 characters and are bound to that
// field. `positief` chooses the key filter that refuses a sign.
QLineEdit *TFormSucErfgenamen::bedragEdit(QWidget *p, const QString &veld, int x, int y, int breedte, bool positief)
{
    QLineEdit *e = edit(p, QStringLiteral("Edit") + veld, x, y, breedte, 12);
    e->setAlignment(Qt::AlignRight);
    ToetsFilter::installeer(e, positief ? KeyPressPosNumber : KeyPressNumber);
    m_binder->bind(e, veld);
    return e;
}

// Lays out the general page: recipient fields on the left and partner, share, correction and
// provisional assessment on the right, then the key filters, tab order and bindings.
void TFormSucErfgenamen::bouwAlgemeen(QWidget *p)
{
    const int lx = 10, ex = 122, stap = 25;
    kop(p, QStringLiteral("Erfgenaam / Legataris"), lx, 8, 300);
    CheckBoxIsErfgenaam = new VinkjeMetVeto(QStringLiteral("Erfgenaam"), p);
    CheckBoxIsErfgenaam->setObjectName(QStringLiteral("CheckBoxIsErfgenaam"));
    CheckBoxIsErfgenaam->setGeometry(lx, 32, 95, 20);
    // Ticking is always allowed. Unticking asks magErfgenaamUit, which may wipe benefits or
    // refuse.
    CheckBoxIsErfgenaam->magWisselen = [this](bool aan) { return aan || magErfgenaamUit(); };
    CheckBoxIsLegataris = vinkje(p, QStringLiteral("CheckBoxIsLegataris"), QStringLiteral("Legataris"), ex, 32, 95);

    int y = 62;
    // Each call puts a label at the current y and returns that y for the edit, then moves down one
    // step of 25 pixels.
    auto rij = [&](const QString &tekst) {
        label(p, tekst, lx, y + 3, ex - lx - 4);
        const int huidig = y;
        y += stap;
        return huidig;
    };
    EditBPL_Achternaam = edit(p, QStringLiteral("EditBPL_Achternaam"), ex, rij(QStringLiteral("Naam")), 225, 35);
    EditBPL_Straat = edit(p, QStringLiteral("EditBPL_Straat"), ex, rij(QStringLiteral("Adres")), 225, 41);
    EditBPL_Postcode = edit(p, QStringLiteral("EditBPL_Postcode"), ex, rij(QStringLiteral("Postcode")), 80, 10);
    EditBPL_Woonplaats = edit(p, QStringLiteral("EditBPL_Woonplaats"), ex, rij(QStringLiteral("Woonplaats")), 225, 24);
    EditBPL_Land = edit(p, QStringLiteral("EditBPL_Land"), ex, rij(QStringLiteral("Land")), 225, 32);
    MaskEditGeboortedatum = edit(p, QStringLiteral("MaskEditGeboortedatum"), ex, rij(QStringLiteral("Geboortedatum")), 80, 10);
    // The birth date is typed as digits in a fixed dd/mm/yyyy style mask. cijfersVan strips it
    // back to digits for the checks.
    MaskEditGeboortedatum->setInputMask(QStringLiteral("99/99/9999;_"));
    EditBPL_Geslacht = edit(p, QStringLiteral("EditBPL_Geslacht"), ex, rij(QStringLiteral("Geslacht (M/V)")), 25, 1);
    // The checkbox takes a row of its own without a label, so y is advanced by hand.
    CheckBoxIsMantelzorger = vinkje(p, QStringLiteral("CheckBoxIsMantelzorger"), QStringLiteral("Mantelzorger"), ex, y, 150);
    y += stap;
    int r = rij(QStringLiteral("Sofinummer"));
    EditBPL_Sofinummer = edit(p, QStringLiteral("EditBPL_Sofinummer"), ex, r, 90, 12);
    // The marker label next to the number shows one of the three pictures set by zetMarkering.
    m_markBPL = new QLabel(p);
    m_markBPL->setGeometry(ex + 94, r + 2, 16, 16);
    PanelCheckBPL_Sofinummer = panel(p, QStringLiteral("PanelCheckBPL_Sofinummer"), QStringLiteral("Check"), ex + 114, r - 1, 56);
    helpBeeld(p, QStringLiteral("ImageHelpBPL_Sofinummer"), ex + 176, r + 3)->installEventFilter(this);
    EditBPL_Verwantschap = edit(p, QStringLiteral("EditBPL_Verwantschap"), ex, rij(QStringLiteral("Verwantschap")), 225, 35);
    r = rij(QStringLiteral("Groep"));
    EditBPL_Groep = edit(p, QStringLiteral("EditBPL_Groep"), ex, r, 40, 41);
    PanelGroep = panel(p, QStringLiteral("PanelGroep"), QStringLiteral("..."), ex + 45, r - 1, 30);

    // Right: the heir's partner, the share, a correction and a provisional assessment.
    const int rx = 370, rex = 495;
    kop(p, QStringLiteral("Partner"), rx, 8, 200);
    label(p, QStringLiteral("Naam"), rx, 65, 100);
    EditPAR_Achternaam = edit(p, QStringLiteral("EditPAR_Achternaam"), rex, 62, 210, 35);
    label(p, QStringLiteral("Sofinummer"), rx, 90, 100);
    EditPAR_Sofinummer = edit(p, QStringLiteral("EditPAR_Sofinummer"), rex, 87, 90, 12);
    m_markPAR = new QLabel(p);
    m_markPAR->setGeometry(rex + 94, 89, 16, 16);
    PanelCheckPAR_Sofinummer = panel(p, QStringLiteral("PanelCheckPAR_Sofinummer"), QStringLiteral("Check"), rex + 114, 86, 56);
    helpBeeld(p, QStringLiteral("ImageHelpPAR_Sofinummer"), rex + 114, 114)->installEventFilter(this);

    kop(p, QStringLiteral("Erfdeel"), rx, 150, 200);
    label(p, QStringLiteral("Erfdeel"), rx, 180, 100);
    EditBPL_ErfdeelTeller = edit(p, QStringLiteral("EditBPL_ErfdeelTeller"), rex, 177, 50, 35);
    label(p, QStringLiteral("/"), rex + 55, 180, 10);
    EditBPL_ErfdeelNoemer = edit(p, QStringLiteral("EditBPL_ErfdeelNoemer"), rex + 66, 177, 50, 35);
    label(p, QStringLiteral("(Teller / Noemer)"), rex + 122, 180, 110);

    kop(p, QStringLiteral("Correctie op de verkrijging / te betalen recht"), rx, 220, 330);
    label(p, QStringLiteral("Correctie  ( + / - )"), rx, 250, 120);
    EditCorrectieWaarde = bedragEdit(p, QStringLiteral("ErfdeelCorrectieWaarde"), rex, 247);
    EditCorrectieWaarde->setObjectName(QStringLiteral("EditCorrectieWaarde"));
    label(p, QStringLiteral("Omschrijving"), rx, 275, 120);
    EditCorrectieOmschrijving = edit(p, QStringLiteral("EditCorrectieOmschrijving"), rex, 272, 210, 35);

    label(p, QStringLiteral("Voorlopige aanslag"), rx, 315, 120);
    EditVoorlopigeAanslag = bedragEdit(p, QStringLiteral("VoorlopigeAanslag"), rex, 312);

    ToetsFilter::installeer(EditBPL_Postcode, KeyPressPostcodeSpatie);
    ToetsFilter::installeer(EditBPL_Geslacht, KeyPressMV);
    ToetsFilter::installeer(EditBPL_Sofinummer, KeyPressSofinummer);
    ToetsFilter::installeer(EditPAR_Sofinummer, KeyPressSofinummer);
    ToetsFilter::installeer(MaskEditGeboortedatum, KeyPressPosNumber);
    // Group and share parts take positive digits only.
    for (QLineEdit *e : {EditBPL_Groep, EditBPL_ErfdeelTeller, EditBPL_ErfdeelNoemer})
        ToetsFilter::installeer(e, KeyPressPosNumber);

    // The fields top to bottom, left then right; the panels beside them after the fields.
    const QList<QWidget *> volgorde{CheckBoxIsErfgenaam, CheckBoxIsLegataris, EditBPL_Achternaam, EditBPL_Straat,
                                    EditBPL_Postcode, EditBPL_Woonplaats, EditBPL_Land, MaskEditGeboortedatum,
                                    EditBPL_Geslacht, CheckBoxIsMantelzorger, EditBPL_Sofinummer,
                                    EditBPL_Verwantschap, EditBPL_Groep, EditPAR_Achternaam, EditPAR_Sofinummer,
                                    EditBPL_ErfdeelTeller, EditBPL_ErfdeelNoemer, EditCorrectieWaarde,
                                    EditCorrectieOmschrijving, EditVoorlopigeAanslag, PanelCheckBPL_Sofinummer,
                                    PanelGroep, PanelCheckPAR_Sofinummer};
    // Chains each widget to the next, so Tab walks the list in order.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        QWidget::setTabOrder(volgorde[i], volgorde[i + 1]);

    m_binder->bind(CheckBoxIsErfgenaam, Veld::SucErfgenamen::IsErfgenaam);
    m_binder->bind(CheckBoxIsLegataris, Veld::SucErfgenamen::IsLegataris);
    m_binder->bind(EditBPL_Achternaam, Veld::SucErfgenamen::Naam);
    m_binder->bind(EditBPL_Straat, Veld::SucErfgenamen::Adres);
    m_binder->bind(EditBPL_Postcode, Veld::SucErfgenamen::Postcode);
    m_binder->bind(EditBPL_Woonplaats, Veld::SucErfgenamen::Woonplaats);
    m_binder->bind(EditBPL_Land, Veld::SucErfgenamen::Land);
    m_binder->bindDatum(MaskEditGeboortedatum, Veld::SucErfgenamen::Geboortedatum);
    m_binder->bind(EditBPL_Geslacht, Veld::SucErfgenamen::Geslacht);
    m_binder->bind(CheckBoxIsMantelzorger, Veld::SucErfgenamen::Mantelzorger);
    m_binder->bind(EditBPL_Sofinummer, Veld::SucErfgenamen::Sofinummer);
    m_binder->bind(EditBPL_Verwantschap, Veld::SucErfgenamen::Verwantschap);
    m_binder->bind(EditBPL_Groep, Veld::SucErfgenamen::Groep);
    m_binder->bind(EditPAR_Achternaam, Veld::SucErfgenamen::Partner_Naam);
    m_binder->bind(EditPAR_Sofinummer, Veld::SucErfgenamen::Partner_Sofinummer);
    m_binder->bind(EditBPL_ErfdeelTeller, Veld::SucErfgenamen::ErfdeelTeller);
    m_binder->bind(EditBPL_ErfdeelNoemer, Veld::SucErfgenamen::ErfdeelNoemer);
    // The two amount edits on this page were already bound by bedragEdit.
    m_binder->bind(EditCorrectieOmschrijving, Veld::SucErfgenamen::ErfdeelCorrectieOmschr);

    // Focus loss on these three edits is caught by eventFilter to run their check.
    for (QLineEdit *e : {EditBPL_Sofinummer, EditPAR_Sofinummer, MaskEditGeboortedatum})
        e->installEventFilter(this);
    // Any edit of a number resets its marker until it is checked again.
    connect(EditBPL_Sofinummer, &QLineEdit::textEdited, this, [this] { zetMarkering(Markering::BPL_Sofinummer, NietGecontroleerd); });
    connect(EditPAR_Sofinummer, &QLineEdit::textEdited, this, [this] { zetMarkering(Markering::PAR_Sofinummer, NietGecontroleerd); });
    // A check button runs the same check as leaving the field, but for the current text even when
    // it is empty.
    connect(PanelCheckBPL_Sofinummer, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckBPL_Sofinummer);
        Venstergrens::voerUit(m_meldingen, [this] { CheckSofinummer(EditBPL_Sofinummer->text(), Markering::BPL_Sofinummer); });
    });
    connect(PanelCheckPAR_Sofinummer, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckPAR_Sofinummer);
        Venstergrens::voerUit(m_meldingen, [this] { CheckSofinummer(EditPAR_Sofinummer->text(), Markering::PAR_Sofinummer); });
    });
    connect(PanelGroep, &PanelKnop::geklikt, this, &TFormSucErfgenamen::PanelGroepClick);
}

// Lays out the legacy page. Amount edits bind themselves through bedragEdit, and the remaining
// widgets are bound at the end.
void TFormSucErfgenamen::bouwLegaat(QWidget *p)
{
    const int lx = 10, ex = 110;
    kop(p, QStringLiteral("Legaat"), lx, 8, 300);
    label(p, QStringLiteral("Waarde"), lx, 38, 90);
    EditBPL_LegaatWaarde = bedragEdit(p, QStringLiteral("LegaatWaarde"), ex, 35, 100, true);
    EditBPL_LegaatWaarde->setObjectName(QStringLiteral("EditBPL_LegaatWaarde"));
    CheckBoxLegaatVrijVanRecht = vinkje(p, QStringLiteral("CheckBoxLegaatVrijVanRecht"), QStringLiteral("Vrij van recht"), ex + 120, 35, 120);
    CheckBoxLegaatNietAanvaard = vinkje(p, QStringLiteral("CheckBoxLegaatNietAanvaard"),
                                        QStringLiteral("Het legaat werd Niet aanvaard"), ex + 250, 35, 250);
    label(p, QStringLiteral("Omschrijving"), lx, 63, 90);
    EditBPL_LegaatOmschrijving = edit(p, QStringLiteral("EditBPL_LegaatOmschrijving"), ex, 60, 330, 35);

    kop(p, QStringLiteral("Legaat van vruchtgebruik"), lx, 100, 300);
    label(p, QStringLiteral("Vul hieronder de waarde van het legaat van vruchtgebruik in."), lx, 124, 650);
    label(p, QStringLiteral("Dit is de waarde waarover het vruchtgebruik berekend moet worden (de berekening doet het programma)."),
          lx, 142, 680);
    label(p, QStringLiteral("Waarde"), lx, 168, 90);
    EditBPL_LegaatvVrgebrWaarde = bedragEdit(p, QStringLiteral("LegaatVanVruchtgebr"), ex, 165, 100, true);
    EditBPL_LegaatvVrgebrWaarde->setObjectName(QStringLiteral("EditBPL_LegaatvVrgebrWaarde"));
    CheckBoxLegaatvVrGebr100Perc = vinkje(p, QStringLiteral("CheckBoxLegaatvVrGebr100Perc"),
                                          QStringLiteral("Het legaat van vruchtgebruik omvat de gehele nalatenschap"),
                                          ex + 120, 165, 450);

    kop(p, QStringLiteral("Lastbevoordeling"), lx, 208, 300);
    label(p, QStringLiteral("Waarde"), lx, 238, 90);
    EditBPL_LastbevoordelingWaarde = bedragEdit(p, QStringLiteral("LastbevoordelingWaarde"), ex, 235, 100, true);
    EditBPL_LastbevoordelingWaarde->setObjectName(QStringLiteral("EditBPL_LastbevoordelingWaarde"));
    label(p, QStringLiteral("Omschrijving"), lx, 263, 90);
    EditBPL_LastbevoordelingOmsch = edit(p, QStringLiteral("EditBPL_LastbevoordelingOmsch"), ex, 260, 330, 35);

    kop(p, QStringLiteral("Uitstel van betaling"), lx, 303, 300);
    CheckBoxUitstelIvmBlootEigWoning = vinkje(p, QStringLiteral("CheckBoxUitstelIvmBlootEigWoning"), {}, lx, 330, 20);
    QLabel *uitstel = label(p,
                            QStringLiteral("Deze verkrijger krijgt (de blote eigendom van) de woning van de overledene en "
                                           "vraagt daarom om uitstel van betaling."),
                            lx + 22, 329, 660, 34);
    uitstel->setBuddy(CheckBoxUitstelIvmBlootEigWoning);
    QLabel *voorwaarden = kop(p, QStringLiteral("Let op: Hier zijn voorwaarden aan verbonden !"), lx + 22, 366, 400);
    voorwaarden->setStyleSheet(QStringLiteral("color: rgb(255, 255, 150);"));

    m_binder->bind(CheckBoxLegaatVrijVanRecht, Veld::SucErfgenamen::LegaatVrijVanRecht);
    m_binder->bind(CheckBoxLegaatNietAanvaard, Veld::SucErfgenamen::LegaatNietAanvaard);
    m_binder->bind(EditBPL_LegaatOmschrijving, Veld::SucErfgenamen::LegaatOmschrijving);
    m_binder->bind(CheckBoxLegaatvVrGebr100Perc, Veld::SucErfgenamen::LegaatvVrGebr100Perc);
    m_binder->bind(EditBPL_LastbevoordelingOmsch, Veld::SucErfgenamen::LastbevoordelingOmschr);
    m_binder->bind(CheckBoxUitstelIvmBlootEigWoning, Veld::SucErfgenamen::UitstelIvmBlootEigWoning);
}

// The benefit inputs sit in one container, so EnableDisableErfgenaam can switch the whole page on
// or off at once.
void TFormSucErfgenamen::bouwPensioen(QWidget *p)
{
    PensioenInvoer = new QWidget(p);
    PensioenInvoer->setObjectName(QStringLiteral("PensioenInvoer"));
    PensioenInvoer->setGeometry(0, 0, 744, 470);
    QWidget *w = PensioenInvoer;

    // Builds a grid cell reader for an amount field: an empty field gives an empty cell instead of
    // a formatted zero.
    const auto bedrag = [](const char *veld) {
        return [v = QString::fromLatin1(veld)](const Rij &r) -> QVariant {
            return r.isLeeg(v) ? QVariant() : QVariant(Opmaak::bedrag(r.bedrag(v)));
        };
    };
    // Seven columns, each with a field name, a heading and an optional reader. The last column
    // also names the fields it depends on.
    m_pensioenModel = new RijenModel(m_dm.PensioenBron(),
                                     {{QStringLiteral("PensioenJaarlijks"), QStringLiteral("Jaarlijks"), {}, bedrag("PensioenJaarlijks")},
                                      {QStringLiteral("PensioenPremie"), QStringLiteral("Premie"), {}, bedrag("PensioenPremie")},
                                      {QStringLiteral("PensioenCode"), QStringLiteral("Soort")},
                                      {QStringLiteral("PensioenLooptijd"), QStringLiteral("Looptijd")},
                                      {QStringLiteral("PensioenLeeftijdOudste"), QStringLiteral("Leeftijd oudste")},
                                      {QStringLiteral("PensioenLeeftijdJongste"), QStringLiteral("Leeftijd jongste")},
                                      {QStringLiteral("PensioenUitkerendeInstant"), QStringLiteral("Uitkerende instantie"),
                                       {QStringLiteral("PensioenUitkerendeInstant"), QStringLiteral("NrX")}}},
                                     this);
    connect(m_pensioenModel, &RijenModel::leesFout, this, [this](const QString &t) { m_meldingen.fout(t); });
    DBGridPensioen = new QTableView(w);
    DBGridPensioen->setObjectName(QStringLiteral("DBGridPensioen"));
    DBGridPensioen->setModel(m_pensioenModel);
    DBGridPensioen->setGeometry(10, 10, 720, 150);
    // One width per column, in the same order as the model's seven columns.
    const int kolombreedtes[] = {85, 85, 50, 65, 105, 110, 200};
    for (int k = 0; k < 7; ++k)
        DBGridPensioen->setColumnWidth(k, kolombreedtes[k]);
    DBGridPensioen->verticalHeader()->hide();
    DBGridPensioen->verticalHeader()->setDefaultSectionSize(18);
    DBGridPensioen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPensioen->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridPensioen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette g = DBGridPensioen->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    DBGridPensioen->setPalette(g);
    // Following the grid's current row loads that row into the benefit binder, unless
    // selecteerPensioen is moving the row itself.
    connect(DBGridPensioen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &nu) {
                if (!m_kiesPensioen)
                    toonPensioenRij(nu.row());
            });

    PanelNieuweRegel = panel(w, QStringLiteral("PanelNieuweRegel"), QStringLiteral("Nieuwe regel"), 10, 168, 150, 25);
    PanelVerwijderRegel = panel(w, QStringLiteral("PanelVerwijderRegel"), QStringLiteral("Verwijder regel"), 170, 168, 150, 25);

    const int lx = 10, ex = 160;
    int y = 210;
    auto rij = [&](const QString &tekst) {
        label(w, tekst, lx, y + 3, ex - lx - 4);
        const int huidig = y;
        y += 25;
        return huidig;
    };
    // Every numeric benefit field accepts positive digits only and is bound to the benefit binder,
    // not the heir binder.
    auto getal = [&](const QString &naam, const QString &veld, int yy, int breedte) {
        QLineEdit *e = edit(w, naam, ex, yy, breedte, 12);
        ToetsFilter::installeer(e, KeyPressPosNumber);
        m_pensioenBinder->bind(e, veld);
        return e;
    };
    EditPensioenJaarlijks = getal(QStringLiteral("EditPensioenJaarlijks"), QStringLiteral("PensioenJaarlijks"),
                                  rij(QStringLiteral("Jaarlijkse uitkering")), 100);
    EditPensioenPremie = getal(QStringLiteral("EditPensioenPremie"), QStringLiteral("PensioenPremie"),
                               rij(QStringLiteral("Premie (totaal)")), 100);
    for (QLineEdit *e : {EditPensioenJaarlijks, EditPensioenPremie})
        e->setAlignment(Qt::AlignRight);
    int r = rij(QStringLiteral("Soort uitkering"));
    EditPensioenCode = getal(QStringLiteral("EditPensioenCode"), QStringLiteral("PensioenCode"), r, 40);
    PanelPensioenCode = panel(w, QStringLiteral("PanelPensioenCode"), QStringLiteral("..."), ex + 45, r - 1, 30);
    EditPensioenLooptijd = getal(QStringLiteral("EditPensioenLooptijd"), QStringLiteral("PensioenLooptijd"),
                                 rij(QStringLiteral("Looptijd")), 40);
    r = rij(QStringLiteral("Leeftijd oudste"));
    EditPensioenLeeftijdOudste = getal(QStringLiteral("EditPensioenLeeftijdOudste"), QStringLiteral("PensioenLeeftijdOudste"), r, 40);
    LabelLeeftijdOudste = label(w, {}, ex + 48, r + 3, 120);
    LabelLeeftijdOudste->setObjectName(QStringLiteral("LabelLeeftijdOudste"));
    r = rij(QStringLiteral("Leeftijd jongste"));
    EditPensioenLeeftijdJongste = getal(QStringLiteral("EditPensioenLeeftijdJongste"), QStringLiteral("PensioenLeeftijdJongste"), r, 40);
    LabelLeeftijdJongste = label(w, {}, ex + 48, r + 3, 120);
    LabelLeeftijdJongste->setObjectName(QStringLiteral("LabelLeeftijdJongste"));
    EditPensioenUitkerendeInstant = edit(w, QStringLiteral("EditPensioenUitkerendeInstant"), ex,
                                         rij(QStringLiteral("Uitkerende instantie")), 300, 64);
    m_pensioenBinder->bind(EditPensioenUitkerendeInstant, Veld::SucPensioen::PensioenUitkerendeInstant);

    // The input fields come first, then the grid and the buttons.
    const QList<QWidget *> volgorde{EditPensioenJaarlijks, EditPensioenPremie, EditPensioenCode, EditPensioenLooptijd,
                                    EditPensioenLeeftijdOudste, EditPensioenLeeftijdJongste,
                                    EditPensioenUitkerendeInstant, DBGridPensioen, PanelNieuweRegel,
                                    PanelVerwijderRegel, PanelPensioenCode};
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        QWidget::setTabOrder(volgorde[i], volgorde[i + 1]);

    label(w, QStringLiteral("Latente belastingclaim à 30% wordt automatisch verrekend"), 490, 213, 240, 34);
    kop(w, QStringLiteral("Let op: géén AOW/ANW"), 490, 255, 240);

    connect(PanelNieuweRegel, &PanelKnop::geklikt, this, &TFormSucErfgenamen::PanelNieuweRegelClick);
    connect(PanelVerwijderRegel, &PanelKnop::geklikt, this, &TFormSucErfgenamen::PanelVerwijderRegelClick);
    connect(PanelPensioenCode, &PanelKnop::geklikt, this, &TFormSucErfgenamen::PanelPensioenCodeClick);
}

// Lays out the first page of fictitious acquisitions. Every edit made here is also listed in
// m_fictief, which done() keeps when the window closes without "Sluiten".
void TFormSucErfgenamen::bouwFictief1(QWidget *p)
{
    const int lx = 10, tb = 450, wx = 500, bx = 620, kb = 720;
    label(p, QStringLiteral("Vul ook alle van toepassing zijnde gegevens in bij Vragen - Toelichting."), lx, 6, 600);
    kolomKoppen(p, wx, bx);
    // Each line holds a value and a tax amount side by side. Both edits are bound and listed, and
    // the value edit is returned for focusing.
    auto paar = [&](const char *waarde, const char *belasting, int y) {
        const QString w = QString::fromLatin1(waarde), b = QString::fromLatin1(belasting);
        QLineEdit *ew = bedragEdit(p, w, wx, y, 100);
        QLineEdit *eb = bedragEdit(p, b, bx, y, 100);
        m_fictief << qMakePair(ew, w) << qMakePair(eb, b);
        return ew;
    };
    // Text fields are bound and also listed in m_fictief.
    auto tekst = [&](const char *naam, const QString &veld, int x, int y, int breedte, int lengte) {
        QLineEdit *e = edit(p, QString::fromLatin1(naam), x, y, breedte, lengte);
        m_binder->bind(e, veld);
        m_fictief << qMakePair(e, veld);
        return e;
    };
    // Date fields use the same mask and key filter as the birth date and are bound as dates.
    auto datum = [&](const char *naam, const QString &veld, int x, int y) {
        QLineEdit *e = edit(p, QString::fromLatin1(naam), x, y, 80, 10);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        ToetsFilter::installeer(e, KeyPressPosNumber);
        m_binder->bindDatum(e, veld);
        m_fictief << qMakePair(e, veld);
        return e;
    };

    kop(p, QStringLiteral("Verzekeringen, pensioenen en lijfrenten - eenmalige uitkering"), lx, 46, kb);
    label(p, QStringLiteral("Verkrijger heeft recht op een uitkering als gevolg van het overlijden op grond van: "
                            "een levens- of ongevallenverzekering of een derdenbeding"),
          lx, 66, tb, 32);
    EditFicVerWrdRechtOpUitkering = paar("FicVerWrdRechtOpUitkering", "FicVerBelRechtOpUitkering", 70);
    label(p, QStringLiteral("Naam uitkerende instantie"), lx, 105, 160);
    tekst("EditFicVerOmsRechtOpUitkering", QStringLiteral("FicVerOmsRechtOpUitkering"), 180, 102, 280, 64);

    kop(p, QStringLiteral("Schenkingen en voordelen uit verkoop of schenking - 180 dagen"), lx, 136, kb);
    label(p, QStringLiteral("De overledene heeft binnen 180 dagen voor overlijden schenkingen gedaan aan verkrijger."),
          lx, 156, tb, 32);
    paar("FicVerWrdSchenkingGedaan", "FicVerBelSchenkingGedaan", 160);
    label(p, QStringLiteral("Datum schenking"), lx, 195, 160);
    EditFicVerDateSchenkingGedaan = datum("EditFicVerDateSchenkingGedaan", QStringLiteral("FicVerDateSchenkingGedaan"), 180, 192);
    label(p, QStringLiteral("Dit geldt in dit geval voor schenkingen gedaan op of na: "), lx, 220, 370);
    LabelSchenkingenGedaanNa = label(p, {}, 385, 220, 100);
    LabelSchenkingenGedaanNa->setObjectName(QStringLiteral("LabelSchenkingenGedaanNa"));

    kop(p, QStringLiteral("Schenkingen en voordelen uit verkoop of schenking - eigen woning"), lx, 248, kb);
    label(p, QStringLiteral("De overledene heeft tijdens zijn leven zijn woning verkocht of ge- schonken aan verkrijger "
                            "en hij mocht in deze woning blijven wonen."),
          lx, 268, tb, 32);
    paar("FicVerWrdVruchtgebruikEW", "FicVerBelVruchtgebruikEW", 272);
    label(p, QStringLiteral("Datum akte"), lx, 307, 160);
    EditFicVerVrgebrEWDatumAkte = datum("EditFicVerVrgebrEWDatumAkte", QStringLiteral("FicVerVrgebrEWDatumAkte"), 180, 304);
    label(p, QStringLiteral("Adres woning"), lx, 332, 160);
    tekst("EditFicVerVrgebrEWAdres", QStringLiteral("FicVerVrgebrEWAdres"), 180, 329, 280, 64);
    label(p, QStringLiteral("WOZ-waarde woning op moment van overlijden"), lx, 357, 400);
    // The two amounts without a partner column are bound by bedragEdit and listed here by hand.
    m_fictief << qMakePair(bedragEdit(p, QStringLiteral("FicVerVrgebrEWWOZWaarde"), 420, 354), QStringLiteral("FicVerVrgebrEWWOZWaarde"));
    label(p, QStringLiteral("Bedrag dat de verkrijger voor de woning betaald heeft"), lx, 382, 400);
    m_fictief << qMakePair(bedragEdit(p, QStringLiteral("FicVerVrgebrEWVerkrBet"), 420, 379), QStringLiteral("FicVerVrgebrEWVerkrBet"));
    label(p, QStringLiteral("Mag iemand anders in deze woning blijven wonen? Zo ja, wie?"), lx, 407, 400);
    tekst("EditFicVerVrgebrEWWieBlijft", QStringLiteral("FicVerVrgebrEWWieBlijft"), 420, 404, 300, 64);

    label(p, QStringLiteral("*) Waarde is waarde verminderd met eventueel aftrekbare kosten"), lx, 440, 500);
}

// Lays out the second page of fictitious acquisitions from a table of text, value field and tax
// field. Each row is 62 pixels below the one before.
void TFormSucErfgenamen::bouwFictief2(QWidget *p)
{
    const int lx = 10, tb = 460, wx = 500, bx = 620;
    label(p, QStringLiteral("U kunt hier alleen het bedrag ingeven. Vul ook alle van toepassing zijnde gegevens in bij "
                            "Vragen - Toelichting."),
          lx, 6, 690);
    kolomKoppen(p, wx, bx);
    struct Regel {
        const char *tekst, *waarde, *belasting;
    };
    const Regel regels[] = {
        {"De overledene bezat vergunningen of aanspraken die op een ander zijn overgeschreven",
         "FicVerWrdVergunAanspraak", "FicVerBelVergunAanspraak"},
        {"De overledene (of een ander voor hem) bewaarde roerende zaken \nof daarop betrekking hebbende bewijsstukken "
         "die bij overlijden \naan een bepaalde persoon moesten worden afgegeven",
         "FicVerWrdBewaardeRoerZaak", "FicVerBelBewaardeRoerZaak"},
        {"De overledene heeft iets schuldig erkend of kwijtgescholden onder voorwaarde dat de andere partij hem zou "
         "overleven of heeft iets schuldig erkend bij testament",
         "FicVerWrdSchuldigErkend", "FicVerBelSchuldigErkend"},
        {"De overledene heeft tijdens zijn leven vermogen overgedragen, anders dan de eigen woning, onder voorwaarde "
         "van vruchtgebruik of een periodieke uitkering",
         "FicVerWrdVruchtgebruik", "FicVerBelVruchtgebruik"},
        {"De overledene heeft één van de volgende bedingen gemaakt:\nverblijvingsbeding, toedelingsbeding, overnemingsbeding",
         "FicVerWrdBedingGemaakt", "FicVerBelBedingGemaakt"},
        {"Is er sprake van een andere fictieve verkrijging ?", "FicVerWrdAndereVerkrijg", "FicVerBelAndereVerkrijg"},
    };
    int y = 66;
    for (const Regel &r : regels) {
        const QString tekst = QString::fromUtf8(r.tekst);
        // Lines given by the text itself stay lines; the rest wraps in the column.
        label(p, tekst, lx, y + 2, tb, 50)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Both amounts are bound and listed in m_fictief, like the first page.
        const QString w = QString::fromLatin1(r.waarde), b = QString::fromLatin1(r.belasting);
        m_fictief << qMakePair(bedragEdit(p, w, wx, y + 2), w) << qMakePair(bedragEdit(p, b, bx, y + 2), b);
        y += 62;
    }
    label(p, QStringLiteral("*) Waarde is waarde verminderd met eventueel aftrekbare kosten"), lx, 440, 500);
}

// Lays out the business succession page. Its three request boxes are bound one by one, so ticking
// one does not untick the others.
void TFormSucErfgenamen::bouwBedrijfsopvolging(QWidget *p)
{
    const int lx = 10;
    kop(p, QStringLiteral("Faciliteiten bij bedrijfsopvolging / verkrijging aandelen behorende tot een aanmerkelijk belang"),
        lx, 8, 690);
    label(p, QStringLiteral("Wordt een verzoek gedaan om toepassing van de bedrijfsopvolgingsfaciliteiten ?"), lx, 42, 600);
    CheckBoxOndernemingNee = vinkje(p, QStringLiteral("CheckBoxOndernemingNee"), QStringLiteral("Nee"), lx + 20, 64, 300);
    CheckBoxOndernemingKwijtsch = vinkje(p, QStringLiteral("CheckBoxOndernemingKwijtsch"),
                                         QStringLiteral("Ja, op de voorwaardelijke vrijstelling"), lx + 20, 86, 300);
    CheckBoxOndernemingUitstel = vinkje(p, QStringLiteral("CheckBoxOndernemingUitstel"),
                                        QStringLiteral("Ja, op de conserverende aanslag"), lx + 20, 108, 300);
    QLabel *let1 = label(p,
                         QStringLiteral("Let op: Als een verkrijger verzoekt om toepassing van de bedrijfsopvolgingsfaciliteiten "
                                        "dan dient daar apart een handtekening voor gezet te worden ! Dit vindt u terug op "
                                        "het biljet bij de gegevens van de Verkrijger."),
                         lx, 142, 690, 48);
    let1->setStyleSheet(QStringLiteral("color: rgb(255, 255, 150);"));
    label(p, QStringLiteral("Aandeel in het Ondernemingsvermogen / AB-aandelen"), lx, 208, 350);
    EditOndernemingAandeel = bedragEdit(p, QStringLiteral("BedrijfsopvAandeel"), 380, 205, 110, true);
    EditOndernemingAandeel->setObjectName(QStringLiteral("EditOndernemingAandeel"));
    label(p, QStringLiteral("Totale onderbedelingsvordering op overige verkrijgers"), lx, 233, 350);
    EditOndernemingVordering = bedragEdit(p, QStringLiteral("BedrijfsopvVordering"), 380, 230, 110, true);
    EditOndernemingVordering->setObjectName(QStringLiteral("EditOndernemingVordering"));
    QLabel *let2 = label(p,
                         QStringLiteral("Let op: De bedrijfsopvolger(s) geven hier alleen hun aandeel op. De verkrijgers die "
                                        "niet opvolgen geven hier alleen de vordering wegens onderbedeling op."),
                         lx, 270, 690, 48);
    let2->setStyleSheet(QStringLiteral("color: rgb(255, 255, 150);"));

    m_binder->bind(CheckBoxOndernemingNee, Veld::SucErfgenamen::BedrijfsopvFacNee);
    m_binder->bind(CheckBoxOndernemingKwijtsch, Veld::SucErfgenamen::BedrijfsopvFacKwijtsch);
    m_binder->bind(CheckBoxOndernemingUitstel, Veld::SucErfgenamen::BedrijfsopvFacUitstel);
}

// Column headings above the value and tax columns of both fictitious pages. The wrapped heading
// starts higher so both end on one line.
void TFormSucErfgenamen::kolomKoppen(QWidget *p, int wx, int bx)
{
    kop(p, QStringLiteral("Waarde *)"), wx, 38, 110);
    QLabel *betaald = kop(p, QStringLiteral("Reeds betaalde belasting"), bx, 24, 115);
    betaald->setWordWrap(true);
    betaald->setFixedHeight(34);
}

// ---- loading and storing -------------------------------------------------------------

void TFormSucErfgenamen::ClearFields()
{
    // Initialising silences the IsErfgenaam handler and lets magErfgenaamUit allow any toggle
    // while the fields are filled.
    Initialising = true;
    // Restored however the emptying ends.
    struct Klaar {
        bool &vlag;
        ~Klaar() { vlag = false; }
    } klaar{Initialising};
    // A blank row without a rowid. EnableDisableErfgenaam therefore finds Nr 0 and disables the
    // benefits, and done() saves nothing for it.
    m_geladen = Rij(Tabellen::SucErfgenamen);
    m_binder->toon(m_geladen);
    // With no heir loaded, the grid's parent key is set to 0 rather than a heir's Nr.
    m_pensioenModel->zetOuder(QStringLiteral("NrX"), qint64(0));
    m_pensioenBinder->toon(Rij(Tabellen::SucPensioen));
    zetNaamPlaats();
}

// Loads a recipient: the heir binder gets the stored row, the grid is pointed at that heir's
// benefits by its Nr, and the benefit binder starts empty until a grid row is chosen.
void TFormSucErfgenamen::LaadErfgenaam(const Rij &erfgenaam)
{
    Initialising = true;
    struct Klaar {
        bool &vlag;
        ~Klaar() { vlag = false; }
    } klaar{Initialising};
    // The record as stored, every field of it: a grid row may hold only the fields it shows.
    m_geladen = erfgenaam;
    // Only a stored row can be looked up again. A row with rowid 0 is shown as it was passed.
    if (erfgenaam.rowid() != 0)
        Venstergrens::voerUit(m_meldingen, [&] {
            for (const Rij &r : m_dm.rijen(Weergave::TableSucAanslagen))
                if (r.rowid() == erfgenaam.rowid())
                    m_geladen = r;
        });
    // Shown with Initialising still raised, so the IsErfgenaam handler does not run.
    m_binder->toon(m_geladen);
    m_pensioenModel->zetOuder(QStringLiteral("NrX"), m_geladen.geheel(QStringLiteral("Nr")));
    m_pensioenBinder->toon(Rij(Tabellen::SucPensioen));
    zetNaamPlaats();
}

// Writes the heir row through the binder's save function and answers its result.
bool TFormSucErfgenamen::BewaarErfgenaam()
{
    return m_binder->post();
}

void TFormSucErfgenamen::done(int r)
{
    // Closed without "Sluiten": the benefits (stored as typed) and the fictitious acquisitions
    // stay, the rest of what was typed is discarded.
    Venstergrens::voerUit(m_meldingen, [&] {
        // Nothing is kept for a window that was accepted, left unchanged, or shows a recipient
        // that was never stored.
        if (r != QDialog::Accepted && m_binder->isGewijzigd() && m_geladen.rowid() != 0) {
            // Only the rowid and the listed fictitious fields are set in this row, so the save
            // touches just those fields. Everything else typed is dropped when the dialog closes.
            Rij fictief(Tabellen::SucErfgenamen);
            fictief.zetRowid(m_geladen.rowid());
            for (const auto &[edit, veld] : m_fictief)
                fictief.zet(veld, m_binder->rij().waarde(veld));
            m_dm.bewaar(Weergave::TableSucErfgenamen, Rij(), fictief);
        }
    });
    QDialog::done(r);
}

void TFormSucErfgenamen::zetNaamPlaats()
{
    // For example, a name with an empty town shows only the name, and with a town shows "name -
    // town".
    const QString naam = EditBPL_Achternaam->text(), plaats = EditBPL_Woonplaats->text();
    LabelVerkrijgerNaamPlaats->setText(plaats.isEmpty() ? naam : naam + QStringLiteral(" - ") + plaats);
}

// Every showing starts clean: markers cleared, general page, enabling and bottom label refreshed.
void TFormSucErfgenamen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FitGridColumns(DBGridPensioen);
    zetMarkering(Markering::BPL_Sofinummer, Geen);
    zetMarkering(Markering::PAR_Sofinummer, Geen);
    PageControlVerkrijgers->setCurrentIndex(Algemeen);
    // Called directly because setCurrentIndex emits no change when the general page is already
    // current, and the focus must still move.
    PageControlVerkrijgersChange(Algemeen);
    EnableDisableErfgenaam();
    zetNaamPlaats();
}

// ---- checks ---------------------------------------------------------------------------

QLabel *TFormSucErfgenamen::markeringLabel(Markering m) const
{
    return m == Markering::BPL_Sofinummer ? m_markBPL : m_markPAR;
}

void TFormSucErfgenamen::zetMarkering(Markering m, Beeld b)
{
    QLabel *l = markeringLabel(m);
    // The shown picture is kept as a property, so markering can read it back.
    l->setProperty("beeld", int(b));
    if (b == Geen)
        l->clear();
    else
        l->setPixmap(m_beelden[b]);
}

int TFormSucErfgenamen::markering(Markering m) const
{
    const QVariant v = markeringLabel(m)->property("beeld");
    // A label that was never marked has no property and reads as Geen.
    return v.isValid() ? v.toInt() : Geen;
}

// Returns true only for "nvt" or a number that passes IsGeldigSofinummer and belongs to no other
// recipient. Each outcome also sets the field's marker.
bool TFormSucErfgenamen::CheckSofinummer(const QString &tekst, Markering m)
{
    // A whole number as the check reads it: an optional sign and digits that fit 32 bits.
    static const QRegularExpression geheel(QStringLiteral("^[+-]?[0-9]+$"));
    bool past = false;
    // toInt refuses numbers beyond 32 bits, so an 11-digit entry is treated as "not only digits"
    // even though the pattern matches it.
    tekst.toInt(&past);
    if (!geheel.match(tekst).hasMatch() || !past) {
        // "nvt" fails the number test first and is then accepted here, with the marker left as it
        // was.
        if (tekst == Nvt)
            return true;
        zetMarkering(m, NietGecontroleerd);
        m_meldingen.informatie(QStringLiteral("Een nederlands sofinummer bevat alleen cijfers.\n"
                                              "Indien de persoon in kwestie niet over een\n"
                                              "een nederlands sofinummer beschikt, kunt u\n"
                                              "'nvt' invullen."));
        return false;
    }
    // IsGeldigSofinummer gets the messages object, so any message it shows comes from there. Here
    // the field is only marked wrong.
    if (!IsGeldigSofinummer(tekst, m_meldingen)) {
        zetMarkering(m, Fout);
        return false;
    }
    // Duplicates are looked for only after the number itself has passed its own check.
    if (SofinummerBestaatAl(tekst)) {
        zetMarkering(m, Fout);
        m_meldingen.fout(QStringLiteral("Dit Sofi-nummer bestaat al bij een van de andere verkrijgers binnen deze aangifte."));
        return false;
    }
    zetMarkering(m, Goed);
    return true;
}

bool TFormSucErfgenamen::SofinummerBestaatAl(const QString &tekst)
{
    // Only the other recipients of this return count: the heir's own record (as stored) may
    // hold the number as its own or as its partner's.
    for (const Rij &r : m_dm.rijen(Weergave::TableSucAanslagen)) {
        // A recipient that was never stored has rowid 0, so no row is skipped for it.
        if (m_geladen.rowid() != 0 && r.rowid() == m_geladen.rowid())
            continue;
        // A match on either the own number or the partner number of another recipient counts.
        if (r.tekst(QStringLiteral("Sofinummer")) == tekst || r.tekst(QStringLiteral("Partner_Sofinummer")) == tekst)
            return true;
    }
    return false;
}

// The digits are read in the order the mask uses. A date that does not exist is reported and
// refused.
bool TFormSucErfgenamen::CheckGeboortedatum(const QString &cijfers)
{
    QDate d;
    if (!Datum::ConvertMmddyyyyStringToDateTime(cijfers, d)) {
        m_meldingen.fout(QStringLiteral("De ingegeven datum is niet geldig."));
        return false;
    }
    return true;
}

// Runs the number and date checks with their messages, then the binder's own check. The window
// closes only after a successful save, or with no changes at all.
void TFormSucErfgenamen::ControleerEnSluit()
{
    bool ok = true;
    // gelukt is the result of Venstergrens::voerUit for the block. The window is accepted only
    // when it is true.
    const bool gelukt = Venstergrens::voerUit(m_meldingen, [&] {
        // Every check runs and shows its message, also after an earlier one failed.
        if (!EditBPL_Sofinummer->text().isEmpty())
            ok = CheckSofinummer(EditBPL_Sofinummer->text(), Markering::BPL_Sofinummer);
        if (!EditPAR_Sofinummer->text().isEmpty())
            ok = CheckSofinummer(EditPAR_Sofinummer->text(), Markering::PAR_Sofinummer) && ok;
        // An empty mask means no birth date was given, which is allowed.
        const QString datum = cijfersVan(MaskEditGeboortedatum->text());
        if (!datum.isEmpty())
            ok = CheckGeboortedatum(datum) && ok;
        // What the binder cannot read (letters in an amount, a date that does not exist on
        // another page) keeps the window open as well, with the cursor in that field.
        ok = ok && m_binder->controleer();
    });
    // Stored while the window is still open, so a refused save keeps it.
    if (gelukt && ok && (!m_binder->isGewijzigd() || m_binder->post()))
        accept();
}

// Runs after the focus has settled, through the timer queued by eventFilter, so focusWidget is
// already the widget that received the focus.
void TFormSucErfgenamen::veldVerlaten(QLineEdit *veld)
{
    // Leaving towards "Sluiten" (which checks everything itself), or after the window lost the
    // focus to a message, skips the check.
    if (!isVisible() || !isActiveWindow())
        return;
    // Staying in the same field, or moving to "Sluiten", needs no check here.
    QWidget *nu = QApplication::focusWidget();
    if (nu == veld || nu == PanelOk)
        return;
    bool ok = true;
    Venstergrens::voerUit(m_meldingen, [&] {
        const QString t = veld->text();
        if (veld == EditBPL_Sofinummer && !t.isEmpty())
            ok = CheckSofinummer(t, Markering::BPL_Sofinummer);
        else if (veld == EditPAR_Sofinummer && !t.isEmpty())
            ok = CheckSofinummer(t, Markering::PAR_Sofinummer);
        else if (veld == MaskEditGeboortedatum && !cijfersVan(t).isEmpty())
            ok = CheckGeboortedatum(cijfersVan(t));
    });
    // A failed check puts the cursor back in the field, after its message has been shown.
    if (!ok)
        veld->setFocus(Qt::OtherFocusReason);
}

// Never consumes an event: help labels still get their clicks and edits still handle focus loss
// themselves.
bool TFormSucErfgenamen::eventFilter(QObject *object, QEvent *event)
{
    const QString naam = object->objectName();
    // The help labels are told apart from the edits by the ImageHelp prefix of their object name.
    if (naam.startsWith(QLatin1String("ImageHelp"))) {
        if (event->type() == QEvent::MouseButtonRelease)
            m_meldingen.informatie(naam == QLatin1String("ImageHelpBPL_Sofinummer") ? HelpSofinummer : HelpPartnerSofinummer);
        return false;
    }
    // The check is queued with a timer instead of run here, because the focus has not yet reached
    // its new widget.
    if (event->type() == QEvent::FocusOut)
        if (auto *veld = qobject_cast<QLineEdit *>(object))
            QTimer::singleShot(0, this, [this, veld] { veldVerlaten(veld); });
    return false;
}

// ---- enabling -------------------------------------------------------------------------

bool TFormSucErfgenamen::magErfgenaamUit()
{
    if (Initialising)
        return true;
    bool mag = true;
    Venstergrens::voerUit(m_meldingen, [&] {
        // Pending benefit edits are posted first, so a just-typed amount is counted.
        if (m_pensioenBinder->isGewijzigd())
            m_pensioenBinder->post();
        const qint64 nr = m_geladen.geheel(QStringLiteral("Nr"));
        int aantal = 0;
        // Only rows with a non-zero yearly amount count. Empty rows alone never block the change
        // and are not deleted here.
        for (const Rij &p : m_dm.rijen(Weergave::TableSucPensioen, nr))
            if (!p.bedrag(QStringLiteral("PensioenJaarlijks")).isZero())
                ++aantal;
        if (aantal == 0)
            return;
        // Cancel keeps the recipient an heir with its benefits and share, as they were.
        if (!m_meldingen.bevestigd(QStringLiteral("Voor deze verkrijger is/zijn pensioen(en) ingevuld.\n"
                                                  "als u aangeeft dat deze verkrijger geen erfgenaam is,\n"
                                                  "dan zal/zullen die pensioen(en) gewist worden.\n"
                                                  "Wilt u doorgaan ?"))) {
            mag = false;
            return;
        }
        // After the delete, the grid and the benefit binder are emptied so that no removed row
        // stays shown or gets posted again.
        m_dm.VerwijderPensioenen(nr);
        m_pensioenModel->vernieuw();
        m_pensioenBinder->toon(Rij(Tabellen::SucPensioen));
    });
    return mag;
}

void TFormSucErfgenamen::EnableDisableErfgenaam()
{
    // Benefits belong to heirs only, and hang from a stored recipient; the share edits follow
    // the module's rule.
    PensioenInvoer->setEnabled(CheckBoxIsErfgenaam->isChecked() && m_geladen.geheel(QStringLiteral("Nr")) != 0);
}

// Reapplies the benefit rules, so the enabled fields match the code of the row now shown.
void TFormSucErfgenamen::EnableDisablePensioen()
{
    // The kind of the current benefit decides which of term and ages may be filled in; the
    // binder applies the module's rule to the row as it stands.
    m_pensioenBinder->zetRegels(TDataModuleSuccessie::PensioenRegels());
}

void TFormSucErfgenamen::ShowLeeftijdCorr()
{
    // Both labels start hidden. Only codes 3 and 4 show one of them.
    LabelLeeftijdOudste->hide();
    LabelLeeftijdJongste->hide();
    const Rij &r = m_pensioenBinder->rij();
    const qint64 code = r.geheel(QStringLiteral("PensioenCode"));
    // Code 3 shows the youngest age minus 5, never below 0: age 3 shows "- 5 = 0", and age 40
    // shows "- 5 = 35".
    if (code == 3) {
        LabelLeeftijdJongste->setText(QStringLiteral("- 5 = ")
                                      + QString::number(qMax<qint64>(r.geheel(QStringLiteral("PensioenLeeftijdJongste")) - 5, 0)));
        LabelLeeftijdJongste->show();
    } else if (code == 4) {
        LabelLeeftijdOudste->setText(QStringLiteral("+ 5 = ")
                                     + QString::number(r.geheel(QStringLiteral("PensioenLeeftijdOudste")) + 5));
        LabelLeeftijdOudste->show();
    }
}

// ---- benefits -------------------------------------------------------------------------

int TFormSucErfgenamen::aantalPensioenRegels() const { return m_pensioenModel->rowCount(); }

void TFormSucErfgenamen::toonPensioenRij(int rij)
{
    Venstergrens::voerUit(m_meldingen, [&] {
        // Showing a row in the binder can trigger a post of the previous row, because BijWissel is
        // one of its post moments.
        const Rij r = m_pensioenModel->rij(rij);
        m_pensioenBinder->toon(r);
        EnableDisablePensioen();
        ShowLeeftijdCorr();
    });
}

// Sets the grid's current row by key without the currentRowChanged handler loading the row, then
// loads it once. Key 0 gives row -1, which leaves no row current and shows an empty benefit.
void TFormSucErfgenamen::selecteerPensioen(qint64 sleutel)
{
    const int rij = sleutel == 0 ? -1 : m_pensioenModel->rijVan(sleutel);
    // Raised around setCurrentIndex so that the grid's currentRowChanged handler skips its own
    // toonPensioenRij.
    m_kiesPensioen = true;
    DBGridPensioen->selectionModel()->setCurrentIndex(m_pensioenModel->index(rij, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_kiesPensioen = false;
    toonPensioenRij(rij);
}

// Called after each benefit post. It refreshes the grid and, for a new row, selects it by its new
// key on the next event loop turn, outside the post.
void TFormSucErfgenamen::pensioenGepost()
{
    // The grid shows what was stored; a new row is the last one of this heir.
    Venstergrens::voerUit(m_meldingen, [&] {
        const qint64 huidig = m_pensioenBinder->rij().rowid();
        m_pensioenModel->vernieuw();
        const int aantal = m_pensioenModel->rowCount();
        // A new row is stored last for its heir, so its key is that of the last grid row.
        const qint64 sleutel = m_pensioenNieuw ? m_pensioenModel->sleutelOp(aantal - 1) : huidig;
        m_pensioenNieuw = false;
        // Showing it again is only needed for a new row, which now has its key.
        if (sleutel != huidig)
            QTimer::singleShot(0, this, [this, sleutel] { selecteerPensioen(sleutel); });
    });
}

// Posts pending benefit edits, stores an empty benefit for the loaded heir, then selects it and
// focuses the yearly amount. A refused post or save stops here.
void TFormSucErfgenamen::PanelNieuweRegelClick()
{
    m_panelDruk->PressPanel(PanelNieuweRegel);
    Venstergrens::voerUit(m_meldingen, [&] {
        if (m_pensioenBinder->isGewijzigd() && !m_pensioenBinder->post())
            return;
        Rij nieuw(Tabellen::SucPensioen);
        // The new row hangs from the loaded heir through NrX, just like rows that the binder
        // saves.
        nieuw.zet(Veld::SucPensioen::NrX, m_geladen.geheel(Veld::SucErfgenamen::Nr));
        if (!m_dm.bewaar(Weergave::TableSucPensioen, Rij(), nieuw))
            return;
        m_pensioenModel->vernieuw();
        selecteerPensioen(m_pensioenModel->sleutelOp(m_pensioenModel->rowCount() - 1));
        EditPensioenJaarlijks->setFocus(Qt::OtherFocusReason);
    });
}

// Deletes the shown benefit after confirmation, then shows the first remaining row. A benefit
// without a rowid is ignored.
void TFormSucErfgenamen::PanelVerwijderRegelClick()
{
    m_panelDruk->PressPanel(PanelVerwijderRegel);
    // Copied before the delete, because showing an empty row next replaces the binder's row.
    const Rij huidig = m_pensioenBinder->rij();
    if (huidig.rowid() == 0)
        return;
    if (!m_meldingen.bevestigd(QStringLiteral("Wilt u de geselecteerde regel verwijderen ?")))
        return;
    Venstergrens::voerUit(m_meldingen, [&] {
        m_dm.VerwijderPensioen(huidig);
        // What was typed in the removed row goes with it.
        m_pensioenBinder->toon(Rij(Tabellen::SucPensioen));
        m_pensioenModel->vernieuw();
        selecteerPensioen(m_pensioenModel->sleutelOp(0));
    });
}

// Opens the code picker preset with the typed code. On OK the chosen code is written into the
// field and posted, and the rules and age labels follow it.
void TFormSucErfgenamen::PanelPensioenCodeClick()
{
    m_panelDruk->PressPanel(PanelPensioenCode);
    FormSucPensioenCode->SelectedPensioenCode = EditPensioenCode->text();
    if (toonModaal(FormSucPensioenCode) != QDialog::Accepted)
        return;
    EditPensioenCode->setText(FormSucPensioenCode->SelectedPensioenCode);
    if (m_pensioenBinder->isGewijzigd())
        m_pensioenBinder->post();
    EnableDisablePensioen();
    ShowLeeftijdCorr();
}

// Opens the relationship picker preset with the group typed. Only OK writes the choice back.
void TFormSucErfgenamen::PanelGroepClick()
{
    m_panelDruk->PressPanel(PanelGroep);
    FormSucVerwantschap->SelectedVerwantschap = EditBPL_Groep->text();
    if (toonModaal(FormSucVerwantschap) == QDialog::Accepted)
        EditBPL_Groep->setText(FormSucVerwantschap->SelectedVerwantschap);
}

// ---- import ---------------------------------------------------------------------------

void TFormSucErfgenamen::ImportuitQuiraIBClick()
{
    FormAangiftejaar->AangiftejaarStart = QStringLiteral("2011");
    FormAangiftejaar->AangiftejaarEind = QStringLiteral("2015");
    if (toonModaal(FormAangiftejaar) != QDialog::Accepted)
        return;
    FormImportQuiraIB->Alias = QuiraIB::aliasVoorJaar(FormAangiftejaar->Aangiftejaar);
    if (toonModaal(FormImportQuiraIB) != QDialog::Accepted)
        return;
    // The birth date counts as filled only when its mask holds digits.
    bool ingevuld = !cijfersVan(MaskEditGeboortedatum->text()).isEmpty();
    for (QLineEdit *e : {EditBPL_Achternaam, EditBPL_Straat, EditBPL_Postcode, EditBPL_Woonplaats, EditBPL_Geslacht,
                         EditBPL_Sofinummer, EditPAR_Achternaam, EditPAR_Sofinummer})
        ingevuld = ingevuld || !e->text().isEmpty();
    if (ingevuld && !m_meldingen.bevestigd(QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?")))
        return;
    const TImportQuiraIB &k = FormImportQuiraIB->Gekozen;
    EditBPL_Achternaam->setText(k.Naam);
    // The street and house number share one field, separated by a space.
    EditBPL_Straat->setText(k.Straat + u' ' + k.Huisnr);
    EditBPL_Postcode->setText(k.Postcode);
    EditBPL_Woonplaats->setText(k.Plaats);
    MaskEditGeboortedatum->setText(k.Gebdatum);
    EditBPL_Geslacht->setText(k.Geslacht);
    EditBPL_Sofinummer->setText(k.Sofinummer);
    EditPAR_Achternaam->setText(k.P_Naam);
    EditPAR_Sofinummer->setText(k.P_Sofinummer);
}

// ---- pages and keys -------------------------------------------------------------------

void TFormSucErfgenamen::PageControlVerkrijgersChange(int pagina)
{
    switch (pagina) {
    case Algemeen:
        EditBPL_Achternaam->setFocus(Qt::OtherFocusReason);
        break;
    case Pensioen:
        EditPensioenJaarlijks->setFocus(Qt::OtherFocusReason);
        EnableDisablePensioen();
        ShowLeeftijdCorr();
        break;
    case Fictief1: {
        EditFicVerWrdRechtOpUitkering->setFocus(Qt::OtherFocusReason);
        // The date 180 days before the death date. It stays empty when the client has no valid
        // death date.
        QDate overlijden;
        Venstergrens::voerUit(m_meldingen, [&] { overlijden = m_dm.klant().datum(QStringLiteral("Overlijdensdatum")); });
        LabelSchenkingenGedaanNa->setText(overlijden.isValid() ? overlijden.addDays(-180).toString(QStringLiteral("dd/MM/yyyy"))
                                                               : QString());
        break;
    }
    // The field is found by name through the binder, which also bound it.
    case Fictief2:
        if (QWidget *w = m_binder->widgetVan(QStringLiteral("FicVerWrdVergunAanspraak")))
            w->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

// Handles F1, Return/Enter and the arrows for the whole window. Answering true consumes the key.
bool TFormSucErfgenamen::FormKeyDown(QKeyEvent *k)
{
    // The benefit grid keeps its arrows for moving between rows.
    const bool inGrid = focusWidget() == DBGridPensioen;
    // Answers whether the focus actually moved, so an arrow that cannot move is left to the
    // widget.
    auto naar = [this](bool vooruit) {
        const QWidget *voor = focusWidget();
        focusNextPrevChild(vooruit);
        return focusWidget() != voor;
    };
    switch (k->key()) {
    case Qt::Key_F1:
        Help::open(m_meldingen, QStringLiteral("verkrijgers.html"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return on "Sluiten" runs the same path as clicking it. Return on any other panel button
        // clicks it, and anywhere else it moves to the next field.
        if (focusWidget() == PanelOk) {
            m_panelDruk->PressPanel(PanelOk);
            ControleerEnSluit();
        } else if (auto *p = qobject_cast<PanelKnop *>(focusWidget())) {
            emit p->geklikt();
        } else {
            naar(true);
        }
        return true;
    case Qt::Key_Down:
        // Outside the grid, Down and Up act like Tab and Shift+Tab.
        return !inGrid && naar(true);
    case Qt::Key_Up:
        return !inGrid && naar(false);
    default:
        return false;
    }
}
