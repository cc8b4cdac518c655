#include "widgets/PanelDruk.h"

#include "widgets/PanelKnop.h"

#include <QCoreApplication>

PanelDruk::PanelDruk(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(400);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PanelDruk::TimerPanelTimer);
}

void PanelDruk::PressPanel(PanelKnop *panel)
{
    if (!panel)
        return;
    // A panel pressed while another still looks pressed: restore that one first.
    if (m_huidig && m_huidig != panel)
        m_huidig->zetGedrukt(false);
    panel->setFocus(Qt::OtherFocusReason);
    panel->zetGedrukt(true);
    m_huidig = panel;
    // Paint the pressed look before the action starts; user input waits for the action.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_timer.start();
}

void PanelDruk::TimerPanelTimer()
{
    m_timer.stop();
    if (m_huidig)
        m_huidig->zetGedrukt(false);
}
