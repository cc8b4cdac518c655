#pragma once

#include "core/Currency.h"

#include <QDialog>

class PanelDruk;
class PanelKnop;
class QKeyEvent;
class QLabel;
class QTableWidget;

// Picks the percentage added for private use of a company car from the categories of one year:
// a grid "Perc." | "Omschrijving" with a row per category. OK (or a double click, or Enter)
// takes the selected row's percentage; a click on the title row selects nothing, so OK then
// does nothing.
class TFormAdvAutovdZaakBijtelling : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAdvAutovdZaakBijtelling(QWidget *parent = nullptr);

    // Fills the grid with the categories of `jaar` and selects the row of `huidig` (the last of
    // several rows with that percentage), else the first row.
    void zetJaar(int jaar, Currency huidig);
    // After OK: the percentage chosen, as its grid text ("25").
    QString SelectedPercentage;
    // The row last clicked or moved to: 0 = the title row, 1 = the first category.
    int SelectedIndex = 1;

    QTableWidget *StringGrid;
    QLabel *LabelLeeftijdAuto;
    PanelKnop *PanelOk, *PanelCancel;

    void PanelOkClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *k);
    PanelDruk *m_panelDruk;
};
