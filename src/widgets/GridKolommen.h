#pragma once

#include <QList>

class QTableView;

// Widens a grid's columns so that together they fill its width. The arithmetic is separate so
// it can be checked without a window.
namespace GridKolommen {

// The widths after spreading the spare room: each column gets (room div n), the first
// (room mod n) one pixel more. `vast` is what the grid itself uses besides the columns (one
// pixel per column line is added here). Unchanged when the columns already fill the room.
QList<int> verdeel(const QList<int> &breedtes, int gridBreedte, int vast);

} // namespace GridKolommen

void FitGridColumns(QTableView *grid);
