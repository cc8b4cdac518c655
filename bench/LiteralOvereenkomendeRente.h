#pragma once

#include "core/Currency.h"

#include <cstdint>

// The compound-percentage search written out step by step, as the rule reads: try every
// percentage from 0.0001 upwards and grow the notional capital year by year in extended
// precision. Kept only as the reference that the fast search is measured and checked against.
// Valid for terms up to 50 years (the products stay exact in a 64-bit mantissa there).
// The notional capital grown for `jaren` years at `stap` ten-thousandths of a percent, each
// year's growth brought to four decimals with halves to even.
inline Currency literalGroei(int jaren, std::int64_t stap)
{
    Currency v = Currency::fromRaw(999999990000);
    for (int jaar = 0; jaar < jaren; ++jaar) {
        const long double groeiRaw = static_cast<long double>(v.raw()) * static_cast<long double>(stap) / 1000000.0L;
        v += Currency::fromRaw(roundRaw(groeiRaw, Rounding::HalfEven4));
    }
    return v;
}

inline Currency literalOvereenkomendeRente(int jaren, Currency percentage)
{
    if (percentage.isZero())
        return Currency();
    const Currency kapitaal = Currency::fromRaw(999999990000);
    // In ten-thousandths: K x (1 + n p / 100) = K_raw x (10^6 + n p_raw) / 10^6.
    const long double doelRaw = static_cast<long double>(kapitaal.raw())
        * static_cast<long double>(1000000 + static_cast<std::int64_t>(jaren) * percentage.raw()) / 1000000.0L;
    const Currency doel = Currency::fromRaw(roundRaw(doelRaw, Rounding::HalfEven4));
    const Currency tolerantie = Currency::fromEuros(1);
    for (std::int64_t stap = 1; stap <= 100000; ++stap)
        if (doel - literalGroei(jaren, stap) <= tolerantie)
            return Currency::fromRaw(stap);
    return Currency::fromRaw(100000);
}
