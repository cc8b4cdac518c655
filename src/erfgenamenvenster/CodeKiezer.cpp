/*
 * Builds a modal code picker with a fixed pixel layout: a read-only grid of the given codes that
 * selects one row at a time, a wrapped notes label under it, and OK and Annuleren panels at the
 * bottom right. The chosen row is kept in SelectedIndex, one higher than the grid row, so the
 * header click's -1 becomes 0, which PanelOkClick refuses. showEvent turns Selected into a
 * starting row. OK, a double click or Enter copies that row's code back into Selected and accepts.
 */
#include "erfgenamenvenster/CodeKiezer.h"

#include "widgets/BerichtenVenster.h"
#include "widgets/Help.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

CodeKiezer::CodeKiezer(const QString &naam, const QString &titel, const QList<Code> &codes,
                       const QString &toelichting, QWidget *parent)
    : QDialog(parent), m_panelDruk(new PanelDruk(this))
{
    setObjectName(naam);
    setWindowTitle(titel);
    Stijl::zetVenster(this);

    const int rijHoogte = 20;
    StringGrid = new QTableWidget(int(codes.size()), 2, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Omschrijving")});
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(rijHoogte);
    StringGrid->horizontalHeader()->setHighlightSections(false);
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    StringGrid->setColumnWidth(0, 50);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette g = StringGrid->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    StringGrid->setPalette(g);
    for (int r = 0; r < codes.size(); ++r) {
        StringGrid->setItem(r, 0, new QTableWidgetItem(codes[r].code));
        StringGrid->setItem(r, 1, new QTableWidgetItem(codes[r].omschrijving));
    }
    const int breedte = 470;
    // The grid gets room for every row without scrolling. With a 22-pixel header and five codes:
    // 22 + 5 × 20 + 8 = 130.
    const int gridHoogte = StringGrid->horizontalHeader()->sizeHint().height() + int(codes.size()) * rijHoogte + 8;
    StringGrid->setGeometry(10, 10, breedte, gridHoogte);

    LabelToelichting = new QLabel(toelichting, this);
    LabelToelichting->setObjectName(QStringLiteral("LabelToelichting"));
    LabelToelichting->setWordWrap(true);
    // Lines are counted by newlines only. A text with two newlines gets 3 × (font height + 2) + 6
    // pixels.
    const int regels = int(toelichting.count(u'\n')) + 1;
    const int toelichtingHoogte = regels * (fontMetrics().height() + 2) + 6;
    LabelToelichting->setGeometry(10, 10 + gridHoogte + 8, breedte, toelichtingHoogte);

    const int y = LabelToelichting->geometry().bottom() + 12;
    PanelOk = new PanelKnop(QStringLiteral("OK"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    // With a width of 470, OK sits at x 260 and Annuleren at 375, ending at 480 like the grid,
    // with 10 pixels between the two panels.
    PanelOk->setGeometry(breedte + 10 - 2 * 105 - 10, y, 105, 31);
    PanelCancel = new PanelKnop(QStringLiteral("Annuleren"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    PanelCancel->setGeometry(breedte + 10 - 105, y, 105, 31);
    for (PanelKnop *k : {PanelOk, PanelCancel}) {
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
        k->setFocusPolicy(Qt::StrongFocus);
    }
    setFixedSize(breedte + 20, y + 31 + 10);
    setTabOrder(StringGrid, PanelOk);
    setTabOrder(PanelOk, PanelCancel);

    connect(StringGrid, &QTableWidget::cellClicked, this, [this](int r) { GridKlik(r); });
    // A current row of -1, when there is no current cell, is ignored, so the last chosen row is
    // kept.
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (r >= 0)
            SelectedIndex = r + 1;
    });
    // A header click selects nothing: index 0 makes OK do nothing.
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { GridKlik(-1); });
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        GridKlik(r);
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
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{StringGrid, Vensterruimte::Breder | Vensterruimte::Hoger}, {LabelToelichting, Vensterruimte::Breder | Vensterruimte::NaarOnder}, {PanelOk, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}, {PanelCancel, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void CodeKiezer::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Starts at the first code. The loop has no break, so the last row whose code equals Selected
    // wins, and a Selected that matches no row keeps row 1.
    SelectedIndex = 1;
    if (!Selected.isEmpty())
        for (int r = 0; r < StringGrid->rowCount(); ++r)
            if (StringGrid->item(r, 0)->text() == Selected)
                SelectedIndex = r + 1;
    // Moving the current cell fires currentCellChanged, which sets SelectedIndex to the same value
    // again.
    StringGrid->setCurrentCell(SelectedIndex - 1, 0);
    StringGrid->setFocus(Qt::OtherFocusReason);
}

void CodeKiezer::GridKlik(int rij) { SelectedIndex = rij + 1; }

void CodeKiezer::PanelOkClick()
{
    // Refuses 0, the header, and any index past the last row, so the dialog stays open.
    if (SelectedIndex <= 0 || SelectedIndex > StringGrid->rowCount())
        return;
    Selected = StringGrid->item(SelectedIndex - 1, 0)->text();
    accept();
}

bool CodeKiezer::FormKeyDown(QKeyEvent *k)
{
    if (k->key() == Qt::Key_F1) {
        BerichtenVenster vensterMeldingen;
        // Without meldingen, a local BerichtenVenster receives Help's messages for this one call.
        Help::open(meldingen ? *meldingen : vensterMeldingen, QStringLiteral("verkrijgers.html"));
        return true;
    }
    // Only Return and Enter are taken; for every other key this answers false, marking it as not
    // handled here.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Enter in the grid chooses, as a double click does; on a panel it acts as that panel.
    if (focusWidget() == PanelCancel)
        emit PanelCancel->geklikt();
    else
        emit PanelOk->geklikt();
    return true;
}
