/*
 * Values a periodic payment (CalcWaardePU) and the usufruct of a home (CalcWaardeVruchtgebruik)
 * from the record's code, year and ages. Both clear their outputs and check the code and year in
 * codeToegestaan. They correct the age used by code and sex, then pass it to waarde, which picks
 * the valuation for the code and caps it. The usufruct first derives its yearly amount from the
 * home's value and afterwards splits the remainder into bare ownership per owner. Warnings go to
 * uit.waarschuwingen and the age used goes to uit.leeftijdCorr.
 */
#include "advies/AdviesEngines.h"
#include "schema/Velden.h"

#include "advies/Reken.h"

#include <algorithm>
#include <limits>

namespace AdviesEngines {

namespace {

const QString TekstBereik = QStringLiteral("Geselecteerde code valt niet in het geldige bereik.");
const QString TekstJaar = QStringLiteral("Geselecteerde code is niet toegestaan voor het geselecteerde jaar.");
const QString TekstIngang = QStringLiteral("Indien een uitkering nog niet ingegaan is,\ndient de leeftijd waarop de "
                                           "uitkering ingaat\nhoger te zijn dan de huidige leeftijd.");

// The checks of the code and year; false stops the valuation.
bool codeToegestaan(int code, int jaar, WaardeUitkomst &uit)
{
    // A code of zero or less stops without a warning.
    if (code <= 0)
        return false;
    if (code > 8) {
        uit.waarschuwingen << TekstBereik;
        return false;
    }
    if (jaar < 2006 && (code == 2 || code == 7)) {
        uit.waarschuwingen << TekstJaar;
        return false;
    }
    return true;
}

// Steps 6 and 7 of the valuation: the value of `jaarlijks` a year for code `code` at the age
// used `d` (client's real age `a`); nothing when the valuation stops.
std::optional<qint64> waarde(const Rij &rec, int code, int d, int a, qint64 jaarlijks, WaardeUitkomst &uit)
{
    using AdviesTabellen::WaardeBepaaldeTijd;
    using AdviesTabellen::WaardeLevensafhankelijk;
    // The cap v0 is the life-long factor times the yearly amount, or 24 times it for code 3, in
    // whole euros and never below zero. For code 3 with 10000 a year it is 240000.
    const Reken::Groot basis = Reken::Groot(code == 3 ? 24 : AdviesTabellen::FactorLevenslang(d)) * jaarlijks;
    const qint64 v0 = std::max<qint64>(0, Reken::euros(basis).raw() / Currency::Scale);
    const int jaar = int(rec.geheel(QStringLiteral("Jaar")));
    const int ingang = int(rec.geheel(QStringLiteral("LeeftijdIngangPU")));
    const int looptijd = int(rec.geheel(QStringLiteral("Looptijd")));
    switch (code) {
    case 2: {
        if (ingang < 1)
            return std::nullopt;
        const int u = ingang - a;
        // The payment must start at an age above the client's current one. Code 7 also allows it
        // to have started already at the current age.
        if (u <= 0) {
            uit.waarschuwingen << TekstIngang;
            return std::nullopt;
        }
        return std::min(WaardeLevensafhankelijk(d, u, 60, jaar, jaarlijks), v0);
    }
    case 6:
        if (looptijd < 1)
            return std::nullopt;
        return std::min(WaardeLevensafhankelijk(d, 0, looptijd, jaar, jaarlijks), v0);
    case 7: {
        if (ingang < 1)
            return std::nullopt;
        const int u = ingang - a;
        if (u < 0) {
            uit.waarschuwingen << TekstIngang;
            return std::nullopt;
        }
        if (looptijd < 1)
            return std::nullopt;
        // The end is clamped so that a huge running time cannot overflow int.
        const int tot = int(std::min<qint64>(qint64(u) + looptijd, std::numeric_limits<int>::max()));
        return std::min(WaardeLevensafhankelijk(d, u, tot, jaar, jaarlijks), v0);
    }
    case 8: {
        if (looptijd < 1)
            return std::nullopt;
        // A fixed-term payment is capped at 24 yearly amounts instead of the life-long factor.
        const qint64 max = Reken::euros(Reken::Groot(24) * jaarlijks).raw() / Currency::Scale;
        return std::min(WaardeBepaaldeTijd(looptijd, jaarlijks), max);
    }
    default:
        // Codes 1, 3, 4 and 5 are worth the cap itself.
        return v0;
    }
}

} // namespace

void CalcWaardePU(Rij &rec, int a, const QString &geslacht, WaardeUitkomst &uit)
{
    uit.waarschuwingen.clear();
    // The value is zeroed first, so a stopped valuation leaves 0 in the record.
    rec.zet(Veld::WaardePU::WaardePU, Currency());
    const int code = int(rec.geheel(QStringLiteral("Code")));
    if (!codeToegestaan(code, int(rec.geheel(QStringLiteral("Jaar"))), uit))
        return;

    int d = a;
    switch (code) {
    case 1: case 2: case 6: case 7:
        // A woman's age is taken five years lower, never below 0, so 64 becomes 59.
        d = geslacht == QLatin1String("V") ? std::max(0, a - 5) : a;
        break;
    case 4: {
        const int jongste = int(rec.geheel(QStringLiteral("LeeftijdJongste")));
        if (jongste < 1) {
            // Without the youngest age the valuation stops with value 0 and leeftijdCorr 0.
            uit.leeftijdCorr = 0;
            return;
        }
        d = std::max(0, jongste - 10);
        break;
    }
    case 5: {
        const int oudste = int(rec.geheel(QStringLiteral("LeeftijdOudste")));
        if (oudste < 1) {
            // Without the oldest age it stops with leeftijdCorr 5, the correction alone.
            uit.leeftijdCorr = 5;
            return;
        }
        d = oudste + 5;
        break;
    }
    default:
        break;
    }
    uit.leeftijdCorr = d;

    // The yearly payment counts in whole euros, rounded half to even.
    const qint64 jaarlijks = rec.bedrag(QStringLiteral("JaarlijkseUitkering")).euros(Rounding::HalfEvenEuro);
    if (const auto v = waarde(rec, code, d, a, jaarlijks, uit))
        rec.zet(Veld::WaardePU::WaardePU, Currency::fromEuros(*v));
}

void CalcWaardeVruchtgebruik(Rij &rec, int a, const QString &geslacht, WaardeUitkomst &uit)
{
    uit.waarschuwingen.clear();
    constexpr auto Vruchtgebruik = Veld::WaardeVruchtgebruik::WaardeVruchtgebruik;
    constexpr auto Bloot = Veld::WaardeVruchtgebruik::WaardeBlootEigendom;
    constexpr auto BlootPP = Veld::WaardeVruchtgebruik::WaardeBlootEigendomPP;
    rec.zet(Vruchtgebruik, Currency());
    rec.zet(Bloot, Currency());
    rec.zet(BlootPP, Currency());
    const int code = int(rec.geheel(QStringLiteral("Code")));
    if (!codeToegestaan(code, int(rec.geheel(QStringLiteral("Jaar"))), uit))
        return;

    int d = a;
    switch (code) {
    case 1: case 2: case 6: case 7:
        d = geslacht == QLatin1String("V") ? std::max(0, a - 5) : a;
        break;
    case 4: {
        const int jongste = int(rec.geheel(QStringLiteral("LeeftijdJongste")));
        if (jongste < 1) {
            // Unlike the periodic payment, a missing youngest age leaves -10 here.
            uit.leeftijdCorr = -10;
            return;
        }
        d = jongste - 10; // may be negative here: the youngest band then applies
        break;
    }
    case 5: {
        const int oudste = int(rec.geheel(QStringLiteral("LeeftijdOudste")));
        if (oudste < 1) {
            uit.leeftijdCorr = 5;
            return;
        }
        d = oudste + 5;
        break;
    }
    default:
        break;
    }
    uit.leeftijdCorr = d;

    const Currency woning = rec.bedrag(Veld::WaardeVruchtgebruik::WaardeWoning);
    // The yearly amount is 4% of the home's value, cut to whole euros and written to the record,
    // so a home of 250000 gives 10000.
    const Currency jaarlijks = Reken::procent(woning, 4_eur, Rounding::TruncEuro);
    rec.zet(QStringLiteral("JaarlijkseUitkering"), jaarlijks);

    const auto v = waarde(rec, code, d, a, jaarlijks.euros(Rounding::TruncEuro), uit);
    if (!v)
        return;
    const Currency vg = Currency::fromEuros(*v);
    rec.zet(Vruchtgebruik, vg);
    rec.zet(Bloot, Reken::verschil(woning, vg));
    // At least one bare owner is assumed and written back, so the division below does not get
    // zero.
    if (rec.geheel(Veld::WaardeVruchtgebruik::AantalBlootEigenaren) < 1)
        rec.zet(Veld::WaardeVruchtgebruik::AantalBlootEigenaren, 1);
    // Each bare owner's share is cut to whole euros, so 150000 over two owners is 75000 each.
    rec.zet(BlootPP, Reken::Breuk(rec.bedrag(Bloot))
                         .deelGeheel(rec.geheel(Veld::WaardeVruchtgebruik::AantalBlootEigenaren))
                         .naar(Rounding::TruncEuro));
}

} // namespace AdviesEngines
