#pragma once

#include "fiscal/Toelichting.h"

#include <QDialog>
#include <functional>

class PanelDruk;
class PanelKnop;
class QKeyEvent;
class QLabel;
class QTableWidget;

// "Toelichting berekening" on screen: the lines that tell how one recipient's amounts were
// reached, as the calculation recorded them, in a read-only list of text and amount. Headings
// and totals are bold, explanations indented in italics. "Afdrukvoorbeeld" shows the printed
// report (from where it can be printed or saved as PDF); "Sluiten" or Escape closes.
class TFormToelichting : public QDialog
{
    Q_OBJECT
public:
    TFormToelichting(const QString &kop, const QString &onderkop, const Toelichting &regels,
                     std::function<void()> afdrukvoorbeeld, QWidget *parent = nullptr);

    QLabel *LabelKop;
    QTableWidget *GridRegels;
    PanelKnop *PanelAfdrukvoorbeeld, *PanelSluiten;

private:
    bool FormKeyDown(QKeyEvent *k);

    std::function<void()> m_afdrukvoorbeeld;
    PanelDruk *m_panelDruk;
};
