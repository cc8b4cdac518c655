#pragma once

#include <QString>

class QWidget;

// The style sheet every window of the program shares, on top of the colours of the common look
// (white text on dark blue). Every rule keeps text readable on its own background: menus dark on
// light, the chosen page tab clearly lighter than the others, disabled controls grey.
namespace Stijl {

QString blad();

// The common look of a window: its font, the dark blue background with white text, and the
// style sheet above.
void zetVenster(QWidget *venster);

} // namespace Stijl
