#pragma once

#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <span>

// The fixed numbers of the advice calculators, one record per year, and the functions that
// read them. A year that is not in a table uses the table's last record unless said otherwise.
namespace AdviesTabellen {

// --- income tax ------------------------------------------------------------------------------

struct IBSchijven {
    int jaar;
    Currency ondergrens[4];
    Currency basis[4];   // tax due at the lower bound
    Currency tarief[4];  // percent
};

enum class IBTabel { Standaard, AOW }; // below or past the state-pension age

std::span<const IBSchijven> belastingSchijvenIB();
std::span<const IBSchijven> belastingSchijvenIBAOW();

// Income tax of `jaar` on `inkomen`, whole euros.
Currency BerekenInkomstenbelasting(int jaar, IBTabel tabel, Currency inkomen);

// The state-pension age of a year.
int AOWJaren(int jaar);
int AOWMaanden(int jaar);

// --- periodic payments -----------------------------------------------------------------------

int FactorLevenslang(int leeftijd);
// Value in whole euros of `jaarlijks` a year for `looptijd` years, on no life.
qint64 WaardeBepaaldeTijd(int looptijd, qint64 jaarlijks);
// Value in whole euros of the payments of years `vanaf` + 1 up to `tot`, on one life.
qint64 WaardeLevensafhankelijk(int leeftijd, int vanaf, int tot, int jaar, qint64 jaarlijks);
// The eight payment kinds: prefix ("*  " or "** ") and description.
QString PUCodePrefix(int code);
QString PUCodeOmschrijving(int code);
// The kind as a letter names it: "Onbepaalde tijd - " or "Bepaalde tijd - " and the description;
// empty for a code outside 1 to 8.
QString PUSoortUitkering(int code);

// --- home ownership --------------------------------------------------------------------------

Currency EigenwoningForfaitBedrag(int jaar, Currency waarde);

// --- company car -----------------------------------------------------------------------------

Currency KmVergoeding(int jaar);
Currency BtwPercentage(int jaar, bool hoog);
Currency BtwPrivePercentage(int jaar);

struct BijtellingCategorie {
    Currency percentage;
    QString tekst;
};
QList<BijtellingCategorie> BijtellingCategorieen(int jaar);

// --- incorporate or not ----------------------------------------------------------------------

// The years of the corporate tax table, oldest first: the years the comparison offers.
QList<int> VennootschapsbelastingJaren();
Currency BerekenVennootschapsbelasting(int jaar, Currency winst);
Currency Zelfstandigenaftrek(int jaar, bool is65plus, Currency winst);
Currency Startersaftrek(int jaar, bool is65plus);
Currency MKBWinstvrijstelling(int jaar, Currency bedrag);

} // namespace AdviesTabellen
