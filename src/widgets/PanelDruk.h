#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class PanelKnop;

// The press feedback of a window's panel buttons: the pressed look is painted before the
// click's action runs (often a modal window) and undone 400 ms later by a one-shot timer.
class PanelDruk : public QObject
{
    Q_OBJECT
public:
    explicit PanelDruk(QObject *parent = nullptr);

    void PressPanel(PanelKnop *panel);
    void TimerPanelTimer();

    QTimer &TimerPanel() { return m_timer; }
    PanelKnop *CurrentPanel() const { return m_huidig; }

private:
    QTimer m_timer;
    QPointer<PanelKnop> m_huidig;
};
