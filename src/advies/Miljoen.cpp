/*
 * Works out how long a row of pots lasts when a fixed monthly amount is taken out of them, one pot
 * after another, for at most 100 years. BerekenHoeLangMiljoen changes the pots in place. Their
 * amounts end as what is left, and each emptied pot gets its own running time through zetLooptijd,
 * counted from where the previous pot ran dry. MaandPercentage derives a monthly rate from an
 * annual one.
 */
#include "advies/AdviesEngines.h"

#include "advies/Reken.h"
#include "fiscal/Fiscaal.h"

namespace AdviesEngines {

Currency MaandPercentage(Currency jaarPercentage)
{
    // The annual percentage is split into twelve exact parts and rounded to four decimals, so 6
    // becomes 0.5000, before Fiscaal::BerekenOvereenkomendeRente gets it together with the count
    // of 12.
    return Fiscaal::BerekenOvereenkomendeRente(12, Reken::Breuk(jaarPercentage).deelGeheel(12).naar(Rounding::HalfEven4));
}

namespace {

// A pot's running time from where the previous pot ended; a negative month count borrows a year.
void zetLooptijd(Pot &pot, int jaren, int maanden)
{
    // Example: 3 years and -2 months become 2 years and 10 months.
    if (maanden < 0) {
        maanden += 12;
        jaren -= 1;
    }
    pot.looptijdjaar = jaren;
    pot.looptijdmaand = maanden;
}

} // namespace

MiljoenUitkomst BerekenHoeLangMiljoen(std::vector<Pot> &potten, Currency w)
{
    using namespace Reken;
    MiljoenUitkomst uit;
    // With no withdrawal the rest is cleared to zero. With no pots there is nothing to sum. Both
    // cases answer zero years.
    if (w.isZero() || potten.empty()) {
        for (const Pot &p : potten)
            uit.rest = plus(uit.rest, p.bedrag);
        if (w.isZero())
            uit.rest = Currency();
        return uit;
    }
    const std::size_t n = potten.size();
    const Currency jaarOpname = maal(w, 12);
    int y = 0, mo = 0;
    std::size_t i = 0;
    int y0 = 0, m0 = 0;
    bool klaar = false;

    // y and mo count the time since the start. y0 and m0 mark where the current pot i began, and
    // zetLooptijd subtracts them.
    while (y < 100 && !klaar) {
        Pot &pot = potten[i];
        // A whole year is stepped at once while the pot holds twelve withdrawals and the year
        // stays below 100. Otherwise the loop falls through to a single month.
        if (pot.bedrag >= jaarOpname && (y < 99 || (y == 99 && mo == 0))) {
            // Later pots grow by one year of their annual percentage while this pot pays all
            // twelve months at its monthly rate.
            for (std::size_t j = i + 1; j < n; ++j)
                potten[j].bedrag = groei(potten[j].bedrag, potten[j].percentage);
            for (int k = 0; k < 12; ++k)
                pot.bedrag = verschil(groei(pot.bedrag, pot.percmaandsamen), w);
            ++y;
            // While the pot is still positive, the next pass takes the same pot. mo is not
            // touched, so months already counted carry over into the year steps.
            if (pot.bedrag > Currency())
                continue;
            zetLooptijd(pot, y - y0, mo - m0);
            y0 = y;
            m0 = mo;
            if (++i == n)
                klaar = true;
            continue;
        }

        // Month step: every pot from i onward grows by its monthly rate. Then the withdrawal d is
        // taken, running over into the next pots while a pot falls short.
        for (std::size_t j = i; j < n; ++j)
            potten[j].bedrag = groei(potten[j].bedrag, potten[j].percmaandsamen);
        Currency d = w;
        while (true) {
            Pot &p = potten[i];
            p.bedrag = verschil(p.bedrag, d);
            // A month counts only when the pot covered what was asked. A pot that reaches exactly
            // zero both counts the month and ends.
            if (p.bedrag >= Currency()) {
                if (++mo == 12) {
                    mo = 0;
                    ++y;
                }
                d = Currency();
            }
            if (p.bedrag <= Currency()) {
                // The shortfall becomes the amount asked of the next pot within the same month.
                d = -p.bedrag;
                p.bedrag = Currency();
                zetLooptijd(p, y - y0, mo - m0);
                y0 = y;
                m0 = mo;
                if (++i == n) {
                    klaar = true;
                    break;
                }
            }
            if (d.isZero())
                break;
        }
    }
    // When time runs out at 100 years, the pot still being drawn gets the time up to that point.
    if (!klaar)
        zetLooptijd(potten[i], 100 - y0, mo - m0);

    for (const Pot &p : potten)
        uit.rest = plus(uit.rest, p.bedrag);
    uit.jaren = y;
    uit.maanden = mo;
    return uit;
}

} // namespace AdviesEngines
