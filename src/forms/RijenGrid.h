#pragma once

#include <QHash>
#include <QTableView>

class RijenBewerkModel;

// A grid over an editable list of rows: pale-yellow cells, a drop-down in the columns that
// offer a choice, and per column a key filter that refuses what the field cannot hold (a typed
// character the filter drops neither opens the cell nor reaches its editor).
class RijenGrid : public QTableView
{
    Q_OBJECT
public:
    using Filter = void (*)(QChar &);

    RijenGrid(RijenBewerkModel *model, QWidget *parent = nullptr);

    RijenBewerkModel *rijenModel() const { return m_model; }
    void zetFilter(int kolom, Filter filter) { m_filters.insert(kolom, filter); }
    Filter filter(int kolom) const { return m_filters.value(kolom, nullptr); }
    // The current row, -1 when the grid is empty.
    int huidigeRij() const;
    // Ends an edit in progress, keeping what was typed.
    void bewaarInvoer();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // True when the typed key may go into column `kolom`.
    bool laatToe(QKeyEvent *event, int kolom) const;

    RijenBewerkModel *m_model;
    QHash<int, Filter> m_filters;

    friend class RijenGridInvoer;
};
