/*
 * Builds the client window by hand at fixed coordinates, binds its edits to the client table
 * through a FormBinder, and checks input at three moments: when a field is left, when a Check
 * button is pressed, and when Ok is pressed. Each check sets a status mark beside the client code
 * or a fiscal number, and every showing clears those marks. Ok runs ControleerKlantgegevens, which
 * runs every check, then the optional `opslaan` callback, and only then accepts. Sub-windows open
 * through `toonModaal`, and FormKeyDown turns Enter and the arrow keys into focus moves and asks
 * before Escape discards changes.
 */
#include "clients/TFormKlantgegevens.h"
#include "widgets/Markeerbeeld.h"

#include "clients/Fiscaalnummers.h"
#include "clients/TDataModuleAdvies.h"
#include "clients/TFormImportQuiraIB.h"
#include "clients/Inspecties.h"
#include "clients/TFormInspecties.h"
#include "core/Datum.h"
#include "core/Meldingen.h"
#include "forms/FormBinder.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/TFormAangiftejaar.h"
#include "widgets/ToetsFilter.h"
#include "widgets/Help.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Marks a fiscal number as not applicable: ControleerSofinummer accepts it unchecked, and the
// same-number test for taxpayer and partner ignores it.
const QString Nvt = QStringLiteral("nvt");

// Initials as typed letters only ("J.P." -> "JP") and as shown ("JP" -> "J.P.").
QString alleenLetters(const QString &s)
{
    // Lowercase and non-ASCII characters are dropped as well, so "j.P" gives "P".
    QString uit;
    for (QChar c : s)
        if (c >= u'A' && c <= u'Z')
            uit += c;
    return uit;
}

QString metPunten(const QString &s)
{
    // Each kept letter gets a point, e.g. "j.p." -> "" but "JP" -> "J.P." and "J P" -> "J.P.".
    QString uit;
    for (QChar c : alleenLetters(s))
        uit += c + QStringLiteral(".");
    return uit;
}

// Shown when the "(?) uitleg" label beside the partner's number is clicked; see eventFilter.
const QString HelpPartnerSofinummer = QStringLiteral(
    "Als de partner geen BSN/Sofinummer heeft of het nummer is niet te achterhalen,\n"
    "dan kan 'nvt' ingevuld worden.");

} // namespace

// The order of steps matters: widgets are placed first, then key filters, tab order, bindings and
// connections, and last the menu bar, which shifts everything placed before it.
TFormKlantgegevens::TFormKlantgegevens(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormKlantgegevens"));
    setWindowTitle(QStringLiteral("Klantgegevens"));
    // The final height grows by the menu bar's height further down.
    setFixedSize(642, 545);
    Stijl::zetVenster(this);
    // Indexed by the Beeld values 0 to 2, so zetMarkering can use the enum as the index; Geen (-1)
    // is never used as an index.
    for (int i = 0; i < 3; ++i)
        m_beelden[i] = Markeerbeeld::teken(i);

    // A section title: a bold 10-point label, 360 wide and 20 high.
    auto kop = [this](const QString &tekst, int x, int y) {
        QLabel *l = maakLabel(tekst, x, y, 360);
        l->setFixedHeight(20);
        QFont b = l->font();
        b.setBold(true);
        b.setPointSize(10);
        l->setFont(b);
        return l;
    };

    // Left: the taxpayer.
    const int lx = 12, ex = 125, stap = 25;
    int y = 10;
    kop(QStringLiteral("Belastingplichtige c.q. erflater / schenker"), lx, y);
    y += 30;
    // Puts the label 3 px lower than the row so its text lines up with the edit, then returns the
    // row's top and moves `y` down by `stap`. With `y` at 40, the first row returns 40 and the
    // next returns 65.
    auto rij = [&](const QString &label) {
        maakLabel(label, lx, y + 3);
        const int huidig = y;
        y += stap;
        return huidig;
    };
    // The mark sits 154 px right of the edit's left edge (4 px past its 150 width), and the Check
    // button sits 20 px further right.
    int r = rij(QStringLiteral("Klantcode"));
    EditBPL_Klantcode = maakEdit(QStringLiteral("EditBPL_Klantcode"), ex, r, 150, 12);
    m_markKlantcode = new QLabel(this);
    m_markKlantcode->setGeometry(ex + 154, r + 2, 16, 16);
    PanelCheckKlantcode = maakPanel(QStringLiteral("PanelCheckKlantcode"), QStringLiteral("Check"),
                                    QRect(ex + 174, r - 1, 56, 23));
    EditBPL_Achternaam = maakEdit(QStringLiteral("EditBPL_Achternaam"), ex, rij(QStringLiteral("Achternaam")), 225, 35);
    EditBPL_Voorletters = maakEdit(QStringLiteral("EditBPL_Voorletters"), ex, rij(QStringLiteral("Voorletters")), 100, 35);
    EditBPL_Tussenvoegsel = maakEdit(QStringLiteral("EditBPL_Tussenvoegsel"), ex, rij(QStringLiteral("Tussenvoegsel")), 100, 35);
    EditBPL_Straat = maakEdit(QStringLiteral("EditBPL_Straat"), ex, rij(QStringLiteral("Straat")), 225, 41);
    EditBPL_Huisnummer = maakEdit(QStringLiteral("EditBPL_Huisnummer"), ex, rij(QStringLiteral("Huisnummer")), 60, 41);
    EditBPL_Achtervoegsel = maakEdit(QStringLiteral("EditBPL_Achtervoegsel"), ex, rij(QStringLiteral("Achtervoegsel")), 60, 41);
    EditBPL_Postcode = maakEdit(QStringLiteral("EditBPL_Postcode"), ex, rij(QStringLiteral("Postcode")), 80, 10);
    EditBPL_Woonplaats = maakEdit(QStringLiteral("EditBPL_Woonplaats"), ex, rij(QStringLiteral("Woonplaats")), 225, 24);
    EditBPL_Land = maakEdit(QStringLiteral("EditBPL_Land"), ex, rij(QStringLiteral("Land")), 225, 32);
    EditBPL_Telefoon = maakEdit(QStringLiteral("EditBPL_Telefoon"), ex, rij(QStringLiteral("Telefoon")), 150, 25);
    MaskEditGeboortedatum = maakDatum(QStringLiteral("MaskEditGeboortedatum"), ex, rij(QStringLiteral("Geboortedatum")));
    EditBPL_Geslacht = maakEdit(QStringLiteral("EditBPL_Geslacht"), ex, rij(QStringLiteral("Geslacht (M/V)")), 25, 1);
    // The row's top is kept in `r` so the note can go on the same line to the right of the date.
    r = rij(QStringLiteral("Overlijdensdatum"));
    MaskEditOverlijdensdatum = maakDatum(QStringLiteral("MaskEditOverlijdensdatum"), ex, r);
    maakLabel(QStringLiteral("Bij aangifte erfbelasting"), ex + 90, r + 3, 150);
    r = rij(QStringLiteral("Sofinummer"));
    EditBPL_Sofinummer = maakEdit(QStringLiteral("EditBPL_Sofinummer"), ex, r, 150, 12);
    m_markBPL = new QLabel(this);
    m_markBPL->setGeometry(ex + 154, r + 2, 16, 16);
    PanelCheckBPL_Sofinummer = maakPanel(QStringLiteral("PanelCheckBPL_Sofinummer"), QStringLiteral("Check"),
                                         QRect(ex + 174, r - 1, 56, 23));
    // The check box is placed at the current `y` without `rij`, so `y` does not advance and the
    // two notes below are offset by hand (+26, +46).
    CheckBoxBPL_Gehuwd = new QCheckBox(QStringLiteral("Gehuwd / geregistreerd partner"), this);
    CheckBoxBPL_Gehuwd->setObjectName(QStringLiteral("CheckBoxBPL_Gehuwd"));
    CheckBoxBPL_Gehuwd->setGeometry(lx, y + 4, 230, 20);
    maakLabel(QStringLiteral("Bij aangifte erfbelasting: op de sterfdag"), lx + 20, y + 26, 300);
    QLabel *let = maakLabel(QStringLiteral("(Let op: Voor de Belastingdienst is geregistreerd partnerschap gelijk aan gehuwd.)"),
                            lx, y + 48, 360);
    let->setWordWrap(true);
    let->setGeometry(lx, y + 46, 350, 34);

    // Right: the partner and the tax office.
    const int rx = 370, rex = 470;
    // The right column restarts at the top with the same row step as the left.
    y = 10;
    kop(QStringLiteral("Partner / echtgenoot"), rx, y);
    y += 30;
    // Label width 98 keeps the label between `rx` (370) and the edits at `rex` (470).
    auto rrij = [&](const QString &label) {
        maakLabel(label, rx, y + 3, 98);
        const int huidig = y;
        y += stap;
        return huidig;
    };
    EditPAR_Achternaam = maakEdit(QStringLiteral("EditPAR_Achternaam"), rex, rrij(QStringLiteral("Achternaam")), 160, 35);
    EditPAR_Voorletters = maakEdit(QStringLiteral("EditPAR_Voorletters"), rex, rrij(QStringLiteral("Voorletters")), 100, 35);
    EditPAR_Tussenvoegsel = maakEdit(QStringLiteral("EditPAR_Tussenvoegsel"), rex, rrij(QStringLiteral("Tussenvoegsel")), 100, 35);
    MaskEditPAR_Geboortedatum = maakDatum(QStringLiteral("MaskEditPAR_Geboortedatum"), rex, rrij(QStringLiteral("Geboortedatum")));
    EditPAR_Geslacht = maakEdit(QStringLiteral("EditPAR_Geslacht"), rex, rrij(QStringLiteral("Geslacht (M/V)")), 25, 1);
    r = rrij(QStringLiteral("Sofinummer"));
    EditPAR_Sofinummer = maakEdit(QStringLiteral("EditPAR_Sofinummer"), rex, r, 90, 12);
    m_markPAR = new QLabel(this);
    m_markPAR->setGeometry(rex + 93, r + 2, 16, 16);
    PanelCheckPAR_Sofinummer = maakPanel(QStringLiteral("PanelCheckPAR_Sofinummer"), QStringLiteral("Check"),
                                         QRect(rex + 112, r - 1, 56, 23));
    // The event filter on this label shows the help text on a click; `y += stap + 20` leaves room
    // under it before the tax-office row.
    QLabel *help = maakLabel(QStringLiteral("(?) uitleg"), rex, y, 90);
    help->setObjectName(QStringLiteral("ImageHelpPAR_Sofinummer"));
    help->setCursor(Qt::PointingHandCursor);
    help->installEventFilter(this);
    y += stap + 20;
    r = rrij(QStringLiteral("Inspectie"));
    EditBPL_Inspectie = maakEdit(QStringLiteral("EditBPL_Inspectie"), rex, r, 90, 25);
    PanelInspecties = maakPanel(QStringLiteral("PanelInspecties"), QStringLiteral("..."), QRect(rex + 95, r - 1, 36, 23));
    // `rex - 90` is 380, just inside the right column; `y` was already moved below the tax-office
    // row by `rrij`.
    maakLabel(QStringLiteral("Bij aangiften schenk- en erfbelasting"), rex - 90, y + 2, 260);

    // Positions are before the menu-bar shift, so the buttons end up `hoogte` lower.
    PanelOk = maakPanel(QStringLiteral("PanelOk"), QStringLiteral("OK"), QRect(412, 500, 105, 31));
    PanelCancel = maakPanel(QStringLiteral("PanelCancel"), QStringLiteral("Annuleren"), QRect(525, 500, 105, 31));
    PanelOk->zetFocusKleur(Kleuren::panelFocusDialoog());
    PanelCancel->zetFocusKleur(Kleuren::panelFocusDialoog());

    // Each edit gets a key filter from InvoerFilters; the two fiscal numbers get different
    // filters, and the tax-office field shares the taxpayer number's filter.
    ToetsFilter::installeer(EditBPL_Voorletters, KeyPressLetters);
    ToetsFilter::installeer(EditPAR_Voorletters, KeyPressLetters);
    ToetsFilter::installeer(EditBPL_Huisnummer, KeyPressNumber);
    ToetsFilter::installeer(EditBPL_Telefoon, KeyPressNumber);
    ToetsFilter::installeer(EditBPL_Postcode, KeyPressPostcodeSpatie);
    ToetsFilter::installeer(EditBPL_Geslacht, KeyPressMV);
    ToetsFilter::installeer(EditPAR_Geslacht, KeyPressMV);
    ToetsFilter::installeer(EditBPL_Sofinummer, KeyPressPosNumber);
    ToetsFilter::installeer(EditPAR_Sofinummer, KeyPressSofinummer);
    ToetsFilter::installeer(EditBPL_Inspectie, KeyPressPosNumber);
    // The three date masks only take digits; the mask supplies the separators.
    for (QLineEdit *m : {MaskEditGeboortedatum, MaskEditOverlijdensdatum, MaskEditPAR_Geboortedatum})
        ToetsFilter::installeer(m, KeyPressPosNumber);

    // Tab order: the fields top to bottom, then Ok, Cancel, the three Check buttons and "...".
    const QList<QWidget *> volgorde{
        EditBPL_Klantcode, EditBPL_Achternaam, EditBPL_Voorletters, EditBPL_Tussenvoegsel, EditBPL_Straat,
        EditBPL_Huisnummer, EditBPL_Achtervoegsel, EditBPL_Postcode, EditBPL_Woonplaats, EditBPL_Land,
        EditBPL_Telefoon, MaskEditGeboortedatum, EditBPL_Geslacht, MaskEditOverlijdensdatum,
        EditBPL_Sofinummer, CheckBoxBPL_Gehuwd, EditPAR_Achternaam, EditPAR_Voorletters,
        EditPAR_Tussenvoegsel, MaskEditPAR_Geboortedatum, EditPAR_Geslacht, EditPAR_Sofinummer,
        EditBPL_Inspectie, PanelOk, PanelCancel, PanelCheckKlantcode, PanelCheckBPL_Sofinummer,
        PanelCheckPAR_Sofinummer, PanelInspecties};
    // Chains consecutive pairs: 29 widgets give 28 setTabOrder calls.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);

    // Which edit shows which field of the client table.
    m_binder = new FormBinder(QStringLiteral("Klanten"), m_meldingen, this);
    // The private telephone edit maps to "TelefoonPrive"; every other name matches its edit. The
    // names are Latin-1 literals, converted below.
    const QList<QPair<QLineEdit *, const char *>> teksten{
        {EditBPL_Klantcode, "Klantcode"}, {EditBPL_Achternaam, "Achternaam"}, {EditBPL_Voorletters, "Voorletters"},
        {EditBPL_Tussenvoegsel, "Tussenvoegsel"}, {EditBPL_Straat, "Straat"}, {EditBPL_Huisnummer, "Huisnummer"},
        {EditBPL_Achtervoegsel, "Achtervoegsel"}, {EditBPL_Postcode, "Postcode"}, {EditBPL_Woonplaats, "Woonplaats"},
        {EditBPL_Land, "Land"}, {EditBPL_Telefoon, "TelefoonPrive"}, {EditBPL_Geslacht, "Geslacht"},
        {EditBPL_Sofinummer, "Sofinummer"}, {EditPAR_Achternaam, "Partner_Achternaam"},
        {EditPAR_Voorletters, "Partner_Voorletters"}, {EditPAR_Tussenvoegsel, "Partner_Tussenvoegsel"},
        {EditPAR_Geslacht, "Partner_Geslacht"}, {EditPAR_Sofinummer, "Partner_Sofinummer"},
        {EditBPL_Inspectie, "Inspectie"}};
    for (const auto &[edit, veld] : teksten)
        m_binder->bind(edit, QString::fromLatin1(veld));
    // The three date masks go through bindDatum instead of the plain text binding.
    m_binder->bindDatum(MaskEditGeboortedatum, QStringLiteral("Geboortedatum"));
    m_binder->bindDatum(MaskEditOverlijdensdatum, QStringLiteral("Overlijdensdatum"));
    m_binder->bindDatum(MaskEditPAR_Geboortedatum, QStringLiteral("Partner_Geboortedatum"));
    m_binder->bind(CheckBoxBPL_Gehuwd, QStringLiteral("Gehuwd"));

    // For the initials this filter adds and strips points; for the rest it starts the deferred
    // check when the field loses focus.
    for (QLineEdit *e : {EditBPL_Klantcode, EditBPL_Sofinummer, EditPAR_Sofinummer, MaskEditGeboortedatum,
                         MaskEditOverlijdensdatum, MaskEditPAR_Geboortedatum, EditBPL_Voorletters,
                         EditPAR_Voorletters})
        e->installEventFilter(this);
    // The returned bool tells VensterToetsen whether FormKeyDown used the key.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    // textEdited fires only on typing, not on setText, so an import or a binder load leaves the
    // mark alone. Any typed change shows the field as not checked again.
    connect(EditBPL_Klantcode, &QLineEdit::textEdited, this, [this] { zetMarkering(Markering::Klantcode, NietGecontroleerd); });
    connect(EditBPL_Sofinummer, &QLineEdit::textEdited, this, [this] { zetMarkering(Markering::BPL_Sofinummer, NietGecontroleerd); });
    connect(EditPAR_Sofinummer, &QLineEdit::textEdited, this, [this] { zetMarkering(Markering::PAR_Sofinummer, NietGecontroleerd); });

    // Shows the button being pressed, then runs the full check that may close the window.
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        ControleerKlantgegevens();
    });
    connect(PanelCancel, &PanelKnop::geklikt, this, &TFormKlantgegevens::PanelCancelClick);
    connect(PanelCheckKlantcode, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckKlantcode);
        ControleerKlantcode(EditBPL_Klantcode->text());
    });
    connect(PanelCheckBPL_Sofinummer, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckBPL_Sofinummer);
        ControleerSofinummer(EditBPL_Sofinummer->text(), true, Markering::BPL_Sofinummer);
    });
    connect(PanelCheckPAR_Sofinummer, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCheckPAR_Sofinummer);
        ControleerSofinummer(EditPAR_Sofinummer->text(), false, Markering::PAR_Sofinummer);
    });
    // Created once and kept. ControleerInspectie reads the same office list through this picker's
    // `bestand`.
    FormInspecties = new TFormInspecties(meldingen, this);
    connect(PanelInspecties, &PanelKnop::geklikt, this, &TFormKlantgegevens::PanelInspectiesClick);
    FormAangiftejaar = new TFormAangiftejaar(this);
    FormImportQuiraIB = new TFormImportQuiraIB(meldingen, this);

    // The menu bar sits above the laid-out controls: they move down by its height.
    auto *menu = new QMenuBar(this);
    // Menu entry for the import; see ImportuitQuiraIBClick.
    ImportuitQuiraIB = menu->addAction(QStringLiteral("Importeren uit Quira IB"));
    connect(ImportuitQuiraIB, &QAction::triggered, this, &TFormKlantgegevens::ImportuitQuiraIBClick);
    // Measured after the action is added, so the bar's height includes its entry.
    const int hoogte = menu->sizeHint().height();
    // Only direct, non-window children move: the sub-dialogs created above are children too, but
    // they are windows and keep their place.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != menu && !w->isWindow())
            w->move(w->x(), w->y() + hoogte);
    menu->setGeometry(0, 0, width(), hoogte);
    // E.g. with a 22 px bar, 642x545 becomes 642x567.
    setFixedSize(width(), height() + hoogte);
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(this);
}

void TFormKlantgegevens::ImportuitQuiraIBClick()
{
    // Limits the year picker to this range before it is shown.
    FormAangiftejaar->AangiftejaarStart = QStringLiteral("2011");
    FormAangiftejaar->AangiftejaarEind = QStringLiteral("2015");
    if (toonModaal(FormAangiftejaar) != QDialog::Accepted)
        return;
    // The import window reads from the database that aliasVoorJaar names for the chosen year.
    FormImportQuiraIB->Alias = QuiraIB::aliasVoorJaar(FormAangiftejaar->Aangiftejaar);
    if (toonModaal(FormImportQuiraIB) != QDialog::Accepted)
        return;
    // Any answer other than Ok leaves the edits as they were.
    if (m_meldingen.bevestiging(QStringLiteral("Wilt u eventuele reeds ingevulde gegevens overschrijven ?"))
        != Meldingen::Antwoord::Ok)
        return;
    // Initials, prefixes, suffix, country and date of death are not in that database's form.
    const TImportQuiraIB &k = FormImportQuiraIB->Gekozen;
    // Each setText goes through the edit's max length, so longer imported values are cut (e.g.
    // surname at 35).
    EditBPL_Klantcode->setText(k.Klantcode);
    EditBPL_Achternaam->setText(k.Naam);
    EditBPL_Straat->setText(k.Straat);
    EditBPL_Huisnummer->setText(k.Huisnr);
    EditBPL_Postcode->setText(k.Postcode);
    EditBPL_Woonplaats->setText(k.Plaats);
    EditBPL_Telefoon->setText(k.Telefoon);
    MaskEditGeboortedatum->setText(k.Gebdatum);
    EditBPL_Geslacht->setText(k.Geslacht);
    EditBPL_Sofinummer->setText(k.Sofinummer);
    // Only "J" checks the box; any other value, including empty, unchecks it.
    CheckBoxBPL_Gehuwd->setChecked(k.Gehuwd == QStringLiteral("J"));
    EditPAR_Achternaam->setText(k.P_Naam);
    MaskEditPAR_Geboortedatum->setText(k.P_Gebdatum);
    EditPAR_Geslacht->setText(k.P_Geslacht);
    EditPAR_Sofinummer->setText(k.P_Sofinummer);
    EditBPL_Inspectie->setText(k.Inpectie);
}

void TFormKlantgegevens::PanelInspectiesClick()
{
    m_panelDruk->PressPanel(PanelInspecties);
    // On cancel the typed office stays.
    if (toonModaal(FormInspecties) == QDialog::Accepted)
        EditBPL_Inspectie->setText(FormInspecties->SelectedInspectie);
}

QLabel *TFormKlantgegevens::maakLabel(const QString &tekst, int x, int y, int breedte)
{
    auto *l = new QLabel(tekst, this);
    // Every label is 16 high; the caller gives only the width.
    l->setGeometry(x, y, breedte, 16);
    return l;
}

QLineEdit *TFormKlantgegevens::maakEdit(const QString &naam, int x, int y, int breedte, int maxLengte)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(naam);
    // All edits are 21 high. A set max length also cuts text put in with setText, not only typed
    // text.
    e->setGeometry(x, y, breedte, 21);
    e->setMaxLength(maxLengte);
    return e;
}

QLineEdit *TFormKlantgegevens::maakDatum(const QString &naam, int x, int y)
{
    QLineEdit *e = maakEdit(naam, x, y, 80, 10);
    // Each '9' asks for a digit and '_' is the blank shown. An empty mask reads back as "//",
    // which is why callers use datumCijfers.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

PanelKnop *TFormKlantgegevens::maakPanel(const QString &naam, const QString &tekst, const QRect &r)
{
    auto *p = new PanelKnop(tekst, this);
    p->setObjectName(naam);
    p->setGeometry(r);
    return p;
}

QString TFormKlantgegevens::datumCijfers(const QLineEdit *mask)
{
    QString s = mask->text();
    // E.g. "12/03/1960" -> "12031960", and an untouched mask "//" -> "".
    s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return s;
}

void TFormKlantgegevens::zetDatum(QLineEdit *mask, const QDate &datum)
{
    // The eight digits fill the mask around its separators: 5 March 1960 shows as 05/03/1960. An
    // invalid (e.g. null) date empties the mask.
    mask->setText(datum.isValid() ? datum.toString(QStringLiteral("ddMMyyyy")) : QString());
}

void TFormKlantgegevens::ClearFields()
{
    // The status marks are not reset here; showEvent does that.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    CheckBoxBPL_Gehuwd->setChecked(false);
}

QLabel *TFormKlantgegevens::markeringLabel(Markering m) const
{
    // The switch covers all three values, so nullptr comes back only for a value outside the enum.
    switch (m) {
    case Markering::Klantcode: return m_markKlantcode;
    case Markering::BPL_Sofinummer: return m_markBPL;
    case Markering::PAR_Sofinummer: return m_markPAR;
    }
    return nullptr;
}

void TFormKlantgegevens::zetMarkering(Markering m, Beeld b)
{
    QLabel *l = markeringLabel(m);
    // The state is kept as a property because the pixmap alone cannot be read back as a Beeld;
    // markering() reads this.
    l->setProperty("beeld", int(b));
    if (b == Geen)
        l->clear();
    else
        l->setPixmap(m_beelden[b]);
}

int TFormKlantgegevens::markering(Markering m) const
{
    const QVariant v = markeringLabel(m)->property("beeld");
    // A label never marked has no property yet and counts as Geen.
    return v.isValid() ? v.toInt() : Geen;
}

bool TFormKlantgegevens::ControleerKlantcode(const QString &code)
{
    // NieuweKlant is passed on to the data module's lookup. A hit marks the code wrong with a
    // message; otherwise it is marked correct.
    if (m_dm.KlantcodeBestaat(code, NieuweKlant)) {
        zetMarkering(Markering::Klantcode, Fout);
        m_meldingen.fout(QStringLiteral("Klantcode bestaat al."));
        return false;
    }
    zetMarkering(Markering::Klantcode, Goed);
    return true;
}

bool TFormKlantgegevens::ControleerSofinummer(const QString &tekst, bool metDubbeleTest, Markering m)
{
    // A whole number that fits 32 bits: optional sign and digits. Longer runs of digits are
    // not taken as a number and get the explanation of what may be typed.
    static const QRegularExpression geheel(QStringLiteral("^[+-]?[0-9]+$"));
    // `past` is false when the text is not a number or overflows int, e.g. "1234567890123".
    bool past = false;
    tekst.toInt(&past);
    if (!geheel.match(tekst).hasMatch() || !past) {
        // "nvt" fails the number test and is then accepted without a check, marked as not checked.
        // Any other failure, e.g. "12a", gets Fout and the explanation.
        if (tekst == Nvt) {
            zetMarkering(m, NietGecontroleerd);
            return true;
        }
        zetMarkering(m, Fout);
        m_meldingen.informatie(QStringLiteral("Een nederlands sofinummer bevat alleen cijfers.\n"
                                              "Indien de persoon in kwestie niet over een\n"
                                              "een nederlands sofinummer beschikt, kunt u\n"
                                              "'nvt' invullen."));
        return false;
    }
    // IsGeldigSofinummer reports its own message through m_meldingen; here only the mark is set.
    if (!IsGeldigSofinummer(tekst, m_meldingen)) {
        zetMarkering(m, Fout);
        return false;
    }
    // Only the taxpayer's number (`metDubbeleTest` true) is looked up in the client table; the
    // partner's never is.
    if (metDubbeleTest && m_dm.SofinummerBestaat(tekst, NieuweKlant)) {
        const auto antwoord = m_meldingen.bevestiging(
            QStringLiteral("Er is al een klant aanwezig met dit BSN/Sofinummer.\r\n"
                           "Wij adviseren om die klant te gebruiken.\r\n\r\n"
                           "Er is 1 situatie waarbij het wel nodig kan zijn\r\n"
                           "om 2 klanten met hetzelfde BSN/Sofinummer te hebben.\r\n"
                           "Dit is in het geval van een aangifte Erfbelasting\r\n"
                           "waarbij sprake is van een tweetrapsmaking.\r\n\r\n"
                           "Klik op Annuleren als van bovenstaande situatie geen sprake is.\r\n"
                           "Klik op Negeren als er sprake is van bovenstaande situatie."),
            Meldingen::Knoppen::CancelIgnore, Meldingen::Soort::Fout);
        // Ignore keeps the duplicate and marks it correct; Cancel, or closing the message, marks
        // it wrong and fails.
        if (antwoord == Meldingen::Antwoord::Ignore) {
            zetMarkering(m, Goed);
            return true;
        }
        zetMarkering(m, Fout);
        return false;
    }
    zetMarkering(m, Goed);
    return true;
}

bool TFormKlantgegevens::ControleerDatum(const QString &cijfers)
{
    QDate d;
    // Only whether the digits parse counts; the parsed date `d` is discarded.
    if (!Datum::ConvertMmddyyyyStringToDateTime(cijfers, d)) {
        m_meldingen.fout(QStringLiteral("De ingegeven datum is niet geldig."));
        return false;
    }
    return true;
}

void TFormKlantgegevens::ControleerKlantgegevens()
{
    // Every check runs and shows its message, also after an earlier one failed.
    bool ok = true;
    // Each later check is written `f() && ok`, not `ok && f()`, so the call still runs and shows
    // its message after an earlier failure. The client code comes first, so it can assign `ok`
    // directly.
    try {
        if (!EditBPL_Klantcode->text().isEmpty())
            ok = ControleerKlantcode(EditBPL_Klantcode->text());
        const QString bpl = EditBPL_Sofinummer->text(), par = EditPAR_Sofinummer->text();
        if (!bpl.isEmpty())
            ok = ControleerSofinummer(bpl, true, Markering::BPL_Sofinummer) && ok;
        if (!par.isEmpty())
            ok = ControleerSofinummer(par, false, Markering::PAR_Sofinummer) && ok;
        // The same number for both people (other than "nvt") stops at once: the dates and the
        // office are not checked and the window stays open.
        if (!bpl.isEmpty() && !par.isEmpty() && bpl == par && bpl != Nvt) {
            m_meldingen.fout(QStringLiteral("Voor de Belastingplichtige en de Partner is\n"
                                            "hetzelfde sofinummer ingevuld."));
            return;
        }
        for (QLineEdit *m : {MaskEditGeboortedatum, MaskEditOverlijdensdatum, MaskEditPAR_Geboortedatum}) {
            const QString c = datumCijfers(m);
            if (!c.isEmpty())
                ok = ControleerDatum(c) && ok;
        }
        ok = ControleerInspectie() && ok;
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
        return;
    }
    // Without `opslaan` a passing check closes the window at once. If `opslaan` returns false, the
    // window stays open with the input intact.
    if (ok && (!opslaan || opslaan()))
        accept();
}

bool TFormKlantgegevens::ControleerInspectie()
{
    // An office the list does not hold would print every form of this client without its tax
    // office. Only a list that could be read refuses a number: without the list the client is
    // still stored, and printing says what is missing.
    const QString nr = EditBPL_Inspectie->text().trimmed();
    if (nr.isEmpty())
        return true;
    // Read messages go to the local `stil`, not to m_meldingen.
    OpnameMeldingen stil;
    // The same file the picker reads: the one a test set there, or else the standard list.
    const QString bestand = FormInspecties->bestand.isEmpty() ? Inspecties::standaardBestand() : FormInspecties->bestand;
    const std::optional<QList<InspectieRegel>> lijst = Inspecties::LeesInspectieLijst(bestand, stil);
    if (!lijst || lijst->isEmpty())
        return true;
    for (const InspectieRegel &r : *lijst)
        if (r.kantoor.trimmed().toLongLong() == nr.toLongLong())
            return true;
    // The message shows the number in normal form, e.g. "0099" as "99".
    m_meldingen.fout(OnbekendKantoor(QString::number(nr.toLongLong())));
    EditBPL_Inspectie->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFormKlantgegevens::PanelCancelClick()
{
    m_panelDruk->PressPanel(PanelCancel);
    reject();
}

void TFormKlantgegevens::veldVerlaten(QLineEdit *veld)
{
    // Leaving towards Ok or Cancel (or after the window closed) skips the check: Ok checks
    // everything itself and Cancel throws the input away.
    if (!isVisible() || !isActiveWindow())
        return;
    // Runs from the deferred call after the focus change has finished, so this is the widget the
    // focus went to.
    QWidget *nu = QApplication::focusWidget();
    // Focus still on the field itself means it was not really left.
    if (nu == veld || nu == PanelOk || nu == PanelCancel)
        return;
    bool ok = true;
    try {
        const QString t = veld->text();
        if (veld == EditBPL_Klantcode && !t.isEmpty())
            ok = ControleerKlantcode(t);
        else if (veld == EditBPL_Sofinummer && !t.isEmpty())
            ok = ControleerSofinummer(t, true, Markering::BPL_Sofinummer);
        else if (veld == EditPAR_Sofinummer && !t.isEmpty())
            ok = ControleerSofinummer(t, false, Markering::PAR_Sofinummer);
        else if (veld->inputMask().size() > 0 && !datumCijfers(veld).isEmpty())
            ok = ControleerDatum(datumCijfers(veld));
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
        ok = false;
    }
    // A failed field takes the focus back so the user corrects it first.
    if (!ok)
        veld->setFocus(Qt::OtherFocusReason);
}

bool TFormKlantgegevens::eventFilter(QObject *object, QEvent *event)
{
    // Returning false lets the help label still get its own mouse events.
    if (object->objectName() == QLatin1String("ImageHelpPAR_Sofinummer")) {
        if (event->type() == QEvent::MouseButtonRelease)
            m_meldingen.informatie(HelpPartnerSofinummer);
        return false;
    }
    // Only the taxpayer's initials lose their points on entry; the partner's keep them while
    // edited.
    if (event->type() == QEvent::FocusIn && object == EditBPL_Voorletters) {
        EditBPL_Voorletters->setText(alleenLetters(EditBPL_Voorletters->text()));
    } else if (event->type() == QEvent::FocusOut) {
        auto *veld = qobject_cast<QLineEdit *>(object);
        // Initials are only reformatted when left, never checked.
        if (veld == EditBPL_Voorletters || veld == EditPAR_Voorletters) {
            veld->setText(metPunten(veld->text()));
        } else if (veld) {
            // Deferred by a zero timer so the check runs after the focus change, not inside the
            // focus-out event.
            QTimer::singleShot(0, this, [this, veld] { veldVerlaten(veld); });
        }
    }
    // The filter never consumes an event.
    return false;
}

bool TFormKlantgegevens::naarVolgende(bool vooruit)
{
    // A key that moved the focus is used up: passed on, it would reach the control that just
    // lost the focus, and a check box or a list acts on an arrow key too.
    const QWidget *voor = focusWidget();
    focusNextPrevChild(vooruit);
    // True only when the focus really moved.
    return focusWidget() != voor;
}

bool TFormKlantgegevens::FormKeyDown(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on Ok or Cancel acts as a click. Anywhere else it moves to the next control. The
        // key is always used up, so it never reaches QDialog's own default-button handling.
        if (focusWidget() == PanelOk) {
            m_panelDruk->PressPanel(PanelOk);
            ControleerKlantgegevens();
        } else if (focusWidget() == PanelCancel) {
            PanelCancelClick();
        } else {
            naarVolgende(true);
        }
        return true;
    case Qt::Key_Down:
        // An arrow key is used up only when it moved the focus; otherwise the focused control gets
        // it.
        return naarVolgende(true);
    case Qt::Key_Up:
        return naarVolgende(false);
    case Qt::Key_F1:
        // The manual's page of this window.
        Help::open(m_meldingen, QStringLiteral("klantgegevens.html"));
        return true;
    case Qt::Key_Escape:
        // Escape is easily pressed by accident: typed details are only thrown away when the
        // user says so. "Annuleren" itself discards without asking.
        if (m_binder->isGewijzigd()) {
            switch (m_meldingen.bevestiging(QStringLiteral("De klantgegevens zijn gewijzigd.\nWilt u de wijzigingen bewaren ?"),
                                            Meldingen::Knoppen::YesNoCancel)) {
            case Meldingen::Antwoord::Yes:
                // Yes takes the Ok path, so failing checks keep the window open.
                ControleerKlantgegevens();
                break;
            case Meldingen::Antwoord::No:
                reject();
                break;
            // Cancel, or any other answer, keeps the window open with the edits.
            default:
                break;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TFormKlantgegevens::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Marks from an earlier showing are cleared so no stale state shows; the focus then starts at
    // the client code.
    zetMarkering(Markering::Klantcode, Geen);
    zetMarkering(Markering::BPL_Sofinummer, Geen);
    zetMarkering(Markering::PAR_Sofinummer, Geen);
    EditBPL_Klantcode->setFocus(Qt::OtherFocusReason);
}

