/*
 * Implements a table view over a RijenLijst. Its delegate gives a column with keuzes a combo box
 * and every other column the default editor. Each editor carries its column number as a property
 * and has the grid as its event filter, so keys typed into it pass through that column's filter in
 * m_filters. The filter may change the character, which sends a replacement key, or clear it,
 * which swallows the key. keyPressEvent applies the same filter through laatToe before a key can
 * open an editor. Columns are refitted after every rijenVernieuwd, or on the next show when the
 * grid is hidden.
 */
#include "forms/RijenGrid.h"

#include "forms/RijenLijst.h"
#include "widgets/GridKolommen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

// The cell editors: a drop-down where the column offers a choice, else a line edit; each
// editor passes its keys through the column's filter first.
class RijenGridInvoer : public QStyledItemDelegate
{
public:
    explicit RijenGridInvoer(RijenGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &optie, const QModelIndex &index) const override
    {
        const QStringList keuzes = m_grid->rijenModel()->kolom(index.column()).keuzes;
        QWidget *w;
        if (!keuzes.isEmpty()) {
            auto *c = new QComboBox(ouder);
            // The leading empty item lets the user clear the cell.
            c->addItem(QString());
            c->addItems(keuzes);
            w = c;
        } else {
            w = QStyledItemDelegate::createEditor(ouder, optie, index);
        }
        // eventFilter reads this property to find the column's filter.
        w->setProperty("rijenGridKolom", index.column());
        w->installEventFilter(m_grid);
        return w;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // findText answers -1 for a value that is not among the choices, and qMax then selects
            // the empty item.
            c->setCurrentIndex(qMax(0, c->findText(index.data(Qt::EditRole).toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // The model receives the chosen text, which is empty for the first item.
            model->setData(index, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    RijenGrid *m_grid;
};

RijenGrid::RijenGrid(RijenLijst *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new RijenGridInvoer(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any printable key, a double-click or the platform's edit key opens the cell editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // The room to spare goes to the last column rather than staying empty.
    horizontalHeader()->setStretchLastSection(true);
    // The columns are fitted to every re-read of the rows, also when the same number came back
    // and the grid kept them.
    connect(model, &RijenLijst::rijenVernieuwd, this, [this] {
        // The flag is set even while the grid is hidden, so showEvent fits the columns when it
        // appears.
        m_kolommenPassen = true;
        if (isVisible())
            pasKolommenAan();
    });
    setStyleSheet(QStringLiteral("QTableView { background: rgb(255,255,225); color: black;"
                                 " selection-background-color: rgb(0,80,128); selection-color: white; }"
                                 "QHeaderView::section { background: rgb(236,236,236); color: black; padding: 2px; }"));
}

void RijenGrid::pasKolommenAan()
{
    // The flag is cleared first, so the next show does not fit the columns again.
    m_kolommenPassen = false;
    resizeColumnsToContents();
    FitGridColumns(this);
}

void RijenGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_kolommenPassen)
        pasKolommenAan();
}

int RijenGrid::huidigeRij() const
{
    const QModelIndex i = currentIndex();
    // With no current index, row 0 is assumed. A row at or beyond aantalRijen answers -1, so an
    // empty list answers -1.
    const int r = i.isValid() ? i.row() : 0;
    return r < m_model->aantalRijen() ? r : -1;
}

void RijenGrid::bewaarInvoer()
{
    const QModelIndex i = currentIndex();
    // Does nothing unless an editor is open.
    if (!i.isValid() || state() != QAbstractItemView::EditingState)
        return;
    // Commits from the cell's index widget when there is one. Otherwise it commits from the
    // focused widget, as long as that is not the grid itself, and then closes the editor.
    if (QWidget *editor = indexWidget(i))
        commitData(editor);
    else if (QWidget *f = focusWidget(); f && f != this)
        commitData(f);
    closeEditor(focusWidget(), QAbstractItemDelegate::NoHint);
}

bool RijenGrid::laatToe(QKeyEvent *event, int kolom) const
{
    const Filter f = m_filters.value(kolom, nullptr);
    // Keys pass unfiltered when the column has no filter, when the key carries no text, or when
    // Ctrl or Meta is held.
    if (!f || event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    QChar c = event->text().at(0);
    const char16_t code = c.unicode();
    // Control characters and DEL pass unfiltered. Backspace (8) is the one control character
    // handed to the filter.
    if (code != 8 && (code < 0x20 || code == 0x7f))
        return true;
    f(c);
    // The key is refused only when the filter cleared the character.
    return !c.isNull();
}

bool RijenGrid::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QVariant kolom = object->property("rijenGridKolom");
        auto *k = static_cast<QKeyEvent *>(event);
        const Filter f = kolom.isValid() ? m_filters.value(kolom.toInt(), nullptr) : nullptr;
        // Makes the same checks as laatToe, here for a key typed into an open editor.
        if (f && !k->text().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            QChar c = k->text().at(0);
            const char16_t code = c.unicode();
            if (code == 8 || (code >= 0x20 && code != 0x7f)) {
                const QChar voor = c;
                f(c);
                // A cleared character is swallowed, so the editor never sees it.
                if (c.isNull())
                    return true;
                if (c != voor) {
                    // Upper-cased: the editor gets the changed character instead.
                    QKeyEvent vervangen(QEvent::KeyPress, k->key(), k->modifiers() & ~Qt::ShiftModifier, QString(c));
                    QCoreApplication::sendEvent(object, &vervangen);
                    return true;
                }
            }
        }
    }
    return QTableView::eventFilter(object, event);
}

void RijenGrid::keyPressEvent(QKeyEvent *event)
{
    // A refused key must not open the cell either.
    if (state() != QAbstractItemView::EditingState && currentIndex().isValid()
        && !laatToe(event, currentIndex().column())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
