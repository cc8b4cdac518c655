/*
 * Derives a yearly deduction from income and pension growth: a premium base, the year room left
 * after pension growth, and the reserve room, each capped by the year's parameters. Results go
 * back into the row, and three warnings mark values that were capped or floored.
 */
#include "advies/AdviesEngines.h"

#include "advies/Reken.h"
#include "fiscal/Fiscaal.h"

namespace AdviesEngines {

// Picks maxResRuimteOuder when the birth date passes the test, otherwise maxResRuimte.
Currency LijfrenteMaxResRuimte(const AdviesTabellen::LijfrenteParameter &r, const QDate &geboortedatum)
{
    // "Older" is the pension-age test with an age ten years lower.
    const int y = r.jaar;
    const bool ouder = Fiscaal::GeborenVoor(AdviesTabellen::AOWJaren(y) - 10, AdviesTabellen::AOWMaanden(y),
                                            geboortedatum, QDate(y, 1, 1));
    return ouder ? r.maxResRuimteOuder : r.maxResRuimte;
}

void CalcLijfrente(const AdviesTabellen::LijfrenteParameter &r, Currency maxResRuimte, Rij &rec,
                   LijfrenteUitkomst &uit)
{
    using namespace Reken;
    uit = LijfrenteUitkomst{};
    auto b = [&](const char *veld) { return rec.bedrag(QLatin1String(veld)); };
    auto zet = [&](const char *veld, Currency c) { rec.zet(QLatin1String(veld), c); };

    Currency inkomen = b("PersoonlijkInkomen");
    // From 2015 income is capped before the franchise is subtracted, with warning0; up to 2014 the
    // base is capped afterwards.
    if (r.jaar >= 2015 && inkomen > r.maximum) {
        inkomen = r.maximum;
        uit.warning0 = true;
    }

    Currency grondslag = verschil(verschil(plus(b("ToenameFOR"), inkomen), b("Reisaftrek")), r.franchise);
    if (grondslag < Currency())
        grondslag = Currency();
    if (r.jaar <= 2014 && grondslag > r.maximum)
        grondslag = r.maximum;
    zet("Premiegrondslag", grondslag);

    zet("SubtotaalJaarruimte", procent(grondslag, r.jaarruimtePerc, Rounding::CeilEuro));
    // Pension growth multiplied by the parameter factor, truncated to euros.
    zet("PensioenGroeiTotaal", (Breuk(b("PensioenGroeiDitJaar")) * r.factor).naar(Rounding::TruncEuro));
    zet("AftrekbareFOR", grootste(b("ToenameFOR"), Currency()));

    Currency jaarruimte = verschil(verschil(verschil(b("SubtotaalJaarruimte"), b("PensioenGroeiTotaal")),
                                            b("AftrekbareFOR")),
                                   b("SpaarloonPensioen"));
    // Kept between 0 and maxJaarruimte.
    jaarruimte = kleinste(grootste(jaarruimte, Currency()), r.maxJaarruimte);
    zet("TotaalJaarruimte", jaarruimte);

    Currency benut = verschil(jaarruimte, b("JaarruimteNietBenut"));
    // More unused room than year room floors the used part at 0 and sets warning1.
    if (benut < Currency()) {
        benut = Currency();
        uit.warning1 = true;
    }
    zet("JaarruimteBenut", benut);

    zet("TotaalReserveringsruimte", kleinste(procent(grondslag, r.resRuimtePerc, Rounding::CeilEuro), maxResRuimte));
    // An entered reserve above the allowed room is overwritten with it and sets warning2.
    if (b("Reserveringsruimte") > b("TotaalReserveringsruimte")) {
        zet("Reserveringsruimte", b("TotaalReserveringsruimte"));
        uit.warning2 = true;
    }

    const Currency aftrek = plus(plus(plus(benut, b("Reserveringsruimte")), b("OmzettingFOR")),
                                 b("OmzettingStakingswinst"));
    zet("TotaleAftrek", grootste(aftrek, Currency()));
}

} // namespace AdviesEngines
