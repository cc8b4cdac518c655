#pragma once

#include "advies/AdviesGegevens.h"
#include "advies/AdviesModule.h"
#include "reports/RapportDocument.h"
#include "widgets/ToetsFilter.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class AdviesAfdruk;
class FormBinder;
class Meldingen;
class PanelDruk;
class PanelKnop;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class TDataModuleAdvies;
namespace Schema {
struct TabelSleutel;
struct VeldSleutel;
}

// What every advice window shares, so that a window itself is mostly the declaration of its
// fields. The window works on the advice records of the client that is current in the client
// list, for the year (or period) its chooser shows:
// - choosing another year closes the calculator's tables (posting what was typed into the old
//   year's record), sets the year, opens them again, recalculates and shows the new year;
// - every input field is bound to a field of the year's record; leaving it posts, recalculates
//   on the stored records and shows the results; the focused field takes the highlight colour;
// - Enter posts and moves to the next control (running the action of a button that asks for it),
//   the arrow keys move to the previous / next control, F1 opens the window's help page;
// - panel buttons show the pressed look; closing the window posts and closes the tables; print
//   posts and shows the report in the preview.
class AdviesVenster : public QDialog
{
    Q_OBJECT
public:
    AdviesVenster(TDataModuleAdvies &dm, Meldingen &meldingen, const QString &titel, const QString &helpPagina,
                  QWidget *parent = nullptr);
    ~AdviesVenster() override;

    // The year or period chooser.
    QComboBox *ComboBoxJaar;
    QMenuBar *MenuBar;

    // Where a printed report goes: the preview unless replaced (tests keep the document).
    std::function<bool(const RapportDocument &)> toonRapport;
    // The print date (today unless set) and the folder of the letter texts (the shipped one
    // unless set).
    void zetAfdrukDatum(const QDate &d) { m_afdrukDatum = d; }
    void zetBriefMap(const QString &map) { m_briefMap = map; }

    // The records the window shows, posted and recalculated: what leaving a field does.
    void herbereken();
    // What typed text the bound records do not hold yet goes into them and every table of the
    // calculator is posted. False (after one message, cursor in the field) when a field holds
    // text that is no amount.
    bool bewaar();

    PanelDruk *panelDruk() const { return m_panelDruk; }

protected:
    // --- what each window declares -------------------------------------------------------
    // A caption.
    QLabel *tekst(QWidget *ouder, const QString &tekst, const QRect &r, Qt::Alignment uitlijning = Qt::AlignLeft);
    // An input field bound to `veld` of the record `binder` shows, with a key filter.
    QLineEdit *invoer(QWidget *ouder, FormBinder &binder, const Schema::VeldSleutel &veld, const QRect &r,
                      ToetsFilter::Functie filter);
    // A result: shows `veld`, right-aligned like an amount.
    QLabel *uitkomst(QWidget *ouder, FormBinder &binder, const Schema::VeldSleutel &veld, const QRect &r);
    // A warning mark "!", hidden until a calculation shows it.
    QLabel *waarschuwing(QWidget *ouder, const QRect &r, const QString &naam);
    // A panel button. `bijEnter`, when given, runs when Enter is pressed on it (after which the
    // cursor goes on to the next control).
    PanelKnop *knop(QWidget *ouder, const QString &naam, const QString &tekst, const QRect &r,
                    std::function<void()> actie, std::function<void()> bijEnter = {});
    // A binder for the first record of `weergave` of `tabel`; the window binds its fields to it.
    FormBinder &binder(const Schema::TabelSleutel &tabel, std::function<AdviesWeergave &()> weergave);
    // The entries of the chooser and the one chosen when the window opens.
    void zetKeuzes(const QStringList &keuzes, int standaard);
    // The "Bestand" menu's item "Importeren uit Quira Advies".
    void zetImport(std::function<void()> actie);

    // --- the calculator's steps ------------------------------------------------------------
    // The chooser's entry `index` becomes the year: attributes, headings and labels of the year.
    virtual void kiesJaar(int index) = 0;
    virtual void openTabellen() = 0;
    virtual void postTabellen() = 0;
    virtual void sluitTabellen() = 0;
    // The calculation on the stored records (the tables are posted before, read again after).
    virtual void reken() = 0;
    // The warnings and other labels of the last calculation.
    virtual void toonUitkomst() = 0;
    // Where the cursor goes when the window opens or the year changes.
    virtual QWidget *eersteVeld() const = 0;

    // --- for the window's own actions ------------------------------------------------------
    // Whether the tables are open (false when the window could not read them; nothing then acts).
    bool isOpen() const { return m_open; }
    AdviesGegevens &gegevens() { return *m_gegevens; }
    const AdviesModule::Klant &klant() const { return m_klant; }
    TDataModuleAdvies &dm() { return m_dm; }
    Meldingen &meldingen() { return m_meldingen; }
    // Shows the stored records in the bound fields (the tables as they are now).
    void toonRecords();
    // Closes and opens the tables, so the window shows what is stored.
    void leesOpnieuw();
    // Posts, then lays out a report with `maak` and shows it. A missing letter text is named.
    void druk(const std::function<bool(AdviesAfdruk &, RapportDocument &, QString &)> &maak);
    // Posts, asks, runs the module's import (which says what it imported) and shows the result.
    void importeer(const QString &vraag, const std::function<void()> &import);
    // Runs a step at the window's edge: a failure of the store becomes one message.
    bool veilig(const std::function<void()> &stap);

    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *object, QEvent *event) override;

public:
    void done(int r) override;

private:
    bool toetsen(QKeyEvent *k);
    bool naarVolgende(bool vooruit);
    void jaarGewijzigd(int index);
    void rekenEnToon();

    struct Gebonden;
    TDataModuleAdvies &m_dm;
    Meldingen &m_meldingen;
    QString m_helpPagina;
    PanelDruk *m_panelDruk;
    std::unique_ptr<AdviesGegevens> m_gegevens;
    AdviesModule::Klant m_klant;
    QList<Gebonden *> m_gebonden;
    QList<QLineEdit *> m_invoer;
    QHash<PanelKnop *, std::function<void()>> m_bijEnter;
    int m_standaard = 0;
    int m_jaarIndex = 0;
    bool m_bezig = false;
    bool m_open = false;
    QDate m_afdrukDatum;
    QString m_briefMap;
};
