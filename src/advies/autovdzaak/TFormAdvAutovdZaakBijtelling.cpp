/*
 * Builds the dialog that picks the percentage for a company car's private use: a two-column grid,
 * a note about the car's age, and Ok/Cancel buttons. The choice is kept in SelectedIndex, which
 * counts rows from 1 and uses 0 for the title row; clicks, cursor moves and title clicks on the
 * grid all update it. zetJaar fills the grid and preselects a row, and showEvent puts the cursor
 * back on that row. PanelOkClick copies the chosen percentage text and accepts. Enter is routed to
 * whichever button has focus.
 */
#include "advies/autovdzaak/TFormAdvAutovdZaakBijtelling.h"

#include "advies/AdviesTabellen.h"
#include "core/Opmaak.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFormAdvAutovdZaakBijtelling::TFormAdvAutovdZaakBijtelling(QWidget *parent)
    : QDialog(parent), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormAdvAutovdZaakBijtelling"));
    setWindowTitle(QStringLiteral("Percentage bijtelling privé gebruik auto van de zaak"));
    Stijl::zetVenster(this);

    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(10, 10, 10, 10);
    hoofd->setSpacing(8);
    // Starts with no rows; zetJaar sets the row count for each year.
    StringGrid = new QTableWidget(0, 2, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setHorizontalHeaderLabels({QStringLiteral("Perc."), QStringLiteral("Omschrijving")});
    StringGrid->verticalHeader()->hide();
    StringGrid->horizontalHeader()->setHighlightSections(false);
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only, with whole-row single selection, so one click stands for exactly one category.
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    QPalette g = StringGrid->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    StringGrid->setPalette(g);
    hoofd->addWidget(StringGrid);

    LabelLeeftijdAuto = new QLabel(QStringLiteral("15 jaar   heeft betrekking op de leeftijd van de auto"), this);
    LabelLeeftijdAuto->setObjectName(QStringLiteral("LabelLeeftijdAuto"));
    hoofd->addWidget(LabelLeeftijdAuto);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    PanelOk = new PanelKnop(QStringLiteral("Ok"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    PanelCancel = new PanelKnop(QStringLiteral("Cancel"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    for (PanelKnop *k : {PanelOk, PanelCancel}) {
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
        k->setFocusPolicy(Qt::StrongFocus);
        // Both buttons are sized from the width of "Cancel" plus 60, so they come out equal.
        k->setMinimumSize(k->fontMetrics().horizontalAdvance(QStringLiteral("Cancel")) + 60, k->fontMetrics().height() + 16);
        knoppen->addWidget(k);
    }
    hoofd->addLayout(knoppen);
    setTabOrder(StringGrid, PanelOk);
    setTabOrder(PanelOk, PanelCancel);

    // Grid rows start at 0 while SelectedIndex starts at 1; clicking the third row (r = 2) gives
    // 3.
    connect(StringGrid, &QTableWidget::cellClicked, this, [this](int r) { SelectedIndex = r + 1; });
    // currentCellChanged can report a negative row when there is no current cell; that case is
    // skipped, so the last selection stays.
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (r >= 0)
            SelectedIndex = r + 1;
    });
    // Clicking a column title sets 0, which PanelOkClick refuses; the dialog then stays open.
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { SelectedIndex = 0; });
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        SelectedIndex = r + 1;
        PanelOkClick();
    });
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        PanelOkClick();
    });
    connect(PanelCancel, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    });
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
}

void TFormAdvAutovdZaakBijtelling::zetJaar(int jaar, Currency huidig)
{
    const auto categorieen = AdviesTabellen::BijtellingCategorieen(jaar);
    StringGrid->setRowCount(int(categorieen.size()));
    // Defaults to the first row. Every matching category overwrites the index, so when several
    // rows share the percentage, the last one wins.
    SelectedIndex = 1;
    for (int r = 0; r < categorieen.size(); ++r) {
        StringGrid->setItem(r, 0, new QTableWidgetItem(Opmaak::bedrag(categorieen[r].percentage)));
        StringGrid->setItem(r, 1, new QTableWidgetItem(categorieen[r].tekst));
        if (categorieen[r].percentage == huidig)
            SelectedIndex = r + 1;
    }
    StringGrid->resizeColumnToContents(0);
    // Adds 16 pixels to the percentage column beyond its content width.
    StringGrid->setColumnWidth(0, StringGrid->columnWidth(0) + 16);
    StringGrid->resizeColumnToContents(1);
    StringGrid->resizeRowsToContents();
    // The note about the car's age is shown only for 2010 and later.
    LabelLeeftijdAuto->setVisible(jaar >= 2010);
    StringGrid->setCurrentCell(SelectedIndex - 1, 0);
    // The longest description decides the width; every row stays in view without scrolling.
    StringGrid->setMinimumWidth(StringGrid->columnWidth(0) + StringGrid->columnWidth(1) + 2 * StringGrid->frameWidth() + 4);
    adjustSize();
}

void TFormAdvAutovdZaakBijtelling::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Puts the cursor back on SelectedIndex whenever the dialog appears and gives the grid focus,
    // so arrow keys and Enter start from that row.
    StringGrid->setCurrentCell(SelectedIndex - 1, 0);
    StringGrid->setFocus(Qt::OtherFocusReason);
}

void TFormAdvAutovdZaakBijtelling::PanelOkClick()
{
    // Out-of-range indexes do nothing, for example 0 after a title click, or any index when the
    // grid has no rows.
    if (SelectedIndex <= 0 || SelectedIndex > StringGrid->rowCount())
        return;
    // Takes the cell text as Opmaak::bedrag formatted it, not the Currency value.
    SelectedPercentage = StringGrid->item(SelectedIndex - 1, 0)->text();
    accept();
}

bool TFormAdvAutovdZaakBijtelling::FormKeyDown(QKeyEvent *k)
{
    // Other keys return false and are left to normal handling.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Enter in the grid chooses, as a double click does; on a panel it acts as that panel.
    if (focusWidget() == PanelCancel)
        emit PanelCancel->geklikt();
    else
        emit PanelOk->geklikt();
    return true;
}
