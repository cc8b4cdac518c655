#include "shell/VensterToetsen.h"

#include <QApplication>
#include <QKeyEvent>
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
    if (event->type() != QEvent::KeyPress || !object->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(object);
    // Only keys meant for a control of this window, and not while a modal box covers it.
    if (w->window() != m_venster || !m_venster->isVisible())
        return false;
    // A key a control ignores travels on to its parents; the window saw it already.
    QWidget *focus = QApplication::focusWidget();
    if (w != (focus ? focus : m_venster))
        return false;
    return m_handler(static_cast<QKeyEvent *>(event));
}
