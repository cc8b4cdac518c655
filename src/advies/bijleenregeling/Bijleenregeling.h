#pragma once

#include "core/Rij.h"

#include <QString>
#include <functional>
#include <memory>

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

// The borrowing rule for one year: the figures of the home sold and the home bought give the
// own-home reserve at the end of the year and the debt in box 1 and box 3.

// The calculation on the year's record, field by field (no store, no windows).
namespace AdviesEngines {
void CalcBijleenregeling(Rij &rec);
}

namespace AdviesModule {
// The record of the year (made, stamped with its year, the first time), calculated and written
// back in one transaction; false after the message when the calculation stopped.
bool CalcBijleenregeling(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Rij &uit);
}

// "Advies Bijleenregeling": the letter with the own-home reserve and the box 1 and box 3 debt of
// one year, from the client's record of that year.
namespace ppReportBijleenregeling {

inline const QString Documentnaam = QStringLiteral("Advies Bijleenregeling");

struct Afdruk {
    int jaar = 2014;
    Rij rec; // the first stored record of that year (empty when none)

    static Afdruk lees(QSqlDatabase db, qint64 klantNr, int jaar);
};

// False with a message naming the file when the letter text is missing.
bool maak(const AdviesBriefGegevens &g, const Afdruk &a, RapportDocument &doc, QString &fout);

} // namespace ppReportBijleenregeling

// The client's record of the year the window has chosen: the view the window binds its fields
// to, its open / post / close, the calculation and the letter. The window never sees the store.
class BijleenregelingGegevens
{
public:
    explicit BijleenregelingGegevens(TDataModuleAdvies &dm);
    ~BijleenregelingGegevens();

    int jaar = 2014;
    AdviesWeergave &weergave();

    // A new opening of the window: the view is read anew, whatever an earlier one left.
    void vergeet();
    void open(qint64 klantNr);
    void post();
    void sluit();
    bool reken(const AdviesModule::Klant &klant, Meldingen &meldingen);
    // The letter of the year from the stored record of client `klantNr`.
    bool druk(const AdviesAfdruk &afdruk, qint64 klantNr, RapportDocument &doc, QString &fout);

private:
    struct Data;
    std::unique_ptr<Data> d;
};
