#pragma once

#include <QPixmap>

// The marks beside a checked field (a fiscal number, an intermediary number): one picture each,
// drawn rather than shipped so they stay sharp at any display scale.
namespace Markeerbeeld {

enum Beeld { Goed = 0, Fout = 1, Onbekend = 2 };

// A green tick, a red cross or a grey question mark, 16 by 16.
QPixmap teken(int soort);

} // namespace Markeerbeeld
