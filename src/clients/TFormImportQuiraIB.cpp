/*
 * A taxpayer picker over the database named by Alias, which the caller sets before showing the
 * dialog. QuiraIB::lees fills a VreemdeTabelModel that is shown read-only, one row selectable at a
 * time. Each showing sets the title and resets the order to ZOEKNAAM before reading. A click on a
 * title reads the list again in that column's order, keeping the current taxpayer selected. OK or
 * a double click on a row turns the current row into Gekozen through QuiraIB::neemOver and closes
 * with accept; done empties the model however the dialog closes.
 */
#include "clients/TFormImportQuiraIB.h"

#include "clients/VreemdeTabelModel.h"
#include "core/Meldingen.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/Vensterruimte.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

TFormImportQuiraIB::TFormImportQuiraIB(Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)), m_model(new VreemdeTabelModel(this))
{
    setObjectName(QStringLiteral("FormImportQuiraIB"));
    setFixedSize(907, 377);
    Stijl::zetVenster(this);

    DBGridKlanten = new QTableView(this);
    DBGridKlanten->setObjectName(QStringLiteral("DBGridKlanten"));
    DBGridKlanten->setGeometry(10, 10, 887, 300);
    DBGridKlanten->setModel(m_model);
    DBGridKlanten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridKlanten->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridKlanten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridKlanten->verticalHeader()->setDefaultSectionSize(18);
    DBGridKlanten->verticalHeader()->setFixedWidth(14); // the record indicator column
    DBGridKlanten->horizontalHeader()->setSectionsClickable(true);
    QPalette g = DBGridKlanten->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    DBGridKlanten->setPalette(g);

    CheckBoxOmwisselen = new QCheckBox(QStringLiteral("Belastingplichtige en Partner omwisselen tijdens importeren"), this);
    CheckBoxOmwisselen->setObjectName(QStringLiteral("CheckBoxOmwisselen"));
    CheckBoxOmwisselen->setGeometry(10, 328, 520, 20);

    PanelOk = new PanelKnop(QStringLiteral("OK"), this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    PanelOk->setGeometry(677, 322, 105, 31);
    PanelCancel = new PanelKnop(QStringLiteral("Annuleren"), this);
    PanelCancel->setObjectName(QStringLiteral("PanelCancel"));
    PanelCancel->setGeometry(792, 322, 105, 31);
    for (PanelKnop *k : {PanelOk, PanelCancel})
        k->zetFocusKleur(Kleuren::panelFocusDialoog());

    // A title click orders; a double click on a title is no choice (the header takes it), a
    // double click on a row is.
    connect(DBGridKlanten->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormImportQuiraIB::DBGridKlantenTitleClick);
    // The double-clicked row has already become current, so NeemOver takes that row.
    connect(DBGridKlanten, &QTableView::doubleClicked, this, [this] { NeemOver(); });
    connect(PanelOk, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelOk);
        NeemOver();
    });
    connect(PanelCancel, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelCancel);
        reject();
    });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{DBGridKlanten, Vensterruimte::Breder | Vensterruimte::Hoger}, {CheckBoxOmwisselen, Vensterruimte::NaarOnder}, {PanelOk, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}, {PanelCancel, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void TFormImportQuiraIB::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Both the title and the read depend on Alias, so it must be set before showing.
    setWindowTitle(QStringLiteral("Import uit Quira IB 20") + QuiraIB::jaarcijfers(Alias));
    SortColumn = QStringLiteral("ZOEKNAAM");
    // A failed read is reported with the alias; the grid still shows whatever lees put into the
    // table.
    if (!leesLijst())
        m_meldingen.fout(QuiraIB::verbindingsFout(Alias));
    DBGridKlanten->setFocus();
}

bool TFormImportQuiraIB::leesLijst()
{
    VreemdeTabel t;
    const bool ok = QuiraIB::lees(Alias, SortColumn, t);
    // The model is replaced even when reading fails. Selecting row 0 gives NeemOver a current row
    // straight away.
    m_model->zetTabel(t);
    DBGridKlanten->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        DBGridKlanten->selectRow(0);
    return ok;
}

void TFormImportQuiraIB::DBGridKlantenTitleClick(int kolom)
{
    const VreemdeTabel &t = m_model->tabel();
    // A section outside the table's columns is ignored.
    if (kolom < 0 || kolom >= t.kolommen.size())
        return;
    // The taxpayer that was current stays current in the new order.
    const int rij = DBGridKlanten->currentIndex().row();
    // The current row's values are captured before reading again and found afterwards by equality.
    // Identical rows match the first one; if there is no match, the selection stays on row 0 as
    // set by leesLijst.
    const QVariantList huidig = rij >= 0 && rij < t.rijen.size() ? t.rijen[rij] : QVariantList();
    SortColumn = t.kolommen[kolom];
    if (!leesLijst()) {
        m_meldingen.fout(QuiraIB::verbindingsFout(Alias));
        return;
    }
    const int nieuw = int(m_model->tabel().rijen.indexOf(huidig));
    if (nieuw >= 0)
        DBGridKlanten->selectRow(nieuw);
}

void TFormImportQuiraIB::NeemOver()
{
    const int rij = DBGridKlanten->currentIndex().row();
    // An empty list, or no current row, leaves Gekozen unchanged and the dialog open.
    if (rij < 0 || rij >= m_model->rowCount())
        return;
    Gekozen = QuiraIB::neemOver(m_model->tabel(), rij, CheckBoxOmwisselen->isChecked());
    accept();
}

void TFormImportQuiraIB::done(int r)
{
    // Gekozen is set before accept, so emptying the model here loses nothing the caller needs.
    m_model->zetTabel({});
    QDialog::done(r);
}
