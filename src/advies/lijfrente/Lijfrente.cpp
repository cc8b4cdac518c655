/*
 * Annuity year table and year-room calculation. lijfrenteParameters turns a literal table into
 * Currency rows once, on its first call, with one row per tax year in ascending order, so
 * jaarIndex 14 is 2014. LijfrenteSoorten lists the annuity kinds offered in a year.
 * LijfrenteMaxResRuimte picks the reservation-room cap from the client's birth date. CalcLijfrente
 * reads its inputs from one record and writes each intermediate and final amount back into that
 * same record, in an order later steps depend on, and sets three warning flags.
 */
#include "advies/lijfrente/Lijfrente.h"
#include "advies/AdviesTabellen.h"

#include "advies/Reken.h"
#include "fiscal/Fiscaal.h"

namespace AdviesTabellen {

namespace {
// Every table value passes through this, so all rows are converted with the same HalfEven4
// rounding.
Currency c(long double v) { return Currency::fromValue(v, Rounding::HalfEven4); }
} // namespace

std::span<const LijfrenteParameter> lijfrenteParameters()
{
    // The column order matches the field order of LijfrenteParameter, because the rows are built
    // positionally: franchise, maximum, year-room percentage, reservation percentage, factor, then
    // the three caps.
    struct R {
        int jaar, data;
        long double fr, max, jr, rr, f, mj, mr, mro;
    };
    // One row per year from 2001 to 2015, with no gaps. Both lijfrenteIndex and the 1-based
    // jaarIndex rely on this order, where row 14 is 2014.
    static const R regels[] = {
        {2001, 2000, 9896, 132771, 17, 17, 7.5L, 22572, 5708, 11276},
        {2002, 2001, 10203, 136887, 17, 17, 7.5L, 23271, 5885, 11626},
        {2003, 2002, 10571, 141815, 17, 17, 7.5L, 24109, 6097, 12045},
        {2004, 2003, 10571, 145219, 17, 17, 7.5L, 24688, 6244, 12335},
        {2005, 2004, 10719, 147253, 17, 17, 7.5L, 25034, 6332, 12508},
        {2006, 2005, 10816, 148579, 17, 17, 7.5L, 25259, 6389, 12621},
        {2007, 2006, 10990, 150957, 17, 17, 7.5L, 25663, 6492, 12823},
        {2008, 2007, 11155, 104806, 17, 17, 7.5L, 17818, 6590, 13016},
        {2009, 2008, 11345, 155827, 17, 17, 7.5L, 26491, 6703, 13238},
        {2010, 2009, 11561, 158788, 17, 17, 7.5L, 26994, 6831, 13490},
        {2011, 2010, 11631, 159741, 17, 17, 7.5L, 27156, 6872, 13571},
        {2012, 2011, 11829, 162457, 17, 17, 7.5L, 27618, 6989, 13802},
        {2013, 2012, 11829, 162457, 17, 17, 7.5L, 27618, 6989, 13802},
        {2014, 2013, 11829, 162457, 15.5L, 17, 7.2L, 25181, 6989, 13802},
        {2015, 2014, 11936, 100000, 13.8L, 17, 6.5L, 12153, 7052, 13927},
    };
    // A function-local static, so it is built once, thread-safely. The returned span points into
    // it and stays valid for the whole program.
    static const std::vector<LijfrenteParameter> t = [] {
        std::vector<LijfrenteParameter> v;
        for (const auto &r : regels)
            v.push_back({r.jaar, r.data, c(r.fr), c(r.max), c(r.jr), c(r.rr), c(r.f), c(r.mj), c(r.mr), c(r.mro)});
        return v;
    }();
    return t;
}

QStringList LijfrenteSoorten(int jaar)
{
    QStringList soorten{QStringLiteral("Oudedagslijfrente"), QStringLiteral("Nabestaandenlijfrente"),
                        QStringLiteral("Tijdelijke oudedagslijfrente"), QStringLiteral("Lijfrente t.b.v. gehandicapt kind")};
    // The bridging annuity is appended last, so the first four kinds keep the same stored numbers
    // in every year, and years up to 2005 get a fifth.
    if (jaar <= 2005)
        soorten << QStringLiteral("Overbruggingslijfrente");
    return soorten;
}

} // namespace AdviesTabellen

namespace AdviesEngines {

Currency LijfrenteMaxResRuimte(const AdviesTabellen::LijfrenteParameter &r, const QDate &geboortedatum)
{
    // "Older" is the pension-age test with an age ten years lower.
    const int y = r.jaar;
    // The birth date is tested against 1 January of the table year, using that year's pension age
    // in years and months.
    const bool ouder = Fiscaal::GeborenVoor(AdviesTabellen::AOWJaren(y) - 10, AdviesTabellen::AOWMaanden(y),
                                            geboortedatum, QDate(y, 1, 1));
    return ouder ? r.maxResRuimteOuder : r.maxResRuimte;
}

void CalcLijfrente(const AdviesTabellen::LijfrenteParameter &r, Currency maxResRuimte, Rij &rec,
                   LijfrenteUitkomst &uit)
{
    using namespace Reken;
    // Clears the flags, so a warning from an earlier call on the same object does not remain.
    uit = LijfrenteUitkomst{};
    // Reads go through the record, and zet writes into it, so a later read (for example
    // SubtotaalJaarruimte) sees what an earlier step stored. Reordering these steps changes the
    // results.
    auto b = [&](const char *veld) { return rec.bedrag(QLatin1String(veld)); };
    auto zet = [&](const char *veld, Currency c) { rec.zet(QLatin1String(veld), c); };

    Currency inkomen = b("PersoonlijkInkomen");
    // From 2015 the income is capped, with warning0. Up to 2014 the premium base is capped further
    // down instead, with no warning.
    if (r.jaar >= 2015 && inkomen > r.maximum) {
        inkomen = r.maximum;
        uit.warning0 = true;
    }

    // Base = FOR change + income − travel deduction − franchise, floored at 0. Example for 2014
    // with income 68500, FOR change 4200 and no travel deduction: 72700 − 11829 = 60871.
    Currency grondslag = verschil(verschil(plus(b("ToenameFOR"), inkomen), b("Reisaftrek")), r.franchise);
    if (grondslag < Currency())
        grondslag = Currency();
    if (r.jaar <= 2014 && grondslag > r.maximum)
        grondslag = r.maximum;
    zet("Premiegrondslag", grondslag);

    // For the 60871 example, 15.5% gives 9435.005, rounded with CeilEuro.
    zet("SubtotaalJaarruimte", procent(grondslag, r.jaarruimtePerc, Rounding::CeilEuro));
    // The accrual is multiplied by the year's factor as an exact fraction and then truncated to
    // whole euros; in 2014, 900 × 7.2 = 6480.
    zet("PensioenGroeiTotaal", (Breuk(b("PensioenGroeiDitJaar")) * r.factor).naar(Rounding::TruncEuro));
    // Only an increase of the FOR is deducted; a decrease, typed as a negative amount, deducts 0.
    zet("AftrekbareFOR", grootste(b("ToenameFOR"), Currency()));

    Currency jaarruimte = verschil(verschil(verschil(b("SubtotaalJaarruimte"), b("PensioenGroeiTotaal")),
                                            b("AftrekbareFOR")),
                                   b("SpaarloonPensioen"));
    // The result is clamped between 0 and the year's cap. In the example, about 9436 − 6480 − 4200
    // is negative, so the year room becomes 0.
    jaarruimte = kleinste(grootste(jaarruimte, Currency()), r.maxJaarruimte);
    zet("TotaalJaarruimte", jaarruimte);

    Currency benut = verschil(jaarruimte, b("JaarruimteNietBenut"));
    // When the unused part exceeds the year room (1500 against 0 in the example), the used part is
    // 0 and warning1 is set.
    if (benut < Currency()) {
        benut = Currency();
        uit.warning1 = true;
    }
    zet("JaarruimteBenut", benut);

    // The lower of the year's percentage of the base and the age-dependent cap. In the example,
    // 17% of 60871 is 10348.07, so a client not counted as older gets 6989.
    zet("TotaalReserveringsruimte", kleinste(procent(grondslag, r.resRuimtePerc, Rounding::CeilEuro), maxResRuimte));
    // The typed reservation room is overwritten in the record when it exceeds the total, so the
    // stored input itself changes; in the example 20000 becomes 6989, with warning2.
    if (b("Reserveringsruimte") > b("TotaalReserveringsruimte")) {
        zet("Reserveringsruimte", b("TotaalReserveringsruimte"));
        uit.warning2 = true;
    }

    const Currency aftrek = plus(plus(plus(benut, b("Reserveringsruimte")), b("OmzettingFOR")),
                                 b("OmzettingStakingswinst"));
    // In the example, 0 + 6989 + 15000 + 0 = 21989; a negative sum is stored as 0.
    zet("TotaleAftrek", grootste(aftrek, Currency()));
}

} // namespace AdviesEngines
