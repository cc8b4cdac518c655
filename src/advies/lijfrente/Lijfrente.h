#pragma once

#include "core/Currency.h"
#include "core/Rij.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <span>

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

// Annuity room: the year room from the premium base less pension accrual, the reservation room
// for room left unused in earlier years, and for entrepreneurs the conversions of the old-age
// reserve and of a cessation profit. One record per client and tax year.

// --- the year tables -----------------------------------------------------------------------------
namespace AdviesTabellen {

struct LijfrenteParameter {
    int jaar;
    int gegevensjaar;
    Currency franchise;
    Currency maximum;         // premium base up to 2014, personal income from 2015
    Currency jaarruimtePerc;
    Currency resRuimtePerc;
    Currency factor;          // pension accrual factor
    Currency maxJaarruimte;
    Currency maxResRuimte;
    Currency maxResRuimteOuder;
};
std::span<const LijfrenteParameter> lijfrenteParameters();
// The kinds of annuity offered for a year, stored as "1".."5": the bridging annuity only up
// to 2005.
QStringList LijfrenteSoorten(int jaar);

} // namespace AdviesTabellen

// --- the calculation (no store, no windows) ------------------------------------------------------
namespace AdviesEngines {

Currency LijfrenteMaxResRuimte(const AdviesTabellen::LijfrenteParameter &r, const QDate &geboortedatum);
struct LijfrenteUitkomst {
    bool warning0 = false, warning1 = false, warning2 = false;
};
void CalcLijfrente(const AdviesTabellen::LijfrenteParameter &r, Currency maxResRuimte, Rij &rec,
                   LijfrenteUitkomst &uit);

} // namespace AdviesEngines

// --- on the stored records of one client -----------------------------------------------------------
namespace AdviesModule {

struct Lijfrente {
    Rij rec;
    Currency maxResRuimte;
    AdviesEngines::LijfrenteUitkomst uitkomst;
};
// The record of the year (made, stamped with its year, the first time), calculated and written
// back in one transaction. `jaarIndex` is the 1-based row of the year in the annuity parameters.
bool CalcLijfrente(QSqlDatabase db, const Klant &klant, int jaarIndex, Meldingen &meldingen, Lijfrente &uit);
// Last year's annuity records of the client (see AdviesModule::ImporteerUitVorigJaar).
bool ImporteerLijfrenteUitQuiraAdviesV(QSqlDatabase db, const Klant &klant, Meldingen &meldingen);

} // namespace AdviesModule

// --- the prints ----------------------------------------------------------------------------------

// The stored annuity record of one year and what the window shows beside it.
struct LijfrenteAfdruk {
    int jaarIndex = 14;  // 1-based row of the annuity parameters
    Rij rec;             // the first stored record of that year (empty when none)
    Currency maxResRuimte;
    int leeftijd = 0;    // the client's age on 1 January of the year
    int jaar() const;
    static LijfrenteAfdruk lees(const AdviesAfdruk &afdruk, int jaarIndex);
};

// The two annuity prints: the letter with the year room and reservation room of a year, and
// the worksheet on which the client keeps track of the unused room in the seven years after.
namespace ppReportLijfrente {

inline const QString DocumentnaamJaarruimte = QStringLiteral("Advies Lijfrente jaarruimte");
inline const QString DocumentnaamResRuimte = QStringLiteral("Advies Lijfrente reserveringsruimte");

bool jaarruimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l, RapportDocument &doc, QString &fout);
RapportDocument resRuimte(const AdviesBriefGegevens &g, const LijfrenteAfdruk &l);
// The same from the stored record of the year; false when the letter text is missing.
bool jaarruimte(const AdviesAfdruk &afdruk, int jaarIndex, RapportDocument &doc, QString &fout);
RapportDocument resRuimte(const AdviesAfdruk &afdruk, int jaarIndex);

} // namespace ppReportLijfrente

// --- what the window talks to --------------------------------------------------------------------

// The annuity record of the current client for the year the window has chosen: the view the
// window binds its fields to, its open / post / close, the calculation and the import from last
// year. The window never sees the store.
class LijfrenteGegevens
{
public:
    explicit LijfrenteGegevens(TDataModuleAdvies &dm);
    // On a store of its own (tests, scripts).
    explicit LijfrenteGegevens(QSqlDatabase db);
    ~LijfrenteGegevens();

    int jaarIndex = 14; // 1-based row of the annuity parameters (14 = 2014)
    int jaar() const;
    AdviesWeergave &weergave();

    // A new opening of the window: the view is read anew, whatever an earlier one left.
    void vergeet();
    void open(qint64 klantNr);
    void post();
    void sluit();

    bool reken(const AdviesModule::Klant &klant, Meldingen &meldingen, AdviesModule::Lijfrente &uit);
    bool importeer(const AdviesModule::Klant &klant, Meldingen &meldingen);

private:
    struct Data;
    std::unique_ptr<Data> d;
};
