#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class FormBinder;
class TDataModuleAdvies;

// The office's own details, printed under every return, letter and report, and which of them
// the signature block shows. Opened at start-up while no office name is stored.
class TFormConsulent : public QDialog
{
    Q_OBJECT
public:
    // What the number's mark shows: nothing, checked and correct, checked and wrong, not checked.
    enum Beeld { Geen = -1, Goed = 0, Fout = 1, NietGecontroleerd = 2 };

    TFormConsulent(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    // Stores a pending change, then checks the intermediary number and sets the mark.
    bool ControleerBeconnummer();
    // Behind "Sluiten": closes when the number is empty or valid.
    void ControleerEnSluitConsulent();
    int markering() const { return m_beeld; }
    // "Overnemen vorig jaar": last year's record replaces this one, after asking.
    void PanelOvernemenClick();
    FormBinder &binder() const { return *m_binder; }

    QLineEdit *EditINT_Nummer, *EditINT_Naam, *EditINT_Adres, *EditINT_Postcode, *EditINT_Woonplaats,
        *EditINT_Telefoon, *EditContactPersoon;
    QCheckBox *CheckBoxShowNaam, *CheckBoxShowAdres, *CheckBoxShowPostcode, *CheckBoxShowPlaats,
        *CheckBoxShowTelefoon, *CheckBoxShowContactnaam;
    QLabel *ImageBeconNROK;
    PanelKnop *PanelCheckBecon, *PanelOvernemen, *PanelSluiten;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool FormKeyDown(QKeyEvent *k);
    bool naarVolgende(bool vooruit);
    void zetMarkering(Beeld b);
    // Shows the stored record; a print flag never set prints, so it shows ticked.
    void laad();

    TDataModuleAdvies &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
    QPixmap m_beelden[3];
    int m_beeld = Geen;
};
