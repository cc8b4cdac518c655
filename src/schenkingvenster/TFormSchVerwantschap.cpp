/*
 * Shows a fixed grid with a bold header row and six relationship groups, whose codes 1 to 6 and
 * texts come from SchenkingCodes, and lets the user confirm one. The caller sets
 * SelectedVerwantschap before showing the window and reads it after OK; showEvent fills the grid
 * and preselects the matching row. An event filter watches mouse presses on the grid and keeps
 * SelectedIndex and the click position. OK, a double click and Enter all end in PanelOkClick,
 * which reads the grid's current row.
 */
#include "schenkingvenster/TFormSchVerwantschap.h"

#include "schenking/SchenkingCodes.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>

TFormSchVerwantschap::TFormSchVerwantschap(QWidget *parent) : QDialog(parent), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormSchVerwantschap"));
    setWindowTitle(QStringLiteral("Verwantschap"));
    setFixedSize(470, 300);
    Stijl::zetVenster(this);

    // Seven rows: row 0 is the header, and rows 1 to 6 hold one group each.
    StringGridVerwantschap = new QTableWidget(7, 2, this);
    StringGridVerwantschap->setObjectName(QStringLiteral("StringGridVerwantschap"));
    StringGridVerwantschap->setGeometry(12, 12, 446, 170);
    StringGridVerwantschap->horizontalHeader()->hide();
    StringGridVerwantschap->verticalHeader()->hide();
    StringGridVerwantschap->verticalHeader()->setDefaultSectionSize(22);
    StringGridVerwantschap->setColumnWidth(0, 50);
    StringGridVerwantschap->horizontalHeader()->setStretchLastSection(true);
    StringGridVerwantschap->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridVerwantschap->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridVerwantschap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette g = StringGridVerwantschap->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    StringGridVerwantschap->setPalette(g);
    // The filter sits on the viewport, because mouse presses on the cells arrive there and not at
    // the table widget itself.
    StringGridVerwantschap->viewport()->installEventFilter(this);

    auto *partners = new QLabel(QStringLiteral("* Voor partners gelden bepaalde regels"), this);
    partners->setGeometry(12, 190, 446, 18);
    auto *info = new QLabel(QStringLiteral("Voor informatie: zie Helpfile: Schenking Algemeen - Tarieven"), this);
    info->setGeometry(12, 210, 446, 18);

    PanelOk = new PanelKnop(QStringLiteral("OK"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    PanelOk->setGeometry(238, 252, 105, 31);
    PanelOk->setFocusPolicy(Qt::StrongFocus);
    PanelOk->zetFocusKleur(Kleuren::panelFocusDialoog());
    PanelCancel = new PanelKnop(QStringLiteral("Annuleren"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    PanelCancel->setGeometry(353, 252, 105, 31);
    PanelCancel->setFocusPolicy(Qt::StrongFocus);
    PanelCancel->zetFocusKleur(Kleuren::panelFocusDialoog());

    connect(PanelOk, &PanelKnop::geklikt, this, &TFormSchVerwantschap::PanelOkClick);
    connect(PanelCancel, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    });
    connect(StringGridVerwantschap, &QTableWidget::cellDoubleClicked, this, [this] { PanelOkClick(); });
    // Key presses are handed to FormKeyDown, which decides whether to consume them.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{StringGridVerwantschap, Vensterruimte::Breder | Vensterruimte::Hoger}, {PanelOk, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}, {PanelCancel, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void TFormSchVerwantschap::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    QTableWidget *g = StringGridVerwantschap;
    // The grid is filled again at each show, and setItem replaces any item already in a cell.
    // Header cells get only ItemIsEnabled, so the header row cannot be selected.
    auto cel = [g](int r, int k, const QString &t) {
        auto *item = new QTableWidgetItem(t);
        if (r == 0) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setFlags(Qt::ItemIsEnabled);
        }
        g->setItem(r, k, item);
    };
    cel(0, 0, QStringLiteral("Code"));
    cel(0, 1, QStringLiteral("Omschrijving"));
    for (int groep = 1; groep <= 6; ++groep) {
        cel(groep, 0, QString::number(groep));
        cel(groep, 1, SchenkingCodes::verwantschapMarker(groep) + SchenkingCodes::verwantschapTekst(groep));
    }
    // Without a match the first group stays preselected; with SelectedVerwantschap " 3" the
    // trimmed "3" equals row 3's code, so row 3 is selected.
    SelectedIndex = 1;
    const QString code = SelectedVerwantschap.trimmed();
    if (!code.isEmpty())
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == code)
                SelectedIndex = r;
    if (SelectedIndex > 0)
        g->selectRow(SelectedIndex);
    g->setFocus(Qt::OtherFocusReason);
}

bool TFormSchVerwantschap::eventFilter(QObject *object, QEvent *event)
{
    if (object == StringGridVerwantschap->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        MouseX = pos.x();
        MouseY = pos.y();
        // rowAt gives -1 below the last row, and SelectedIndex then keeps its value.
        const int rij = StringGridVerwantschap->rowAt(pos.y());
        if (rij >= 0)
            SelectedIndex = rij;
    }
    return QDialog::eventFilter(object, event);
}

void TFormSchVerwantschap::PanelOkClick()
{
    m_panelDruk->PressPanel(PanelOk);
    const int rij = StringGridVerwantschap->currentRow();
    // The header row is no choice.
    if (SelectedIndex <= 0 || rij <= 0)
        return;
    SelectedVerwantschap = StringGridVerwantschap->item(rij, 0)->text();
    accept();
}

bool TFormSchVerwantschap::FormKeyDown(QKeyEvent *k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Enter while the Cancel button has focus cancels; anywhere else it acts as OK. Returning true
    // marks the key as handled, while other keys return false and are passed on.
    if (focusWidget() == PanelCancel) {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    } else {
        PanelOkClick();
    }
    return true;
}
