#pragma once

#include "advies/middeling/Middeling.h"
#include "adviesvenster/AdviesVenster.h"

#include <array>

class Rekenblad;

// Income averaging: the box-1 income and the tax of three consecutive years, the tax on their
// average and the refund the client can ask for. One column per year of the chosen period and
// a column of totals; the inputs are the income, the tax levied, the foreign income and the
// tax levied on the domestic income of each year.
class TFormMiddeling : public AdviesVenster
{
    Q_OBJECT
public:
    TFormMiddeling(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    Rekenblad *blad;
    // Per year k = 0..2 of the period.
    std::array<QLabel *, 3> LabelJaar, LabelLeeftijd;
    std::array<QLineEdit *, 3> DBEditInkomenBox1, DBEditBelastingGeheven, DBEditInkomenBox1Buitenland,
        DBEditBelastingGehevenBuitenl;
    std::array<PanelKnop *, 3> PanelOvernemenBinnenland, PanelOvernemenBuitenland;
    std::array<QLabel *, 3> ImageWarningGeheven, ImageWarningGehevenBuitenl;
    QLabel *LabelNietAftrekbaar, *LabelMidBuitenlandBerekening, *LabelWarning7, *LabelHint;
    PanelKnop *PanelBereken, *PanelPrint, *PanelKlanten;

    // The ">" of year k (0..2): the computed tax taken over as the tax levied, then the cursor
    // in the levied-tax field beside it (Enter on the button moves on to the next control).
    void Overnemen(int k, bool buitenland, bool naarVeld = true);
    void PanelPrintClick();
    void ImporterenClick();

protected:
    void kiesJaar(int index) override;
    void openTabellen() override;
    void postTabellen() override;
    void sluitTabellen() override;
    void reken() override;
    void toonUitkomst() override;
    QWidget *eersteVeld() const override;

private:
    MiddelingGegevens m_gegevens;
    AdviesModule::Middeling m_uitkomst;
};
