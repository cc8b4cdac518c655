#include "widgets/VensterToetsen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

VensterToetsen::VensterToetsen(QWidget *venster, std::function<bool(QKeyEvent *)> handler)
    : QObject(venster), m_venster(venster), m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

VensterToetsen::~VensterToetsen()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool VensterToetsen::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        // Every key press is preceded by its shortcut check and followed by its release
        // (wherever they are delivered): the press seen before is over.
        m_gezien = nullptr;
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    if (event == m_gezien || !object->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(object);
    // Only keys meant for a control of this window.
    if (w->window() != m_venster || !m_venster->isVisible())
        return false;
    // The press arrives first at the focused control (or the window when none has the focus).
    QWidget *focus = QApplication::focusWidget();
    if (w != (focus ? focus : m_venster))
        return false;
    QPointer<VensterToetsen> zelf(this);
    const bool ingeslikt = m_handler(static_cast<QKeyEvent *>(event));
    // Remembered after the handler: keys pressed in a box it showed must not clear it.
    if (zelf)
        m_gezien = event;
    return ingeslikt;
}
