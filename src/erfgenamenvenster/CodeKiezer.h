#pragma once

#include <QDialog>
#include <QStringList>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QKeyEvent;
class QLabel;
class QTableWidget;

// A modal picker of one code of a fixed table: a grid "Code" | "Omschrijving" with a notes
// text below it and the panels "Ok" and "Cancel". The grid's first row is its title row, so
// row i of the codes is SelectedIndex i + 1 and 0 means the title row: confirming that does
// nothing and the picker stays open.
class CodeKiezer : public QDialog
{
    Q_OBJECT
public:
    struct Code {
        QString code;
        QString omschrijving;
    };

    // On entry the code to preselect (empty: the first); after OK the code chosen.
    QString Selected;
    // The grid row last clicked or moved to: 0 = the title row, 1 = the first code.
    int SelectedIndex = 1;

    // Where a missing manual is reported (F1); message boxes when not set.
    Meldingen *meldingen = nullptr;

    QTableWidget *StringGrid;
    QLabel *LabelToelichting;
    PanelKnop *PanelOk, *PanelCancel;

    // "Ok" and a double click: takes the code of the selected row and closes with OK.
    void PanelOkClick();
    // A click on the grid: on the title row (-1 there) or on a code.
    void GridKlik(int rij);

protected:
    CodeKiezer(const QString &naam, const QString &titel, const QList<Code> &codes, const QString &toelichting,
               QWidget *parent);
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *k);

    PanelDruk *m_panelDruk;
};
