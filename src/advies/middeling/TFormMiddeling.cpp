/*
 * Builds the averaging window: a period chooser, then a sheet with one column per year of the
 * period and a totals column, each row bound through form binders to a year's record or to the
 * totals record, and below it the results with their explanation and warning. Choosing a period
 * fills the year and age captions. Opening, posting, closing and calculating are overrides that
 * hand the work to the averaging data object, whose outcome is kept in a member and read by
 * toonUitkomst. The ">" buttons take the computed tax over as the levied tax, then store,
 * recalculate and redisplay in that order.
 */
#include "advies/middeling/TFormMiddeling.h"
#include "adviesvenster/Rekenvenster.h"

#include "advies/AdviesTabellen.h"
#include "adviesvenster/Rekenblad.h"
#include "fiscal/Fiscaal.h"
#include "forms/FormBinder.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

namespace M = Veld::Middeling;
namespace T = Veld::MiddelingTotaal;

// Value columns of the sheet: the three years of the period, then the totals.
constexpr int Totaal = 4;
// Year k (0..2) sits in value column k + 1, so the years take columns 1..3 and the totals follow
// in Totaal.
int jaarKolom(int k) { return k + 1; }

} // namespace

// Rows are built in call order: each blad->rij() opens the next row, and the placements after it
// go into that row, so the order of these calls is the visual layout.
TFormMiddeling::TFormMiddeling(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : AdviesVenster(dm, meldingen, QStringLiteral("Middeling"), QStringLiteral("middeling.html"), parent), m_gegevens(dm)
{
    setObjectName(QStringLiteral("FormMiddeling"));
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setMenuBar(MenuBar);
    hoofd->setContentsMargins(16, 12, 16, 12);
    hoofd->setSpacing(10);

    QStringList periodes;
    for (int i = 0; i < AdviesModule::AantalPeriodes; ++i)
        periodes << AdviesModule::PeriodeTekst(i);
    // Preselects the second-to-last period; with five periods, for example, that is index 3.
    zetKeuzes(periodes, AdviesModule::AantalPeriodes - 2);
    // The combo box inherited as the year chooser is renamed, because here it picks a period of
    // three years.
    ComboBoxJaar->setObjectName(QStringLiteral("ComboBoxPeriode"));
    // Wide enough for a sample period text plus 48 pixels for the arrow and margins.
    ComboBoxJaar->setMinimumWidth(ComboBoxJaar->fontMetrics().horizontalAdvance(QStringLiteral("2013 t/m 2015")) + 48);
    auto *boven = new QHBoxLayout;
    boven->addWidget(ComboBoxJaar);
    boven->addStretch(1);
    hoofd->addLayout(boven);

    blad = new Rekenblad(this);
    hoofd->addWidget(blad);
    QGridLayout *raster = blad->raster();

    std::array<FormBinder *, 3> jaar;
    for (int k = 0; k < 3; ++k)
        jaar[k] = &binder(Tabellen::Middeling, [this, k]() -> AdviesWeergave & { return m_gegevens.jaarWeergave(k); });
    FormBinder &totaal = binder(Tabellen::MiddelingTotaal, [this]() -> AdviesWeergave & { return m_gegevens.totaal(); });

    QFont vet = font();
    vet.setBold(true);
    QPalette geel = palette();
    // Yellow text, used for the hint and for the warning that averaging does not pay.
    geel.setColor(QPalette::WindowText, QColor(255, 255, 0));

    // A year's cell is its ">" button, its field and its warning mark; every cell of the column
    // keeps room for both, so fields and results line up whatever shows.
    const int knopBreedte = fontMetrics().height() + 6;
    // The mark is as wide as one text line is high; the button is 6 pixels wider.
    const int tekenBreedte = fontMetrics().height();
    // Wraps an optional button, a widget and an optional mark in one container placed in the
    // column of year k; a null button or mark becomes spacing of the same width.
    auto cel = [&](int k, PanelKnop *knopLinks, QWidget *veld, QLabel *teken) {
        auto *c = new QWidget;
        auto *h = new QHBoxLayout(c);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(3);
        if (knopLinks) {
            knopLinks->setFixedWidth(knopBreedte);
            h->addWidget(knopLinks);
        } else {
            h->addSpacing(knopBreedte);
        }
        // Stretch factor 1 gives the field all width left after the button and the mark.
        h->addWidget(veld, 1);
        if (teken) {
            teken->setFixedWidth(tekenBreedte);
            // A hidden mark keeps its room.
            QSizePolicy sp = teken->sizePolicy();
            sp.setRetainSizeWhenHidden(true);
            teken->setSizePolicy(sp);
            h->addWidget(teken);
        } else {
            h->addSpacing(tekenBreedte);
        }
        blad->plaats(c, jaarKolom(k));
        return c;
    };
    // A read-only result for each of the three years, with no button and no mark.
    auto perJaar = [&](const Schema::VeldSleutel &veldNaam) {
        for (int k = 0; k < 3; ++k)
            cel(k, nullptr, uitkomst(blad, *jaar[k], veldNaam, QRect()), nullptr);
    };
    // One result in the totals column; the label is returned so the caller can style it, as the
    // estimated refund is set in bold.
    auto totaalVeld = [&](const Schema::VeldSleutel &veldNaam) {
        QLabel *l = uitkomst(blad, totaal, veldNaam, QRect());
        blad->plaats(l, Totaal);
        return l;
    };
    // An input field for each year. When knoppen is given, a ">" button is made for each year and
    // stored in that array. When tekens is given, a warning mark is stored there, named by
    // tekenNaam with %1 set to the year number 1..3.
    auto invoerPerJaar = [&](std::array<QLineEdit *, 3> &velden, const Schema::VeldSleutel &veldNaam,
                             std::array<PanelKnop *, 3> *knoppen = nullptr, std::array<QLabel *, 3> *tekens = nullptr,
                             const QString &tekenNaam = {}) {
        // Foreign or domestic is decided by which array is passed: only PanelOvernemenBuitenland
        // counts as foreign, and every other array gives domestic.
        const bool buitenland = knoppen == &PanelOvernemenBuitenland;
        for (int k = 0; k < 3; ++k) {
            PanelKnop *p = nullptr;
            QLabel *t = nullptr;
            if (knoppen) {
                // For example, the foreign button of the second year is named
                // "PanelOvernemenBuitenlandJaar2".
                const QString naam = QStringLiteral("PanelOvernemen%1Jaar%2")
                                         .arg(buitenland ? QStringLiteral("Buitenland") : QStringLiteral("Binnenland"))
                                         .arg(k + 1);
                // The first handler takes the tax over and moves the cursor to the levied-tax
                // field; the second takes it over without moving the cursor.
                p = knop(blad, naam, QStringLiteral(">"), QRect(), [this, k, buitenland] { Overnemen(k, buitenland); },
                         [this, k, buitenland] { Overnemen(k, buitenland, false); });
                p->setToolTip(QStringLiteral("Berekende belasting overnemen"));
                (*knoppen)[k] = p;
            }
            // Input goes through the KeyPressPosNumber key filter.
            velden[k] = invoer(blad, *jaar[k], veldNaam, QRect(), KeyPressPosNumber);
            if (tekens) {
                t = waarschuwing(blad, QRect(), tekenNaam.arg(k + 1));
                (*tekens)[k] = t;
            }
            cel(k, p, velden[k], t);
        }
    };

    // The years over their columns and "Totaal" over the totals.
    blad->rij();
    for (int k = 0; k < 3; ++k) {
        // Left empty here; kiesJaar writes the year numbers.
        LabelJaar[k] = new QLabel;
        LabelJaar[k]->setObjectName(QStringLiteral("LabelJaar%1").arg(k + 1));
        LabelJaar[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabelJaar[k]->setFont(vet);
        cel(k, nullptr, LabelJaar[k], nullptr);
    }
    QLabel *kopTotaal = new QLabel(QStringLiteral("Totaal"));
    kopTotaal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kopTotaal->setFont(vet);
    blad->plaats(kopTotaal, Totaal);

    blad->rij(QStringLiteral("Leeftijd ( op 01-01 )"));
    for (int k = 0; k < 3; ++k) {
        // Filled by kiesJaar with the age on 1 January of each year.
        LabelLeeftijd[k] = new QLabel;
        LabelLeeftijd[k]->setObjectName(QStringLiteral("LabelLeeftijdJaar%1").arg(k + 1));
        LabelLeeftijd[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cel(k, nullptr, LabelLeeftijd[k], nullptr);
    }
    blad->rij(QStringLiteral("Inkomen Box 1, totaal"));
    invoerPerJaar(DBEditInkomenBox1, M::InkomenBox1);
    totaalVeld(T::TotaalInkomenBox1Totaal);
    blad->rij(QStringLiteral("Belasting, berekend"));
    perJaar(M::BelastingBerekend);
    blad->rij(QStringLiteral("Belasting, geheven"));
    // Only the two levied-tax rows get ">" buttons and warning marks.
    invoerPerJaar(DBEditBelastingGeheven, M::BelastingGeheven, &PanelOvernemenBinnenland, &ImageWarningGeheven,
                  QStringLiteral("ImageWarningGeheven%1"));
    totaalVeld(T::TotaalBelastingGeheven);
    blad->rij(QStringLiteral("Inkomen Box1, gemiddeld"));
    perJaar(M::InkomenBox1Gemiddeld);
    blad->rij(QStringLiteral("Belasting, gemiddeld"));
    perJaar(M::BelastingGemiddeld);
    totaalVeld(T::TotaalBelastingGemiddeld);

    LabelHint = blad->regelTekst(
        QStringLiteral("In de meeste gevallen kunt u de berekende belasting overnemen bij de geheven belasting.\n"
                       "Indien er geen aangifte is gedaan, kan het voorkomen dat er afwijkingen zijn.\n"
                       "Als in een middelingstijdvak zowel hoog als laag (65+) tarief voorkomen, dan dient voor álle\n"
                       "jaren zowel voor geheven als voor gemiddelde belasting met hoog tarief gerekend te worden !"));
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    // Without wrapping, the explicit line breaks in the text decide the lines.
    LabelHint->setWordWrap(false);
    LabelHint->setFont(vet);
    LabelHint->setPalette(geel);
    LabelHint->setContentsMargins(0, 8, 0, 8);

    blad->rij(QStringLiteral("Inkomen Box 1, buitenland"));
    invoerPerJaar(DBEditInkomenBox1Buitenland, M::InkomenBox1Buitenland);
    totaalVeld(T::TotaalInkomenBox1Buitenl);
    blad->rij(QStringLiteral("Inkomen Box 1, binnenland"));
    perJaar(M::InkomenBox1Binnenland);
    totaalVeld(T::TotaalInkomenBox1Binnenl);
    blad->rij(QStringLiteral("Belasting, berekend"));
    perJaar(M::BelastingBerekendBuitenl);
    blad->rij(QStringLiteral("Belasting, geheven"));
    invoerPerJaar(DBEditBelastingGehevenBuitenl, M::BelastingGehevenBuitenl, &PanelOvernemenBuitenland,
                  &ImageWarningGehevenBuitenl, QStringLiteral("ImageWarningGehevenBuitenl%1"));
    totaalVeld(T::TotaalBelastingGehBuitenl);

    // The results in the totals column, their captions beside it; left of them the explanation
    // of the restriction for foreign income and the warning that averaging does not pay.
    const int ruimte = blad->rij();
    raster->setRowMinimumHeight(ruimte, 6);
    auto resultaat = [&](const QString &titel) {
        blad->rij();
        // The caption goes in the third year's column, just left of its value in Totaal.
        blad->tekst(titel, jaarKolom(2));
    };
    const int resultaatRij = ruimte + 1;
    resultaat(QStringLiteral("Verschil"));
    totaalVeld(T::Verschil);
    resultaat(QStringLiteral("Aftrek ivm buitenland"));
    totaalVeld(T::AftrekBuitenland);
    resultaat(QStringLiteral("Niet aftrekbaar"));
    // A fixed text rather than a bound field; nothing in this file changes it.
    LabelNietAftrekbaar = new QLabel(QStringLiteral("545"));
    LabelNietAftrekbaar->setObjectName(QStringLiteral("LabelNietAftrekbaar"));
    LabelNietAftrekbaar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    blad->plaats(LabelNietAftrekbaar, Totaal);
    resultaat(QStringLiteral("Geraamde teruggave"));
    totaalVeld(T::GeraamdeTeruggave)->setFont(vet);

    LabelMidBuitenlandBerekening = new QLabel(blad);
    LabelMidBuitenlandBerekening->setObjectName(QStringLiteral("LabelMidBuitenlandBerekening"));
    LabelMidBuitenlandBerekening->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelMidBuitenlandBerekening->setWordWrap(true);
    LabelMidBuitenlandBerekening->hide();
    // The foreign-income explanation spans the first three result rows, left of the captions, and
    // stays hidden until toonUitkomst gives it text.
    raster->addWidget(LabelMidBuitenlandBerekening, resultaatRij, 0, 3, 2 * jaarKolom(1) + 1);
    LabelWarning7 = new QLabel(QStringLiteral("Middeling is minder voordelig dan de werkelijk geheven belasting."), blad);
    LabelWarning7->setObjectName(QStringLiteral("LabelWarning7"));
    LabelWarning7->setFont(vet);
    LabelWarning7->setPalette(geel);
    LabelWarning7->hide();
    // resultaatRij + 3 is the fourth result row, so the warning sits beside the estimated refund.
    raster->addWidget(LabelWarning7, resultaatRij + 3, 0, 1, 2 * jaarKolom(1) + 1);

    hoofd->addStretch(1);
    auto *knoppen = new QHBoxLayout;
    knoppen->setSpacing(12);
    // This button does not call reken; it only puts the cursor in the first year's income field.
    PanelBereken = knop(this, QStringLiteral("PanelBereken"), QStringLiteral("Bereken"), QRect(),
                        [this] { DBEditInkomenBox1[0]->setFocus(Qt::OtherFocusReason); });
    PanelPrint = knop(this, QStringLiteral("PanelPrint"), QStringLiteral("Print"), QRect(), [this] { PanelPrintClick(); });
    PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
    // All three buttons get the same minimum size, measured on the widest caption.
    for (PanelKnop *k : {PanelBereken, PanelPrint, PanelKlanten})
        k->setMinimumSize(k->fontMetrics().horizontalAdvance(QStringLiteral("<- Klanten")) + 40, k->fontMetrics().height() + 14);
    knoppen->addWidget(PanelBereken);
    knoppen->addWidget(PanelPrint);
    knoppen->addStretch(1);
    knoppen->addWidget(PanelKlanten);
    hoofd->addLayout(knoppen);
    // The window cannot shrink below what the layout needs.
    hoofd->setSizeConstraint(QLayout::SetMinimumSize);

    zetImport([this] { ImporterenClick(); });

    // Tab order: the period, then each year's domestic income, its button and its levied tax, then
    // the same for the foreign rows, then the buttons. Each setTabOrder call links one widget to
    // the next.
    QList<QWidget *> volgorde{ComboBoxJaar};
    for (int k = 0; k < 3; ++k)
        volgorde << DBEditInkomenBox1[k] << PanelOvernemenBinnenland[k] << DBEditBelastingGeheven[k];
    for (int k = 0; k < 3; ++k)
        volgorde << DBEditInkomenBox1Buitenland[k] << PanelOvernemenBuitenland[k] << DBEditBelastingGehevenBuitenl[k];
    volgorde << PanelBereken << PanelPrint << PanelKlanten;
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
}

QWidget *TFormMiddeling::eersteVeld() const { return DBEditInkomenBox1[0]; }

// Stores the period first, because m_gegevens.jaar reads it. Its years are numbered 1..3, while
// the label arrays are indexed 0..2.
void TFormMiddeling::kiesJaar(int index)
{
    m_gegevens.periode = index;
    for (int k = 0; k < 3; ++k) {
        const int jaar = m_gegevens.jaar(k + 1);
        LabelJaar[k]->setText(QString::number(jaar));
        LabelLeeftijd[k]->setText(QString::number(Fiscaal::LeeftijdOpDatum(QDate(jaar, 1, 1), klant().geboortedatum)));
    }
}

// When the tables are not open yet, what the data object still holds is forgotten before it opens
// them for the current client's number.
void TFormMiddeling::openTabellen()
{
    if (!isOpen())
        m_gegevens.vergeet();
    m_gegevens.open(klant().klantNr);
}

void TFormMiddeling::postTabellen() { m_gegevens.post(); }
void TFormMiddeling::sluitTabellen() { m_gegevens.sluit(); }

// The outcome is reset first, so values the calculation does not set cannot survive from an
// earlier run.
void TFormMiddeling::reken()
{
    m_uitkomst = {};
    m_gegevens.reken(klant(), meldingen(), m_uitkomst);
}

void TFormMiddeling::toonUitkomst()
{
    const AdviesEngines::MiddelingUitkomst &u = m_uitkomst.uitkomst;
    for (int k = 0; k < 3; ++k) {
        ImageWarningGeheven[k]->setVisible(u.tekenGeheven[k]);
        ImageWarningGehevenBuitenl[k]->setVisible(u.tekenGehevenBuitenl[k]);
    }
    // Without an explanation the text is cleared and the label hidden.
    LabelMidBuitenlandBerekening->setText(u.uitlegBuitenland.value_or(QString()));
    LabelMidBuitenlandBerekening->setVisible(u.uitlegBuitenland.has_value());
    LabelWarning7->setVisible(u.warning7);
}

// Does nothing when the tables are not open. If bewaar fails, the take-over is skipped. The cursor
// still moves when naarVeld is set, because that step sits outside veilig.
void TFormMiddeling::Overnemen(int k, bool buitenland, bool naarVeld)
{
    if (!isOpen())
        return;
    veilig([&] {
        if (!bewaar())
            return;
        // The data object counts years from 1, so year k is passed as k + 1.
        if (buitenland)
            m_gegevens.overnemenBuitenland(k + 1);
        else
            m_gegevens.overnemenBinnenland(k + 1);
        // The tax taken over is an input like any typed one: stored and calculated at once, so
        // totals, marks and conclusion never show a state other than the stored one.
        postTabellen();
        reken();
        leesOpnieuw();
        toonRecords();
        toonUitkomst();
    });
    if (naarVeld)
        (buitenland ? DBEditBelastingGehevenBuitenl[k] : DBEditBelastingGeheven[k])->setFocus(Qt::OtherFocusReason);
}

void TFormMiddeling::PanelPrintClick()
{
    // Only the chosen period is passed on; the report reads the year records and the totals record
    // itself.
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
        return ppReportMiddeling::maak(afdruk, m_gegevens.periode, doc, fout);
    });
}

void TFormMiddeling::ImporterenClick()
{
    // Asks for confirmation with this message, then runs the data object's import for the current
    // client.
    importeer(QStringLiteral("U gaat nu de Middelingsgegevens van deze klant importeren\nuit Quira Advies van vorig "
                             "jaar.\n\nWilt u doorgaan ?"),
              [this] { m_gegevens.importeer(klant(), meldingen()); });
}

// Registers the window under the name "Middeling"; each call of maak creates a new window with the
// given parent.
Rekenvenster rekenvenster_Middeling()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Middeling");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormMiddeling(dm, m, ouder); };
    return v;
}
