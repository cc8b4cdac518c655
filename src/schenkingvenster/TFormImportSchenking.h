#pragma once

#include "core/Rij.h"

#include <QDialog>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QTableView;
class RijenLijst;
class TDataModuleSchenking;

// Imports the recipients of last year's gift returns of the same donor (found by fiscal number
// in last year's database): one selected return or all of them, each as a new return holding
// only the recipient.
class TFormImportSchenking : public QDialog
{
    Q_OBJECT
public:
    TFormImportSchenking(TDataModuleSchenking &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    QTableView *DBGridKlanten;
    PanelKnop *PanelImportSelected, *PanelImportAll, *PanelClose;

    void PanelImportSelectedClick();
    void PanelImportAllClick();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void vernieuwAangiften();

    TDataModuleSchenking &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    QList<Rij> m_bron;
    RijenLijst *m_model;
};
