#pragma once

#include "advies/AdviesEngines.h"
#include "core/Meldingen.h"
#include "core/Rij.h"

#include <array>
#include <functional>
#include <optional>

class QSqlDatabase;
class TDataModuleAdvies;

// The calculations of the advice calculators on the stored records of one client, as the
// windows run them after a posted change: the record of the chosen year is read (and comes into
// being, stamped with its year, the first time), the calculation runs, and every result is
// written back in one transaction. A calculation stopped by an arithmetic fault shows its
// message, keeps what it had assigned and writes nothing after that; the answer is then false.
// A failure of the store throws DatabaseFout and leaves nothing half written.
namespace AdviesModule {

// The client the calculators read: number, birth date (the zero date when empty) and sex.
struct Klant {
    qint64 klantNr = 0;
    QDate geboortedatum;
    QString geslacht;
    std::optional<qint64> klantNrVorigJaar; // the client's number in last year's database
    QString klantcode;                      // finds the client last year when that number is not known
    static Klant uit(const Rij &klanten);
};

// The averaging periods: index 0 is 2001 t/m 2003, 12 is 2013 t/m 2015.
constexpr int AantalPeriodes = 13;
QString PeriodeTekst(int index);

struct Waarde {
    Rij rec;
    int leeftijdCorr = 0;
};
bool CalcWaardePU(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit);
bool CalcWaardeVruchtgebruik(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit);


// The pots in the order they are used and the client's overall result.
struct Miljoen {
    Rij algemeen;
    QList<Rij> potten;
};
bool CalcAdvMiljoen(QSqlDatabase db, const Klant &klant, Meldingen &meldingen, Miljoen &uit);

struct MetFout {
    Rij rec;
    int fout = -1;
};
bool CalcAdvAutoZaak(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit);
bool CalcAdvHurenKopen(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit);

// The record of (client, year) of `tabel` that a window works on: the first of the year, or a new
// one stamped with the client and the year (never for a client removed meanwhile).
Rij RecordVanJaar(QSqlDatabase db, const QString &tabel, qint64 klantNr, int jaar);
// Runs `reken`; an arithmetic fault is shown and makes the answer false.
bool VoerUit(Meldingen &meldingen, const std::function<void()> &reken);
// Runs `werk` as one transaction that a server may run again from the start after a collision
// with another workstation. Only what the last attempt said reaches the user, so a retried
// calculation shows each of its messages once; a failure still shows them before it goes on up.
void MetHerhaling(QSqlDatabase db, Meldingen &meldingen, const std::function<void(Meldingen &)> &werk);
// The client's records of `tabel` from last year's database; `gegevens` names them in the messages
// (a plural such as "gegevens" with the calculator in front).
bool ImporteerUitVorigJaar(QSqlDatabase db, const Klant &klant, Meldingen &meldingen, const QString &tabel,
                           const QString &gegevens);

// The client's averaging or annuity records of last year's database (alias "QuiraAdvies2014"),
// year by year: a year this database already holds with amounts is skipped, records of that year
// whose amounts are all 0 are removed first. The client is found by the number kept from last
// year, else by the client code. One message at the end says which years came in and which did
// not (or that nothing was found). Every value is bound; the whole import is one transaction, so
// a failure of the store leaves nothing half imported (message, false).

// The same calculations and imports as a window runs them: on the database its data module
// holds, which the window itself never handles.
bool CalcWaardePU(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit);
bool CalcWaardeVruchtgebruik(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit);
bool CalcAdvMiljoen(const TDataModuleAdvies &dm, const Klant &klant, Meldingen &meldingen, Miljoen &uit);
bool CalcAdvAutoZaak(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit);
bool CalcAdvHurenKopen(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit);

} // namespace AdviesModule
