/*
 * Implements the checked arithmetic. A Breuk holds a reduced fraction in 128-bit integers, and
 * every multiplication or addition inside it goes through maalVeilig or plusVeilig. naar and groei
 * bring a value back to an amount after a range check. Every error is thrown as RekenFout with one
 * of the three Dutch texts.
 */
#include "advies/Reken.h"

#include <limits>

namespace Reken {

QString tekstBuitenBereik()
{
    return QStringLiteral("De berekening is gestopt: een uitkomst valt buiten het bereik van een bedrag.");
}

QString tekstDelingDoorNul()
{
    return QStringLiteral("De berekening is gestopt: er zou door nul gedeeld worden.");
}

QString tekstPercentage()
{
    return QStringLiteral("De berekening is gestopt: een percentage van -100% of lager kan niet berekend worden.");
}

namespace {

Groot ggd(Groot a, Groot b)
{
    // Only a needs its sign dropped. The constructor passes the positive noemer as b, so the
    // result is positive, and ggd(0, n) is n, which turns 0/n into 0/1.
    if (a < 0)
        a = -a;
    while (b != 0) {
        const Groot r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Groot maalVeilig(Groot a, Groot b)
{
    Groot r;
    if (__builtin_mul_overflow(a, b, &r))
        throw RekenFout(tekstBuitenBereik());
    return r;
}

Groot plusVeilig(Groot a, Groot b)
{
    Groot r;
    if (__builtin_add_overflow(a, b, &r))
        throw RekenFout(tekstBuitenBereik());
    return r;
}

} // namespace

Breuk::Breuk(Groot teller, Groot noemer)
{
    if (noemer == 0)
        throw RekenFout(tekstDelingDoorNul());
    // The sign is kept in the teller and the fraction is reduced, so 6 / -4 is stored as -3 / 2.
    if (noemer < 0) {
        teller = -teller;
        noemer = -noemer;
    }
    const Groot g = ggd(teller, noemer);
    m_teller = g > 1 ? teller / g : teller;
    m_noemer = g > 1 ? noemer / g : noemer;
}

Breuk Breuk::operator+(const Breuk &o) const
{
    // Equal denominators skip the cross products, which keeps the intermediate numbers smaller.
    if (m_noemer == o.m_noemer)
        return Breuk(plusVeilig(m_teller, o.m_teller), m_noemer);
    return Breuk(plusVeilig(maalVeilig(m_teller, o.m_noemer), maalVeilig(o.m_teller, m_noemer)),
                 maalVeilig(m_noemer, o.m_noemer));
}

Breuk Breuk::operator-(const Breuk &o) const
{
    return *this + Breuk(-o.m_teller, o.m_noemer);
}

Breuk Breuk::operator*(const Breuk &o) const
{
    // Both sides are in ten-thousandths, so the product carries one Scale too many: 2.0000 x
    // 3.0000 is 20000 x 30000 / 10000 = 60000, that is 6.0000.
    return Breuk(maalVeilig(m_teller, o.m_teller), maalVeilig(maalVeilig(m_noemer, o.m_noemer), Currency::Scale));
}

Breuk Breuk::operator/(const Breuk &o) const
{
    if (o.m_teller == 0)
        throw RekenFout(tekstDelingDoorNul());
    // Dividing removes the Scale from the quotient, so it is multiplied back into the teller.
    return Breuk(maalVeilig(maalVeilig(m_teller, o.m_noemer), Currency::Scale), maalVeilig(m_noemer, o.m_teller));
}

Breuk Breuk::maalGeheel(std::int64_t n) const
{
    return Breuk(maalVeilig(m_teller, n), m_noemer);
}

Breuk Breuk::deelGeheel(std::int64_t n) const
{
    if (n == 0)
        throw RekenFout(tekstDelingDoorNul());
    return Breuk(m_teller, maalVeilig(m_noemer, n));
}

Currency Breuk::naar(Rounding mode) const
{
    // Whole euros must fit as well as the ten-thousandths before rounding up.
    constexpr Groot Grens = Groot(std::numeric_limits<std::int64_t>::max()) - Currency::Scale;
    const Groot q = m_teller / m_noemer;
    if (q > Grens || q < -Grens)
        throw RekenFout(tekstBuitenBereik());
    return Currency::uitBreuk(m_teller, m_noemer, mode);
}

Currency plus(Currency a, Currency b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a.raw(), b.raw(), &r))
        throw RekenFout(tekstBuitenBereik());
    return Currency::fromRaw(r);
}

Currency verschil(Currency a, Currency b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a.raw(), b.raw(), &r))
        throw RekenFout(tekstBuitenBereik());
    return Currency::fromRaw(r);
}

Currency groei(Currency a, Currency p)
{
    // a x (10^6 + p) / 10^6 in ten-thousandths: p is in percent of ten-thousandths.
    const Groot teller = maalVeilig(Groot(a.raw()), Groot(1000000) + p.raw());
    constexpr Groot Grens = Groot(std::numeric_limits<std::int64_t>::max()) - Currency::Scale;
    // Example: 100.0000 (raw 1000000) at 5% (raw 50000) gives 1000000 x 1050000 / 1000000 =
    // 1050000, that is 105.0000.
    if (teller / 1000000 > Grens || teller / 1000000 < -Grens)
        throw RekenFout(tekstBuitenBereik());
    return Currency::uitBreuk(teller, 1000000, Rounding::HalfEven4);
}

Currency maal(Currency a, std::int64_t n)
{
    // Goes through Breuk so the product is checked in 128 bits before it is rounded.
    return Breuk(a).maalGeheel(n).naar(Rounding::HalfEven4);
}

Currency euros(Groot n)
{
    // The bound leaves one euro spare below the largest raw amount divided by Scale.
    constexpr Groot Grens = Groot(std::numeric_limits<std::int64_t>::max()) / Currency::Scale - 1;
    if (n > Grens || n < -Grens)
        throw RekenFout(tekstBuitenBereik());
    return Currency::fromEuros(static_cast<std::int64_t>(n));
}

} // namespace Reken
