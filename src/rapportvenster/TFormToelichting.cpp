/*
 * Builds a read-only dialog listing the explanation lines of a calculation, one table row per line
 * with its text and amount, styled by the line's kind. Two panel buttons sit below the list: one
 * runs the afdrukvoorbeeld callback passed in, the other accepts the dialog. Both the mouse click
 * and Enter on a focused panel emit the panel's geklikt signal, so they run the same handler. Key
 * handling goes through VensterToetsen, which calls FormKeyDown.
 */
#include "rapportvenster/TFormToelichting.h"

#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/VensterToetsen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFormToelichting::TFormToelichting(const QString &kop, const QString &onderkop, const Toelichting &regels,
                                   std::function<void()> afdrukvoorbeeld, QWidget *parent)
    : QDialog(parent), m_afdrukvoorbeeld(std::move(afdrukvoorbeeld)), m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("TFormToelichting"));
    setWindowTitle(QStringLiteral("Toelichting berekening"));
    Stijl::zetVenster(this);

    auto *v = new QVBoxLayout(this);
    // Both texts are HTML-escaped because the label renders rich text; a stray "<" in a name would
    // otherwise be read as markup.
    LabelKop = new QLabel(QStringLiteral("<b>") + kop.toHtmlEscaped() + QStringLiteral("</b>")
                              + (onderkop.isEmpty() ? QString() : QStringLiteral("<br>") + onderkop.toHtmlEscaped()),
                          this);
    LabelKop->setObjectName(QStringLiteral("LabelKop"));
    v->addWidget(LabelKop);

    // One table row per explanation line; the description column takes the spare width and the
    // amount column fits its widest text.
    GridRegels = new QTableWidget(int(regels.size()), 2, this);
    GridRegels->setObjectName(QStringLiteral("GridRegels"));
    GridRegels->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
    GridRegels->verticalHeader()->hide();
    GridRegels->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridRegels->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    GridRegels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRegels->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRegels->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRegels->setWordWrap(true);
    GridRegels->setShowGrid(false);
    QPalette p = GridRegels->palette();
    p.setColor(QPalette::Base, Kleuren::gridCel());
    GridRegels->setPalette(p);
    for (int r = 0; r < regels.size(); ++r) {
        const ToelichtingRegel &regel = regels[r];
        const bool uitleg = regel.soort == ToelichtingRegel::Soort::Uitleg;
        // An explanation line is indented by four spaces and also set in italics with a grey
        // amount below.
        auto *tekst = new QTableWidgetItem((uitleg ? QStringLiteral("    ") : QString()) + regel.tekst);
        // A line without an amount leaves its amount cell empty instead of showing zero.
        auto *bedrag = new QTableWidgetItem(regel.bedrag ? Toelicht::euro(*regel.bedrag) : QString());
        bedrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = GridRegels->font();
        f.setBold(regel.soort == ToelichtingRegel::Soort::Kop || regel.soort == ToelichtingRegel::Soort::Totaal);
        f.setItalic(uitleg);
        for (QTableWidgetItem *i : {tekst, bedrag}) {
            i->setFont(f);
            // The tooltip names the stored field only for lines the calculation linked to one.
            if (!regel.veld.isEmpty())
                i->setToolTip(QStringLiteral("Opgeslagen als ") + regel.veld);
        }
        if (uitleg)
            bedrag->setForeground(Qt::darkGray);
        GridRegels->setItem(r, 0, tekst);
        GridRegels->setItem(r, 1, bedrag);
    }
    // Rows follow their wrapped text whatever width the window gets.
    GridRegels->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    v->addWidget(GridRegels, 1);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    PanelAfdrukvoorbeeld = new PanelKnop(QStringLiteral("Afdrukvoorbeeld"), this);
    PanelAfdrukvoorbeeld->setObjectName(QStringLiteral("PanelAfdrukvoorbeeld"));
    PanelSluiten = new PanelKnop(QStringLiteral("Sluiten"), this);
    PanelSluiten->setObjectName(QStringLiteral("PanelSluiten"));
    // Strong focus lets Tab reach the panels, which FormKeyDown needs for Enter to act on them.
    for (PanelKnop *k : {PanelAfdrukvoorbeeld, PanelSluiten}) {
        k->setFixedSize(170, 31);
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
        k->setFocusPolicy(Qt::StrongFocus);
        knoppen->addWidget(k);
    }
    v->addLayout(knoppen);
    // Tab moves from the list to Afdrukvoorbeeld and then to Sluiten.
    setTabOrder(GridRegels, PanelAfdrukvoorbeeld);
    setTabOrder(PanelAfdrukvoorbeeld, PanelSluiten);
    resize(760, 620);

    connect(PanelAfdrukvoorbeeld, &PanelKnop::geklikt, this, [this] {
        // PressPanel runs before the action, and an empty callback only shows the press.
        m_panelDruk->PressPanel(PanelAfdrukvoorbeeld);
        if (m_afdrukvoorbeeld)
            m_afdrukvoorbeeld();
    });
    connect(PanelSluiten, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelSluiten);
        accept();
    });
    // FormKeyDown gets the dialog's keys first; when it returns false the key goes on as usual.
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    GridRegels->setFocus(Qt::OtherFocusReason);
    // An empty explanation list has no first cell to select.
    if (GridRegels->rowCount() > 0)
        GridRegels->setCurrentCell(0, 0);
}

bool TFormToelichting::FormKeyDown(QKeyEvent *k)
{
    // Enter on a focused panel acts as its click; elsewhere the list keeps its own keys.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        QWidget *f = QApplication::focusWidget();
        if (f == PanelAfdrukvoorbeeld || f == PanelSluiten) {
            // Emitting geklikt runs the same handler as a mouse click, press effect included.
            emit static_cast<PanelKnop *>(f)->geklikt();
            return true;
        }
    }
    return false;
}
