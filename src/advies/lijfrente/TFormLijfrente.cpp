/*
 * Annuity window: a year choice above two tabbed pages, general and entrepreneurs, built on
 * Rekenblad grids, with print and back buttons below. Input edits and result labels are bound
 * through FormBinder to the view held by m_gegevens, so several labels on both pages show the same
 * field. It fills in the AdviesVenster hooks: kiesJaar sets the year's fixed amounts and notes,
 * openTabellen, postTabellen and sluitTabellen pass on to m_gegevens, reken runs the calculation,
 * and toonUitkomst shows the three warning marks. rekenvenster_Lijfrente registers the window and
 * a routine that takes three screenshots.
 */
#include "advies/lijfrente/TFormLijfrente.h"
#include "adviesvenster/Rekenvenster.h"

#include "advies/AdviesTabellen.h"
#include "adviesvenster/Rekenblad.h"
#include "core/Opmaak.h"
#include "fiscal/Fiscaal.h"
#include "forms/FormBinder.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelKnop.h"
#include "widgets/Tabbladen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

namespace L = Veld::Lijfrente;

// Value columns of a page: amounts typed in A, amounts calculated (and the fixed amounts of the
// year) in B. Beside A go the warning marks and the factor of the pension accrual.
constexpr int A = 1;
constexpr int B = 2;
constexpr int NaastA = 2; // grid column of A's unit

// Formats a cap as "( maximaal <amount>)".
QString maximaal(Currency c) { return QStringLiteral("( maximaal ") + Opmaak::bedrag(c) + QStringLiteral(")"); }

} // namespace

TFormLijfrente::TFormLijfrente(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : AdviesVenster(dm, meldingen, QStringLiteral("Lijfrente"), QStringLiteral("lijfrente.html"), parent), m_gegevens(dm)
{
    setObjectName(QStringLiteral("FormLijfrente"));
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setMenuBar(MenuBar);
    hoofd->setContentsMargins(12, 12, 12, 12);
    hoofd->setSpacing(10);

    QStringList jaren;
    for (const auto &r : AdviesTabellen::lijfrenteParameters())
        jaren << QString::number(r.jaar);
    // Starts on the second-to-last year: index 13 of the 15 rows is 2014, matching the default
    // jaarIndex 14.
    zetKeuzes(jaren, int(jaren.size()) - 2);
    auto *boven = new QHBoxLayout;
    boven->setSpacing(12);
    boven->addWidget(new QLabel(QStringLiteral("Betreft aangiftejaar")));
    ComboBoxJaar->setMinimumWidth(ComboBoxJaar->fontMetrics().horizontalAdvance(QStringLiteral("2015")) + 60);
    boven->addWidget(ComboBoxJaar);
    boven->addStretch(1);
    hoofd->addLayout(boven);

    // The view is fetched through the lambda on each use, because vergeet replaces it.
    FormBinder &b = binder(Tabellen::Lijfrente, [this]() -> AdviesWeergave & { return m_gegevens.weergave(); });

    PageControl = new Tabbladen(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    hoofd->addWidget(PageControl, 1);
    // Builds a tab page with the window background, a sheet at the top and stretch below, and
    // returns the sheet.
    auto pagina = [&](const QString &naam, const QString &titel) {
        auto *p = new QWidget;
        p->setObjectName(naam);
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, Kleuren::achtergrond());
        p->setPalette(pal);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(10, 10, 10, 10);
        auto *blad = new Rekenblad(p);
        l->addWidget(blad);
        l->addStretch(1);
        PageControl->addTab(p, titel);
        return blad;
    };
    Rekenblad *blad = pagina(QStringLiteral("TabSheetAlgemeen"), QStringLiteral("Algemeen"));
    TabSheetAlgemeen = PageControl->widget(0);

    auto rij = [&](const QString &titel) {
        auto *l = new QLabel(titel);
        blad->raster()->addWidget(l, blad->rij(), 0);
        return l;
    };
    // Adds a 6-pixel gap at the sheet's current row.
    auto ruimte = [&] { blad->raster()->setRowMinimumHeight(blad->rij(), 6); };
    auto notitie = [&](const QString &naam) {
        auto *l = new QLabel;
        l->setObjectName(naam);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Places a widget in the grid's last row, the one rij just started, at grid column NaastA.
    auto naastA = [&](QWidget *w) { blad->raster()->addWidget(w, blad->raster()->rowCount() - 1, NaastA); };
    auto teken = [&](const QString &naam) {
        // A warning mark as wide as the font is high, beside column A.
        QLabel *t = waarschuwing(blad, QRect(), naam);
        t->setFixedWidth(t->fontMetrics().height());
        naastA(t);
        return t;
    };
    auto invoerA = [&](const Schema::VeldSleutel &veld, ToetsFilter::Functie filter) {
        QLineEdit *e = invoer(blad, b, veld, QRect(), filter);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999")) + 16);
        blad->plaats(e, A);
        return e;
    };
    auto uitkomstB = [&](const Schema::VeldSleutel &veld) {
        QLabel *l = uitkomst(blad, b, veld, QRect());
        blad->plaats(l, B);
        return l;
    };
    QFont vet = font();
    vet.setBold(true);

    // The age title and the data-year line start empty; kiesJaar fills them for the chosen year.
    LabelLeeftijdTitel = rij({});
    LabelLeeftijdTitel->setObjectName(QStringLiteral("LabelLeeftijdTitel"));
    LabelLeeftijd = notitie(QStringLiteral("LabelLeeftijd"));
    blad->plaats(LabelLeeftijd, A);
    LabelGegevensJaar = blad->regelTekst({});
    LabelGegevensJaar->setObjectName(QStringLiteral("LabelGegevensJaar"));
    ruimte();
    rij(QStringLiteral("Persoonlijk inkomen   ( Let op: zie eerst Helpfile )"));
    DBEditPersoonlijkInkomen = invoerA(L::PersoonlijkInkomen, KeyPressPosNumber);
    ImageWarning0 = teken(QStringLiteral("ImageWarning0"));
    LabelMaxInkomen = notitie(QStringLiteral("LabelMaxInkomen"));
    LabelMaxInkomen->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    blad->plaats(LabelMaxInkomen, B);
    rij(QStringLiteral("Bij: wijziging FOR ( afname negatief invoeren )"));
    // The only input that takes a minus sign, since a decrease of the FOR is typed as a negative
    // amount.
    DBEditToenameFOR = invoerA(L::ToenameFOR, KeyPressNumber);
    rij(QStringLiteral("Af: reisaftrek openbaar vervoer"));
    DBEditReisaftrek = invoerA(L::Reisaftrek, KeyPressPosNumber);
    rij(QStringLiteral("Af: franchise"));
    LabelFranchise = notitie(QStringLiteral("LabelFranchise"));
    blad->plaats(LabelFranchise, B);
    rij(QStringLiteral("Premiegrondslag "));
    // Shown only up to 2014, while the income note from row B is shown only from 2015 on.
    LabelMaxPremiegrondslag = notitie(QStringLiteral("LabelMaxPremiegrondslag"));
    blad->plaats(LabelMaxPremiegrondslag, A);
    uitkomstB(L::Premiegrondslag);
    ruimte();
    LabelSubtotaalJaarruimte = rij({});
    LabelSubtotaalJaarruimte->setObjectName(QStringLiteral("LabelSubtotaalJaarruimte"));
    uitkomstB(L::SubtotaalJaarruimte);
    rij(QStringLiteral("Af: aangroei pensioen"));
    DBEditPensioenGroeiDitJaar = invoerA(L::PensioenGroeiDitJaar, KeyPressPosNumber);
    LabelFactor = new QLabel;
    LabelFactor->setObjectName(QStringLiteral("LabelFactor"));
    naastA(LabelFactor);
    uitkomstB(L::PensioenGroeiTotaal);
    rij(QStringLiteral("Af: toename FOR ( n.v.t. bij afname )"));
    uitkomstB(L::AftrekbareFOR);
    rij(QStringLiteral("Af: spaarloon gedeblokkeerd ivm pensioenpremies"));
    DBEditSpaarloonPensioen = invoerA(L::SpaarloonPensioen, KeyPressPosNumber);
    LabelJaarruimte = rij({});
    LabelJaarruimte->setObjectName(QStringLiteral("LabelJaarruimte"));
    uitkomstB(L::TotaalJaarruimte);
    rij(QStringLiteral("Af: niet benutte deel van de jaarruimte"));
    DBEditJaarruimteNietBenut = invoerA(L::JaarruimteNietBenut, KeyPressPosNumber);
    ImageWarning1 = teken(QStringLiteral("ImageWarning1"));
    rij(QStringLiteral("Benutte deel van de jaarruimte"));
    uitkomstB(L::JaarruimteBenut);
    ruimte();
    LabelReserveringsruimte = rij({});
    LabelReserveringsruimte->setObjectName(QStringLiteral("LabelReserveringsruimte"));
    uitkomstB(L::TotaalReserveringsruimte);
    rij(QStringLiteral("Benutte deel van de reserveringsruimte"));
    DBEditReserveringsruimte = invoerA(L::Reserveringsruimte, KeyPressPosNumber);
    ImageWarning2 = teken(QStringLiteral("ImageWarning2"));
    ruimte();
    rij(QStringLiteral("Totale mogelijke aftrek"))->setFont(vet);
    uitkomstB(L::TotaleAftrek)->setFont(vet);
    // A hidden mark or factor keeps its room, so the columns stay where they are.
    blad->raster()->setColumnMinimumWidth(NaastA, fontMetrics().horizontalAdvance(QStringLiteral("x 99,9")) + 4);

    // The helper lambdas capture blad by reference, so from here on they place everything on the
    // entrepreneurs page.
    blad = pagina(QStringLiteral("TabSheetOndernemers"), QStringLiteral("Ondernemers"));
    TabSheetOndernemers = PageControl->widget(1);
    rij(QStringLiteral("Benutte jaarruimte"));
    // The same fields are bound again here, so this page repeats values from the general page.
    uitkomstB(L::JaarruimteBenut);
    rij(QStringLiteral("Reserveringsruimte"));
    uitkomstB(L::Reserveringsruimte);
    ImageWarning2Ondernemers = waarschuwing(blad, QRect(), QStringLiteral("ImageWarning2Ondernemers"));
    ImageWarning2Ondernemers->setFixedWidth(ImageWarning2Ondernemers->fontMetrics().height());
    // Placed at grid column 2 × B directly, not through naastA.
    blad->raster()->addWidget(ImageWarning2Ondernemers, blad->raster()->rowCount() - 1, 2 * B);
    ruimte();
    blad->regelTekst(QStringLiteral("Let u hieronder aub zelf op de maximaal te benutten bedragen (zie F1 - Help)"));
    ruimte();
    rij(QStringLiteral("Omzetting FOR in lijfrente"));
    DBEditOmzettingFOR = invoerA(L::OmzettingFOR, KeyPressPosNumber);
    rij(QStringLiteral("Omzetting stakingswinst in lijfrente"));
    DBEditOmzettingStakingswinst = invoerA(L::OmzettingStakingswinst, KeyPressPosNumber);
    ruimte();
    rij(QStringLiteral("Totale mogelijke aftrek"))->setFont(vet);
    uitkomstB(L::TotaleAftrek)->setFont(vet);
    ruimte();
    blad->regelTekst(QStringLiteral("Voor welk soort lijfrente wilt u de omzetting FOR c.q. stakingswinst benutten ?"));
    RadioGroupSoortLijfrente = new QButtonGroup(this);
    RadioGroupSoortLijfrente->setObjectName(QStringLiteral("RadioGroupSoortLijfrente"));
    // The buttons are built from 2001's list, which has all five kinds; kiesJaar hides those a
    // later year does not offer.
    const QStringList soorten = AdviesTabellen::LijfrenteSoorten(2001);
    QList<QVariant> waarden;
    for (int i = 0; i < soorten.size(); ++i) {
        auto *r = new QRadioButton(soorten[i]);
        r->setObjectName(QStringLiteral("RadioSoortLijfrente%1").arg(i + 1));
        QPalette pal = r->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        r->setPalette(pal);
        // Indented under the question, and no wider than its text: a click beside it is no choice.
        auto *regel = new QWidget;
        auto *h = new QHBoxLayout(regel);
        h->setContentsMargins(20, 0, 0, 0);
        h->addWidget(r);
        h->addStretch(1);
        blad->regel(regel);
        RadioGroupSoortLijfrente->addButton(r, i);
        RadioSoortLijfrente << r;
        waarden << QString::number(i + 1);
    }
    // Button id i stores the value "i+1", the numbering LijfrenteSoorten uses.
    b.bind(RadioGroupSoortLijfrente, QStringLiteral("SoortLijfrente"), waarden);
    // A choice posts as a field does when it is left; a click is such a choice.
    connect(RadioGroupSoortLijfrente, &QButtonGroup::idClicked, this, [this] { herbereken(); });

    // Changing the page moves the cursor to that page's first input, the same field eersteVeld
    // returns.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        (i == 0 ? DBEditPersoonlijkInkomen : DBEditOmzettingFOR)->setFocus(Qt::OtherFocusReason);
    });

    auto *knoppen = new QHBoxLayout;
    knoppen->setSpacing(12);
    PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
    PanelPrintJaarruimte = knop(this, QStringLiteral("PanelPrintJaarruimte"), QStringLiteral("Print jaarruimte"), QRect(),
                                [this] { PanelPrintJaarruimteClick(); });
    PanelPrintResRuimte = knop(this, QStringLiteral("PanelPrintResRuimte"), QStringLiteral("Print res.ruimte"), QRect(),
                               [this] { PanelPrintResRuimteClick(); });
    for (PanelKnop *k : {PanelKlanten, PanelPrintJaarruimte, PanelPrintResRuimte})
        k->setMinimumSize(k->fontMetrics().horizontalAdvance(k->text()) + 40, k->fontMetrics().height() + 14);
    knoppen->addWidget(PanelKlanten);
    knoppen->addStretch(1);
    knoppen->addWidget(PanelPrintJaarruimte);
    knoppen->addWidget(PanelPrintResRuimte);
    hoofd->addLayout(knoppen);
    // The window cannot shrink below its layout's minimum size.
    hoofd->setSizeConstraint(QLayout::SetMinimumSize);

    zetImport([this] { ImporterenClick(); });

    QList<QWidget *> volgorde{ComboBoxJaar, PageControl->tabBar(), DBEditPersoonlijkInkomen, DBEditToenameFOR,
                              DBEditReisaftrek, DBEditPensioenGroeiDitJaar, DBEditSpaarloonPensioen,
                              DBEditJaarruimteNietBenut, DBEditReserveringsruimte, DBEditOmzettingFOR,
                              DBEditOmzettingStakingswinst};
    for (QRadioButton *r : RadioSoortLijfrente)
        volgorde << r;
    volgorde << PanelKlanten << PanelPrintJaarruimte << PanelPrintResRuimte;
    // Chains each widget to the next, in the order of the list.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
}

void TFormLijfrente::showEvent(QShowEvent *e)
{
    // Every opening starts on the general page, with the cursor in the income.
    if (!isOpen())
        PageControl->setCurrentIndex(0);
    AdviesVenster::showEvent(e);
}

QWidget *TFormLijfrente::eersteVeld() const
{
    // Returns the first input of the page currently shown.
    return PageControl->currentIndex() == 1 ? DBEditOmzettingFOR : DBEditPersoonlijkInkomen;
}

void TFormLijfrente::kiesJaar(int index)
{
    // Combo index 0 is table row 1, so jaarIndex is the index plus one.
    m_gegevens.jaarIndex = index + 1;
    const AdviesTabellen::LijfrenteParameter &r = AdviesTabellen::lijfrenteParameters()[std::size_t(index)];
    const QString jaar = QString::number(r.jaar);
    LabelLeeftijdTitel->setText(QStringLiteral("Leeftijd op 01-01-") + jaar);
    LabelLeeftijd->setText(QString::number(Fiscaal::LeeftijdOpDatum(QDate(r.jaar, 1, 1), klant().geboortedatum)));
    LabelGegevensJaar->setText(QStringLiteral("U werkt in principe met gegevens uit belastingjaar ")
                               + QString::number(r.gegevensjaar));
    // From 2015 the income is capped, up to 2014 the premium base.
    LabelMaxInkomen->setText(maximaal(r.maximum));
    LabelMaxInkomen->setVisible(r.jaar >= 2015);
    LabelMaxPremiegrondslag->setText(maximaal(r.maximum));
    LabelMaxPremiegrondslag->setVisible(r.jaar <= 2014);
    LabelFranchise->setText(Opmaak::bedrag(r.franchise));
    LabelSubtotaalJaarruimte->setText(QStringLiteral("Subtotaal jaarruimte ( ") + Opmaak::decimaal(r.jaarruimtePerc, 1)
                                      + QStringLiteral("% van premiegrondslag )"));
    LabelFactor->setText(QStringLiteral("x ") + Opmaak::percentage(r.factor));
    LabelJaarruimte->setText(QStringLiteral("Jaarruimte ") + maximaal(r.maxJaarruimte));
    // The cap depends on the client's birth date, so it is computed per client, not read from the
    // row.
    LabelReserveringsruimte->setText(QStringLiteral("Reserveringsruimte ")
                                     + maximaal(AdviesEngines::LijfrenteMaxResRuimte(r, klant().geboortedatum)));
    const int soorten = int(AdviesTabellen::LijfrenteSoorten(r.jaar).size());
    for (int i = 0; i < RadioSoortLijfrente.size(); ++i)
        RadioSoortLijfrente[i]->setVisible(i < soorten);
}

void TFormLijfrente::openTabellen()
{
    // Only a new opening drops the earlier view; a call while the window is open keeps it.
    if (!isOpen())
        m_gegevens.vergeet();
    m_gegevens.open(klant().klantNr);
}

void TFormLijfrente::postTabellen() { m_gegevens.post(); }
void TFormLijfrente::sluitTabellen() { m_gegevens.sluit(); }

void TFormLijfrente::reken()
{
    // Clears the result first, so a failed calculation does not leave old flags to show.
    m_uitkomst = {};
    m_gegevens.reken(klant(), meldingen(), m_uitkomst);
}

void TFormLijfrente::toonUitkomst()
{
    const AdviesEngines::LijfrenteUitkomst &u = m_uitkomst.uitkomst;
    ImageWarning0->setVisible(u.warning0);
    ImageWarning1->setVisible(u.warning1);
    ImageWarning2->setVisible(u.warning2);
    // warning2 shows its mark on both pages.
    ImageWarning2Ondernemers->setVisible(u.warning2);
}

void TFormLijfrente::PanelPrintJaarruimteClick()
{
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
        return ppReportLijfrente::jaarruimte(afdruk, m_gegevens.jaarIndex, doc, fout);
    });
}

void TFormLijfrente::PanelPrintResRuimteClick()
{
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &) {
        // The worksheet has no failure path, so it always reports success.
        doc = ppReportLijfrente::resRuimte(afdruk, m_gegevens.jaarIndex);
        return true;
    });
}

void TFormLijfrente::ImporterenClick()
{
    importeer(QStringLiteral("U gaat nu de Lijfrentegegevens van deze klant importeren\nuit Quira Advies van vorig "
                             "jaar.\n\nWilt u doorgaan ?"),
              [this] { m_gegevens.importeer(klant(), meldingen()); });
}

Rekenvenster rekenvenster_Lijfrente()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Lijfrente");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormLijfrente(dm, m, ouder); };
    // Takes three screenshots: the general page, the entrepreneurs page, and 2015 with an income
    // of 120000. That income is above the 100000 cap, so the income note and warning0 show. After
    // the first failed shot the && skips the later ones, but the window is still closed.
    v.fotos = [](QDialog *d, const std::function<bool(const QString &)> &foto) {
        auto *w = static_cast<TFormLijfrente *>(d);
        w->show();
        bool ok = foto(QString());
        w->PageControl->setCurrentIndex(1);
        ok = ok && foto(QStringLiteral("ondernemers"));
        w->PageControl->setCurrentIndex(0);
        // From 2015 the income is capped: its note beside the income.
        w->ComboBoxJaar->setCurrentIndex(w->ComboBoxJaar->count() - 1);
        w->DBEditPersoonlijkInkomen->setText(QStringLiteral("120000"));
        // The text was set directly, so the calculation is run by hand.
        w->herbereken();
        ok = ok && foto(QStringLiteral("2015"));
        w->close();
        return ok;
    };
    return v;
}
