#pragma once

#include "rapportvenster/RapportUitvoer.h"
#include "reports/RapportDocument.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class FormBinder;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTableView;
class RijenLijst;
class RijenGrid;
class TDataModuleAdvies;
class TDataModuleSchenking;
class TFormAangiftejaar;
class TFormImportQuiraIB;
class TFormImportSchenking;
class TFormSchVerwantschap;

// The gift tax returns of the current client (the donor): the list of returns, the questions,
// the recipient, business assets, real estate and the gift's items of the return chosen in the
// list, its calculation and printing. Every input is bound to the gift module's rows; the
// window keeps no data of its own and posts at every page change, Tab and Enter.
class TFormAangifteSchenking : public QDialog
{
    Q_OBJECT
public:
    TFormAangifteSchenking(TDataModuleSchenking &dm, TDataModuleAdvies &advies, Meldingen &meldingen,
                           QWidget *parent = nullptr);

    // What the mark beside the recipient's fiscal number shows.
    enum Beeld { Geen = -1, Goed = 0, Fout = 1, NietGecontroleerd = 2 };

    QTabWidget *PageControlMain, *PageControlAlgemeneVragen;
    QWidget *TabSheetSchenkingen, *TabSheetVragen, *TabSheetVerkrijger, *TabSheetOnderneming, *TabSheetOnroerendeZaken,
        *TabSheetGegevens, *TabSheetBerekening, *TabSheetRekenhulp;
    QWidget *TabSheetVoorblad, *TabSheetGift, *TabSheetEerdereSch, *TabSheetVrijstellingen, *TabSheetVerdereGegevens,
        *TabSheetToelichting;

    QTableView *DBGridSchenkingen;
    RijenGrid *DBGridEerdereSch, *DBGridWoning, *DBGridGegevens;

    QLineEdit *DBEditSchenkingsNr, *DBEditDatumSchenking, *DBEditGekWplNaam, *DBEditGekWplAdres, *DBEditGekWplPostcode,
        *DBEditGekWplPlaats, *DBEditGekWplTelefoon, *DBEditAantalBijlagen, *DBEditSchenkingOokGift,
        *DBEditMeerdereSchDitJaar, *DBEditVrijstEenmaligVerhoogd, *DBEditVrijstEenmVerhEerder,
        *DBEditVrijstEenmVerhWoning, *DBEditVrijstEenmVerhStudie, *DBEditVrijstAndereBijzondere,
        *DBEditVrijstAndereOmschrijving, *DBEditVrijstAndereBedrag, *DBEditAkteGemaakt, *DBEditDatumAkte,
        *DBEditNotarisNaamPlaats, *DBEditVerkNaam, *DBEditVerkAdres, *DBEditVerkPostcode, *DBEditVerkWoonplaats,
        *DBEditVerkLand, *DBEditVerkGeboortedatum, *DBEditVerkGeslacht, *DBEditVerkSofinummer,
        *DBEditVerkVerwantschap, *DBEditVerkGroep, *DBEditVerkGezamenlijkeHH, *DBEditOndernemingAandelen,
        *DBEditTotaalWOZ, *DBEditBedragEerderBetOverdrBel, *DBEditNettoSchenking;
    QPlainTextEdit *DBMemoGiftRechtshandeling, *DBMemoGiftGegevens, *DBMemoToelichting;
    QCheckBox *DBCheckBoxAfzonderlijkBiljet;
    QButtonGroup *RadioGroupWieBetaald, *RadioGroupBedrijfsopvolging;
    QComboBox *DBComboBoxPercOverdrBel;
    // Page "Berekening": the stored results, read only.
    QLineEdit *DBEditTotaalWoning, *DBEditTotaalCat[7], *DBEditSubtotaal, *DBEditEerdereSchBedrag,
        *DBEditTotaalSchenkingNetto, *DBEditTotaalSchenkingBruto, *DBEditVrijstellingReden, *DBEditVrijstelling,
        *DBEditBelastinggrondslag, *DBEditTotaalTeBetalen, *DBEditCorrectieReden, *DBEditCorrectTeBetalen;

    QLabel *LabelNalatenschapVan, *LabelCategorieLegenda, *LabelTotaalSchenkingBruto, *LabelCorrectTeBetalen,
        *LabelNettoTeBetalen, *LabelNettoBelastinggrondslag, *LabelNettoVrijstelling, *LabelBrutoSchenking,
        *ImageVerkSofinummerOK, *ImageVerkSofinummerHelp;
    QProgressBar *GaugeCalc;

    PanelKnop *PanelSchenkingInsert, *PanelSchenkingImport, *PanelSchenkingDelete, *PanelConsulent,
        *PanelEerdereSchDelete, *PanelOnrZakenDelete, *PanelGegevensDelete, *PanelVerwantschap,
        *PanelCheckVerkSofinummer, *PanelPrintBiljet, *PanelPrintAanslag, *PanelNaarHoofdmenu, *PanelGoAanslagen,
        *PanelToelichting;

    QAction *Nieuweaangifte1, *ImportVerkQuiraIB1, *ExportaangiftePdf1, *ExportaanslagPdf1, *Verwijderen1,
        *Voorkeuren1, *MenuitemHelp, *BelastingdienstToelichtingAangifteSchenkbelasting1,
        *BelastingdienstBrochureSchenken1, *BelastingdienstBrochureBedrijfsopvolging1;

    TFormSchVerwantschap *FormSchVerwantschap;
    TFormImportSchenking *FormImportSchenking;
    TFormAangiftejaar *FormAangiftejaar;
    TFormImportQuiraIB *FormImportQuiraIB;

    // The settings window of "Instellingen > Voorkeuren" (set by whoever creates the windows).
    void zetVoorkeuren(QDialog *venster) { m_voorkeuren = venster; }
    // How a modal window is shown; tests answer it without a running dialog.
    std::function<int(QDialog *)> toonModaal = [](QDialog *d) { return d->exec(); };
    // Where a printed form goes: preview, printer or PDF file (replaced in tests).
    std::function<bool(const RapportDocument &, RapportUitvoer::Apparaat)> toon;
    // Opens a file with the system's own program (the brochures).
    std::function<bool(const QString &pad)> openBestand;
    // The folder the brochures are looked for in (the program's folder unless set).
    QString brochureMap;

    FormBinder &binder() const { return *m_binder; }
    RijenLijst &lijstAangiften() const { return *m_lijstAangiften; }
    int markering() const { return m_beeld; }

    // The handlers, callable as the user's actions.
    void PanelSchenkingInsertClick();
    void PanelSchenkingImportClick();
    void PanelSchenkingDeleteClick();
    void PanelConsulentClick();
    void PanelVerwantschapClick();
    void PanelPrintBiljetClick();
    void PanelPrintAanslagClick();
    // "Toelichting": how the stored tax of the current return was reached.
    void PanelToelichtingClick();
    void ExportaangiftePdf1Click();
    void ExportaanslagPdf1Click();
    void ImportVerkQuiraIB1Click();
    void PanelGoAanslagenClick();
    // "Verwijder" under a grid: the grid's current row after confirmation.
    void verwijderRegel(RijenGrid *grid);
    void openBrochure(const QString &bestand);
    // Tests the recipient's fiscal number; `bijVerlaten` when the field is being left.
    bool ControleerVerkSofinummer();
    // Posts the return and its detail rows; false (after a message) when that failed.
    bool PostTables();

protected:
    void showEvent(QShowEvent *e) override;
    // Every way out (the close box, Escape, "<- Klanten") stores the return and closes the
    // tables; a return that cannot be stored keeps the window open.
    void done(int r) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void bouwPaginas();
    void PageControlMainChange(int index);
    void PageControlAlgemeneVragenChange(int index);
    void toonHuidige();
    bool FormKeyDown(QKeyEvent *k);
    void focus(QWidget *w);
    void zetMarkering(Beeld b);
    void printRapport(bool aanslag, RapportUitvoer::Apparaat apparaat);
    void exportPdf(bool aanslag);
    void berekenNettoBruto();
    // Enter in a grid: the next column, or from the last one the empty row at the end.
    void volgendeKolom(RijenGrid *grid);

    TDataModuleSchenking &m_dm;
    TDataModuleAdvies &m_advies;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
    RijenLijst *m_lijstAangiften, *m_lijstEerdere, *m_lijstWoning, *m_lijstGegevens;
    QDialog *m_voorkeuren = nullptr;
    int m_vorigePagina = 0;
    bool m_bijwerken = false;
    Beeld m_beeld = Geen;
    QPixmap m_beelden[3];
    QString m_laatsteNetto;
};
