/*
 * Computes a business car's yearly cost for the company and privately, reading inputs from one row
 * and writing every result back into it. Results are filled in stages, and each stage reads
 * earlier ones back through b, so the order of the zet calls matters. A zero essential input ends
 * the run with the remaining results still zero. Fuel cost comes first, then the private-use
 * addition, VAT on private use, the lease and purchase totals, and last the private cost against a
 * kilometre allowance.
 */
#include "advies/AdviesEngines.h"
#include "schema/Velden.h"

#include "advies/Reken.h"

namespace AdviesEngines {

namespace {

// Every result field of this calculation; all are zeroed at the start so that a run that stops
// early never leaves values from a previous run.
const char *const ResultatenAutoZaak[] = {
    "ZakLeasePrijsJaar", "ZakBrandstofJaar", "ZakBijtellingBedrag", "ZakOBPriveGebruik", "ZakAutoKostenBruto",
    "ZakLeasePrijsJaarNetto", "ZakBrandstofJaarNetto", "ZakBijtellingBedragNetto", "ZakOBPriveGebruikNetto",
    "ZakAutoKostenNetto", "PrivKostenNetto", "PrivBrandstofNetto", "PrivKilometerVergBruto",
    "PrivKilometerVergNetto", "PrivAutoKostenNetto", "ZakWerkelijkeKostenBruto", "ZakBijtellingFictieBruto",
    "ZakBasisOBPriveGebruik", "ZakKoopKostenJaarNetto", "ZakKoopWerkelijkeKosten", "ZakKoopBijtelBedragBruto",
    "ZakKoopBijtelBedragNetto", "ZakKoopAutoKostenNetto"};

} // namespace

void CalcAdvAutoZaak(Rij &rec, int jaar, FoutUitkomst &uit)
{
    using namespace Reken;
    uit = FoutUitkomst{};
    auto b = [&](const char *veld) { return rec.bedrag(QLatin1String(veld)); };
    auto zet = [&](const char *veld, Currency c) { rec.zet(QLatin1String(veld), c); };
    for (const char *veld : ResultatenAutoZaak)
        zet(veld, Currency());

    // A price typed without its decimal separator (159 for 1.59) is brought back to euros.
    while (b("BrandstofPrijs") >= 10_eur)
        zet("BrandstofPrijs", Breuk(b("BrandstofPrijs")).deelGeheel(10).naar(Rounding::HalfEven4));

    const Currency druk = b("GemiddeldeBelastingdruk");
    const qint64 kmTotaal = rec.geheel(Veld::AdvAutoZaak::KilometersTotaal);
    const Currency verbruik = b("BrandstofVerbruik");
    const Currency prijs = b("BrandstofPrijs");
    // With any of these zero nothing can be derived (verbruik is also a divisor), so all results
    // stay zero.
    if (druk.isZero() || kmTotaal == 0 || verbruik.isZero() || prijs.isZero())
        return;

    const Currency btw = AdviesTabellen::BtwPercentage(jaar, true);
    // Share left after tax as a factor: a GemiddeldeBelastingdruk of 40 gives (100 - 40) / 100 =
    // 0.60.
    const Currency netto = (Breuk(100_eur) - Breuk(druk)).deelGeheel(100).naar(Rounding::HalfEven4);
    const Breuk km = geheel(kmTotaal);
    // Factor to take VAT out of a price: a percentage of 21 gives 1.21.
    const Breuk btwFactor = Breuk(1_eur) + Breuk(btw).deelGeheel(100);

    // Fuel cost without VAT, truncated to whole euros: 20000 km, verbruik 15 and prijs 1.59 give
    // 20000 / 15 * 1.59 = 2120, and 2120 / 1.21 = 1752.07, so 1752.
    zet("ZakBrandstofJaar", (km / verbruik * prijs / btwFactor).naar(Rounding::TruncEuro));
    zet("ZakBrandstofJaarNetto", (Breuk(b("ZakBrandstofJaar")) * netto).naar(Rounding::TruncEuro));

    // Without a catalogue value only the fuel results are filled.
    if (b("CatalogusWaarde").isZero())
        return;
    zet("ZakBijtellingFictieBruto", procent(b("CatalogusWaarde"), b("ZakBijtellingPerc"), Rounding::TruncEuro));

    // Lease and purchase are each chosen by a nonzero input, and both may be calculated.
    const bool lease = !b("ZakLeasePrijsMaand").isZero();
    const bool koop = !b("ZakKoopKostenJaarBruto").isZero();
    auto leaseKosten = [&] {
        zet("ZakLeasePrijsJaar", maal(b("ZakLeasePrijsMaand"), 12));
        zet("ZakLeasePrijsJaarNetto", (Breuk(b("ZakLeasePrijsJaar")) * netto).naar(Rounding::TruncEuro));
        zet("ZakWerkelijkeKostenBruto", plus(b("ZakLeasePrijsJaar"), b("ZakBrandstofJaar")));
        // The addition is capped at the actual costs of lease plus fuel.
        zet("ZakBijtellingBedrag", kleinste(b("ZakBijtellingFictieBruto"), b("ZakWerkelijkeKostenBruto")));
        zet("ZakBijtellingBedragNetto", procent(b("ZakBijtellingBedrag"), druk, Rounding::TruncEuro));
    };
    auto koopKosten = [&] {
        zet("ZakKoopKostenJaarNetto", (Breuk(b("ZakKoopKostenJaarBruto")) * netto).naar(Rounding::TruncEuro));
        zet("ZakKoopWerkelijkeKosten", plus(b("ZakKoopKostenJaarBruto"), b("ZakBrandstofJaar")));
        zet("ZakKoopBijtelBedragBruto", kleinste(b("ZakBijtellingFictieBruto"), b("ZakKoopWerkelijkeKosten")));
        zet("ZakKoopBijtelBedragNetto", procent(b("ZakKoopBijtelBedragBruto"), druk, Rounding::TruncEuro));
    };

    // Up to 2011 the VAT on private use was corrected over the addition of the situation
    // entered, so that addition is computed before the correction; from 2012 over the
    // catalogue value.
    const bool overBijtelling = jaar <= 2011;
    if (overBijtelling) {
        if (lease)
            leaseKosten();
        if (koop)
            koopKosten();
        // When both are entered the lease addition is the base; with neither, the purchase field
        // still holds the zero set at the start.
        zet("ZakBasisOBPriveGebruik", lease ? b("ZakBijtellingBedrag") : b("ZakKoopBijtelBedragBruto"));
    } else {
        zet("ZakBasisOBPriveGebruik", b("CatalogusWaarde"));
    }
    zet("ZakOBPriveGebruik",
        (Breuk(b("ZakBasisOBPriveGebruik")) * AdviesTabellen::BtwPrivePercentage(jaar)).naar(Rounding::TruncEuro));
    zet("ZakOBPriveGebruikNetto", (Breuk(b("ZakOBPriveGebruik")) * netto).naar(Rounding::TruncEuro));

    if (lease) {
        if (!overBijtelling)
            leaseKosten();
        zet("ZakAutoKostenNetto", plus(plus(plus(b("ZakLeasePrijsJaarNetto"), b("ZakBrandstofJaarNetto")),
                                            b("ZakBijtellingBedragNetto")),
                                       b("ZakOBPriveGebruikNetto")));
    }
    if (koop) {
        if (!overBijtelling)
            koopKosten();
        zet("ZakKoopAutoKostenNetto", plus(plus(plus(b("ZakKoopKostenJaarNetto"), b("ZakBrandstofJaarNetto")),
                                                b("ZakKoopBijtelBedragNetto")),
                                           b("ZakOBPriveGebruikNetto")));
    }

    zet("PrivKostenNetto", plus((Breuk(b("PrivKosten")) * btwFactor).naar(Rounding::TruncEuro), b("PrivKostenGeenBTW")));
    // The same fuel cost with VAT left in, 2120 in the example above.
    zet("PrivBrandstofNetto", (km / verbruik * prijs).naar(Rounding::TruncEuro));

    const qint64 kmZakelijk = rec.geheel(Veld::AdvAutoZaak::KilometersZakelijk);
    // With more business kilometres than in total, the field is reset to 0 and the run stops,
    // leaving the private kilometre results zero.
    if (kmZakelijk > kmTotaal) {
        uit.fouten << QStringLiteral("Aantal zakelijke kilometers kan niet groter zijn dan het totaal aantal "
                                     "kilometers.\nZakelijke kilometers wordt nu op 0 gezet.");
        rec.zet(Veld::AdvAutoZaak::KilometersZakelijk, 0);
        uit.fout = 1;
        return;
    }
    zet("PrivKilometerVergBruto", (geheel(kmZakelijk) * AdviesTabellen::KmVergoeding(jaar)).naar(Rounding::CeilEuro));
    zet("PrivKilometerVergNetto", procent(b("PrivKilometerVergBruto"), druk, Rounding::TruncEuro));
    zet("PrivAutoKostenNetto",
        verschil(plus(b("PrivKostenNetto"), b("PrivBrandstofNetto")), b("PrivKilometerVergNetto")));
}

} // namespace AdviesEngines
