#include "widgets/GridKolommen.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace GridKolommen {

QList<int> verdeel(const QList<int> &breedtes, int gridBreedte, int vast)
{
    if (breedtes.isEmpty())
        return breedtes;
    int gebruikt = vast;
    for (int b : breedtes)
        gebruikt += b + 1;
    if (gebruikt > gridBreedte)
        return breedtes;
    const int ruimte = gridBreedte - gebruikt;
    const int n = int(breedtes.size());
    QList<int> uit = breedtes;
    for (int i = 0; i < n; ++i)
        uit[i] += ruimte / n + (i < ruimte % n ? 1 : 0);
    return uit;
}

} // namespace GridKolommen

void FitGridColumns(QTableView *grid)
{
    if (!grid || !grid->model())
        return;
    QList<int> kolommen, breedtes;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) {
            kolommen << c;
            breedtes << grid->columnWidth(c);
        }
    // The row numbers, the vertical scroll bar and the frame take their part of the width. The
    // row numbers are as wide as the largest one needs: from ten rows on that is two digits, and
    // counting less would push the last column under the scroll bar.
    int vast = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + 2 * grid->frameWidth();
    if (!grid->verticalHeader()->isHidden())
        vast += qMax(grid->verticalHeader()->width(), grid->verticalHeader()->sizeHint().width());
    // Column lines are one pixel each and already counted per column; the header shows none.
    const QList<int> nieuw = GridKolommen::verdeel(breedtes, grid->width(), vast);
    for (int i = 0; i < kolommen.size(); ++i)
        grid->setColumnWidth(kolommen[i], nieuw[i]);
}
