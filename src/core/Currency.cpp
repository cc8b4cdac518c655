#include "core/Currency.h"

#include <cfenv>
#include <cmath>

namespace {

// A product such as 0.7 x 100 lands a hair beside the integer it stands for. Before a
// truncation we snap such values to that integer, so that binary noise never costs a euro.
// The tolerance is relative: a few 80-bit steps err by about 1e-18 of the value, and it must
// stay far below a ten-thousandth even for millions of euros (55,400.999984 is a real fraction
// and truncates to 55,400).
long double snapped(long double raw)
{
    const long double nearest = std::nearbyint(raw);
    const long double tolerance = 1e-15L * std::fmax(1.0L, std::fabs(raw));
    return std::fabs(raw - nearest) <= tolerance ? nearest : raw;
}

std::int64_t halfEven(long double x)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless someone
    // changed it; we do not rely on that.
    const long double fl = std::floor(x);
    const long double diff = x - fl;
    long double r;
    if (diff > 0.5L)
        r = fl + 1;
    else if (diff < 0.5L)
        r = fl;
    else
        r = std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
    return static_cast<std::int64_t>(r);
}

} // namespace

std::int64_t roundRaw(long double raw, Rounding mode)
{
    constexpr long double scale = Currency::Scale;
    switch (mode) {
    case Rounding::HalfEven4:
        return halfEven(raw);
    case Rounding::Trunc4:
        return static_cast<std::int64_t>(std::trunc(snapped(raw)));
    case Rounding::TruncEuro: {
        const long double r = snapped(raw);
        return static_cast<std::int64_t>(std::trunc(r / scale)) * Currency::Scale;
    }
    case Rounding::CeilEuro: {
        const long double r = snapped(raw);
        return static_cast<std::int64_t>(std::ceil(r / scale)) * Currency::Scale;
    }
    case Rounding::HalfEvenEuro: {
        // Round to 4 decimals first: a stored value is never rounded from noise beyond them.
        const std::int64_t r4 = halfEven(raw);
        const std::int64_t whole = r4 / Currency::Scale;
        const std::int64_t rest = r4 % Currency::Scale; // same sign as r4
        std::int64_t result = whole;
        if (rest > Currency::Scale / 2 || (rest == Currency::Scale / 2 && (whole % 2 != 0)))
            result = whole + 1;
        else if (rest < -Currency::Scale / 2 || (rest == -Currency::Scale / 2 && (whole % 2 != 0)))
            result = whole - 1;
        return result * Currency::Scale;
    }
    case Rounding::HalfUpEuro: {
        const std::int64_t r4 = halfEven(raw);
        const std::int64_t whole = r4 / Currency::Scale;
        const std::int64_t rest = r4 % Currency::Scale;
        std::int64_t result = whole;
        if (rest >= Currency::Scale / 2)
            result = whole + 1;
        else if (rest <= -Currency::Scale / 2)
            result = whole - 1;
        return result * Currency::Scale;
    }
    }
    return 0;
}

Currency Currency::fromValue(long double euros, Rounding mode)
{
    return fromRaw(roundRaw(euros * static_cast<long double>(Scale), mode));
}

Currency Currency::uitBreuk(__int128 teller, __int128 noemer, Rounding mode)
{
    __extension__ using Breed = __int128;
    if (noemer < 0) {
        teller = -teller;
        noemer = -noemer;
    }
    // Floor division, so that 0 <= rest < noemer whatever the sign.
    auto vloer = [](Breed t, Breed n, Breed &rest) {
        Breed q = t / n;
        rest = t % n;
        if (rest < 0) {
            --q;
            rest += n;
        }
        return q;
    };
    Breed rest = 0;
    switch (mode) {
    case Rounding::Trunc4:
        return fromRaw(static_cast<std::int64_t>(teller / noemer));
    case Rounding::TruncEuro:
        return fromEuros(static_cast<std::int64_t>(teller / (noemer * Scale)));
    case Rounding::CeilEuro: {
        Breed q = vloer(teller, noemer * Scale, rest);
        return fromEuros(static_cast<std::int64_t>(rest != 0 ? q + 1 : q));
    }
    case Rounding::HalfEven4:
    case Rounding::HalfEvenEuro:
    case Rounding::HalfUpEuro: {
        // To four decimals, halves to even, exactly; the euro modes round that stored value on.
        Breed q = vloer(teller, noemer, rest);
        if (2 * rest > noemer || (2 * rest == noemer && q % 2 != 0))
            ++q;
        const Currency vier = fromRaw(static_cast<std::int64_t>(q));
        return mode == Rounding::HalfEven4 ? vier : vier.rounded(mode);
    }
    }
    return {};
}

Currency Currency::rounded(Rounding mode) const
{
    if (mode == Rounding::HalfEven4 || mode == Rounding::Trunc4)
        return *this;
    const std::int64_t rest = m_raw % Scale;
    if (rest == 0)
        return *this;
    return fromRaw(roundRaw(static_cast<long double>(m_raw), mode));
}

std::optional<Currency> Currency::parse(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    const qsizetype dot = text.indexOf(u'.');
    const QString intPart = dot < 0 ? text : text.left(dot);
    QString fracPart = dot < 0 ? QString() : text.mid(dot + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    for (QChar ch : intPart + fracPart)
        if (!ch.isDigit() || ch.unicode() > 127)
            return std::nullopt;
    // Trailing zeros beyond four decimals carry no value ("1.50000" is 1.5).
    while (fracPart.size() > 4 && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (fracPart.size() > 4 || intPart.size() > 14)
        return std::nullopt;
    std::int64_t raw = intPart.isEmpty() ? 0 : intPart.toLongLong() * Scale;
    raw += fracPart.leftJustified(4, u'0').toLongLong();
    return fromRaw(negative ? -raw : raw);
}

QString Currency::toDecimalString() const
{
    const bool negative = m_raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(m_raw)
                                             : std::uint64_t(m_raw);
    QString text = QString::number(magnitude / Scale);
    std::uint64_t frac = magnitude % Scale;
    if (frac != 0) {
        QString digits = QString::number(frac).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}
