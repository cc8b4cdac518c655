/*
 * A dialog that copies clients from last year's database through the data module. Each showing
 * opens the import query and shows its table; done closes the query and empties the model. Grid
 * row numbers are passed as row indices of QueryImporteren() to ImporteerKlantUitQuiraAdviesV, so
 * grid and query share one order. A single import asks for confirmation showing the client's code
 * and surname. Importing all asks once, collects the failure reasons instead of showing them one
 * by one, then reports counts and reasons. Both then refresh the client list, showing any
 * exception as an error.
 */
#include "clients/TFormImporteren.h"

#include "clients/TDataModuleAdvies.h"
#include "clients/VreemdeTabelModel.h"
#include "core/Meldingen.h"
#include "widgets/Venstergrens.h"
#include "widgets/GridKolommen.h"
#include "widgets/Kleuren.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"
#include "widgets/Vensterruimte.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

TFormImporteren::TFormImporteren(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_meldingen(meldingen), m_panelDruk(new PanelDruk(this)),
      m_model(new VreemdeTabelModel(this))
{
    setObjectName(QStringLiteral("FormImporteren"));
    setWindowTitle(QStringLiteral("Importeren uit Quira Advies"));
    setFixedSize(675, 294);
    // The style hint lets Qt fall back to a sans-serif font where the named one is missing.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    auto *uitleg = new QLabel(QStringLiteral("In dit scherm kunt u de klanten importeren uit Quira Advies van vorig jaar.\n"
                                             "Er worden alleen klantgegevens geïmporteerd, geen aangiftegegevens."),
                              this);
    uitleg->setGeometry(12, 8, 651, 34);
    DBGridKlanten = new QTableView(this);
    DBGridKlanten->setObjectName(QStringLiteral("DBGridKlanten"));
    DBGridKlanten->setGeometry(12, 48, 651, 190);
    DBGridKlanten->setModel(m_model);
    DBGridKlanten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridKlanten->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridKlanten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridKlanten->verticalHeader()->setDefaultSectionSize(18);
    QPalette g = DBGridKlanten->palette();
    g.setColor(QPalette::Base, Kleuren::gridCel());
    DBGridKlanten->setPalette(g);

    auto panel = [this](const QString &naam, const QString &tekst, const QRect &r) {
        auto *k = new PanelKnop(tekst, this);
        k->setObjectName(naam);
        k->setGeometry(r);
        return k;
    };
    PanelImporteerKlant = panel(QStringLiteral("PanelImporteerKlant"), QStringLiteral("Geselecteerde klant importeren"),
                                QRect(12, 250, 300, 31));
    PanelImporteerAlles = panel(QStringLiteral("PanelImporteerAlles"), QStringLiteral("Alle klanten importeren"),
                                QRect(320, 250, 230, 31));
    PanelSluiten = panel(QStringLiteral("PanelSluiten"), QStringLiteral("Sluiten"), QRect(558, 250, 105, 31));

    connect(PanelImporteerKlant, &PanelKnop::geklikt, this, &TFormImporteren::PanelImporteerKlantClick);
    connect(PanelImporteerAlles, &PanelKnop::geklikt, this, &TFormImporteren::PanelImporteerAllesClick);
    connect(PanelSluiten, &PanelKnop::geklikt, this, [this] {
        m_panelDruk->PressPanel(PanelSluiten);
        accept();
    });
    // Fits any screen and can be resized: what does not fit scrolls.
    Vensterruimte::maakSchuifbaar(
        this, {{DBGridKlanten, Vensterruimte::Breder | Vensterruimte::Hoger}, {PanelImporteerKlant, Vensterruimte::NaarOnder}, {PanelImporteerAlles, Vensterruimte::NaarOnder}, {PanelSluiten, Vensterruimte::NaarRechts | Vensterruimte::NaarOnder}});
}

void TFormImporteren::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The query is opened again on every showing, so the list reflects the database at that
    // moment.
    m_dm.OpenQueryImporteren(m_meldingen);
    m_model->zetTabel(m_dm.QueryImporteren());
    DBGridKlanten->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        DBGridKlanten->selectRow(0);
    DBGridKlanten->setFocus();
}

void TFormImporteren::done(int r)
{
    // The query is closed whether the dialog was accepted or rejected, before the base class
    // finishes closing.
    m_dm.CloseQueryImporteren();
    m_model->zetTabel({});
    QDialog::done(r);
}

void TFormImporteren::PanelImporteerKlantClick()
{
    m_panelDruk->PressPanel(PanelImporteerKlant);
    const int rij = DBGridKlanten->currentIndex().row();
    const VreemdeTabel &t = m_dm.QueryImporteren();
    // No current row, or one beyond the query's rows, does nothing.
    if (rij < 0 || rij >= t.rijen.size())
        return;
    // The question names the client by the row's Klantcode and Achternaam.
    if (m_meldingen.bevestiging(QStringLiteral("U gaat nu de geselecteerde klant importeren.\nKlantcode: ")
                                + t.tekst(rij, QStringLiteral("Klantcode")) + u'\n' + QStringLiteral("Klantnaam: ")
                                + t.tekst(rij, QStringLiteral("Achternaam")) + u'\n' + u'\n'
                                + QStringLiteral("Wilt u doorgaan ?"))
        != Meldingen::Antwoord::Ok)
        return;
    // A failure has been shown by the import itself, once.
    if (m_dm.ImporteerKlantUitQuiraAdviesV(rij, m_meldingen))
        m_meldingen.informatie(QStringLiteral("Klant succesvol geïmporteerd."));
    // The refresh runs whether the import succeeded or not, but not after the user declines. An
    // exception is shown instead of leaving the slot.
    try {
        m_dm.VernieuwKlanten();
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
    }
}

void TFormImporteren::PanelImporteerAllesClick()
{
    m_panelDruk->PressPanel(PanelImporteerAlles);
    if (m_meldingen.bevestiging(QStringLiteral("U gaat nu alle klanten importeren.\n\nWilt u doorgaan ?"))
        != Meldingen::Antwoord::Ok)
        return;
    const VreemdeTabel &t = m_dm.QueryImporteren();
    // The reasons are gathered and told once, with the counts, instead of a box per client.
    OpnameMeldingen redenen;
    int geimporteerd = 0;
    for (int rij = 0; rij < t.rijen.size(); ++rij) {
        // The selection moves along with the row being imported.
        DBGridKlanten->selectRow(rij);
        if (m_dm.ImporteerKlantUitQuiraAdviesV(rij, redenen))
            ++geimporteerd;
    }
    // For example, 40 rows with 37 imported gives 3 skipped.
    const int overgeslagen = int(t.rijen.size()) - geimporteerd;
    // The noun follows the count: 1 gives "klant", any other count "klanten".
    QString verslag = QStringLiteral("Klaar met importeren.\nGeïmporteerd: %1 %2.")
                          .arg(geimporteerd)
                          .arg(geimporteerd == 1 ? QStringLiteral("klant") : QStringLiteral("klanten"));
    if (overgeslagen > 0) {
        verslag += QStringLiteral("\nNiet geïmporteerd: %1 %2.").arg(overgeslagen).arg(overgeslagen == 1 ? QStringLiteral("klant")
                                                                                                      : QStringLiteral("klanten"));
        // The first reasons, each on one line; a long list is cut short rather than a box
        // taller than the screen.
        const QStringList teksten = redenen.teksten();
        // At most 15 reasons are listed. With 20 reasons, 15 are shown and the report ends with "…
        // en nog 5."
        const int getoond = int(std::min<qsizetype>(teksten.size(), 15));
        for (int i = 0; i < getoond; ++i)
            verslag += u'\n' + QString(teksten[i]).replace(QStringLiteral("Klant kan niet geïmporteerd worden.\n"), QString())
                                   .replace(u'\n', u' ');
        if (teksten.size() > getoond)
            verslag += QStringLiteral("\n… en nog %1.").arg(teksten.size() - getoond);
        // Any skipped client makes the report a warning; otherwise it is information.
        m_meldingen.waarschuwing(verslag);
    } else {
        m_meldingen.informatie(verslag);
    }
    try {
        m_dm.VernieuwKlanten();
    } catch (const std::exception &e) {
        m_meldingen.fout(Venstergrens::tekst(e));
    }
}
