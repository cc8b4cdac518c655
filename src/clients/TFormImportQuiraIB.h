#pragma once

#include "clients/QuiraIB.h"

#include <QDialog>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QCheckBox;
class QTableView;
class VreemdeTabelModel;

// The picker of a taxpayer in the income-tax program's database of a year. A click on a
// column title orders the list by that column; a double click on a taxpayer, or "Ok", takes it.
class TFormImportQuiraIB : public QDialog
{
    Q_OBJECT
public:
    TFormImportQuiraIB(Meldingen &meldingen, QWidget *parent = nullptr);

    // Set by the caller: the alias of the database ("QUIRA15").
    QString Alias;
    // The column the list is ordered by; "ZOEKNAAM" on every showing.
    QString SortColumn;
    // The taxpayer taken on OK.
    TImportQuiraIB Gekozen;

    QTableView *DBGridKlanten;
    QCheckBox *CheckBoxOmwisselen;
    PanelKnop *PanelOk, *PanelCancel;

    // Orders the list by the column of that title and reads it again.
    void DBGridKlantenTitleClick(int kolom);
    // Takes the current taxpayer and closes with OK (nothing when the list is empty).
    void NeemOver();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    bool leesLijst();

    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
    VreemdeTabelModel *m_model;
};
