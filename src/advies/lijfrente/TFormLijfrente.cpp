#include "advies/lijfrente/TFormLijfrente.h"
#include "adviesvenster/Rekenvenster.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "clients/TDataModuleAdvies.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

namespace L = Veld::Lijfrente;

// Captions on the left; amounts typed in the first column, amounts calculated (and the fixed
// amounts of the year) in the second; notes such as a maximum where a row has no amount.
constexpr int Rand = 12;
constexpr int KolomA = 336;
constexpr int KolomB = 466;
constexpr int Breedte = 90;
constexpr int Hoogte = 21;
constexpr int Stap = 23;

QString maximaal(Currency c) { return QStringLiteral("( maximaal ") + Opmaak::bedrag(c) + QStringLiteral(")"); }

} // namespace

TFormLijfrente::TFormLijfrente(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : AdviesVenster(dm, meldingen, QStringLiteral("Lijfrente"), QStringLiteral("lijfrente.html"), parent)
{
    setObjectName(QStringLiteral("FormLijfrente"));
    setFixedSize(600, 590);

    QStringList jaren;
    for (const auto &r : AdviesTabellen::lijfrenteParameters())
        jaren << QString::number(r.jaar);
    zetKeuzes(jaren, int(jaren.size()) - 2);
    tekst(this, QStringLiteral("Betreft aangiftejaar"), QRect(Rand, 32, 150, 22));
    ComboBoxJaar->setGeometry(Rand + 150, 32, 90, 22);

    FormBinder &b = binder(Tabellen::Lijfrente, [this]() -> AdviesWeergave & { return gegevens().Lijfrente; });

    PageControl = new Tabbladen(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(Rand - 4, 64, width() - 2 * Rand + 8, height() - 64 - 56);
    auto pagina = [&](const QString &naam, const QString &titel) {
        auto *p = new QWidget;
        p->setObjectName(naam);
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, Kleuren::achtergrond());
        p->setPalette(pal);
        PageControl->addTab(p, titel);
        return p;
    };
    TabSheetAlgemeen = pagina(QStringLiteral("TabSheetAlgemeen"), QStringLiteral("Algemeen"));
    TabSheetOndernemers = pagina(QStringLiteral("TabSheetOndernemers"), QStringLiteral("Ondernemers"));

    QWidget *p = TabSheetAlgemeen;
    int y = 10 - Stap;
    auto rij = [&](const QString &titel) {
        y += Stap;
        return tekst(p, titel, QRect(Rand, y, KolomA - Rand - 4, Hoogte));
    };
    auto a = [&] { return QRect(KolomA, y, Breedte, Hoogte); };
    auto bKolom = [&] { return QRect(KolomB, y, Breedte, Hoogte); };
    auto teken = [&](const QString &naam, int x) { return waarschuwing(p, QRect(x, y + 2, 14, Hoogte - 4), naam); };
    auto notitie = [&](const QString &naam, const QRect &r) {
        QLabel *l = tekst(p, {}, r, Qt::AlignRight);
        l->setObjectName(naam);
        return l;
    };

    LabelLeeftijdTitel = rij({});
    LabelLeeftijdTitel->setObjectName(QStringLiteral("LabelLeeftijdTitel"));
    LabelLeeftijd = notitie(QStringLiteral("LabelLeeftijd"), a());
    LabelGegevensJaar = rij({});
    LabelGegevensJaar->setObjectName(QStringLiteral("LabelGegevensJaar"));
    LabelGegevensJaar->setGeometry(Rand, y, KolomB + Breedte - Rand, Hoogte);
    y += 6;
    rij(QStringLiteral("Persoonlijk inkomen   ( Let op: zie eerst Helpfile )"));
    DBEditPersoonlijkInkomen = invoer(p, b, L::PersoonlijkInkomen, a(), KeyPressPosNumber);
    ImageWarning0 = teken(QStringLiteral("ImageWarning0"), KolomA + Breedte + 4);
    LabelMaxInkomen = notitie(QStringLiteral("LabelMaxInkomen"), QRect(KolomA + Breedte + 22, y, 140, Hoogte));
    LabelMaxInkomen->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rij(QStringLiteral("Bij: wijziging FOR ( afname negatief invoeren )"));
    DBEditToenameFOR = invoer(p, b, L::ToenameFOR, a(), KeyPressNumber);
    rij(QStringLiteral("Af: reisaftrek openbaar vervoer"));
    DBEditReisaftrek = invoer(p, b, L::Reisaftrek, a(), KeyPressPosNumber);
    rij(QStringLiteral("Af: franchise"));
    LabelFranchise = notitie(QStringLiteral("LabelFranchise"), bKolom());
    rij(QStringLiteral("Premiegrondslag "));
    LabelMaxPremiegrondslag = notitie(QStringLiteral("LabelMaxPremiegrondslag"), QRect(KolomA - 110, y, Breedte + 110, Hoogte));
    uitkomst(p, b, L::Premiegrondslag, bKolom());
    y += 6;
    LabelSubtotaalJaarruimte = rij({});
    LabelSubtotaalJaarruimte->setObjectName(QStringLiteral("LabelSubtotaalJaarruimte"));
    uitkomst(p, b, L::SubtotaalJaarruimte, bKolom());
    rij(QStringLiteral("Af: aangroei pensioen"));
    DBEditPensioenGroeiDitJaar = invoer(p, b, L::PensioenGroeiDitJaar, a(), KeyPressPosNumber);
    LabelFactor = tekst(p, {}, QRect(KolomA + Breedte + 4, y, KolomB - KolomA - Breedte - 8, Hoogte), Qt::AlignCenter);
    LabelFactor->setObjectName(QStringLiteral("LabelFactor"));
    uitkomst(p, b, L::PensioenGroeiTotaal, bKolom());
    rij(QStringLiteral("Af: toename FOR ( n.v.t. bij afname )"));
    uitkomst(p, b, L::AftrekbareFOR, bKolom());
    rij(QStringLiteral("Af: spaarloon gedeblokkeerd ivm pensioenpremies"));
    DBEditSpaarloonPensioen = invoer(p, b, L::SpaarloonPensioen, a(), KeyPressPosNumber);
    LabelJaarruimte = rij({});
    LabelJaarruimte->setObjectName(QStringLiteral("LabelJaarruimte"));
    uitkomst(p, b, L::TotaalJaarruimte, bKolom());
    rij(QStringLiteral("Af: niet benutte deel van de jaarruimte"));
    DBEditJaarruimteNietBenut = invoer(p, b, L::JaarruimteNietBenut, a(), KeyPressPosNumber);
    ImageWarning1 = teken(QStringLiteral("ImageWarning1"), KolomA + Breedte + 4);
    rij(QStringLiteral("Benutte deel van de jaarruimte"));
    uitkomst(p, b, L::JaarruimteBenut, bKolom());
    y += 6;
    LabelReserveringsruimte = rij({});
    LabelReserveringsruimte->setObjectName(QStringLiteral("LabelReserveringsruimte"));
    uitkomst(p, b, L::TotaalReserveringsruimte, bKolom());
    rij(QStringLiteral("Benutte deel van de reserveringsruimte"));
    DBEditReserveringsruimte = invoer(p, b, L::Reserveringsruimte, a(), KeyPressPosNumber);
    ImageWarning2 = teken(QStringLiteral("ImageWarning2"), KolomA + Breedte + 4);
    y += 6;
    QLabel *aftrek = rij(QStringLiteral("Totale mogelijke aftrek"));
    QFont vet = aftrek->font();
    vet.setBold(true);
    aftrek->setFont(vet);
    uitkomst(p, b, L::TotaleAftrek, bKolom())->setFont(vet);

    p = TabSheetOndernemers;
    y = 10 - Stap;
    rij(QStringLiteral("Benutte jaarruimte"));
    uitkomst(p, b, L::JaarruimteBenut, bKolom());
    rij(QStringLiteral("Reserveringsruimte"));
    uitkomst(p, b, L::Reserveringsruimte, bKolom());
    ImageWarning2Ondernemers = teken(QStringLiteral("ImageWarning2Ondernemers"), KolomB + Breedte + 4);
    y += 12;
    QLabel *let = rij(QStringLiteral("Let u hieronder aub zelf op de maximaal te benutten bedragen (zie F1 - Help)"));
    let->setGeometry(Rand, y, KolomB + Breedte - Rand, Hoogte);
    y += 6;
    rij(QStringLiteral("Omzetting FOR in lijfrente"));
    DBEditOmzettingFOR = invoer(p, b, L::OmzettingFOR, a(), KeyPressPosNumber);
    rij(QStringLiteral("Omzetting stakingswinst in lijfrente"));
    DBEditOmzettingStakingswinst = invoer(p, b, L::OmzettingStakingswinst, a(), KeyPressPosNumber);
    y += 6;
    QLabel *totaal = rij(QStringLiteral("Totale mogelijke aftrek"));
    totaal->setFont(vet);
    uitkomst(p, b, L::TotaleAftrek, bKolom())->setFont(vet);
    y += 12;
    QLabel *soort = rij(QStringLiteral("Voor welk soort lijfrente wilt u de omzetting FOR c.q. stakingswinst benutten ?"));
    soort->setGeometry(Rand, y, KolomB + Breedte - Rand, Hoogte);
    RadioGroupSoortLijfrente = new QButtonGroup(this);
    RadioGroupSoortLijfrente->setObjectName(QStringLiteral("RadioGroupSoortLijfrente"));
    const QStringList soorten = AdviesTabellen::LijfrenteSoorten(2001);
    QList<QVariant> waarden;
    for (int i = 0; i < soorten.size(); ++i) {
        y += Stap;
        auto *r = new QRadioButton(soorten[i], p);
        r->setObjectName(QStringLiteral("RadioSoortLijfrente%1").arg(i + 1));
        r->setGeometry(Rand + 20, y, 300, Hoogte);
        QPalette pal = r->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        r->setPalette(pal);
        RadioGroupSoortLijfrente->addButton(r, i);
        RadioSoortLijfrente << r;
        waarden << QString::number(i + 1);
    }
    b.bind(RadioGroupSoortLijfrente, QStringLiteral("SoortLijfrente"), waarden);
    // A choice posts as a field does when it is left; a click is such a choice.
    connect(RadioGroupSoortLijfrente, &QButtonGroup::idClicked, this, [this] { herbereken(); });

    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        (i == 0 ? DBEditPersoonlijkInkomen : DBEditOmzettingFOR)->setFocus(Qt::OtherFocusReason);
    });

    const int knopY = height() - 31 - 12;
    PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(Rand, knopY, 130, 31),
                        [this] { close(); });
    PanelPrintJaarruimte = knop(this, QStringLiteral("PanelPrintJaarruimte"), QStringLiteral("Print jaarruimte"),
                                QRect(width() - Rand - 2 * 180 - 12, knopY, 180, 31), [this] { PanelPrintJaarruimteClick(); });
    PanelPrintResRuimte = knop(this, QStringLiteral("PanelPrintResRuimte"), QStringLiteral("Print res.ruimte"),
                               QRect(width() - Rand - 180, knopY, 180, 31), [this] { PanelPrintResRuimteClick(); });

    zetImport([this] { ImporterenClick(); });

    QList<QWidget *> volgorde{ComboBoxJaar, PageControl->tabBar(), DBEditPersoonlijkInkomen, DBEditToenameFOR,
                              DBEditReisaftrek, DBEditPensioenGroeiDitJaar, DBEditSpaarloonPensioen,
                              DBEditJaarruimteNietBenut, DBEditReserveringsruimte, DBEditOmzettingFOR,
                              DBEditOmzettingStakingswinst};
    for (QRadioButton *r : RadioSoortLijfrente)
        volgorde << r;
    volgorde << PanelKlanten << PanelPrintJaarruimte << PanelPrintResRuimte;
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
    return PageControl->currentIndex() == 1 ? DBEditOmzettingFOR : DBEditPersoonlijkInkomen;
}

void TFormLijfrente::kiesJaar(int index)
{
    gegevens().LijfrenteJaarIndex = index + 1;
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
    LabelReserveringsruimte->setText(QStringLiteral("Reserveringsruimte ")
                                     + maximaal(AdviesEngines::LijfrenteMaxResRuimte(r, klant().geboortedatum)));
    const int soorten = int(AdviesTabellen::LijfrenteSoorten(r.jaar).size());
    for (int i = 0; i < RadioSoortLijfrente.size(); ++i)
        RadioSoortLijfrente[i]->setVisible(i < soorten);
}

void TFormLijfrente::openTabellen() { gegevens().OpenTablesLijfrente(); }
void TFormLijfrente::postTabellen() { gegevens().PostTablesLijfrente(); }
void TFormLijfrente::sluitTabellen() { gegevens().CloseTablesLijfrente(); }

void TFormLijfrente::reken()
{
    m_uitkomst = {};
    AdviesModule::CalcLijfrente(dm(), klant(), gegevens().LijfrenteJaarIndex, meldingen(), m_uitkomst);
}

void TFormLijfrente::toonUitkomst()
{
    const AdviesEngines::LijfrenteUitkomst &u = m_uitkomst.uitkomst;
    ImageWarning0->setVisible(u.warning0);
    ImageWarning1->setVisible(u.warning1);
    ImageWarning2->setVisible(u.warning2);
    ImageWarning2Ondernemers->setVisible(u.warning2);
}

void TFormLijfrente::PanelPrintJaarruimteClick()
{
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
        return afdruk.ppReportLijfrenteJaarruimte(gegevens().LijfrenteJaarIndex, doc, fout);
    });
}

void TFormLijfrente::PanelPrintResRuimteClick()
{
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &) {
        doc = afdruk.ppReportLijfrenteResRuimte(gegevens().LijfrenteJaarIndex);
        return true;
    });
}

void TFormLijfrente::ImporterenClick()
{
    importeer(QStringLiteral("U gaat nu de Lijfrentegegevens van deze klant importeren\nuit Quira Advies van vorig "
                             "jaar.\n\nWilt u doorgaan ?"),
              [this] { AdviesModule::ImporteerLijfrenteUitQuiraAdviesV(dm(), klant(), meldingen()); });
}

Rekenvenster rekenvenster_Lijfrente()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Lijfrente");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormLijfrente(dm, m, ouder); };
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
        w->herbereken();
        ok = ok && foto(QStringLiteral("2015"));
        w->close();
        return ok;
    };
    return v;
}
