#pragma once

#include "clients/Inspecties.h"

#include <QDialog>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QTableWidget;

// The picker of a client's tax office: number, name and town of every office in the shipped
// list, read anew on every showing. A double click on a column title sorts by that column; a
// double click on an office, or "Ok", chooses it.
class TFormInspecties : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInspecties(Meldingen &meldingen, QWidget *parent = nullptr);

    // The office number chosen; the window's result after OK.
    QString SelectedInspectie;
    // The list read on showing (the shipped file unless a test names another).
    QString bestand;

    QTableWidget *StringGridInspecties;
    PanelKnop *PanelOk, *PanelCancel;

    // Fills the grid from the file; a missing file leaves it as it was, after the message.
    void vulGrid();
    void sorteer(int kolom);
    // The office of the selected row; closes with OK.
    void kies();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(class QKeyEvent *k);
    void zetRegels(const QList<InspectieRegel> &regels);
    QList<InspectieRegel> regels() const;

    Meldingen &m_meldingen;
    PanelDruk *m_panelDruk;
};
