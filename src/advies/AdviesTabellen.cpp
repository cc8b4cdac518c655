/*
 * Holds the year tables of the advice calculators as static arrays and turns them into amounts:
 * bracket taxes, the state-pension age, values of periodic payments, home-ownership and car
 * figures, and the deductions and corporate tax of the incorporation comparison. Decimal literals
 * go through c() into Currency at four decimals, and the income-tax tables are built once into
 * static vectors. Each lookup takes the record of the requested year and otherwise the last
 * record; the car functions first map the year with autoJaar. Intermediate sums run in
 * Reken::Breuk or Reken::Groot and are rounded only at the end.
 */
#include "advies/AdviesTabellen.h"

#include "advies/Reken.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace AdviesTabellen {

namespace {

// The tables are written as decimals; every one of them is exact at four decimals.
Currency c(long double v) { return Currency::fromValue(v, Rounding::HalfEven4); }

// One year of income-tax brackets as decimal literals, in the four-slot layout of IBSchijven
// before conversion.
struct IBRegel {
    int jaar;
    // Slot j of l, b and r belongs together: lower bound, tax due at that bound, and rate in
    // percent.
    long double l[4], b[4], r[4];
};

// Converts each field through c() and keeps the rows in the given order, which matters because a
// missing year takes the last row.
std::vector<IBSchijven> maakSchijven(std::initializer_list<IBRegel> regels)
{
    std::vector<IBSchijven> uit;
    for (const auto &r : regels) {
        IBSchijven s{r.jaar, {}, {}, {}};
        for (int j = 0; j < 4; ++j) {
            s.ondergrens[j] = c(r.l[j]);
            s.basis[j] = c(r.b[j]);
            s.tarief[j] = c(r.r[j]);
        }
        uit.push_back(s);
    }
    return uit;
}

} // namespace

std::span<const IBSchijven> belastingSchijvenIB()
{
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid after return.
    static const std::vector<IBSchijven> t = maakSchijven({
        {2001, {0, 14870, 27009, 46309}, {0, 4809, 9372, 17478}, {32.35L, 37.6L, 42, 52}},
        {2002, {0, 15331, 27847, 47745}, {0, 4959, 9695, 18052}, {32.35L, 37.85L, 42, 52}},
        {2003, {0, 15883, 28850, 49464}, {0, 5265, 10276, 18933}, {33.15L, 38.65L, 42, 52}},
        {2004, {0, 16265, 29543, 50652}, {0, 5456, 10832, 19697}, {33.55L, 40.5L, 42, 52}},
        {2005, {0, 16893, 30357, 51762}, {0, 5811, 11458, 20448}, {34.4L, 41.95L, 42, 52}},
        {2006, {0, 17046, 30631, 52228}, {0, 5821, 11451, 20521}, {34.15L, 41.45L, 42, 52}},
        {2007, {0, 17319, 31122, 53064}, {0, 5827, 11541, 20756}, {33.65L, 41.4L, 42, 52}},
        {2008, {0, 17579, 31589, 53860}, {0, 5906, 11769, 21122}, {33.6L, 41.85L, 42, 52}},
        {2009, {0, 17878, 32127, 54776}, {0, 5989, 11973, 21485}, {33.5L, 42, 42, 52}},
        {2010, {0, 18218, 32738, 54367}, {0, 6093, 12184, 21268}, {33.45L, 41.95L, 42, 52}},
        {2011, {0, 18628, 33436, 55694}, {0, 6147, 12358, 21706}, {33, 41.95L, 42, 52}},
        {2012, {0, 18945, 33863, 56491}, {0, 6270, 12528, 22031}, {33.1L, 41.95L, 42, 52}},
        {2013, {0, 19645, 33363, 55991}, {0, 7268, 13029, 22532}, {37, 42, 42, 52}},
        {2014, {0, 19645, 33363, 56531}, {0, 7120, 12881, 22611}, {36.25L, 42, 42, 52}},
        {2015, {0, 19822, 33589, 57585}, {0, 7234, 13015, 23093}, {36.5L, 42, 42, 52}},
    });
    return t;
}

std::span<const IBSchijven> belastingSchijvenIBAOW()
{
    static const std::vector<IBSchijven> t = maakSchijven({
        {2001, {0, 14870, 27009, 46309}, {0, 2148, 4538, 12644}, {14.45L, 19.7L, 42, 52}},
        {2002, {0, 15331, 27847, 47745}, {0, 2215, 4711, 13068}, {14.45L, 19.95L, 42, 52}},
        {2003, {0, 15883, 28850, 49464}, {0, 2422, 5112, 13769}, {15.25L, 20.75L, 42, 52}},
        {2004, {0, 16265, 29543, 50652}, {0, 2544, 5544, 14409}, {15.65L, 22.6L, 42, 52}},
        {2005, {0, 16893, 30357, 51762}, {0, 2787, 6024, 15014}, {16.5L, 24.05L, 42, 52}},
        {2006, {0, 17046, 30631, 52228}, {0, 2769, 5968, 15038}, {16.25L, 23.55L, 42, 52}},
        {2007, {0, 17319, 31122, 53064}, {0, 2727, 5970, 15185}, {15.75L, 23.5L, 42, 52}},
        {2008, {0, 17579, 31589, 53860}, {0, 2759, 6114, 15467}, {15.7L, 23.95L, 42, 52}},
        {2009, {0, 17878, 32127, 54776}, {0, 2788, 6222, 15734}, {15.6L, 24.1L, 42, 52}},
        {2010, {0, 18218, 32738, 54367}, {0, 2832, 6324, 15408}, {15.55L, 24.05L, 42, 52}},
        {2011, {0, 18628, 33485, 55694}, {0, 2812, 6385, 15712}, {15.1L, 24.05L, 42, 52}},
        {2012, {0, 18945, 33863, 56491}, {0, 2879, 6466, 15969}, {15.2L, 24.05L, 42, 52}},
        {2013, {0, 19645, 33363, 55991}, {0, 3751, 7056, 16559}, {19.1L, 24.1L, 42, 52}},
        {2014, {0, 19645, 33363, 56531}, {0, 3603, 6908, 16638}, {18.35L, 24.1L, 42, 52}},
        {2015, {0, 19822, 33589, 57585}, {0, 3686, 7003, 17081}, {18.6L, 24.1L, 42, 52}},
    });
    return t;
}

Currency BerekenInkomstenbelasting(int jaar, IBTabel tabel, Currency inkomen)
{
    // IBTabel::AOW reads the second table; IBTabel::Standaard reads the first.
    const auto t = tabel == IBTabel::AOW ? belastingSchijvenIBAOW() : belastingSchijvenIB();
    // Negative income is taxed as zero income.
    if (inkomen < Currency())
        inkomen = Currency();
    // Without a row for jaar the last row is used; if a year occurred twice, the later row would
    // win because the loop does not stop at the first match.
    const IBSchijven *rec = &t.back();
    for (const auto &s : t)
        if (s.jaar == jaar)
            rec = &s;
    int j = 0;
    // Searches from the top bracket down for the first lower bound not above the income, so income
    // exactly on a bound falls into the higher bracket.
    for (int k = 3; k >= 0; --k)
        if (inkomen >= rec->ondergrens[k]) {
            j = k;
            break;
        }
    using Reken::Breuk;
    // Base of the bracket plus the part above its lower bound times the rate over 100, kept as
    // exact fractions and rounded once to four decimals. Example for 2015, standard table, income
    // 40000: bracket 2, 13015 + 6411 × 42 / 100 = 15707.62.
    const Currency belasting = (Breuk(rec->basis[j])
                                + (Breuk(inkomen) - Breuk(rec->ondergrens[j])) * rec->tarief[j] / Breuk(100_eur))
                                   .naar(Rounding::HalfEven4);
    // Cut to whole euros with TruncEuro, so the example gives 15707.
    return belasting.rounded(Rounding::TruncEuro);
}

namespace {
// The pension age of a year as whole years plus extra months.
struct AOWRegel {
    int jaar, jaren, maanden;
};
constexpr AOWRegel AOWLeeftijden[] = {
    {2001, 65, 0}, {2002, 65, 0}, {2003, 65, 0}, {2004, 65, 0}, {2005, 65, 0},
    {2006, 65, 0}, {2007, 65, 0}, {2008, 65, 0}, {2009, 65, 0}, {2010, 65, 0},
    {2011, 65, 0}, {2012, 65, 0}, {2013, 65, 1}, {2014, 65, 2}, {2015, 65, 3},
};
// Returns the first row for jaar; any year not in the table, earlier or later, takes the last row.
const AOWRegel &aow(int jaar)
{
    for (const auto &r : AOWLeeftijden)
        if (r.jaar == jaar)
            return r;
    return AOWLeeftijden[std::size(AOWLeeftijden) - 1];
}
} // namespace

// Both read the same row, so the years and months for one year always come from one record.
int AOWJaren(int jaar) { return aow(jaar).jaren; }
int AOWMaanden(int jaar) { return aow(jaar).maanden; }

// --- periodic payments -----------------------------------------------------------------------

int FactorLevenslang(int leeftijd)
{
    // tot is an exclusive upper age; the rows rise, so the first hit is the band of the age.
    // Example: 47 is below 50 but not below 45, giving 16.
    static constexpr struct {
        int tot, factor;
    } f[] = {{25, 22}, {30, 21}, {35, 20}, {40, 19}, {45, 18}, {50, 16}, {55, 15}, {60, 13},
             {65, 11}, {70, 9},  {75, 8},  {80, 6},  {85, 4},  {90, 3},  {95, 2}};
    for (const auto &r : f)
        if (leeftijd < r.tot)
            return r.factor;
    // Ages of 95 and over get factor 1.
    return 1;
}

namespace {

// Factors in hundredths.
constexpr int FactorenBepaaldeTijd[13] = {91, 75, 61, 50, 41, 34, 28, 23, 19, 16, 13, 11, 9};

// Rows are five-year blocks of payment years (row 0 for years 1 to 5), columns are chosen from the
// age in WaardeLevensafhankelijk; the values are summed in the same hundredths as
// FactorenBepaaldeTijd.
constexpr int FactorenLeven[13][18] = {
    {91, 91, 91, 91, 90, 90, 90, 89, 88, 87, 84, 80, 74, 65, 54, 40, 27, 18},
    {74, 74, 74, 74, 74, 73, 72, 70, 67, 62, 54, 45, 33, 20, 8, 2, 0, 0},
    {61, 61, 61, 60, 59, 58, 56, 53, 48, 40, 30, 20, 10, 3, 0, 0, 0, 0},
    {50, 50, 49, 49, 48, 46, 43, 38, 31, 22, 14, 6, 2, 0, 0, 0, 0, 0},
    {41, 40, 40, 39, 37, 35, 30, 24, 17, 10, 4, 1, 0, 0, 0, 0, 0, 0},
    {33, 33, 32, 30, 28, 25, 20, 14, 8, 3, 1, 0, 0, 0, 0, 0, 0, 0},
    {27, 26, 25, 23, 20, 16, 11, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {21, 20, 19, 16, 13, 9, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {17, 15, 13, 11, 7, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {13, 11, 9, 6, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {9, 7, 5, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {6, 4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A sum of ten-thousandths of whole euros, truncated to euros; checked against the range of an
// amount.
qint64 naarEuros(Reken::Groot honderdsten)
{
    // The division by 100 turns factor hundredths into euros; Reken::euros builds the amount, and
    // its raw value over Currency::Scale is the whole-euro count.
    return Reken::euros(honderdsten / 100).raw() / Currency::Scale;
}

} // namespace

// Splits looptijd into k full five-year blocks and r further years; block i is weighted by factor
// i − 1 of FactorenBepaaldeTijd.
qint64 WaardeBepaaldeTijd(int looptijd, qint64 jaarlijks)
{
    const int k = looptijd / 5;
    const int r = looptijd % 5;
    Reken::Groot som = 0; // hundredths of a euro
    // Every block from the thirteenth on has the same factor: counted at once, not one by one.
    for (int i = 1; i <= std::min(k, 12); ++i)
        som += Reken::Groot(5) * FactorenBepaaldeTijd[i - 1] * jaarlijks;
    // Blocks past the twelfth all share the last factor, so they are added as one product instead
    // of one by one.
    if (k > 12)
        som += Reken::Groot(5) * (k - 12) * FactorenBepaaldeTijd[12] * jaarlijks;
    // The leftover years use the factor of the block they fall in, block k + 1, capped at the last
    // factor. Example: looptijd 7, jaarlijks 1000: k = 1, r = 2, 5 × 91 × 1000 + 2 × 75 × 1000 =
    // 605000 hundredths, 6050 euros.
    som += Reken::Groot(r) * FactorenBepaaldeTijd[std::min(k + 1, 13) - 1] * jaarlijks;
    return naarEuros(som);
}

qint64 WaardeLevensafhankelijk(int leeftijd, int vanaf, int tot, int jaar, qint64 jaarlijks)
{
    // leeftijd / 5 − 2, held within 1 to 18, picks the column: age 47 gives column 7, ages under
    // 20 all use column 1 and ages from 100 use column 18.
    int kolom = std::clamp(leeftijd / 5 - 2, 1, 18);
    // Before 2006 the last column is not used; those ages read column 17.
    if (jaar < 2006 && kolom == 18)
        kolom = 17;
    Reken::Groot som = 0;
    // Payments start in year vanaf + 1 and never before year 1.
    const int eerste = std::max(1, vanaf + 1);
    // Each year y reads the row of its five-year block, (y + 4) / 5 − 1, so years 1 to 5 use row 0
    // and year 60 row 11. Example: age 47, vanaf 0, tot 3, jaarlijks 1000: 3 × 1000 × 90 = 270000
    // hundredths, 2700 euros.
    for (int y = eerste; y <= std::min(tot, 60); ++y)
        som += Reken::Groot(jaarlijks) * FactorenLeven[(y + 4) / 5 - 1][kolom - 1];
    // Every year from 61 on has the factor of the last row.
    const int vanaf61 = std::max(eerste, 61);
    // When tot lies before this range nothing is added here; likewise the loop above adds nothing
    // when tot is below eerste.
    if (tot >= vanaf61)
        som += Reken::Groot(jaarlijks) * (Reken::Groot(tot) - vanaf61 + 1) * FactorenLeven[12][kolom - 1];
    return naarEuros(som);
}

// Codes 1 to 5 and 6 to 8 form two groups with their own prefix; any other code gets an empty
// string.
QString PUCodePrefix(int code)
{
    if (code >= 1 && code <= 5)
        return QStringLiteral("*  ");
    if (code >= 6 && code <= 8)
        return QStringLiteral("** ");
    return {};
}

QString PUCodeOmschrijving(int code)
{
    // Indexed by code − 1; entries 6 to 8 repeat the texts of 1 to 3, and only the prefix and
    // PUSoortUitkering tell the two groups apart.
    static const char *const t[] = {
        "Afhankelijk van het leven van 1 persoon, reeds ingegaan",
        "Afhankelijk van het leven van 1 persoon, nog niet ingegaan (vanaf 2006)",
        "Afhankelijk van geen enkel leven",
        "Tbv 2 of meer personen eindigend bij overlijden langstlevende",
        "Tbv 2 of meer personen eindigend bij overlijden eerststervende",
        "Afhankelijk van het leven van 1 persoon, reeds ingegaan",
        "Afhankelijk van het leven van 1 persoon, nog niet ingegaan (vanaf 2006)",
        "Afhankelijk van geen enkel leven",
    };
    return code >= 1 && code <= 8 ? QString::fromUtf8(t[code - 1]) : QString();
}

QString PUSoortUitkering(int code)
{
    if (code >= 1 && code <= 5)
        return QStringLiteral("Onbepaalde tijd - ") + PUCodeOmschrijving(code);
    if (code >= 6 && code <= 8)
        return QStringLiteral("Bepaalde tijd - ") + PUCodeOmschrijving(code);
    return {};
}

// --- home ownership --------------------------------------------------------------------------

Currency EigenwoningForfaitBedrag(int jaar, Currency waarde)
{
    // n is how many of the six slots the year uses, l the lower bounds, p the rates in percent, a
    // a fixed amount that slot 6 adds to and that caps the result up to 2008.
    struct R {
        int jaar, n;
        long double l[6], p[6], a;
    };
    static const R t[] = {
        {2007, 5, {0, 12500, 25000, 50000, 75000, 0}, {0, 0.2L, 0.3L, 0.4L, 0.55L, 0}, 9150},
        {2008, 5, {0, 12500, 25000, 50000, 75000, 0}, {0, 0.2L, 0.3L, 0.4L, 0.55L, 0}, 9300},
        {2009, 5, {0, 12500, 25000, 50000, 75000, 0}, {0, 0.2L, 0.3L, 0.4L, 0.55L, 0}, 0},
        {2010, 6, {0, 12500, 25000, 50000, 75000, 1010000}, {0, 0.2L, 0.3L, 0.4L, 0.55L, 0.8L}, 5555},
        {2011, 6, {0, 12500, 25000, 50000, 75000, 1020000}, {0, 0.2L, 0.3L, 0.4L, 0.55L, 1.05L}, 5610},
        {2012, 6, {0, 12500, 25000, 50000, 75000, 1040000}, {0, 0.2L, 0.35L, 0.45L, 0.6L, 1.3L}, 6240},
        {2013, 6, {0, 12500, 25000, 50000, 75000, 1040000}, {0, 0.2L, 0.35L, 0.45L, 0.6L, 1.55L}, 6360},
        {2014, 6, {0, 12500, 25000, 50000, 75000, 1040000}, {0, 0.25L, 0.4L, 0.55L, 0.7L, 1.8L}, 7350},
        {2015, 6, {0, 12500, 25000, 50000, 75000, 1050000}, {0, 0.3L, 0.45L, 0.6L, 0.75L, 2.05L}, 7875},
    };
    // A missing year falls back to the last row; if a year occurred twice, the later row would
    // win.
    const R *rec = &t[std::size(t) - 1];
    for (const auto &r : t)
        if (r.jaar == jaar)
            rec = &r;
    int j = 0;
    // Finds the highest used slot whose lower bound is strictly below the value, so a value
    // exactly on a bound stays in the lower slot. Example for 2015 and 300000: 75000 is the
    // highest bound below it, slot 5.
    for (int k = rec->n; k >= 1; --k)
        if (c(rec->l[k - 1]) < waarde) {
            j = k;
            break;
        }
    if (j == 0)
        j = rec->n;
    Currency bedrag;
    // Slot 6 adds the rate on the part above its lower bound to the fixed amount; other slots take
    // their rate of the whole value. Example 2015: 300000 at 0.75 gives 2250; 1100000 gives 7875 +
    // 2.05 % of 50000 = 8900.
    if (j == 6)
        bedrag = Reken::plus(c(rec->a), Reken::procent(Reken::verschil(waarde, c(rec->l[5])), c(rec->p[5]),
                                                      Rounding::TruncEuro));
    else
        bedrag = Reken::procent(waarde, c(rec->p[j - 1]), Rounding::TruncEuro);
    // For years up to 2008 with a nonzero a the result is capped at a: for 2007 and 2000000, 0.55
    // % is 11000, capped to 9150.
    if (rec->jaar <= 2008 && rec->a > 0 && bedrag > c(rec->a))
        bedrag = c(rec->a);
    return bedrag;
}

// --- company car -----------------------------------------------------------------------------

namespace {
// Car lookups accept 2007 to 2015; any other year, earlier or later, is read as 2015.
int autoJaar(int jaar) { return jaar >= 2007 && jaar <= 2015 ? jaar : 2015; }
} // namespace

// Same value for every year.
Currency KmVergoeding(int) { return c(0.19L); }

Currency BtwPercentage(int jaar, bool hoog)
{
    // The low rate is 6 for every year, without the year mapping.
    if (!hoog)
        return 6_eur;
    // Years outside 2007 to 2015 are read as 2015 and so get 21.
    return autoJaar(jaar) >= 2013 ? 21_eur : 19_eur;
}

Currency BtwPrivePercentage(int jaar)
{
    // From 2012 on the lower value; years outside 2007 to 2015 get the 2015 value.
    return autoJaar(jaar) >= 2012 ? c(0.027L) : c(0.12L);
}

QList<BijtellingCategorie> BijtellingCategorieen(int jaar)
{
    jaar = autoJaar(jaar);
    // Builds a category from a whole percentage and a UTF-8 text.
    auto cat = [](int p, const char *t) { return BijtellingCategorie{Currency::fromEuros(p), QString::fromUtf8(t)}; };
    switch (jaar) {
    case 2007:
        return {cat(0, "Geen bijtelling"), cat(22, "Bijtelling alle categorieën")};
    case 2008:
        return {cat(0, "Geen bijtelling"),
                cat(14, "Geen of zeer lage CO2 uitstoot: diesel t/m 95 g/km; andere brandstof t/m 110 g/km"),
                cat(25, "Overige")};
    case 2009:
        return {cat(0, "Geen bijtelling"),
                cat(14, "Geen of zeer lage CO2 uitstoot: diesel t/m 95 g/km; andere brandstof t/m 110 g/km"),
                cat(20, "Lage CO2 uitstoot: diesel t/m 116 g/km; andere brandstof t/m 140 g/km"), cat(25, "Overige")};
    // 2010 and 2011 share one list.
    case 2010:
    case 2011:
        return {cat(0, "Geen bijtelling / Geen CO2 uitstoot (<= 15 jaar, geen diesel)"),
                cat(10, "Geen CO2 uitstoot (> 15 jaar, geen diesel)"),
                cat(14, "Zeer lage CO2 uitstoot: diesel t/m 95 g/km; andere brandstof t/m 110 g/km (<= 15 jaar)"),
                cat(24, "Zeer lage CO2 uitstoot: diesel t/m 95 g/km; andere brandstof t/m 110 g/km (> 15 jaar)"),
                cat(20, "Lage CO2 uitstoot: diesel t/m 116 g/km; andere brandstof t/m 140 g/km (<= 15 jaar)"),
                cat(30, "Lage CO2 uitstoot: diesel t/m 116 g/km; andere brandstof t/m 140 g/km (> 15 jaar)"),
                cat(25, "Overige (<= 15 jaar)"), cat(35, "Overige (> 15 jaar)")};
    case 2012:
        return {cat(0, "Geen bijtelling / Geen CO2 uitstoot (t/m 50 g/km) (<= 15 jaar)"),
                cat(10, "Geen CO2 uitstoot (t/m 50 g/km) (> 15 jaar)"),
                cat(14, "Zeer lage CO2 uitstoot: diesel t/m 91 g/km; andere brandstof t/m 102 g/km (<= 15 jaar)"),
                cat(24, "Zeer lage CO2 uitstoot: diesel t/m 91 g/km; andere brandstof t/m 102 g/km (> 15 jaar)"),
                cat(20, "Lage CO2 uitstoot: diesel t/m 114 g/km; andere brandstof t/m 132 g/km (<= 15 jaar)"),
                cat(30, "Lage CO2 uitstoot: diesel t/m 114 g/km; andere brandstof t/m 132 g/km (> 15 jaar)"),
                cat(25, "Overige (<= 15 jaar)"), cat(35, "Overige (> 15 jaar)")};
    case 2013:
        return {cat(0, "Geen bijtelling / Geen CO2 uitstoot (t/m 50 g/km) (<= 15 jaar)"),
                cat(10, "Geen CO2 uitstoot (t/m 50 g/km) (> 15 jaar)"),
                cat(14, "Zeer lage CO2 uitstoot: diesel t/m 88 g/km; andere brandstof t/m 95 g/km (<= 15 jaar)"),
                cat(24, "Zeer lage CO2 uitstoot: diesel t/m 88 g/km; andere brandstof t/m 95 g/km (> 15 jaar)"),
                cat(20, "Lage CO2 uitstoot: diesel t/m 112 g/km; andere brandstof t/m 124 g/km (<= 15 jaar)"),
                cat(30, "Lage CO2 uitstoot: diesel t/m 112 g/km; andere brandstof t/m 124 g/km (> 15 jaar)"),
                cat(25, "Overige (<= 15 jaar)"), cat(35, "Overige (> 15 jaar)")};
    case 2014:
        return {cat(4, "Nulemissie / Geen CO2 uitstoot (0 g/km) (<= 15 jaar)"),
                cat(14, "Nulemissie / Geen CO2 uitstoot (0 g/km) (> 15 jaar)"),
                cat(7, "Vrijwel nulemissie / vrijwel geen CO2 uitstoot (t/m 50 g/km) (<= 15 jaar)"),
                cat(17, "Vrijwel nulemissie / vrijwel geen CO2 uitstoot (t/m 50 g/km) (> 15 jaar)"),
                cat(14, "Zeer lage CO2 uitstoot: diesel t/m 85 g/km; andere brandstof t/m 88 g/km (<= 15 jaar)"),
                cat(24, "Zeer lage CO2 uitstoot: diesel t/m 85 g/km; andere brandstof t/m 88 g/km (> 15 jaar)"),
                cat(20, "Lage CO2 uitstoot: diesel t/m 111 g/km; andere brandstof t/m 117 g/km (<= 15 jaar)"),
                cat(30, "Lage CO2 uitstoot: diesel t/m 111 g/km; andere brandstof t/m 117 g/km (> 15 jaar)"),
                cat(25, "Overige (<= 15 jaar)"), cat(35, "Overige (> 15 jaar)")};
    // Reached for 2015 and, through autoJaar, for every year outside 2007 to 2014.
    default:
        return {cat(4, "Nulemissie / Geen CO2 uitstoot (0 g/km) (<= 15 jaar)"),
                cat(14, "Nulemissie / Geen CO2 uitstoot (0 g/km) (> 15 jaar)"),
                cat(7, "Vrijwel nulemissie / vrijwel geen CO2 uitstoot (t/m 50 g/km) (<= 15 jaar)"),
                cat(17, "Vrijwel nulemissie / vrijwel geen CO2 uitstoot (t/m 50 g/km) (> 15 jaar)"),
                cat(14, "Zeer lage CO2 uitstoot: (t/m 82 g/km) (<= 15 jaar)"),
                cat(24, "Zeer lage CO2 uitstoot: (t/m 82 g/km) (> 15 jaar)"),
                cat(20, "Lage CO2 uitstoot: (t/m 110 g/km) (<= 15 jaar)"),
                cat(30, "Lage CO2 uitstoot: (t/m 110 g/km) (> 15 jaar)"),
                cat(25, "Overige (<= 15 jaar)"), cat(35, "Overige (> 15 jaar)")};
    }
}

// --- incorporate or not ----------------------------------------------------------------------

namespace {

// n is how many of the three bracket slots the year uses; slots past n hold zeros that the lookup
// never reads.
struct VpbRegel {
    int jaar, n;
    long double l[3], b[3], r[3];
};
// Rows in year order; VennootschapsbelastingJaren offers the years in this order.
constexpr VpbRegel VennootschapsbelastingTarief[] = {
    {2004, 2, {0, 22689, 0}, {0, 6579, 0}, {29, 34.5L, 0}},
    {2005, 2, {0, 22689, 0}, {0, 6126, 0}, {27, 31.5L, 0}},
    {2006, 2, {0, 22689, 0}, {0, 5785, 0}, {25.5L, 29.6L, 0}},
    {2007, 3, {0, 25000, 60000}, {0, 5000, 13225}, {20, 23.5L, 25.5L}},
    {2008, 2, {0, 275000, 0}, {0, 55000, 0}, {20, 25.5L, 0}},
    {2009, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25.5L, 0}},
    {2010, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25.5L, 0}},
    {2011, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25, 0}},
    {2012, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25, 0}},
    {2013, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25, 0}},
    {2014, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25, 0}},
    {2015, 2, {0, 200000, 0}, {0, 40000, 0}, {20, 25, 0}},
};

struct ZaRegel {
    int jaar;
    long double l[8], d[8];
};
// From 2012 all bounds are zero, so any profit lands in slot 8 and the deduction is a flat 7280.
constexpr ZaRegel ZelfstandigenaftrekTabel[] = {
    {2004, {0, 12850, 14905, 16965, 48595, 50650, 52710, 54765}, {6585, 6122, 5660, 5045, 4604, 4118, 3634, 3194}},
    {2005, {0, 13030, 15115, 17205, 49275, 51360, 53450, 55530}, {8386, 7796, 7209, 6425, 5864, 5244, 4628, 4068}},
    {2006, {0, 13150, 15255, 17360, 49720, 51825, 53935, 56030}, {8885, 8260, 7638, 6807, 6213, 5556, 4903, 4310}},
    {2007, {0, 13360, 15500, 17640, 50515, 52655, 54795, 56930}, {9028, 8393, 7761, 6916, 6313, 5645, 4982, 4379}},
    {2008, {0, 13465, 15620, 17775, 50895, 53050, 55210, 57360}, {9096, 8456, 7820, 6968, 6361, 5688, 5020, 4412}},
    {2009, {0, 13695, 15890, 18080, 51765, 53955, 56150, 58340}, {9251, 8600, 7953, 7087, 6470, 5785, 5106, 4488}},
    {2010, {0, 13960, 16195, 18425, 52750, 54985, 57220, 59450}, {9427, 8764, 8105, 7222, 6593, 5895, 5204, 4574}},
    {2011, {0, 14045, 16295, 18540, 53070, 55315, 57565, 59810}, {9484, 8817, 8154, 7266, 6633, 5931, 5236, 4602}},
    {2012, {0, 0, 0, 0, 0, 0, 0, 0}, {7280, 7280, 7280, 7280, 7280, 7280, 7280, 7280}},
    {2013, {0, 0, 0, 0, 0, 0, 0, 0}, {7280, 7280, 7280, 7280, 7280, 7280, 7280, 7280}},
    {2014, {0, 0, 0, 0, 0, 0, 0, 0}, {7280, 7280, 7280, 7280, 7280, 7280, 7280, 7280}},
    {2015, {0, 0, 0, 0, 0, 0, 0, 0}, {7280, 7280, 7280, 7280, 7280, 7280, 7280, 7280}},
};

constexpr struct {
    int jaar, aftrek;
} StartersaftrekTabel[] = {{2004, 1941}, {2005, 1969}, {2006, 1987}, {2007, 2019}, {2008, 2035}, {2009, 2070},
                           {2010, 2110}, {2011, 2123}, {2012, 2123}, {2013, 2123}, {2014, 2123}, {2015, 2123}};

constexpr struct {
    int jaar;
    long double perc;
} MKBWinstvrijstellingTabel[] = {{2007, 10}, {2008, 10}, {2009, 10.5L}, {2010, 12}, {2011, 12},
                                 {2012, 12}, {2013, 14}, {2014, 14},    {2015, 14}};

// Lookups count down from the last record; a year not found gives the last one.
template <typename T, std::size_t N>
const T &zoekJaar(const T (&tabel)[N], int jaar)
{
    // Scanning from the end makes the later row win if a year occurred twice.
    for (std::size_t i = N; i-- > 0;)
        if (tabel[i].jaar == jaar)
            return tabel[i];
    return tabel[N - 1];
}

// Halves an amount exactly and rounds up to whole euros: 8817 gives 4409, 7280 gives 3640.
Currency halveerOmhoog(Currency c) { return Reken::Breuk(c).deelGeheel(2).naar(Rounding::CeilEuro); }

} // namespace

// One entry per table row, in table order.
QList<int> VennootschapsbelastingJaren()
{
    QList<int> jaren;
    for (const VpbRegel &r : VennootschapsbelastingTarief)
        jaren << r.jaar;
    return jaren;
}

Currency BerekenVennootschapsbelasting(int jaar, Currency winst)
{
    // Negative profit counts as zero.
    if (winst < Currency())
        winst = Currency();
    const auto &r = zoekJaar(VennootschapsbelastingTarief, jaar);
    int k = 0;
    // Highest used bracket whose lower bound is not above the profit; profit exactly on a bound
    // takes the higher bracket.
    for (int i = r.n; i >= 1; --i)
        if (c(r.l[i - 1]) <= winst) {
            k = i;
            break;
        }
    if (k == 0)
        return Currency();
    using Reken::Breuk;
    // Same bracket formula as the income tax: base plus rate on the excess. Example 2015, profit
    // 250000: 40000 + 50000 × 25 / 100 = 52500.
    const Currency v = (Breuk(c(r.b[k - 1])) + (Breuk(winst) - Breuk(c(r.l[k - 1]))) * c(r.r[k - 1]) / Breuk(100_eur))
                           .naar(Rounding::HalfEven4);
    return v.rounded(Rounding::TruncEuro);
}

Currency Zelfstandigenaftrek(int jaar, bool is65plus, Currency winst)
{
    if (winst < Currency())
        winst = Currency();
    const auto &r = zoekJaar(ZelfstandigenaftrekTabel, jaar);
    // Same search as the corporate tax, but over all eight slots, and a profit on a bound takes
    // the higher slot. Example 2011, profit 16000: 14045 ≤ 16000 < 16295, slot 2, deduction 8817.
    int k = 8;
    for (int i = 8; i >= 1; --i)
        if (c(r.l[i - 1]) <= winst) {
            k = i;
            break;
        }
    const Currency aftrek = c(r.d[k - 1]);
    if (!is65plus)
        return aftrek;
    // With is65plus, years before 2007 give no deduction; later years give half, rounded up.
    if (jaar < 2007)
        return Currency();
    return halveerOmhoog(aftrek);
}

Currency Startersaftrek(int jaar, bool is65plus)
{
    // This table holds whole euros, hence fromEuros instead of c().
    const Currency aftrek = Currency::fromEuros(zoekJaar(StartersaftrekTabel, jaar).aftrek);
    if (!is65plus)
        return aftrek;
    if (jaar < 2007)
        return Currency();
    return halveerOmhoog(aftrek);
}

Currency MKBWinstvrijstelling(int jaar, Currency bedrag)
{
    // Before 2007 the exemption is zero whatever the amount.
    if (jaar < 2007)
        return Currency();
    // The year's percentage, rounded up to euros: 2015 and 10001 give 14 % = 1400.14, so 1401.
    return Reken::procent(bedrag, c(zoekJaar(MKBWinstvrijstellingTabel, jaar).perc), Rounding::CeilEuro);
}

} // namespace AdviesTabellen
