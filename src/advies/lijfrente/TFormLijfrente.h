#pragma once

#include "advies/lijfrente/Lijfrente.h"
#include "adviesvenster/AdviesVenster.h"

class QButtonGroup;
class QRadioButton;
class QTabWidget;

// Annuity room: the year room from the premium base less pension accrual, the reservation room
// for room left unused in earlier years, and for entrepreneurs the conversions of the old-age
// reserve and of a cessation profit. One record per client and tax year.
class TFormLijfrente : public AdviesVenster
{
    Q_OBJECT
public:
    TFormLijfrente(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    QTabWidget *PageControl;
    QWidget *TabSheetAlgemeen, *TabSheetOndernemers;
    QLabel *LabelLeeftijdTitel, *LabelLeeftijd, *LabelGegevensJaar, *LabelMaxInkomen, *LabelFranchise,
        *LabelMaxPremiegrondslag, *LabelSubtotaalJaarruimte, *LabelFactor, *LabelJaarruimte, *LabelReserveringsruimte;
    QLineEdit *DBEditPersoonlijkInkomen, *DBEditToenameFOR, *DBEditReisaftrek, *DBEditPensioenGroeiDitJaar,
        *DBEditSpaarloonPensioen, *DBEditJaarruimteNietBenut, *DBEditReserveringsruimte, *DBEditOmzettingFOR,
        *DBEditOmzettingStakingswinst;
    // Income, part not used, reservation room on "Algemeen" and on "Ondernemers".
    QLabel *ImageWarning0, *ImageWarning1, *ImageWarning2, *ImageWarning2Ondernemers;
    QButtonGroup *RadioGroupSoortLijfrente;
    QList<QRadioButton *> RadioSoortLijfrente;
    PanelKnop *PanelKlanten, *PanelPrintJaarruimte, *PanelPrintResRuimte;

    void PanelPrintJaarruimteClick();
    void PanelPrintResRuimteClick();
    void ImporterenClick();

protected:
    void kiesJaar(int index) override;
    void openTabellen() override;
    void postTabellen() override;
    void sluitTabellen() override;
    void reken() override;
    void toonUitkomst() override;
    QWidget *eersteVeld() const override;
    void showEvent(QShowEvent *e) override;

private:
    LijfrenteGegevens m_gegevens;
    AdviesModule::Lijfrente m_uitkomst;
};
