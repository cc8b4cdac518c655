/*
 * Lets the user pick one or all of the rows the gift module loads for import, and hands each to
 * the module's import routine. Showing the window opens the import query and copies its rows into
 * m_bron, which the grid's model reads. Closing by any route goes through done, which closes the
 * query and empties the list. Each import first tells the module which row is current, then
 * reports the result and refreshes the module's tables so the list of returns shows the new ones.
 */
#include "schenkingvenster/TFormImportSchenking.h"

#include "core/Meldingen.h"
#include "forms/RijenLijst.h"
#include "schenking/TDataModuleSchenking.h"
#include "widgets/GridKolommen.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Stijl.h"
#include "widgets/Venstergrens.h"
#include "widgets/Vensterruimte.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

const QString Mislukt = QStringLiteral("Er is iets fout gegaan tijdens het importeren.");

} // namespace

// The model is given a reference to m_bron, which the header declares before m_model, so the list
// exists when the model is built; each pair maps a field of the row to the heading shown for it.
TFormImportSchenking::TFormImportSchenking(TDataModuleSchenking &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_model(new RijenLijst(QStringLiteral("SchAlgemeen"), m_bron,
                             {{QStringLiteral("VerkNaam"), QStringLiteral("Naam")},
                              {QStringLiteral("VerkAdres"), QStringLiteral("Adres")},
                              {QStringLiteral("VerkPostcode"), QStringLiteral("Postcode")},
                              {QStringLiteral("VerkWoonplaats"), QStringLiteral("Woonplaats")},
                              {QStringLiteral("VerkGeboortedatum"), QStringLiteral("Geboortedatum")},
                              {QStringLiteral("VerkSofinummer"), QStringLiteral("Sofinummer")}},
                             false, this))
{
    setObjectName(QStringLiteral("FormImportSchenking"));
    setWindowTitle(QStringLiteral("Importeren uit Quira Advies"));
    setFixedSize(713, 294);
    Stijl::zetVenster(this);

    auto *uitleg = new QLabel(QStringLiteral("In dit scherm kunt u de schenkingen importeren uit Quira Advies van vorig jaar.\n"
                                             " Alleen de gegevens van de Verkrijger worden geïmporteerd, geen aangiftegegevens."),
                              this);
    QFont vet = uitleg->font();
    vet.setBold(true);
    uitleg->setFont(vet);
    uitleg->setGeometry(12, 8, 689, 34);
    DBGridKlanten = new QTableView(this);
    DBGridKlanten->setObjectName(QStringLiteral("DBGridKlanten"));
    DBGridKlanten->setGeometry(12, 48, 689, 190);
    DBGridKlanten->setModel(m_model);
    DBGridKlanten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridKlanten->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridKlanten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridKlanten->verticalHeader()->setDefaultSectionSize(18);
    DBGridKlanten->verticalHeader()->hide();
    QPalette g = DBGridKlanten->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    g.setColor(QPalette::Text, Qt::black);
    DBGridKlanten->setPalette(g);

    auto panel = [this](const QString &naam, const QString &tekst, const QRect &r) {
        auto *k = new PanelKnop(tekst, this);
        k->setObjectName(naam);
        k->setGeometry(r);
        k->setFocusPolicy(Qt::StrongFocus);
        return k;
    };
    PanelImportSelected = panel(QStringLiteral("PanelImportSelected"), QStringLiteral("Geselecteerde schenking importeren"),
                                QRect(12, 250, 330, 31));
    PanelImportAll = panel(QStringLiteral("PanelImportAll"), QStringLiteral("Alle schenkingen importeren"),
                           QRect(350, 250, 262, 31));
    PanelClose = panel(QStringLiteral("PanelClose"), QStringLiteral("Sluiten"), QRect(620, 250, 81, 31));

    connect(PanelImportSelected, &PanelKnop::geklikt, this, &TFormImportSchenking::PanelImportSelectedClick);
    connect(PanelImportAll, &PanelKnop::geklikt, this, &TFormImportSchenking::PanelImportAllClick);
    // Sluiten goes through accept and so through done, which closes the import query.
    connect(PanelClose, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelClose);
        accept();
    });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{DBGridKlanten, Vensterruimte::Breder | Vensterruimte::Hoger}, {PanelImportSelected, Vensterruimte::NaarOnder}, {PanelImportAll, Vensterruimte::NaarOnder}, {PanelClose, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void TFormImportSchenking::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The query is opened inside Venstergrens::voerUit with the messages object, and the rows are
    // copied only afterwards, so m_bron holds what the opened query offers.
    Venstergrens::voerUit(m_meldingen, [this] { m_dm.OpenQueryImporteren(); });
    m_bron = m_dm.importBron();
    // The model reads m_bron by reference, so it must be told to refresh after the list is
    // replaced, or the grid keeps showing the old rows.
    m_model->vernieuw();
    DBGridKlanten->resizeColumnsToContents();
    FitGridColumns(DBGridKlanten);
    // Selecting row 0 only when rows exist gives the grid a current index, so "Geselecteerde
    // schenking importeren" works without a click first.
    if (!m_bron.isEmpty())
        DBGridKlanten->selectRow(0);
    DBGridKlanten->setFocus(Qt::OtherFocusReason);
}

void TFormImportSchenking::done(int r)
{
    m_dm.SluitQueryImporteren();
    // Clearing before the model refresh leaves an empty grid for the next show instead of last
    // time's rows.
    m_bron.clear();
    m_model->vernieuw();
    QDialog::done(r);
}

void TFormImportSchenking::vernieuwAangiften()
{
    Venstergrens::voerUit(m_meldingen, [this] { m_dm.RefreshTables(); });
}

void TFormImportSchenking::PanelImportSelectedClick()
{
    m_panelDruk->PressPanel(PanelImportSelected);
    // Without a source (donor not found, no connection) there is nothing to import.
    const int rij = DBGridKlanten->currentIndex().row();
    if (rij < 0 || rij >= m_bron.size())
        return;
    if (m_meldingen.bevestiging(QStringLiteral("U gaat nu de geselecteerde schenking importeren.\nVerkrijger: ")
                                + m_bron[rij].tekst(QStringLiteral("VerkNaam")) + u'\n' + u'\n'
                                + QStringLiteral("Wilt u doorgaan ?"))
        != Meldingen::Antwoord::Ok)
        return;
    // The module imports the row set here, so this call must come before
    // ImporteerSchenkingUitQuiraAdviesV.
    m_dm.zetHuidigeImportRij(rij);
    if (m_dm.ImporteerSchenkingUitQuiraAdviesV())
        m_meldingen.informatie(QStringLiteral("Klant succesvol geïmporteerd."));
    else
        m_meldingen.fout(Mislukt);
    // The tables are refreshed whether or not the import succeeded.
    vernieuwAangiften();
}

void TFormImportSchenking::PanelImportAllClick()
{
    m_panelDruk->PressPanel(PanelImportAll);
    if (m_bron.isEmpty())
        return;
    if (m_meldingen.bevestiging(QStringLiteral("U gaat nu alle schenkingen importeren.\n\nWilt u doorgaan ?"))
        != Meldingen::Antwoord::Ok)
        return;
    // A failed row is reported with its recipient's name and the loop goes on: with three rows
    // where the second fails, one error message appears, rows one and three are imported, and
    // "Klaar met importeren." follows anyway.
    for (int rij = 0; rij < m_bron.size(); ++rij) {
        // Selecting each row moves the grid along with the import, so the user sees which
        // recipient is being handled.
        DBGridKlanten->selectRow(rij);
        m_dm.zetHuidigeImportRij(rij);
        if (!m_dm.ImporteerSchenkingUitQuiraAdviesV())
            m_meldingen.fout(Mislukt + QStringLiteral("\nVerkrijger: ") + m_bron[rij].tekst(QStringLiteral("VerkNaam")));
    }
    m_meldingen.informatie(QStringLiteral("Klaar met importeren."));
    vernieuwAangiften();
}
