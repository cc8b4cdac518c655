/*
 * Holds the fixed figures of one tax year in a single Belastingjaar. They are built once, on first
 * call, and returned by reference. Fiscaal.cpp reads every table through jaar(), so all its
 * functions use this year's numbers.
 */
#include "fiscal/Fiscaal.h"

namespace Fiscaal {

namespace {

// Amounts here have four decimals (raw ten-thousandths), so n hundredths is raw n × 100.
// honderdsten(83) is 0.83, and honderdsten(425) is 4.25.
constexpr Currency honderdsten(std::int64_t n) { return Currency::fromRaw(n * 100); }

} // namespace

// Tax year 2015. A later year gets its own set beside this one; these numbers never change.
const Belastingjaar &jaar2015()
{
    // How Fiscaal.cpp reads these tables. A tariff row applies when its ondergrens is at or below
    // the base; the last such row wins. Example: a base of 200000 in group 1 gives 12129 + (200000
    // − 121296) × 20 / 100 = 27869.8, truncated to 27869. The life expectancy lists are indexed by
    // age 0–99. rentelijst has 30 entries, numbered 1 to 30 by RenteIndex. Each factorBepaaldeTijd
    // row is a five-year period, with the sixth reused for every later one. Its column is 3 for
    // code 6; otherwise 0, 1 or 2 for ages under 40, under 60, or older.
    static const Belastingjaar jaar = {
        .jaar = 2015,
        .rekenrenteVruchtgebruik = 6,
        .latenteBelastingclaim = honderdsten(30),
        .bedrijfsopvolgingVrijstelling = 1055022,
        .bedrijfsopvolgingPerc = honderdsten(83),
        .percentagesOverdrachtsbelasting = {0_eur, 2_eur, 6_eur},
        .vrijstKind = 5277,
        .vrijstEenmaligVerhoogd = 25322,
        .vrijstEenmVerhWoning = 52752,
        // The law publishes this figure itself; it is not the difference of the two above.
        .vrijstEenmVerhWoningNaEerder = 27432,
        .vrijstOverig = 2111,
        .vrijstAlgemeenNut = 0,
        .schenkingMinLeeftijdEenmalig = 18,
        .schenkingMaxLeeftijdEenmalig = 39,
        .partnerVrijstelling = 633014,
        .successieVrijstellingen = {{633014, 163530}, {20047, 0}, {60138, 0}, {47477, 0}, {2111, 0}, {0, 0}},
        .schenkingVrijstellingen = {5277, 25322, 52752, 2111, 0},
        .pensioenpercMindering = 50,
        .tariefTabel = {
            {0_eur, {0_eur, 0_eur, 0_eur}, {10_eur, 18_eur, 30_eur}},
            {121296_eur, {12129_eur, 21833_eur, 36388_eur}, {20_eur, 36_eur, 40_eur}},
        },
        .factorVruchtgebruik = {{20, 16}, {30, 15}, {40, 14}, {50, 13}, {55, 12}, {60, 11},
                                {65, 10}, {70, 8}, {75, 7}, {80, 5}, {85, 4}, {90, 3}},
        .factorVruchtgebruikRest = 2,
        .levensverwachtingM = {
            78, 77, 76, 76, 75, 74, 73, 72, 71, 70,
            69, 68, 67, 66, 65, 64, 63, 62, 61, 60,
            59, 58, 57, 56, 55, 54, 53, 52, 51, 50,
            49, 48, 47, 46, 45, 44, 43, 42, 41, 40,
            39, 38, 37, 36, 35, 35, 34, 33, 32, 31,
            30, 29, 28, 27, 26, 25, 25, 24, 23, 22,
            21, 20, 19, 19, 18, 17, 16, 16, 15, 14,
            13, 13, 12, 11, 11, 10, 9, 9, 8, 8,
            7, 7, 6, 6, 6, 5, 5, 4, 4, 4,
            4, 3, 3, 3, 3, 2, 2, 2, 2, 2,
        },
        .levensverwachtingV = {
            82, 82, 81, 80, 79, 78, 77, 76, 75, 74,
            73, 72, 71, 70, 69, 68, 67, 66, 65, 64,
            63, 62, 61, 60, 59, 58, 57, 56, 55, 54,
            53, 52, 51, 50, 49, 48, 47, 46, 45, 44,
            43, 42, 41, 40, 39, 38, 37, 36, 35, 35,
            34, 33, 32, 31, 30, 29, 28, 27, 26, 26,
            25, 24, 23, 22, 21, 20, 20, 19, 18, 17,
            16, 16, 15, 14, 13, 13, 12, 11, 10, 10,
            9, 9, 8, 7, 7, 6, 6, 5, 5, 5,
            4, 4, 4, 3, 3, 3, 3, 2, 2, 2,
        },
        .rentelijst = {honderdsten(100), honderdsten(200), honderdsten(250), honderdsten(300), honderdsten(350),
                       honderdsten(400), honderdsten(425), honderdsten(450), honderdsten(475), honderdsten(500),
                       honderdsten(525), honderdsten(550), honderdsten(575), honderdsten(600), honderdsten(625),
                       honderdsten(650), honderdsten(675), honderdsten(700), honderdsten(725), honderdsten(750),
                       honderdsten(775), honderdsten(800), honderdsten(825), honderdsten(850), honderdsten(875),
                       honderdsten(900), honderdsten(925), honderdsten(950), honderdsten(975), honderdsten(1000)},
        .factorBepaaldeTijd = {
            {honderdsten(84), honderdsten(83), honderdsten(75), honderdsten(85)},
            {honderdsten(62), honderdsten(60), honderdsten(40), honderdsten(64)},
            {honderdsten(46), honderdsten(42), honderdsten(15), honderdsten(48)},
            {honderdsten(34), honderdsten(28), honderdsten(4), honderdsten(36)},
            {honderdsten(25), honderdsten(18), honderdsten(2), honderdsten(28)},
            {honderdsten(12), honderdsten(6), honderdsten(0), honderdsten(15)},
        },
    };
    // A function-local static, so it is built once on first use.
    return jaar;
}

} // namespace Fiscaal
