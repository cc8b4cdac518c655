#pragma once

#include <QDialog>

class PanelDruk;
class PanelKnop;
class QKeyEvent;
class QTableWidget;

// Picks the relationship group of a gift's recipient: a header row and one row per group, the
// group's marker before its text. OK takes the selected row's code, never the header row.
class TFormSchVerwantschap : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSchVerwantschap(QWidget *parent = nullptr);

    // On entry the code to preselect (may be empty); after OK the code chosen.
    QString SelectedVerwantschap;
    // The grid row last clicked (0 is the header row).
    int SelectedIndex = 1;
    int MouseX = 0, MouseY = 0;

    QTableWidget *StringGridVerwantschap;
    PanelKnop *PanelOk, *PanelCancel;

    void PanelOkClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool FormKeyDown(QKeyEvent *k);
    PanelDruk *m_panelDruk;
};
