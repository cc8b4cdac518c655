#pragma once

#include <QDialog>

class PanelDruk;
class PanelKnop;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class FormBinder;
class Meldingen;
class TDataModuleAdvies;

// The settings of printed documents: the left margin of the address block, the side of the
// place-and-date line, the statutory interest; and whether the program looks for updates when
// it starts; where backups go and how many automatic ones are kept. Changes are stored when the
// window closes (the backup settings as soon as they are changed).
class TFormOpties : public QDialog
{
    Q_OBJECT
public:
    TFormOpties(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    QTabWidget *PageControlOpties;
    QLineEdit *EditMargeLinksAdreslabel, *EditWettelijkeRente;
    QRadioButton *RadioLinks, *RadioRechts;
    QCheckBox *CheckBoxControleerBijStart;
    QLineEdit *EditReservekopieMap;
    QSpinBox *SpinReservekopieAantal;
    PanelKnop *PanelSluiten;

    FormBinder &binder() const { return *m_binder; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDataModuleAdvies &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    FormBinder *m_binder;
    QButtonGroup *m_datum;
};
