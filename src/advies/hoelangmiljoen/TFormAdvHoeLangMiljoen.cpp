/*
 * A client window that shows how long a capital lasts under a fixed monthly withdrawal. The
 * withdrawal edit and the three result labels are bound to AdvAlgemeen through the form binder.
 * The pot grid is copied by hand instead: toonPotten fills it from gegevens().AdvMiljoen, and
 * neemOver writes each edited cell back into the matching row. m_laden and signal blockers keep
 * that fill from being written back. gridToetsen handles keys in the grid, moving through the
 * cells and posting through bewaarGrid. reken runs CalcAdvMiljoen on the client's data;
 * toonUitkomst repaints both grids, the lower one from PottenOpVolgorde.
 */
#include "advies/AdviesAfdruk.h"
#include "advies/hoelangmiljoen/ppReportHoeLangMiljoen.h"
#include "adviesvenster/AdviesVenster.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "calculators/Snelberekeningen.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"
#include "widgets/ToetsFilter.h"
#include "widgets/VensterToetsen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

namespace A = Veld::AdvAlgemeen;
namespace M = Veld::AdvMiljoen;

const QString Uitleg = QStringLiteral(
    "Deze module berekent hoe lang een bedrag meegaat bij een ingegeven opname per maand.\n"
    "Er kunnen meerdere bedragen ingegeven worden, elk met een eigen percentage.\n"
    "In de onderste tabel is de volgorde zichtbaar waarin de bedragen worden verlaagd.\n"
    "Het bedrag dat tegen het laagste percentage uitstaat wordt als eerste verlaagd, enz.\n"
    "Het in te geven percentage is de effectieve rente op jaarbasis.\n"
    "Aangezien de opname per maand is, rekent de module het jaarpercentage eerst terug\n"
    "naar het bijbehorende samengestelde maandpercentage.\n"
    "Als het bedrag na 100 jaar nog niet op is dan stopt de berekening.\n"
    "Het getoonde aantal jaren en maanden is het aantal maal dat het gehele maandelijks\n"
    "op te nemen bedrag opgenomen kan worden na bijschrijving van de rente.\n"
    "Het resterend bedrag is wat er na het getoonde aantal jaren en maanden nog over is.\n"
    "Er wordt nog geen rekening gehouden met verschuldigde belasting.");

// The column order matches the header labels and the three items nieuweRij creates. neemOver
// treats every column after KolBedrag as the rate.
enum Kolom { KolOmschrijving, KolBedrag, KolPercentage };

// Rates take decimals through the positive-decimal filter; amounts in KolBedrag use
// KeyPressPosNumber.
void percentage(QChar &c) { KeyPressPosFloat(c); }

// The cells of the pots take what their column takes: any text, whole euros, a rate.
class PotDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &optie, const QModelIndex &index) const override
    {
        // The base editor must be a QLineEdit; if it is not, nullptr is returned and the cell
        // opens no editor.
        auto *e = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(ouder, optie, index));
        if (!e)
            return nullptr;
        if (index.column() == KolOmschrijving) {
            e->setMaxLength(128);
        } else {
            // Amounts and rates are limited to 14 characters and filtered per column; only the
            // description takes any text, up to 128 characters.
            e->setMaxLength(14);
            ToetsFilter::installeer(e, index.column() == KolBedrag ? KeyPressPosNumber : percentage);
        }
        return e;
    }
};

// How long a capital lasts: the pots typed in the upper grid, the order in which they are used
// and what each lasted in the lower one, the overall result between them. The figures are the
// client's, not a year's.
class TFormAdvHoeLangMiljoen : public AdviesVenster
{
public:
    TFormAdvHoeLangMiljoen(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : AdviesVenster(dm, meldingen, QStringLiteral("Hoe lang duurt een miljoen ?"), QStringLiteral("miljoen.html"), parent)
    {
        setObjectName(QStringLiteral("FormAdvHoeLangMiljoen"));
        // This calculation has no year, so the year combo is hidden and given one empty choice;
        // kiesJaar ignores changes.
        ComboBoxJaar->hide();
        zetKeuzes({QString()}, 0);
        auto *hoofd = new QVBoxLayout(this);
        hoofd->setContentsMargins(16, 14, 16, 14);
        hoofd->setSpacing(10);
        // The lambda reaches gegevens() each time it is used, so the binder follows whatever data
        // the window currently holds.
        FormBinder &b = binder(Tabellen::AdvAlgemeen, [this]() -> AdviesWeergave & { return gegevens().AdvAlgemeen; });

        auto *boven = new Rekenblad(this);
        boven->rij(QStringLiteral("Maandelijks op te nemen bedrag"));
        DBEditOpnameMaand = invoer(boven, b, A::OpnameMaand, QRect(), KeyPressPosNumber);
        DBEditOpnameMaand->setMinimumWidth(130);
        boven->plaats(DBEditOpnameMaand);
        boven->regelTekst(QStringLiteral("Vul hieronder de bedragen in en tegen welk jaarpercentage die bedragen uitstaan."));
        hoofd->addWidget(boven);

        GridPotten = new QTableWidget(0, 3, this);
        GridPotten->setObjectName(QStringLiteral("GridPotten"));
        GridPotten->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Bedrag"), QStringLiteral("Percentage")});
        GridPotten->setItemDelegate(new PotDelegate(GridPotten));
        GridPotten->setSelectionBehavior(QAbstractItemView::SelectItems);
        GridPotten->setSelectionMode(QAbstractItemView::SingleSelection);
        // With every edit trigger set, typing in a selected cell starts editing at once.
        GridPotten->setEditTriggers(QAbstractItemView::AllEditTriggers);
        GridPotten->horizontalHeader()->setSectionResizeMode(KolOmschrijving, QHeaderView::Stretch);
        GridPotten->setMinimumHeight(160);
        // Every cell change goes to neemOver, including those made in code. This is why toonPotten
        // sets m_laden and blocks signals while filling the grid.
        connect(GridPotten, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) { neemOver(it); });
        hoofd->addWidget(GridPotten, 1);

        auto *midden = new Rekenblad(this);
        QFont vet = font();
        vet.setBold(true);
        midden->rij(QStringLiteral("Aantal jaren"));
        QLabel *jaren = uitkomst(midden, b, A::LooptijdJaar, QRect());
        midden->plaats(jaren);
        midden->rij(QStringLiteral("Aantal maanden"));
        midden->plaats(uitkomst(midden, b, A::LooptijdMaand, QRect()));
        midden->rij(QStringLiteral("Resterend bedrag"));
        QLabel *rest = uitkomst(midden, b, A::BedragEind, QRect());
        rest->setFont(vet);
        midden->plaats(rest);
        hoofd->addWidget(midden);

        GridVolgorde = new QTableWidget(0, 4, this);
        GridVolgorde->setObjectName(QStringLiteral("GridVolgorde"));
        GridVolgorde->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Aantal jaren"),
                                                 QStringLiteral("Aantal maanden"), QStringLiteral("Restant")});
        // The lower grid is output only: it cannot be edited and takes no focus, so Tab passes it
        // by.
        GridVolgorde->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridVolgorde->setFocusPolicy(Qt::NoFocus);
        GridVolgorde->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        GridVolgorde->setMinimumHeight(140);
        hoofd->addWidget(GridVolgorde, 1);

        auto *knoppen = new QHBoxLayout;
        const std::pair<QString, std::function<void()>> acties[] = {
            {QStringLiteral("Bereken"), [this] { herbereken(); }},
            {QStringLiteral("Verwijder"), [this] { PanelVerwijderClick(); }},
            {QStringLiteral("Uitleg"), [this] { this->meldingen().informatie(Uitleg); }},
            {QStringLiteral("Print"), [this] { PanelPrintClick(); }},
            {QStringLiteral("Sluiten"), [this] { close(); }}};
        // The tab order runs from the withdrawal edit to the upper grid and then through the
        // buttons in the order listed; the lower grid is left out.
        QList<QWidget *> volgorde{DBEditOpnameMaand, GridPotten};
        for (const auto &[tekst, actie] : acties) {
            PanelKnop *k = knop(this, QStringLiteral("Panel") + tekst, tekst, QRect(), actie, actie);
            k->setFocusPolicy(Qt::StrongFocus);
            k->setMinimumSize(100, 31);
            knoppen->addWidget(k);
            volgorde << k;
        }
        hoofd->addLayout(knoppen);
        setMinimumSize(560, 620);
        for (int i = 0; i + 1 < volgorde.size(); ++i)
            setTabOrder(volgorde[i], volgorde[i + 1]);

        // The grid's own keys, seen before the window's: Enter goes along the cells and opens a
        // new row after the last one; the arrows stay in the grid; Tab posts on its way.
        new VensterToetsen(this, [this](QKeyEvent *k) { return gridToetsen(k); });
    }

    QLineEdit *DBEditOpnameMaand;
    QTableWidget *GridPotten, *GridVolgorde;

protected:
    void kiesJaar(int) override {}
    void openTabellen() override { gegevens().OpenTablesAdvMiljoen(); }
    void postTabellen() override { gegevens().PostTablesAdvMiljoen(); }
    void sluitTabellen() override { gegevens().CloseTablesAdvMiljoen(); }
    void reken() override
    {
        AdviesModule::Miljoen uit;
        AdviesModule::CalcAdvMiljoen(dm(), klant(), meldingen(), uit);
    }
    void toonUitkomst() override { toonPotten(); }
    QWidget *eersteVeld() const override { return DBEditOpnameMaand; }

private:
    // While a cell is being edited, focus sits on its editor, a child of the grid. That is why the
    // check accepts descendants as well as the grid itself.
    bool inGrid() const
    {
        const QWidget *f = focusWidget();
        return f && (f == GridPotten || GridPotten->isAncestorOf(f));
    }

    bool gridToetsen(QKeyEvent *k)
    {
        // Tab is handled wherever focus is: returning false lets the normal move happen, and the
        // queued post runs only after that move.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // After the move, which hands an open cell's text to its row.
            QMetaObject::invokeMethod(this, [this] { bewaarGrid(); }, Qt::QueuedConnection);
            return false;
        }
        if (!inGrid())
            return false;
        // currentRow and currentColumn give -1 when no cell is current; clamping makes the keys
        // act as if cell (0,0) were current.
        const int rij = std::max(0, GridPotten->currentRow());
        const int kolom = std::max(0, GridPotten->currentColumn());
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Moving on hands an open cell's text to its row; then the rows are posted.
            if (kolom < KolPercentage) {
                GridPotten->setCurrentCell(rij, kolom + 1);
            } else {
                if (rij + 1 >= GridPotten->rowCount())
                    nieuweRij();
                GridPotten->setCurrentCell(rij + 1, KolOmschrijving);
            }
            bewaarGrid();
            return true;
        case Qt::Key_Down:
            if (rij + 1 < GridPotten->rowCount())
                GridPotten->setCurrentCell(rij + 1, kolom);
            // The arrows are consumed even at the first or last row, so they never move focus out
            // of the grid.
            return true;
        case Qt::Key_Up:
            if (rij > 0)
                GridPotten->setCurrentCell(rij - 1, kolom);
            return true;
        default:
            return false;
        }
    }

    void bewaarGrid()
    {
        // Nothing is posted while the tables are closed.
        if (isOpen())
            veilig([this] { bewaar(); });
    }

    void nieuweRij()
    {
        // Signals are blocked so that creating the three empty items does not call neemOver.
        const QSignalBlocker stil(GridPotten);
        const int r = GridPotten->rowCount();
        GridPotten->insertRow(r);
        for (int c = 0; c < 3; ++c)
            GridPotten->setItem(r, c, new QTableWidgetItem);
        GridPotten->item(r, KolBedrag)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridPotten->item(r, KolPercentage)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // A cell typed: into the pot of its row, a new pot for the row below the last one.
    void neemOver(QTableWidgetItem *it)
    {
        // Edits are skipped while toonPotten fills the grid or while the tables are closed.
        if (m_laden || !isOpen())
            return;
        AdviesWeergave &w = gegevens().AdvMiljoen;
        const int r = it->row();
        const QString t = it->text().trimmed();
        // A new row left empty is no pot.
        if (r >= w.rijen().size() && t.isEmpty())
            return;
        while (w.rijen().size() <= r)
            w.voegToe();
        // The row is changed only after bewerk, the same order PanelVerwijderClick keeps before
        // removing a row.
        w.bewerk();
        Rij &pot = w.rijen()[r];
        switch (it->column()) {
        case KolOmschrijving:
            pot.zet(M::Omschrijving, t);
            break;
        case KolBedrag:
            // Amounts and rates are both parsed by leesBedrag and stored as Currency.
            pot.zet(M::BedragBegin, Snelberekeningen::leesBedrag(t));
            break;
        default:
            pot.zet(M::PercentageJaar, Snelberekeningen::leesBedrag(t));
            break;
        }
    }

    void toonPotten()
    {
        // m_laden covers the whole fill, as well as the blockers around each step.
        m_laden = true;
        const QList<Rij> &potten = gegevens().AdvMiljoen.rijen();
        {
            const QSignalBlocker stil(GridPotten);
            GridPotten->setRowCount(0);
        }
        for (const Rij &p : potten) {
            nieuweRij();
            const int r = GridPotten->rowCount() - 1;
            const QSignalBlocker stil(GridPotten);
            GridPotten->item(r, KolOmschrijving)->setText(p.tekst(M::Omschrijving));
            // The amount loses its dots before it goes into the editable cell; the read-only lower
            // grid keeps them.
            GridPotten->item(r, KolBedrag)->setText(Opmaak::bedrag(p.bedrag(M::BedragBegin)).remove(u'.'));
            GridPotten->item(r, KolPercentage)->setText(Opmaak::percentage(p.bedrag(M::PercentageJaar)));
        }
        // Always a row to type a new pot in.
        if (potten.isEmpty())
            nieuweRij();
        // The lower grid follows PottenOpVolgorde, the order in which the pots are used, not the
        // stored order of the upper grid.
        const QList<Rij> volgorde = gegevens().PottenOpVolgorde();
        GridVolgorde->setRowCount(int(volgorde.size()));
        for (int r = 0; r < volgorde.size(); ++r) {
            const Rij &p = volgorde[r];
            const QStringList cellen{p.tekst(M::Omschrijving), QString::number(p.geheel(M::LooptijdJaar)),
                                     QString::number(p.geheel(M::LooptijdMaand)), Opmaak::bedrag(p.bedrag(M::BedragEind))};
            for (int c = 0; c < cellen.size(); ++c) {
                auto *it = new QTableWidgetItem(cellen[c]);
                if (c > 0)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                GridVolgorde->setItem(r, c, it);
            }
        }
        m_laden = false;
    }

    void PanelVerwijderClick()
    {
        const int r = GridPotten->currentRow();
        // Only a row backed by a stored pot can be removed; the empty typing row beyond the last
        // pot is refused before anything is asked.
        if (!isOpen() || r < 0 || r >= gegevens().AdvMiljoen.rijen().size())
            return;
        if (!meldingen().bevestigd(QStringLiteral("Wilt u de geselecteerde regel verwijderen ?"), Meldingen::Knoppen::YesNo))
            return;
        AdviesWeergave &w = gegevens().AdvMiljoen;
        w.bewerk();
        w.rijen().removeAt(r);
        // The result is recalculated right away, so the totals and the lower grid reflect only the
        // remaining pots.
        herbereken();
    }

    void PanelPrintClick()
    {
        // The letter is built from the client's stored tables through Afdruk::lees, the same
        // reader the JSON print path uses on its in-memory database.
        druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
            return ppReportHoeLangMiljoen::maak(
                afdruk.brief(), ppReportHoeLangMiljoen::Afdruk::lees(dm(), klant().klantNr), doc, fout);
        });
    }

    // True only while toonPotten fills the grids; it keeps neemOver from writing the loaded values
    // back.
    bool m_laden = false;
};

} // namespace

Rekenvenster rekenvenster_HoeLangMiljoen()
{
    Rekenvenster v;
    v.naam = QStringLiteral("HoeLangMiljoen");
    // The window needs the data module for the client's tables, unlike the present-value dialog.
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormAdvHoeLangMiljoen(dm, m, ouder);
    };
    return v;
}
