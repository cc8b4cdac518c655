#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see the key presses of its controls before they do (Enter and the arrows move
// the focus, function keys act on the window). The handler answers true to swallow the key.
//
// One key press runs the handler once. A key that the focused control ignores travels on to
// the control's parents and passes the application's filters again at each of them; the
// handler may meanwhile have shown a modal box, after which no control has the focus until
// the window is active again, so "is this the focused control" cannot tell the first arrival
// from a later one. The press the handler saw is therefore remembered until the next key
// press begins.
class VensterToetsen : public QObject
{
    Q_OBJECT
public:
    VensterToetsen(QWidget *venster, std::function<bool(QKeyEvent *)> handler);
    ~VensterToetsen() override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QWidget *m_venster;
    std::function<bool(QKeyEvent *)> m_handler;
    // The press the handler has seen while it travels on to the parents; only compared, never
    // read through.
    const QEvent *m_gezien = nullptr;
};
