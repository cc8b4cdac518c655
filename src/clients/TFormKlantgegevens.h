#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>

class FormBinder;
class QCheckBox;
class QLabel;
class QLineEdit;
class Meldingen;
class PanelDruk;
class PanelKnop;
class TDataModuleAdvies;
class TFormAangiftejaar;
class TFormImportQuiraIB;
class TFormInspecties;
class QAction;

// The client window: the taxpayer (also the deceased or the donor), the partner and the tax
// office. Its edits are bound to the fields of the client table; the main window shows a record
// in it before a change and stores the bound record after OK. The window checks the client code and the fiscal numbers for
// duplicates, the numbers with the eleven-test, and the dates.
class TFormKlantgegevens : public QDialog
{
    Q_OBJECT
public:
    // The three status marks beside the code and the two fiscal numbers.
    enum class Markering { Klantcode, BPL_Sofinummer, PAR_Sofinummer };
    // What a mark shows: nothing, checked and correct, checked and wrong, not checked.
    enum Beeld { Geen = -1, Goed = 0, Fout = 1, NietGecontroleerd = 2 };

    TFormKlantgegevens(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    bool NieuweKlant = false;

    void ClearFields();
    // The record the window shows and edits.
    FormBinder &binder() const { return *m_binder; }

    bool ControleerKlantcode(const QString &code);
    bool ControleerSofinummer(const QString &tekst, bool metDubbeleTest, Markering markering);
    bool ControleerDatum(const QString &cijfers);
    // The tax office must be one of the list's.
    bool ControleerInspectie();
    // Everything behind "Ok": closes the window with OK when every check passes and `opslaan`
    // (when set) stored the record; when it did not, the window stays open.
    void ControleerKlantgegevens();
    std::function<bool()> opslaan;

    int markering(Markering m) const;

    // The digits of a date mask ("" when nothing is typed) and filling one from a date.
    static QString datumCijfers(const QLineEdit *mask);
    static void zetDatum(QLineEdit *mask, const QDate &datum);

    QLineEdit *EditBPL_Klantcode, *EditBPL_Achternaam, *EditBPL_Voorletters, *EditBPL_Tussenvoegsel,
        *EditBPL_Straat, *EditBPL_Huisnummer, *EditBPL_Achtervoegsel, *EditBPL_Postcode,
        *EditBPL_Woonplaats, *EditBPL_Land, *EditBPL_Telefoon, *MaskEditGeboortedatum,
        *EditBPL_Geslacht, *MaskEditOverlijdensdatum, *EditBPL_Sofinummer, *EditPAR_Achternaam,
        *EditPAR_Voorletters, *EditPAR_Tussenvoegsel, *MaskEditPAR_Geboortedatum, *EditPAR_Geslacht,
        *EditPAR_Sofinummer, *EditBPL_Inspectie;
    // "...": the tax-office picker; on OK its office goes into the tax-office field.
    void PanelInspectiesClick();

    // Menu "Importeren uit Quira IB": a year, a taxpayer of that year's income-tax database,
    // and after confirmation the taxpayer and partner in the edits.
    void ImportuitQuiraIBClick();

    TFormInspecties *FormInspecties;
    TFormAangiftejaar *FormAangiftejaar;
    TFormImportQuiraIB *FormImportQuiraIB;
    QAction *ImportuitQuiraIB;
    // How a modal window is shown; tests answer it without a running dialog.
    std::function<int(QDialog *)> toonModaal = [](QDialog *d) { return d->exec(); };

    QCheckBox *CheckBoxBPL_Gehuwd;
    PanelKnop *PanelOk, *PanelCancel, *PanelCheckKlantcode, *PanelCheckBPL_Sofinummer,
        *PanelCheckPAR_Sofinummer, *PanelInspecties;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QLineEdit *maakEdit(const QString &naam, int x, int y, int breedte, int maxLengte);
    QLineEdit *maakDatum(const QString &naam, int x, int y);
    QLabel *maakLabel(const QString &tekst, int x, int y, int breedte = 110);
    PanelKnop *maakPanel(const QString &naam, const QString &tekst, const QRect &r);
    void zetMarkering(Markering m, Beeld b);
    QLabel *markeringLabel(Markering m) const;
    void veldVerlaten(QLineEdit *veld);
    bool FormKeyDown(QKeyEvent *k);
    bool naarVolgende(bool vooruit);
    void PanelCancelClick();

    TDataModuleAdvies &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
    QLabel *m_markKlantcode, *m_markBPL, *m_markPAR;
    QPixmap m_beelden[3];
};
