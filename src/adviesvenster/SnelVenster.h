#pragma once

#include "reports/RapportDocument.h"

#include <QDialog>
#include <functional>

class Meldingen;
class PanelDruk;
class PanelKnop;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class Rekenblad;

// The window of a calculator that keeps no record (the quick and financial calculators): a
// heading text, the rows of its Rekenblad and a row of panel buttons, laid out by layouts. What
// the calculator declares is its rows, its buttons and its calculation; this base runs the
// calculation when the window shows, when the cursor leaves an input and on Enter (which then
// moves to the next control, or runs the panel button that has the focus); the arrow keys move
// to the previous / next control; F1 opens its help page when it has one. The focused input
// takes the highlight colour. What was typed stays in the fields between openings, as the
// window is made once per run.
class SnelVenster : public QDialog
{
    Q_OBJECT
public:
    SnelVenster(Meldingen &meldingen, const QString &titel, const QString &helpPagina, QWidget *parent = nullptr);
    ~SnelVenster() override;

    QLabel *LabelKop;
    Rekenblad *blad;

    // Runs the calculation and shows its result; what leaving an input does.
    void herbereken();
    // Where a printed document goes: the preview unless replaced (tests keep the document).
    std::function<bool(const RapportDocument &)> toonRapport;
    PanelDruk *panelDruk() const { return m_panelDruk; }

protected:
    // The heading text over the rows (empty: none).
    void zetKop(const QString &tekst);
    // A panel button in the row at the foot, in the order declared (also the tab order).
    PanelKnop *knop(const QString &naam, const QString &tekst, std::function<void()> actie);
    // "Uitleg": shows `tekst` as information.
    PanelKnop *uitlegKnop(const QString &tekst);
    // "Sluiten".
    PanelKnop *sluitKnop();
    // Recalculates, lays out a document with `maak` (the report fonts loaded) and shows it.
    void druk(const std::function<RapportDocument()> &maak);
    // The calculation: reads the inputs, shows the results.
    virtual void bereken() = 0;
    Meldingen &meldingen() { return m_meldingen; }

    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool toetsen(QKeyEvent *k);
    bool naarVolgende(bool vooruit);

    Meldingen &m_meldingen;
    QString m_helpPagina;
    PanelDruk *m_panelDruk;
    QHBoxLayout *m_knoppen;
    QList<PanelKnop *> m_knopLijst;
    bool m_gefilterd = false;
    bool m_bezig = false;
};
