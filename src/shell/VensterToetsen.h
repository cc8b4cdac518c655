#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see the key presses of its controls before they do (Enter and the arrows move
// the focus, function keys act on the window). The handler answers true to swallow the key.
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
};
