#pragma once

#include <QObject>

class QWidget;

// Puts one of the key-press filters in front of an input field: a typed character the filter
// drops never reaches the field, one it upper-cases arrives upper-cased. Control keys (Enter,
// Tab, arrows, Delete, shortcuts with Ctrl) are left to the field.
class ToetsFilter : public QObject
{
    Q_OBJECT
public:
    using Functie = void (*)(QChar &);
    static void installeer(QWidget *veld, Functie functie);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    ToetsFilter(Functie functie, QObject *parent);
    Functie m_functie;
};
