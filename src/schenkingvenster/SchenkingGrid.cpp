/*
 * A table view for typing detail rows: any key, a double-click or the edit key starts editing one
 * cell, each column's editor can get a key-press filter through the delegate that zetLijst
 * installs, and volgendeKolom steps across the columns and then to column 0 of row aantalRijen().
 * zetLijst must run before editing, because it sets both the model and the delegate, and
 * volgendeKolom reads the model as a RijenLijst.
 */
#include "schenkingvenster/SchenkingGrid.h"

#include "forms/RijenLijst.h"
#include "widgets/Kleuren.h"
#include "widgets/ToetsFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Editors with the column's key-press filter in front of them.
class FilterDelegate : public QStyledItemDelegate
{
public:
    FilterDelegate(QHash<int, SchenkingGrid::Filter> filters, QObject *parent)
        : QStyledItemDelegate(parent), m_filters(std::move(filters))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        // A column with no entry gets a null filter from value(), so its editor takes every key
        // unfiltered.
        if (const auto f = m_filters.value(index.column()))
            ToetsFilter::installeer(e, f);
        Q_UNUSED(option);
        return e;
    }

private:
    QHash<int, SchenkingGrid::Filter> m_filters;
};

} // namespace

SchenkingGrid::SchenkingGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    zetKleuren(this);
}

void SchenkingGrid::zetKleuren(QTableView *grid)
{
    QPalette g = grid->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    g.setColor(QPalette::Text, Qt::black);
    grid->setPalette(g);
}

void SchenkingGrid::zetLijst(RijenLijst *lijst, const QHash<int, Filter> &filters)
{
    setModel(lijst);
    // The delegate is parented to the grid, so it is deleted with the grid.
    setItemDelegate(new FilterDelegate(filters, this));
}

void SchenkingGrid::legInvoerVast()
{
    // Outside an edit there is no editor to commit, so nothing happens.
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    // The focused widget is treated as the cell editor only when it sits inside this grid's
    // viewport; focus elsewhere is left alone.
    if (editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SchenkingGrid::volgendeKolom()
{
    auto *lijst = static_cast<RijenLijst *>(model());
    if (!lijst)
        return;
    const QModelIndex nu = currentIndex();
    QModelIndex volgende;
    // With no current cell it starts at the top-left. Past the last column it goes to column 0 of
    // row aantalRijen(). For example, with 3 columns, the cell (2, 2) moves to (aantalRijen(), 0).
    if (!nu.isValid())
        volgende = lijst->index(0, 0);
    else if (nu.column() + 1 < lijst->columnCount())
        volgende = lijst->index(nu.row(), nu.column() + 1);
    else
        volgende = lijst->index(lijst->aantalRijen(), 0);
    setCurrentIndex(volgende);
    setFocus(Qt::OtherFocusReason);
}

void SchenkingGrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    // Only when no cell is current, so coming back into the grid keeps the user's place.
    if (model() && !currentIndex().isValid())
        setCurrentIndex(model()->index(0, 0));
}
