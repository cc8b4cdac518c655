#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// The ways a computed amount is brought back to a stored value. Every call that turns an
// extended-precision result into a Currency names one of these, so a reader sees the rule.
enum class Rounding {
    HalfEven4,    // to 4 decimals, halves to even (how any computed value is stored)
    Trunc4,       // to 4 decimals, dropping the rest toward zero
    TruncEuro,    // toward zero to whole euros
    CeilEuro,     // up to the next whole euro (toward +infinity)
    HalfEvenEuro, // to whole euros, halves to even
    HalfUpEuro,   // to whole euros, halves away from zero (display only)
};

// Money, percentages and factors: a signed 64-bit count of ten-thousandths. Sums and
// differences are exact; products and quotients go through long double (80-bit extended on
// x86-64) and come back through fromValue() with a named rounding mode.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromEuros(std::int64_t euros) { return fromRaw(euros * Scale); }
    // An extended-precision value in euros, brought to a Currency by `mode`.
    static Currency fromValue(long double euros, Rounding mode);
    // The exact fraction teller / noemer of ten-thousandths (noemer not 0), brought to a Currency
    // by `mode` without any binary approximation: for shares and quotients where a value a hair
    // under a whole euro must stay under it.
    __extension__ static Currency uitBreuk(__int128 teller, __int128 noemer, Rounding mode);
    // This amount x teller / noemer, exactly, brought back by `mode`.
    Currency maalDeel(std::int64_t teller, std::int64_t noemer, Rounding mode) const
    {
        __extension__ using Breed = __int128;
        return uitBreuk(Breed(m_raw) * teller, noemer, mode);
    }
    // Exact decimal text ("1234.5", "-0.0001", "12"); answers nothing for malformed text or
    // more than four decimals.
    static std::optional<Currency> parse(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    long double value() const { return static_cast<long double>(m_raw) / Scale; }
    // This amount brought to whole euros (or 4 decimals) by `mode`, as a Currency.
    Currency rounded(Rounding mode) const;
    // Whole euros by `mode`, as an integer.
    std::int64_t euros(Rounding mode) const { return rounded(mode).m_raw / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Exact decimal text with '.' and no trailing zeros: what the JSON interface writes.
    QString toDecimalString() const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

constexpr Currency operator""_eur(unsigned long long euros)
{
    return Currency::fromEuros(static_cast<std::int64_t>(euros));
}

// Rounds an extended-precision count of ten-thousandths to an integer count by `mode`.
std::int64_t roundRaw(long double raw, Rounding mode);
