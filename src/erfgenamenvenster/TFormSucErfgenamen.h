#pragma once

#include "core/Rij.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class FormBinder;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class RijenModel;
class TDataModuleSuccessie;
class TFormAangiftejaar;
class TFormImportQuiraIB;
class TFormSucPensioenCode;
class TFormSucVerwantschap;
class VinkjeMetVeto;

// "Verkrijgers": one heir or legatee of the current client's return, with share, legacy,
// benefits, fictitious acquisitions and business succession.
//
// The return window uses it so:
//   new heir:  append and post an empty record; ClearFields(); NieuweErfgenaam = true;
//              LaadErfgenaam(that record); on OK BewaarErfgenaam().
//   change:    ClearFields(); NieuweErfgenaam = false; LaadErfgenaam(record); on OK BewaarErfgenaam().
// The benefit rows are stored as they are typed. Closed without "Sluiten", the window keeps
// the benefits and the fictitious acquisitions typed and discards the rest.
class TFormSucErfgenamen : public QDialog
{
    Q_OBJECT
public:
    enum class Markering { BPL_Sofinummer, PAR_Sofinummer };
    enum Beeld { Geen = -1, Goed = 0, Fout = 1, NietGecontroleerd = 2 };
    enum Pagina { Algemeen, Legaat, Pensioen, Fictief1, Fictief2, Bedrijfsopvolging };

    TFormSucErfgenamen(TDataModuleSuccessie &dm, Meldingen &meldingen, QWidget *parent = nullptr);
    ~TFormSucErfgenamen() override;

    bool NieuweErfgenaam = false;
    bool Initialising = false;

    void ClearFields();
    void LaadErfgenaam(const Rij &erfgenaam);
    // Stores the shown heir; false when a check or the store refused (the message was shown).
    bool BewaarErfgenaam();
    FormBinder &binder() const { return *m_binder; }
    FormBinder &pensioenBinder() const { return *m_pensioenBinder; }

    bool CheckSofinummer(const QString &tekst, Markering markering);
    bool SofinummerBestaatAl(const QString &tekst);
    bool CheckGeboortedatum(const QString &cijfers);
    // "Sluiten": every check runs and shows its message; closes with OK when all pass.
    void ControleerEnSluit();
    int markering(Markering m) const;

    void EnableDisableErfgenaam();
    void EnableDisablePensioen();
    void ShowLeeftijdCorr();
    void PanelNieuweRegelClick();
    void PanelVerwijderRegelClick();
    void PanelPensioenCodeClick();
    void PanelGroepClick();
    void ImportuitQuiraIBClick();
    // The benefit rows of this heir in the grid, the current one in the edits.
    int aantalPensioenRegels() const;

    // How a modal window is shown; tests answer it without a running dialog.
    std::function<int(QDialog *)> toonModaal = [](QDialog *d) { return d->exec(); };

    QTabWidget *PageControlVerkrijgers;
    VinkjeMetVeto *CheckBoxIsErfgenaam;
    QCheckBox *CheckBoxIsLegataris, *CheckBoxIsMantelzorger, *CheckBoxLegaatVrijVanRecht,
        *CheckBoxLegaatNietAanvaard, *CheckBoxLegaatvVrGebr100Perc, *CheckBoxUitstelIvmBlootEigWoning,
        *CheckBoxOndernemingNee, *CheckBoxOndernemingKwijtsch, *CheckBoxOndernemingUitstel;
    QLineEdit *EditBPL_Achternaam, *EditBPL_Straat, *EditBPL_Postcode, *EditBPL_Woonplaats, *EditBPL_Land,
        *MaskEditGeboortedatum, *EditBPL_Geslacht, *EditBPL_Sofinummer, *EditBPL_Verwantschap, *EditBPL_Groep,
        *EditPAR_Achternaam, *EditPAR_Sofinummer, *EditBPL_ErfdeelTeller, *EditBPL_ErfdeelNoemer,
        *EditCorrectieWaarde, *EditCorrectieOmschrijving, *EditVoorlopigeAanslag, *EditBPL_LegaatWaarde,
        *EditBPL_LegaatOmschrijving, *EditBPL_LegaatvVrgebrWaarde, *EditBPL_LastbevoordelingWaarde,
        *EditBPL_LastbevoordelingOmsch, *EditOndernemingAandeel, *EditOndernemingVordering;
    QLineEdit *EditPensioenJaarlijks, *EditPensioenPremie, *EditPensioenCode, *EditPensioenLooptijd,
        *EditPensioenLeeftijdOudste, *EditPensioenLeeftijdJongste, *EditPensioenUitkerendeInstant;
    QLineEdit *EditFicVerWrdRechtOpUitkering, *EditFicVerDateSchenkingGedaan, *EditFicVerVrgebrEWDatumAkte;
    QTableView *DBGridPensioen;
    QWidget *PensioenInvoer;
    QLabel *LabelVerkrijgerNaamPlaats, *LabelLeeftijdOudste, *LabelLeeftijdJongste, *LabelSchenkingenGedaanNa;
    PanelKnop *PanelOk, *PanelCheckBPL_Sofinummer, *PanelCheckPAR_Sofinummer, *PanelGroep, *PanelNieuweRegel,
        *PanelVerwijderRegel, *PanelPensioenCode;
    QAction *ImportuitQuiraIB;

    TFormSucVerwantschap *FormSucVerwantschap;
    TFormSucPensioenCode *FormSucPensioenCode;
    TFormAangiftejaar *FormAangiftejaar;
    TFormImportQuiraIB *FormImportQuiraIB;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void bouwAlgemeen(QWidget *p);
    void bouwLegaat(QWidget *p);
    void bouwPensioen(QWidget *p);
    void bouwFictief1(QWidget *p);
    void bouwFictief2(QWidget *p);
    void bouwBedrijfsopvolging(QWidget *p);
    void kolomKoppen(QWidget *p, int wx, int bx);
    QLineEdit *bedragEdit(QWidget *p, const QString &veld, int x, int y, int breedte = 100, bool positief = false);
    void PageControlVerkrijgersChange(int pagina);
    void zetMarkering(Markering m, Beeld b);
    QLabel *markeringLabel(Markering m) const;
    void veldVerlaten(QLineEdit *veld);
    bool magErfgenaamUit();
    void toonPensioenRij(int rij);
    void pensioenGepost();
    void selecteerPensioen(qint64 sleutel);
    void zetNaamPlaats();
    bool FormKeyDown(QKeyEvent *k);

    TDataModuleSuccessie &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
    FormBinder *m_pensioenBinder;
    RijenModel *m_pensioenModel;
    Rij m_geladen;               // the record as loaded, before any edit
    bool m_pensioenNieuw = false; // the benefit being posted is a new row
    bool m_kiesPensioen = false;  // the grid's selection is being set by the window itself
    QList<QPair<QLineEdit *, QString>> m_fictief; // bound on the fictitious-acquisition pages
    QLabel *m_markBPL, *m_markPAR;
    QPixmap m_beelden[3];
};
