#pragma once

#include "advies/AdviesTabellen.h"
#include "core/Currency.h"
#include "core/Rij.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

// The calculations of the advice calculators that keep a record per client. Each works on the
// record(s) in place, field by field in the order of its steps, so that a calculation stopped
// by Reken::RekenFout leaves the fields it had already assigned and nothing else. No store, no
// windows: warnings and errors come back as texts for the caller to show.
namespace AdviesEngines {

// --- periodic payments and usufruct ------------------------------------------------------------

struct WaardeUitkomst {
    int leeftijdCorr = 0;  // the age used by the valuation (kept when it stops early)
    QStringList waarschuwingen;
};
// `leeftijd` is the client's age on 1 January of the chosen year, `geslacht` the client's.
void CalcWaardePU(Rij &rec, int leeftijd, const QString &geslacht, WaardeUitkomst &uit);
void CalcWaardeVruchtgebruik(Rij &rec, int leeftijd, const QString &geslacht, WaardeUitkomst &uit);

// --- how long does a million last ------------------------------------------------------------

struct Pot {
    Currency bedrag;          // the running balance
    Currency percentage;      // yearly, percent
    Currency percmaandsamen;  // compound monthly, percent
    int looptijdjaar = 0;
    int looptijdmaand = 0;
};
struct MiljoenUitkomst {
    int jaren = 0;
    int maanden = 0;
    Currency rest;
};
// The compound monthly percentage of a yearly percentage.
Currency MaandPercentage(Currency jaarPercentage);
// `potten` in the order they are used (lowest yearly rate first).
MiljoenUitkomst BerekenHoeLangMiljoen(std::vector<Pot> &potten, Currency opnameMaand);

// --- company car -----------------------------------------------------------------------------

struct FoutUitkomst {
    int fout = -1;       // -1 calculated (or stopped), 1 after the input error
    QStringList fouten;  // the error box texts
};
void CalcAdvAutoZaak(Rij &rec, int jaar, FoutUitkomst &uit);

// --- rent or buy -----------------------------------------------------------------------------

// One year of the term, as the totals are built from it: the rent paid, and when buying is
// calculated the home's value at the start of the year, its notional rental value, the
// mortgage costs after it and the owner's costs. Amounts the calculation did not reach are 0.
struct HurenKopenJaar {
    int jaar = 0; // 1 .. the term
    Currency huurMaand, huurJaar;
    Currency woningWaarde, forfait, hypotheekLasten, woningKosten;
};
void CalcAdvHurenKopen(Rij &rec, int jaar, FoutUitkomst &uit);
// The same, with the year lines the totals were summed from in `jaren`.
void CalcAdvHurenKopen(Rij &rec, int jaar, FoutUitkomst &uit, QList<HurenKopenJaar> *jaren);
// The year lines of a record as it is stored (its inputs), without touching it.
QList<HurenKopenJaar> HurenKopenJaren(Rij rec, int jaar);

// --- incorporate or not ----------------------------------------------------------------------

struct TBVJaNee {
    int jaar = 0;
    bool is65plus = false;
    Currency winst;
    bool ibiszelfstaftr = false;
    Currency ibzelfstaftrek;
    bool ibisstartaftr = false;
    Currency ibstartaftrek;
    Currency ibsubtotaal;
    bool ibismkbwinstvr = false;
    Currency ibmkbwinstvr;
    Currency ibbelwinst;
    Currency ibpvv;
    Currency ibsaldo;
    Currency vbloondga;
    Currency vbibpvvbox1;
    Currency vbbelwinst;
    Currency vb;
    Currency vbsubtotaal;
    Currency vbibpvvbox2;
    Currency vbsaldo;
};
// Fills the results from jaar, is65plus, winst, the three ticks and vbloondga.
void BerekenBVJaNee(TBVJaNee &r);

} // namespace AdviesEngines
