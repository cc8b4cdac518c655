#pragma once

#include <QDialog>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QTableView;
class TDataModuleAdvies;
class VreemdeTabelModel;

// Imports clients from last year's database: the selected one or all of them. Only client
// details come over, no returns.
class TFormImporteren : public QDialog
{
    Q_OBJECT
public:
    TFormImporteren(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent = nullptr);

    QTableView *DBGridKlanten;
    PanelKnop *PanelImporteerKlant, *PanelImporteerAlles, *PanelSluiten;

    void PanelImporteerKlantClick();
    void PanelImporteerAllesClick();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    TDataModuleAdvies &m_dm;
    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    VreemdeTabelModel *m_model;
};
