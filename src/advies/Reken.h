#pragma once

#include "core/Currency.h"
#include "core/Fout.h"

#include <QString>
#include <stdexcept>

// Exact arithmetic for the advice calculators. Every product and quotient of amounts is kept as
// a fraction of whole ten-thousandths until a step names its rounding, so a value that lies on
// a whole euro or on a tie is treated as one and never lost to binary noise. A result that
// leaves the range of an amount, or a division by zero, stops the calculation with RekenFout.
namespace Reken {

// Stops a calculation: the text is the Dutch message the user sees.
class RekenFout : public BerekeningsFout
{
    using BerekeningsFout::BerekeningsFout;
};

QString tekstBuitenBereik();
QString tekstDelingDoorNul();
QString tekstPercentage();

__extension__ using Groot = __int128;

// A fraction teller / noemer of ten-thousandths of a euro (noemer > 0).
class Breuk
{
public:
    Breuk(Currency c) : m_teller(c.raw()), m_noemer(1) {} // NOLINT: an amount is a fraction
    static Breuk geheel(std::int64_t n) { return Breuk(Groot(n) * Currency::Scale, 1); }

    Breuk operator+(const Breuk &o) const;
    Breuk operator-(const Breuk &o) const;
    Breuk operator*(const Breuk &o) const; // of amounts: (a/10^4) x (b/10^4) in ten-thousandths
    Breuk operator/(const Breuk &o) const; // throws RekenFout when o is 0
    Breuk maalGeheel(std::int64_t n) const;
    Breuk deelGeheel(std::int64_t n) const; // throws RekenFout when n is 0
    bool isNul() const { return m_teller == 0; }

    // Brought to an amount by `mode`; throws RekenFout when it does not fit.
    Currency naar(Rounding mode) const;

private:
    Breuk(Groot teller, Groot noemer);
    Groot m_teller;
    Groot m_noemer;
};

inline Breuk geheel(std::int64_t n) { return Breuk::geheel(n); }

// a x p / 100 (p in percent), brought back by `mode`.
inline Currency procent(Currency a, Currency p, Rounding mode) { return (Breuk(a) * p).deelGeheel(100).naar(mode); }
// One year's (or month's) growth: a x (1 + p / 100), rounded to four decimals.
// Kept free of fractions: the how-long-does-it-last loop runs it tens of thousands of times.
Currency groei(Currency a, Currency p);
// Sums and differences that stay inside the range of an amount.
Currency plus(Currency a, Currency b);
Currency verschil(Currency a, Currency b);
inline Currency kleinste(Currency a, Currency b) { return a < b ? a : b; }
inline Currency grootste(Currency a, Currency b) { return a < b ? b : a; }
// Whole euros times an integer (a count of kilometres, twelve months, an annual factor).
Currency maal(Currency a, std::int64_t n);
// An amount of whole euros as an integer count, checked.
Currency euros(Groot n);

} // namespace Reken
