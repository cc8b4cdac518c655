#pragma once

#include <QHash>
#include <QTableView>

class RijenLijst;

// A grid over a list of rows (RijenLijst): pale-yellow cells, a drop-down in the columns that
// offer a choice, and per column a key filter that refuses what the field cannot hold (a typed
// character the filter drops neither opens the cell nor reaches its editor).
class RijenGrid : public QTableView
{
    Q_OBJECT
public:
    using Filter = void (*)(QChar &);

    RijenGrid(RijenLijst *model, QWidget *parent = nullptr);

    RijenLijst *rijenModel() const { return m_model; }
    void zetFilter(int kolom, Filter filter) { m_filters.insert(kolom, filter); }
    Filter filter(int kolom) const { return m_filters.value(kolom, nullptr); }
    // The current row of the list, -1 when there is none (the empty row at the end of an
    // editable list is not one).
    int huidigeRij() const;
    // Ends an edit in progress, keeping what was typed.
    void bewaarInvoer();
    // Fits the columns to what they show and spreads them over the grid's width. After the list
    // was read again this happens at once when the grid is in view, otherwise when it comes into
    // view: measuring the text of a long list that nobody sees is wasted time.
    void pasKolommenAan();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // True when the typed key may go into column `kolom`.
    bool laatToe(QKeyEvent *event, int kolom) const;

    RijenLijst *m_model;
    QHash<int, Filter> m_filters;
    bool m_kolommenPassen = true;

    friend class RijenGridInvoer;
};
