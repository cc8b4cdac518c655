#pragma once

#include <QFlags>
#include <QList>
#include <QSize>

class QScrollArea;
class QWidget;

// Every window must fit the screen it opens on, also a small one or one with large scaling, and
// must let the user make it larger or smaller.
namespace Vensterruimte {

// How a control follows the window when the window is made larger than it was designed: it
// grows with the extra width or height, or it moves along with the right or bottom edge.
enum Anker {
    Breder = 0x1,
    Hoger = 0x2,
    NaarRechts = 0x4,
    NaarOnder = 0x8,
};
Q_DECLARE_FLAGS(Ankers, Anker)

struct Vastgemaakt {
    QWidget *control;
    Ankers ankers;
};

// For a window whose controls sit at fixed places within its designed size: the controls move
// into a scrolled area that fills the window, so a window smaller than its design shows scroll
// bars instead of cutting off its buttons, and a larger one gives the anchored controls the extra
// room. The window keeps its designed size as the size it opens with (within the screen). Call it
// once the window is complete. Child windows (dialogs owned by the window) stay where they are.
// A main window's central widget is what scrolls; its menu bar stays at the top.
QScrollArea *maakSchuifbaar(QWidget *venster, const QList<Vastgemaakt> &ankers = {});

// A scrolled area around `inhoud`, which grows with it and scrolls once it would be smaller than
// its layout allows: for a part of a laid-out window that may be longer than the screen, while
// the rest (a bar of buttons) stays in view.
QScrollArea *schuifvlak(QWidget *inhoud, QWidget *ouder = nullptr);

// The room a window may take on its screen: the screen's free part less a title bar.
QSize ruimte(const QWidget *venster);

// Every time the window is shown, it is brought within the room of its screen: a window that
// would be larger is made smaller (its layouts or scroll bars take care of the rest) and one that
// would stick out is moved back.
void pasOpScherm(QWidget *venster);

} // namespace Vensterruimte

Q_DECLARE_OPERATORS_FOR_FLAGS(Vensterruimte::Ankers)
