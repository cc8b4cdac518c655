#include "advies/middeling/TFormMiddeling.h"
#include "adviesvenster/Rekenvenster.h"

#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "clients/TDataModuleAdvies.h"
#include "fiscal/Fiscaal.h"
#include "forms/FormBinder.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

namespace M = Veld::Middeling;
namespace T = Veld::MiddelingTotaal;

// Columns: the captions, three years (">" button, field, warning mark) and the totals.
constexpr int Rand = 16;
constexpr int Kolom0 = 200;
constexpr int KolomBreedte = 130;
constexpr int Totaal = Kolom0 + 3 * KolomBreedte;
constexpr int VeldX = 22;
constexpr int VeldBreedte = 84;
constexpr int Hoogte = 21;
constexpr int Stap = 24;

int kolom(int k) { return Kolom0 + k * KolomBreedte; }

} // namespace

TFormMiddeling::TFormMiddeling(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : AdviesVenster(dm, meldingen, QStringLiteral("Middeling"), QStringLiteral("middeling.html"), parent)
{
    setObjectName(QStringLiteral("FormMiddeling"));
    setFixedSize(Totaal + 110, 556);

    QStringList periodes;
    for (int i = 0; i < AdviesModule::AantalPeriodes; ++i)
        periodes << AdviesModule::PeriodeTekst(i);
    zetKeuzes(periodes, AdviesModule::AantalPeriodes - 2);
    ComboBoxJaar->setObjectName(QStringLiteral("ComboBoxPeriode"));
    ComboBoxJaar->setGeometry(Rand, 32, 150, 22);

    std::array<FormBinder *, 3> jaar;
    for (int k = 0; k < 3; ++k)
        jaar[k] = &binder(Tabellen::Middeling, [this, k]() -> AdviesWeergave & { return gegevens().MiddelingJaren[k]; });
    FormBinder &totaal = binder(Tabellen::MiddelingTotaal, [this]() -> AdviesWeergave & { return gegevens().MiddelingTotaal; });

    int y = 66;
    for (int k = 0; k < 3; ++k) {
        LabelJaar[k] = tekst(this, {}, QRect(kolom(k) + VeldX, y, VeldBreedte, Hoogte), Qt::AlignRight);
        LabelJaar[k]->setObjectName(QStringLiteral("LabelJaar%1").arg(k + 1));
        QFont f = LabelJaar[k]->font();
        f.setBold(true);
        LabelJaar[k]->setFont(f);
    }
    QLabel *kopTotaal = tekst(this, QStringLiteral("Totaal"), QRect(Totaal, y, VeldBreedte + 6, Hoogte), Qt::AlignRight);
    QFont vet = kopTotaal->font();
    vet.setBold(true);
    kopTotaal->setFont(vet);

    auto rij = [&](const QString &titel) {
        y += Stap;
        tekst(this, titel, QRect(Rand, y, Kolom0 - Rand - 4, Hoogte));
    };
    auto veld = [&](int k) { return QRect(kolom(k) + VeldX, y, VeldBreedte, Hoogte); };
    auto totaalVeld = [&] { return QRect(Totaal, y, VeldBreedte + 6, Hoogte); };
    auto perJaar = [&](const Schema::VeldSleutel &veldNaam) {
        for (int k = 0; k < 3; ++k)
            uitkomst(this, *jaar[k], veldNaam, veld(k));
    };
    auto overnemen = [&](int k, bool buitenland) {
        const QString naam = QStringLiteral("PanelOvernemen%1Jaar%2").arg(buitenland ? QStringLiteral("Buitenland") : QStringLiteral("Binnenland")).arg(k + 1);
        PanelKnop *p = knop(this, naam, QStringLiteral(">"), QRect(kolom(k), y, 20, Hoogte),
                            [this, k, buitenland] { Overnemen(k, buitenland); },
                            [this, k, buitenland] { Overnemen(k, buitenland, false); });
        p->setToolTip(QStringLiteral("Berekende belasting overnemen"));
        return p;
    };
    auto teken = [&](int k, const QString &naam) {
        return waarschuwing(this, QRect(kolom(k) + VeldX + VeldBreedte + 3, y + 2, 14, Hoogte - 4), naam.arg(k + 1));
    };

    rij(QStringLiteral("Leeftijd ( op 01-01 )"));
    for (int k = 0; k < 3; ++k) {
        LabelLeeftijd[k] = tekst(this, {}, veld(k), Qt::AlignRight);
        LabelLeeftijd[k]->setObjectName(QStringLiteral("LabelLeeftijdJaar%1").arg(k + 1));
    }
    rij(QStringLiteral("Inkomen Box 1, totaal"));
    for (int k = 0; k < 3; ++k)
        DBEditInkomenBox1[k] = invoer(this, *jaar[k], M::InkomenBox1, veld(k), KeyPressPosNumber);
    uitkomst(this, totaal, T::TotaalInkomenBox1Totaal, totaalVeld());
    rij(QStringLiteral("Belasting, berekend"));
    perJaar(M::BelastingBerekend);
    rij(QStringLiteral("Belasting, geheven"));
    for (int k = 0; k < 3; ++k) {
        PanelOvernemenBinnenland[k] = overnemen(k, false);
        DBEditBelastingGeheven[k] = invoer(this, *jaar[k], M::BelastingGeheven, veld(k), KeyPressPosNumber);
        ImageWarningGeheven[k] = teken(k, QStringLiteral("ImageWarningGeheven%1"));
    }
    uitkomst(this, totaal, T::TotaalBelastingGeheven, totaalVeld());
    rij(QStringLiteral("Inkomen Box1, gemiddeld"));
    perJaar(M::InkomenBox1Gemiddeld);
    rij(QStringLiteral("Belasting, gemiddeld"));
    perJaar(M::BelastingGemiddeld);
    uitkomst(this, totaal, T::TotaalBelastingGemiddeld, totaalVeld());

    y += Stap + 4;
    LabelHint = tekst(this,
                      QStringLiteral("In de meeste gevallen kunt u de berekende belasting overnemen bij de geheven belasting.\n"
                                     "Indien er geen aangifte is gedaan, kan het voorkomen dat er afwijkingen zijn.\n"
                                     "Als in een middelingstijdvak zowel hoog als laag (65+) tarief voorkomen, dan dient voor álle\n"
                                     "jaren zowel voor geheven als voor gemiddelde belasting met hoog tarief gerekend te worden !"),
                      QRect(Rand, y, Totaal + 94 - Rand, 64));
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    LabelHint->setFont(vet);
    LabelHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette geel = LabelHint->palette();
    geel.setColor(QPalette::WindowText, QColor(255, 255, 0));
    LabelHint->setPalette(geel);
    y += 64 - Stap + 6;

    rij(QStringLiteral("Inkomen Box 1, buitenland"));
    for (int k = 0; k < 3; ++k)
        DBEditInkomenBox1Buitenland[k] = invoer(this, *jaar[k], M::InkomenBox1Buitenland, veld(k), KeyPressPosNumber);
    uitkomst(this, totaal, T::TotaalInkomenBox1Buitenl, totaalVeld());
    rij(QStringLiteral("Inkomen Box 1, binnenland"));
    perJaar(M::InkomenBox1Binnenland);
    uitkomst(this, totaal, T::TotaalInkomenBox1Binnenl, totaalVeld());
    rij(QStringLiteral("Belasting, berekend"));
    perJaar(M::BelastingBerekendBuitenl);
    rij(QStringLiteral("Belasting, geheven"));
    for (int k = 0; k < 3; ++k) {
        PanelOvernemenBuitenland[k] = overnemen(k, true);
        DBEditBelastingGehevenBuitenl[k] = invoer(this, *jaar[k], M::BelastingGehevenBuitenl, veld(k), KeyPressPosNumber);
        ImageWarningGehevenBuitenl[k] = teken(k, QStringLiteral("ImageWarningGehevenBuitenl%1"));
    }
    uitkomst(this, totaal, T::TotaalBelastingGehBuitenl, totaalVeld());

    // The results in the totals column, their captions beside it; left of them the explanation
    // of the restriction for foreign income and the warning that averaging does not pay.
    y += 10;
    const int resultaatY = y + Stap;
    auto resultaat = [&](const QString &titel) {
        y += Stap;
        tekst(this, titel, QRect(kolom(2), y, Totaal - kolom(2) - 4, Hoogte));
    };
    resultaat(QStringLiteral("Verschil"));
    uitkomst(this, totaal, T::Verschil, totaalVeld());
    resultaat(QStringLiteral("Aftrek ivm buitenland"));
    uitkomst(this, totaal, T::AftrekBuitenland, totaalVeld());
    resultaat(QStringLiteral("Niet aftrekbaar"));
    LabelNietAftrekbaar = tekst(this, QStringLiteral("545"), totaalVeld(), Qt::AlignRight);
    LabelNietAftrekbaar->setObjectName(QStringLiteral("LabelNietAftrekbaar"));
    resultaat(QStringLiteral("Geraamde teruggave"));
    QLabel *teruggave = uitkomst(this, totaal, T::GeraamdeTeruggave, totaalVeld());
    teruggave->setFont(vet);

    LabelMidBuitenlandBerekening = tekst(this, {}, QRect(Rand, resultaatY, kolom(2) - Rand - 12, 2 * Stap + Hoogte));
    LabelMidBuitenlandBerekening->setObjectName(QStringLiteral("LabelMidBuitenlandBerekening"));
    LabelMidBuitenlandBerekening->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelMidBuitenlandBerekening->setWordWrap(true);
    LabelMidBuitenlandBerekening->hide();
    LabelWarning7 = tekst(this, QStringLiteral("Middeling is minder voordelig dan de werkelijk geheven belasting."),
                          QRect(Rand, resultaatY + 3 * Stap, kolom(2) - Rand - 12, Hoogte));
    LabelWarning7->setObjectName(QStringLiteral("LabelWarning7"));
    LabelWarning7->setFont(vet);
    LabelWarning7->setPalette(geel);
    LabelWarning7->hide();

    const int knopY = height() - 31 - 12;
    PanelBereken = knop(this, QStringLiteral("PanelBereken"), QStringLiteral("Bereken"), QRect(Rand, knopY, 120, 31),
                        [this] { DBEditInkomenBox1[0]->setFocus(Qt::OtherFocusReason); });
    PanelPrint = knop(this, QStringLiteral("PanelPrint"), QStringLiteral("Print"), QRect(Rand + 132, knopY, 120, 31),
                      [this] { PanelPrintClick(); });
    PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"),
                        QRect(width() - Rand - 130, knopY, 130, 31), [this] { close(); });

    zetImport([this] { ImporterenClick(); });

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

void TFormMiddeling::kiesJaar(int index)
{
    AdviesGegevens &g = gegevens();
    g.MiddelingPeriode = index;
    for (int k = 0; k < 3; ++k) {
        const int jaar = g.MiddelingJaar(k + 1);
        LabelJaar[k]->setText(QString::number(jaar));
        LabelLeeftijd[k]->setText(QString::number(Fiscaal::LeeftijdOpDatum(QDate(jaar, 1, 1), klant().geboortedatum)));
    }
}

void TFormMiddeling::openTabellen() { gegevens().OpenTablesMiddeling(); }
void TFormMiddeling::postTabellen() { gegevens().PostTablesMiddeling(); }
void TFormMiddeling::sluitTabellen() { gegevens().CloseTablesMiddeling(); }

void TFormMiddeling::reken()
{
    m_uitkomst = {};
    AdviesModule::CalcMiddeling(dm(), klant(), gegevens().MiddelingPeriode, meldingen(), m_uitkomst);
}

void TFormMiddeling::toonUitkomst()
{
    const AdviesEngines::MiddelingUitkomst &u = m_uitkomst.uitkomst;
    for (int k = 0; k < 3; ++k) {
        ImageWarningGeheven[k]->setVisible(u.tekenGeheven[k]);
        ImageWarningGehevenBuitenl[k]->setVisible(u.tekenGehevenBuitenl[k]);
    }
    LabelMidBuitenlandBerekening->setText(u.uitlegBuitenland.value_or(QString()));
    LabelMidBuitenlandBerekening->setVisible(u.uitlegBuitenland.has_value());
    LabelWarning7->setVisible(u.warning7);
}

void TFormMiddeling::Overnemen(int k, bool buitenland, bool naarVeld)
{
    if (!isOpen())
        return;
    veilig([&] {
        if (!bewaar())
            return;
        if (buitenland)
            gegevens().OvernemenBuitenlandJaar(k + 1);
        else
            gegevens().OvernemenBinnenlandJaar(k + 1);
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
    druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
        return afdruk.ppReportMiddeling(gegevens().MiddelingPeriode, doc, fout);
    });
}

void TFormMiddeling::ImporterenClick()
{
    importeer(QStringLiteral("U gaat nu de Middelingsgegevens van deze klant importeren\nuit Quira Advies van vorig "
                             "jaar.\n\nWilt u doorgaan ?"),
              [this] { AdviesModule::ImporteerMiddelingUitQuiraAdviesV(dm(), klant(), meldingen()); });
}

Rekenvenster rekenvenster_Middeling()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Middeling");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormMiddeling(dm, m, ouder); };
    return v;
}
