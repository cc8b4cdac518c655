#pragma once

#include "forms/RijenLijst.h"
#include "successie/TDataModuleSuccessie.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class FormBinder;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class RijenGrid;
class SuccessieAfdruk;
class SuccessieAfdrukActies;
class TDataModuleAdvies;
class TFormSucErfgenamen;
class TFormSucOndernemingen;

// The inheritance return of the current client, who is the deceased: the questions, the
// recipients, businesses, the home, assets, debts and funeral costs, the estate balance and the
// assessments, with their printing. Every input is bound to a field of the return's tables; the
// window keeps nothing of its own and leaves storing, checking and calculating to the module.
class TFormAangifteSuccessie : public QDialog
{
    Q_OBJECT
public:
    TFormAangifteSuccessie(TDataModuleSuccessie &dm, TDataModuleAdvies &advies, Meldingen &meldingen,
                           QWidget *parent = nullptr);
    ~TFormAangifteSuccessie() override;

    // The pages of PageControlMain, in tab order.
    enum Pagina { Vragen, Verkrijgers, Onderneming, Woning, Bezit, Schuld, Saldo, Begrafenis, Vruchtgebruik,
                  Berekening, Aanslag };
    enum VraagPagina { Voorblad, Algemeen, Testamenten, Rente, Diversen, Huwelijk, Huisgenoten, Toelichting };

    // The recipient and business windows this one opens for the records it does not edit in
    // place, how a modal window is shown (tests answer it without a running dialog), the
    // settings window, and how a document is opened with the system's viewer.
    TFormSucErfgenamen *FormSucErfgenamen;
    TFormSucOndernemingen *FormSucOndernemingen;
    std::function<int(QDialog *)> toonModaal = [](QDialog *d) { return d->exec(); };
    std::function<void()> voorkeuren;
    std::function<bool(const QString &pad)> bestand;
    // The folder of the brochures: the program's own unless set.
    QString programmaMap;

    SuccessieAfdruk &afdruk() { return *m_afdruk; }
    SuccessieAfdrukActies &afdrukActies() { return *m_acties; }

    // The control bound to `veld` of the general record, the home, a balance category (1..4),
    // the estate totals or the selected assessment; nullptr when none is.
    QWidget *veld(const QString &veld) const;
    QWidget *saldoVeld(int categorie, const QString &veld) const;
    FormBinder &algemeen() const { return *m_algemeen; }

    // The actions behind the buttons and menu items.
    void PageControlMainChange(int index);
    void PageControlAlgemeneVragenChange(int index);
    void PageControlOndernemingsvermogenChange(int index);
    void PageControlSaldoChange(int index);
    void PanelGoAanslagenClick();
    void PanelConsulentClick();
    void PanelNieuweErfgenaamClick();
    void PanelWijzigErfgenaamClick();
    void PanelVerwijderErfgenaamClick();
    void PanelNieuweOndernemingClick();
    void PanelWijzigOndernemingClick();
    void PanelVerwijderOndernemingClick();
    void VerwijderRegel(RijenGrid *grid);
    void PanelPrintBiljetClick();
    void PanelPrintAanslagClick();
    void PanelPrintAanslagenClick();
    // "Toelichting": how the selected recipient's amounts were reached.
    void PanelToelichtingClick();
    void ExportaangiftePdf1Click();
    void ExportaanslagPdf1Click();
    void MenuitemVerwijderenClick();
    void OpenBrochure(int nummer);
    void MenuitemHelpClick();
    // Posts every pending edit of the window and of the module.
    bool PostTables();

    // The brochure files, in menu order.
    static const QStringList &brochures();

    QTabWidget *PageControlMain, *PageControlAlgemeneVragen, *PageControlOndernemingsvermogen, *PageControlSaldo;
    RijenGrid *DBGridErfgenamen, *DBGridOndernemingen, *DBGridBezittingen, *DBGridSchulden, *DBGridBegrafenis,
        *DBGridEerderHuwelijk, *DBGridHuisgenoten, *DBGridAanslagen;
    QLabel *LabelNalatenschapVan, *LabelInfoGeenTestament, *LabelInfoTestamentLegaatvVrGebr, *LabelInfoWettelijkeRente,
        *LabelLegendaBezit, *LabelLegendaSchuld, *LabelLegendaBegrafenis;
    QProgressBar *GaugeCalc;
    QPlainTextEdit *DBMemoToelichting;
    PanelKnop *PanelNaarHoofdmenu, *PanelGoAanslagen, *PanelConsulent, *PanelNieuweErfgenaam, *PanelWijzigErfgenaam,
        *PanelVerwijderErfgenaam, *PanelNieuweOnderneming, *PanelWijzigOnderneming, *PanelVerwijderOnderneming,
        *PanelEerderHuwelijkDelete, *PanelHuisgenotenDelete, *PanelBezittingenDelete, *PanelSchuldenDelete,
        *PanelBegrafenisDelete, *PanelGoSaldoSchulden, *PanelGoSaldoBezittingen, *PanelPrintBiljet,
        *PanelPrintAanslag, *PanelPrintAanslagen, *PanelToelichting;
    QAction *ExportaangiftePdf1, *ExportaanslagPdf1, *MenuitemVerwijderen, *Voorkeuren1, *MenuitemHelp;
    QList<QAction *> brochureItems;
    // The detail values of the selected assessment that are calculated, not stored.
    QLineEdit *EditCalcTotaalLegaat, *EditCalcTotaalFictVer;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    class Bouwer;
    QMenuBar *bouwMenu();
    QWidget *bouwVragen();
    QWidget *bouwVerkrijgers();
    QWidget *bouwOnderneming();
    QWidget *bouwWoning();
    QWidget *bouwPosten(RijenGrid *&grid, PanelKnop *&verwijder, const QString &naam, TDataModuleSuccessie::Weergave w,
                        QLabel *&legenda);
    QWidget *bouwSaldo();
    QWidget *bouwVruchtgebruik();
    QWidget *bouwBerekening();
    QWidget *bouwAanslag();
    RijenGrid *maakGrid(const QString &naam, TDataModuleSuccessie::Weergave w, QList<RijenLijst::Kolom> kolommen,
                        bool alleenLezen);
    PanelKnop *maakPanel(QWidget *ouder, const QString &naam, const QString &tekst);

    void FormShow();
    void FormClose();
    bool FormKeyDown(QKeyEvent *k);
    bool naarVolgende(bool vooruit);
    void focus(QWidget *w);
    void laadAlles();
    void laadGrid(RijenGrid *grid);
    // The grid's rows were read anew: it shows them, on the row and column it was on.
    void toonGrid(RijenGrid *grid, const QModelIndex &huidig);
    void toonAanslag();
    void bewaarGridRij(RijenGrid *grid, int r);
    bool bewaar(TDataModuleSuccessie::Weergave w, Rij &rij);
    // Runs a calculation with the views read once afterwards instead of after every stage.
    bool reken(const std::function<bool()> &stappen);
    bool nrVan(RijenGrid *grid, qint64 &nr) const;
    void selecteerNr(RijenGrid *grid, qint64 nr);
    void toonErfgenaam(qint64 nr, bool nieuw);
    void selecteerPagina(QTabWidget *tabs, int index, bool metWissel = true);

    TDataModuleSuccessie &m_dm;
    TDataModuleAdvies &m_advies;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    std::unique_ptr<SuccessieAfdruk> m_afdruk;
    std::unique_ptr<SuccessieAfdrukActies> m_acties;
    FormBinder *m_algemeen, *m_woning, *m_totaal, *m_aanslag;
    FormBinder *m_saldo[4];
    QHash<RijenGrid *, TDataModuleSuccessie::Weergave> m_weergaven;
    std::vector<std::unique_ptr<QList<Rij>>> m_lijsten;
    QHash<RijenGrid *, QList<Rij> *> m_lijstVan;
    bool m_open = false;
    bool m_geenWissel = false;
    int m_rekenen = 0;
    bool m_herladen = false;
    bool m_verouderd = false; // a save was refused: another workstation changed the return
    // Since the progress bar last showed a new value.
    QElapsedTimer m_gaugeKlok;
};
