#pragma once

#include <QHash>
#include <QTableView>

class RijenLijst;

// A grid the user types detail rows into: typing starts editing, each column may carry a
// key-press filter, and Enter moves to the next column or, from the last one, to the empty
// row at the end (a new row).
class SchenkingGrid : public QTableView
{
    Q_OBJECT
public:
    using Filter = void (*)(QChar &);

    explicit SchenkingGrid(QWidget *parent = nullptr);

    void zetLijst(RijenLijst *lijst, const QHash<int, Filter> &filters);
    // Takes over what is being typed in a cell and closes its editor.
    void legInvoerVast();
    // The next column of the current row, or column 0 of the empty row after the last column.
    void volgendeKolom();

    // The look of every grid of the window: pale-yellow cells with dark text.
    static void zetKleuren(QTableView *grid);

protected:
    // Entering the grid puts the cursor in its first cell, so typing starts right away.
    void focusInEvent(QFocusEvent *e) override;
};
