#pragma once

#include "adviesvenster/SnelVenster.h"
#include "calculators/Snelberekeningen.h"

#include <functional>

class PanelKnop;
class QLabel;
class QLineEdit;
class TFormSucPensioenCode;

// A quick window that values a periodic payment by the inheritance-tax rules: the kind of payment
// (typed, or chosen with the kind chooser of the inheritance return), an amount, the term and the
// three ages. Which of the ages and the term apply follows the kind: the others are greyed, and
// choosing the kind empties those it does not use. Beside the oldest and youngest age the window
// shows the age the valuation really used. The window declares its amount row and its results.
class UitkeringVenster : public SnelVenster
{
    Q_OBJECT
public:
    UitkeringVenster(Meldingen &meldingen, const QString &titel, const QString &helpPagina, const QString &bedragTitel,
                     const QString &bedragNaam, QWidget *parent = nullptr);

    QLineEdit *EditCode, *EditBedrag, *EditLooptijd, *EditLeeftijd, *EditLeeftijdOudste, *EditLeeftijdJongste;
    QLabel *LabelOudsteCorr, *LabelJongsteCorr;
    PanelKnop *PanelPensioenCode;
    TFormSucPensioenCode *FormSucPensioenCode;
    // Shows the kind chooser; replaced by tests.
    std::function<int(QDialog *)> toonModaal;

    // "...": the chooser with the current kind; on OK the kind chosen is put in the field, the
    // window recalculates and the cursor goes to the amount.
    void PanelPensioenCodeClick();
    // The ages and term enabled (and emptied) as the kind in the field asks.
    void EnableDisable();

protected:
    // What was typed, read as the calculation reads it.
    Snelberekeningen::QuickWaardeInvoer invoer() const;
    // The annotations of the age used beside the oldest and youngest age.
    void toonLeeftijdCorr(int code, int leeftijdCorr);
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;
};
