/*
 * A picker of a tax office from the list in the file bestand, which starts as
 * Inspecties::standaardBestand(). Each showing reads the file with Inspecties::LeesInspectieLijst
 * and fills a three-column grid. The grid itself holds the list: regels reads it back and
 * zetRegels writes it, which is how sorting by a double-clicked title works. A double click on a
 * cell, OK, or Enter stores the current row's office code in SelectedInspectie and accepts.
 */
#include "clients/TFormInspecties.h"

#include "core/Meldingen.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/VensterToetsen.h"
#include "widgets/Vensterruimte.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

TFormInspecties::TFormInspecties(Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), bestand(Inspecties::standaardBestand()), m_meldingen(meldingen),
      m_panelDruk(new PanelDruk(this))
{
    setObjectName(QStringLiteral("FormInspecties"));
    setWindowTitle(QStringLiteral("Selecteer inspectie"));
    setFixedSize(520, 420);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    setPalette(p);

    // Starts with no rows and three columns: office code, office name and place.
    StringGridInspecties = new QTableWidget(0, 3, this);
    StringGridInspecties->setObjectName(QStringLiteral("StringGridInspecties"));
    StringGridInspecties->setGeometry(10, 10, 500, 350);
    StringGridInspecties->setHorizontalHeaderLabels(
        {QStringLiteral("Kantoor"), QStringLiteral("Kantoornaam (sorteren: dubbelklik)"), QStringLiteral("Plaatsnaam")});
    StringGridInspecties->setColumnWidth(0, 63);
    StringGridInspecties->setColumnWidth(1, 256);
    StringGridInspecties->setColumnWidth(2, 154);
    StringGridInspecties->verticalHeader()->hide();
    StringGridInspecties->verticalHeader()->setDefaultSectionSize(18);
    StringGridInspecties->horizontalHeader()->setSectionsClickable(true);
    StringGridInspecties->horizontalHeader()->setHighlightSections(false);
    StringGridInspecties->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridInspecties->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridInspecties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette g = StringGridInspecties->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    StringGridInspecties->setPalette(g);

    PanelOk = new PanelKnop(QStringLiteral("OK"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    PanelOk->setGeometry(290, 375, 105, 31);
    PanelCancel = new PanelKnop(QStringLiteral("Annuleren"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    PanelCancel->setGeometry(405, 375, 105, 31);
    for (PanelKnop *k : {PanelOk, PanelCancel}) {
        k->zetFocusKleur(Kleuren::panelFocusDialoog());
        k->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(StringGridInspecties, PanelOk);
    setTabOrder(PanelOk, PanelCancel);

    // Only a double click on a title sorts, as its header text says; a single click does nothing.
    connect(StringGridInspecties->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TFormInspecties::sorteer);
    // The cell's position is ignored; kies uses the current row, which the double click has
    // already set.
    connect(StringGridInspecties, &QTableWidget::cellDoubleClicked, this, [this] { kies(); });
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        kies();
    });
    connect(PanelCancel, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    });
    new VensterToetsen(this, [this](QKeyEvent *k) { return FormKeyDown(k); });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{StringGridInspecties, Vensterruimte::Breder | Vensterruimte::Hoger}, {PanelOk, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}, {PanelCancel, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void TFormInspecties::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    vulGrid();
    StringGridInspecties->setFocus();
}

bool TFormInspecties::FormKeyDown(QKeyEvent *k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Enter chooses the selected office, or acts as the focused panel; a dialog's default
    // button never closes it behind the user's back.
    if (focusWidget() == PanelCancel)
        emit PanelCancel->geklikt();
    else
        emit PanelOk->geklikt();
    return true;
}

void TFormInspecties::zetRegels(const QList<InspectieRegel> &regels)
{
    // setRowCount trims or extends the grid. setItem replaces, and deletes, any item already in
    // that cell.
    StringGridInspecties->setRowCount(int(regels.size()));
    for (int r = 0; r < regels.size(); ++r) {
        const QStringList cellen{regels[r].kantoor, regels[r].naam, regels[r].plaats};
        for (int k = 0; k < 3; ++k)
            StringGridInspecties->setItem(r, k, new QTableWidgetItem(cellen[k]));
    }
}

QList<InspectieRegel> TFormInspecties::regels() const
{
    QList<InspectieRegel> uit;
    // A cell with no item reads as an empty string, so every row yields three values.
    auto cel = [this](int r, int k) {
        const QTableWidgetItem *i = StringGridInspecties->item(r, k);
        return i ? i->text() : QString();
    };
    for (int r = 0; r < StringGridInspecties->rowCount(); ++r)
        uit.append({cel(r, 0), cel(r, 1), cel(r, 2)});
    return uit;
}

void TFormInspecties::vulGrid()
{
    const std::optional<QList<InspectieRegel>> lijst = Inspecties::LeesInspectieLijst(bestand, m_meldingen);
    // When reading fails, the grid keeps its previous rows; an empty list, by contrast, empties
    // it.
    if (!lijst)
        return;
    zetRegels(*lijst);
    // Making the first row current lets OK or Enter choose at once.
    if (!lijst->isEmpty())
        StringGridInspecties->setCurrentCell(0, 0);
}

void TFormInspecties::sorteer(int kolom)
{
    // The selected office stays selected wherever it lands.
    const int huidig = StringGridInspecties->currentRow();
    QList<InspectieRegel> lijst = regels();
    // The selected office is copied by value and found again after sorting by equality. With
    // duplicate rows the first match wins; with no current row nothing is reselected.
    const InspectieRegel gekozen = huidig >= 0 && huidig < lijst.size() ? lijst[huidig] : InspectieRegel{};
    Inspecties::sorteer(lijst, kolom);
    zetRegels(lijst);
    const int nieuw = int(lijst.indexOf(gekozen));
    if (nieuw >= 0)
        StringGridInspecties->setCurrentCell(nieuw, 0);
}

void TFormInspecties::kies()
{
    const int r = StringGridInspecties->currentRow();
    // No current row, or one with no code cell, leaves the dialog open.
    if (r < 0 || !StringGridInspecties->item(r, 0))
        return;
    // Only the office code from the first column is returned to the caller.
    SelectedInspectie = StringGridInspecties->item(r, 0)->text();
    accept();
}
