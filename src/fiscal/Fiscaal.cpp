#include "fiscal/Fiscaal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Fiscaal {

namespace {

const Belastingjaar &jaar() { return jaar2015(); }

// --- exact integer helpers -------------------------------------------------------------------

using Groot = __int128;

// teller / noemer (noemer > 0) rounded to the nearest integer, halves to even. Exact, so a
// value that lies precisely on a half of a ten-thousandth is treated as a tie, never as noise.
Groot deelHalfEven(Groot teller, Groot noemer)
{
    Groot q = teller / noemer;
    Groot r = teller % noemer;
    if (r < 0) {
        q -= 1;
        r += noemer;
    }
    if (2 * r > noemer || (2 * r == noemer && (q % 2 != 0)))
        q += 1;
    return q;
}

// A non-negative integer of any size, just big enough to compare powers of 20,000 up to n = 50.
class Natuurlijk
{
public:
    explicit Natuurlijk(std::uint32_t v) : m_woorden{v} {}
    Natuurlijk &maal(std::uint32_t f)
    {
        std::uint64_t over = 0;
        for (auto &w : m_woorden) {
            const std::uint64_t p = std::uint64_t(w) * f + over;
            w = std::uint32_t(p);
            over = p >> 32;
        }
        if (over)
            m_woorden.push_back(std::uint32_t(over));
        return *this;
    }
    Natuurlijk &macht(std::uint32_t grondtal, int exponent)
    {
        for (int i = 0; i < exponent; ++i)
            maal(grondtal);
        return *this;
    }
    bool operator<=(const Natuurlijk &o) const
    {
        if (m_woorden.size() != o.m_woorden.size())
            return m_woorden.size() < o.m_woorden.size();
        for (auto i = m_woorden.size(); i-- > 0;)
            if (m_woorden[i] != o.m_woorden[i])
                return m_woorden[i] < o.m_woorden[i];
        return true;
    }

private:
    std::vector<std::uint32_t> m_woorden; // least significant first
};

// --- the interest conversion table -----------------------------------------------------------

constexpr int MaxJaren = 50;
constexpr int AantalRentes = 30;

// Whether the compound percentage c of simple rate `rRaw` (ten-thousandths of a percent) over n
// years reaches at least k - 0.5 hundredths: (1 + (k - 0.5)/10,000)^n <= 1 + n r / 100, i.e.
// (20,000 + 2k - 1)^n * 10^6 <= 20,000^n * (10^6 + n rRaw), in whole numbers.
bool haaltHonderdste(int n, std::int64_t rRaw, std::int64_t k)
{
    Natuurlijk links(1);
    links.macht(std::uint32_t(20000 + 2 * k - 1), n).maal(1000000);
    Natuurlijk rechts(1);
    rechts.macht(20000, n).maal(std::uint32_t(1000000 + n * rRaw));
    return links <= rechts;
}

// The compound percentage in hundredths, halves rounded up, decided exactly: a long double
// guess is corrected by the whole-number test above.
std::int64_t samengesteldeHonderdsten(int n, Currency r)
{
    const long double groei = 1.0L + n * r.value() / 100.0L;
    const long double c = 100.0L * (std::pow(groei, 1.0L / n) - 1.0L);
    std::int64_t k = std::int64_t(std::floor(c * 100.0L + 0.5L));
    while (k > 0 && !haaltHonderdste(n, r.raw(), k))
        --k;
    while (haaltHonderdste(n, r.raw(), k + 1))
        ++k;
    return k;
}

struct Omrekentabel {
    Currency waarde[MaxJaren][AantalRentes];
    Omrekentabel()
    {
        for (int n = 1; n <= MaxJaren; ++n)
            for (int i = 0; i < AantalRentes; ++i)
                waarde[n - 1][i] = Currency::fromRaw(samengesteldeHonderdsten(n, jaar().rentelijst[i]) * 100);
    }
};

const Omrekentabel &omrekentabel()
{
    static const Omrekentabel tabel;
    return tabel;
}

// --- the search for the compound percentage --------------------------------------------------

constexpr Groot NotioneelKapitaal = 999999990000; // 99,999,999.0000 in ten-thousandths
constexpr Groot Tolerantie = 10000;                 // 1.0000
constexpr std::int64_t MaxStap = 100000;            // 10.0000 percent

// Whether the capital grown for n years at c (ten-thousandths of a percent), each year's growth
// brought to four decimals with halves to even, comes within the tolerance of the target. The
// capital never shrinks, so once it is close enough the remaining years cannot undo it; we stop
// there, which also keeps the numbers small for very long terms.
bool bereiktDoel(int n, std::int64_t c, Groot doel)
{
    Groot v = NotioneelKapitaal;
    for (int jaar = 0; jaar < n; ++jaar) {
        if (doel - v <= Tolerantie)
            return true;
        v += deelHalfEven(v * c, 1000000);
    }
    return doel - v <= Tolerantie;
}

} // namespace

bool GetSuccessieVars(int /*Leeftijd*/, int Groep, TSuccessieVars &vars)
{
    const auto &j = jaar();
    const auto &vr = j.successieVrijstellingen;
    vars.vrijstelminim = 0;
    vars.pensioenimputatie = false;
    vars.pensioenpercmindering = 0;
    vars.beltariefgroep = 1;
    auto zet = [&](const Belastingjaar::VrijstellingPaar &paar, int tariefgroep) {
        vars.vrijstelling = paar.vrijstelling;
        vars.beltariefgroep = tariefgroep;
    };
    switch (Groep) {
    case 1:
        zet(vr[0], 1);
        vars.vrijstelminim = vr[0].minimum;
        break;
    case 2: zet(vr[1], 1); break;
    case 3: zet(vr[2], 1); break;
    case 4: zet(vr[3], 3); break;
    case 5: zet(vr[1], 2); break;
    case 6: zet(vr[5], 0); break;
    case 8: zet(vr[4], 1); break;
    case 9: zet(vr[4], 2); break;
    default: zet(vr[4], 3); break; // group 7 and every value not offered
    }
    if (Groep == 1 || Groep == 8) {
        vars.pensioenimputatie = true;
        vars.pensioenpercmindering = j.pensioenpercMindering;
    }
    return true;
}

bool GetSchenkingVars(int Groep, TSchenkingVars &vars)
{
    const auto &bedragen = jaar().schenkingVrijstellingen;
    vars.beltariefgroep = 1;
    switch (Groep) {
    case 1: vars.vrijstelling = bedragen[3]; vars.beltariefgroep = 1; break;
    case 2: vars.vrijstelling = bedragen[0]; vars.beltariefgroep = 1; break;
    case 3: vars.vrijstelling = bedragen[3]; vars.beltariefgroep = 2; break;
    case 4: vars.vrijstelling = bedragen[4]; vars.beltariefgroep = 0; break;
    case 6: vars.vrijstelling = bedragen[3]; vars.beltariefgroep = 1; break;
    default: vars.vrijstelling = bedragen[3]; vars.beltariefgroep = 3; break; // 5 and the rest
    }
    return true;
}

Currency CalcTeBetalenBelasting(qint64 grondslag, int tariefgroep)
{
    return CalcTeBetalenBelasting(grondslag, tariefgroep, nullptr);
}

Currency CalcTeBetalenBelasting(qint64 grondslag, int tariefgroep, TariefUitleg *uitleg)
{
    if (uitleg)
        *uitleg = TariefUitleg{};
    // No tax for group 0; an unknown tariff group or a negative base has no tariff either, and
    // must not read beside the table or produce a negative tax.
    if (tariefgroep < 1 || tariefgroep > 3 || grondslag < 0)
        return Currency();
    const auto &tabel = jaar().tariefTabel;
    const Belastingjaar::Schijf *schijf = &tabel[1];
    for (const auto &rij : tabel)
        if (rij.ondergrens <= Currency::fromEuros(grondslag))
            schijf = &rij;
    const int g = tariefgroep - 1;
    const long double inSchijf =
        (static_cast<long double>(grondslag) - schijf->ondergrens.value()) * schijf->percentage[g].value() / 100.0L;
    const long double belasting = schijf->basis[g].value() + inSchijf;
    const Currency samen = Currency::fromValue(belasting, Rounding::HalfEven4);
    if (uitleg) {
        uitleg->tariefgroep = tariefgroep;
        uitleg->ondergrens = schijf->ondergrens;
        uitleg->basis = schijf->basis[g];
        uitleg->percentage = schijf->percentage[g];
        uitleg->boven = grondslag - schijf->ondergrens.euros(Rounding::TruncEuro);
        uitleg->deel = Currency::fromValue(inSchijf, Rounding::HalfEven4);
        uitleg->samen = samen;
        uitleg->belasting = samen.rounded(Rounding::TruncEuro);
    }
    return samen.rounded(Rounding::TruncEuro);
}

int LeeftijdOpDatum(const QDate &peildatum, const QDate &geboortedatum)
{
    if (!peildatum.isValid() || !geboortedatum.isValid() || peildatum <= geboortedatum)
        return 0;
    int leeftijd = peildatum.year() - geboortedatum.year();
    if (peildatum.month() < geboortedatum.month()
        || (peildatum.month() == geboortedatum.month() && peildatum.day() < geboortedatum.day()))
        --leeftijd;
    return leeftijd;
}

bool GeborenVoor(int jaren, int maanden, const QDate &datum, const QDate &peildatum)
{
    // Two moves, years first: from 29 February the year move lands on the 28th, and the month
    // move then keeps that 28th.
    const QDate grens = peildatum.addMonths(-12 * jaren).addMonths(-maanden);
    return datum < grens;
}

int FactorVruchtgebruik(int leeftijd)
{
    const auto &j = jaar();
    for (const auto &rij : j.factorVruchtgebruik)
        if (leeftijd < rij.totLeeftijd)
            return rij.factor;
    return j.factorVruchtgebruikRest;
}

int Levensverwachting(int leeftijd, const QString &geslacht)
{
    if (leeftijd < 0 || leeftijd > 99)
        return 0;
    if (geslacht == QLatin1String("M"))
        return jaar().levensverwachtingM[leeftijd];
    if (geslacht == QLatin1String("V"))
        return jaar().levensverwachtingV[leeftijd];
    return 0;
}

int RenteIndex(Currency percentage)
{
    const auto &lijst = jaar().rentelijst;
    for (int i = 0; i < AantalRentes; ++i)
        if (lijst[i] == percentage)
            return i + 1;
    return 0;
}

Currency OvereenkomendeRente(int jaren, int index)
{
    // Outside the table there is no value; answering 0 beats reading beside it.
    if (jaren < 1 || jaren > MaxJaren || index < 1 || index > AantalRentes)
        return Currency();
    return omrekentabel().waarde[jaren - 1][index - 1];
}

Currency BerekenOvereenkomendeRente(int jaren, Currency percentage)
{
    if (percentage.isZero())
        return Currency();
    // The target factor 1 + n p / 100 in millionths; its size is at most about 2^95.
    const Groot factor = Groot(1000000) + Groot(jaren) * percentage.raw();
    // Past these bounds the exact target no longer fits beside the capital's growth in 128 bits.
    // A target below the capital is met by the first step; a target far above it is searched on
    // the growth factor in extended precision, where the yearly rounding no longer counts.
    constexpr Groot MaxFactor = Groot(1) << 60;
    if (factor < -MaxFactor)
        return Currency::fromRaw(1);
    if (factor > MaxFactor) {
        const long double nodig = std::log(static_cast<long double>(factor) / 1000000.0L);
        auto bereikt = [&](std::int64_t c) { return jaren * std::log1p(c / 1000000.0L) >= nodig; };
        if (!bereikt(MaxStap))
            return Currency::fromRaw(MaxStap);
        std::int64_t laag = 1, hoog = MaxStap;
        while (laag < hoog) {
            const std::int64_t midden = laag + (hoog - laag) / 2;
            if (bereikt(midden))
                hoog = midden;
            else
                laag = midden + 1;
        }
        return Currency::fromRaw(laag);
    }
    const Groot doel = deelHalfEven(NotioneelKapitaal * factor, 1000000);
    // The grown capital rises with the percentage, so the first step that reaches the target
    // is found by halving the range instead of walking every step.
    if (!bereiktDoel(jaren, MaxStap, doel))
        return Currency::fromRaw(MaxStap);
    std::int64_t laag = 1, hoog = MaxStap; // hoog reaches, every step below laag does not
    while (laag < hoog) {
        const std::int64_t midden = laag + (hoog - laag) / 2;
        if (bereiktDoel(jaren, midden, doel))
            hoog = midden;
        else
            laag = midden + 1;
    }
    return Currency::fromRaw(laag);
}

qint64 CalcPensioenImputatieBepTijd(int Code, int Leeftijd, int Looptijd, qint64 Pensioen)
{
    // A term of no years has no value (and a negative one would read before the table).
    if (Looptijd <= 0)
        return 0;
    const int kolom = Code == 6 ? 3 : Leeftijd < 40 ? 0 : Leeftijd < 60 ? 1 : 2;
    const auto &tabel = jaar().factorBepaaldeTijd;
    auto factor = [&](int periode) { return tabel[std::min(periode, 6) - 1][kolom]; };
    const int perioden = Looptijd / 5;
    const int rest = Looptijd % 5;
    // Factor (four decimals) times whole euros is exact in ten-thousandths: no rounding needed.
    Groot som = 0;
    for (int i = 1; i <= std::min(perioden, 5); ++i)
        som += Groot(5) * factor(i).raw() * Pensioen;
    if (perioden > 5) // every period from the sixth on has the same factor
        som += Groot(perioden - 5) * 5 * factor(6).raw() * Pensioen;
    som += Groot(rest) * factor(perioden + 1).raw() * Pensioen;
    // Toward zero to whole euros; a value past 64 bits is held at the limit rather than wrapped
    // round, so a caller that takes the smaller of it and a capped amount still gets the cap.
    const Groot euros = som / Currency::Scale;
    constexpr Groot Max = std::numeric_limits<qint64>::max();
    return static_cast<qint64>(std::clamp(euros, -Max, Max));
}

} // namespace Fiscaal
