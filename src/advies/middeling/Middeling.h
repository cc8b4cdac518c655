#pragma once

#include "core/Rij.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class AdviesAfdruk;
class AdviesWeergave;
class Meldingen;
class QSqlDatabase;
class RapportDocument;
class TDataModuleAdvies;
struct AdviesBriefGegevens;
namespace AdviesModule {
struct Klant;
}

// Income averaging: the box-1 income and the tax of three consecutive years of a period, the tax
// on their average and the refund the client can ask for.

// --- the calculation (no store, no windows) ------------------------------------------------------
namespace AdviesEngines {

// Whether a client born on `geboortedatum` is past the state-pension age on 1 January of `jaar`.
bool AOWLeeftijdBereikt(const QDate &geboortedatum, int jaar);

struct MiddelingUitkomst {
    bool warning7 = false;
    bool tekenGeheven[3] = {false, false, false};
    bool tekenGehevenBuitenl[3] = {false, false, false};
    std::optional<QString> uitlegBuitenland; // shown only when foreign tax was levied
};
// `jaren` are the three year records (their Jaar stamped), `totaal` the period's total record.
void CalcMiddeling(Rij (&jaren)[3], Rij &totaal, const bool (&aow)[3], MiddelingUitkomst &uit);
QString TekstAftrekBuitenland(const Rij &totaal, bool witregels);

} // namespace AdviesEngines

// --- on the stored records of one client -----------------------------------------------------------
namespace AdviesModule {

struct Middeling {
    std::array<Rij, 3> jaren;
    Rij totaal;
    AdviesEngines::MiddelingUitkomst uitkomst;
    bool aow[3] = {false, false, false};
    int leeftijd[3] = {0, 0, 0};
};
// The records of the period's three years (each made, stamped with its year, the first time) and
// its total: calculated and written back in one transaction. False after the message when the
// calculation stopped on an arithmetic fault; a failure of the store throws DatabaseFout.
bool CalcMiddeling(QSqlDatabase db, const Klant &klant, int periode, Meldingen &meldingen, Middeling &uit);
// Last year's averaging records of the client (see AdviesModule::ImporteerUitVorigJaar).
bool ImporteerMiddelingUitQuiraAdviesV(QSqlDatabase db, const Klant &klant, Meldingen &meldingen);

} // namespace AdviesModule

// --- the letter ----------------------------------------------------------------------------------

// The stored records an averaging letter prints: the three years of the period and its total.
struct MiddelingAfdruk {
    int periode = 11;         // index of the period, 0 = 2001 t/m 2003
    std::array<Rij, 3> jaren; // the first stored record of each year (empty when none)
    Rij totaal;               // the total record of the period
    int jaar(int k) const;    // the year of view k (0..2): its record's, else the period's
    // The client's records of period `periode` as the last calculation left them.
    static MiddelingAfdruk lees(const AdviesAfdruk &afdruk, int periode);
};

// The averaging letter: the request with the figures of the three years before and after
// averaging, the foreign-income restriction when there is foreign income, and the estimated
// refund with its closing text when there is one.
namespace ppReportMiddeling {

inline const QString Documentnaam = QStringLiteral("Advies Middeling");
// The threshold that is never refunded, printed as "Niet aftrekbaar".
inline const QString NietAftrekbaar = QStringLiteral("545");

bool maak(const AdviesBriefGegevens &g, const MiddelingAfdruk &m, RapportDocument &doc, QString &fout);
// "Advies Middeling" of the period from the stored records; false with a message when a letter
// text is missing.
bool maak(const AdviesAfdruk &afdruk, int periode, RapportDocument &doc, QString &fout);

} // namespace ppReportMiddeling

// --- what the window talks to --------------------------------------------------------------------

// The averaging records of the current client for the period the window has chosen: the three
// year views and the total view a window binds its fields to, their open / post / close, the
// calculation, the import from last year and the letter. The window never sees the store.
class MiddelingGegevens
{
public:
    explicit MiddelingGegevens(TDataModuleAdvies &dm);
    // On a store of its own (tests, scripts).
    explicit MiddelingGegevens(QSqlDatabase db);
    ~MiddelingGegevens();

    // The index of the period (0 = 2001 t/m 2003) and its year k (1..3).
    int periode = 11;
    int jaar(int k) const;

    AdviesWeergave &jaarWeergave(int k); // k = 0..2
    AdviesWeergave &totaal();

    // A new opening of the window: every view is read anew, whatever an earlier one left.
    void vergeet();
    void open(qint64 klantNr);
    // The three years and their total are one calculation's input: stored together or not at all.
    void post();
    void sluit();
    // The ">" buttons: the computed tax of year k (1..3) taken over as the levied tax, on the
    // domestic or on the whole income. They neither post nor recalculate.
    void overnemenBinnenland(int k);
    void overnemenBuitenland(int k);

    bool reken(const AdviesModule::Klant &klant, Meldingen &meldingen, AdviesModule::Middeling &uit);
    bool importeer(const AdviesModule::Klant &klant, Meldingen &meldingen);

private:
    struct Data;
    std::unique_ptr<Data> d;
};
