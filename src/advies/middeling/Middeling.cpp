/*
 * Computes income averaging over three years. Each year's tax is figured on its own box-1 income.
 * The tax on the truncated average income is then set against the tax levied, and that difference
 * gives the estimated refund. When foreign tax was levied, the difference is first restricted in
 * proportion. CalcMiddeling writes its results in place into the three year records and the
 * period's total record, and it sets flags in MiddelingUitkomst for display. TekstAftrekBuitenland
 * reads only fields of the total record, so it works both after a calculation and on stored
 * totals.
 */
#include "advies/middeling/Middeling.h"
#include "advies/AdviesTabellen.h"
#include "schema/Velden.h"

#include "advies/Reken.h"
#include "core/Opmaak.h"
#include "fiscal/Fiscaal.h"

namespace AdviesEngines {

namespace {
const QString Jaar = QStringLiteral("Jaar");
constexpr auto InkomenBox1 = Veld::Middeling::InkomenBox1;
constexpr auto BelastingBerekend = Veld::Middeling::BelastingBerekend;
constexpr auto BelastingGeheven = Veld::Middeling::BelastingGeheven;
constexpr auto InkomenBox1Gemiddeld = Veld::Middeling::InkomenBox1Gemiddeld;
constexpr auto BelastingGemiddeld = Veld::Middeling::BelastingGemiddeld;
constexpr auto InkomenBox1Buitenland = Veld::Middeling::InkomenBox1Buitenland;
constexpr auto InkomenBox1Binnenland = Veld::Middeling::InkomenBox1Binnenland;
constexpr auto BelastingBerekendBuitenl = Veld::Middeling::BelastingBerekendBuitenl;
constexpr auto BelastingGehevenBuitenl = Veld::Middeling::BelastingGehevenBuitenl;
} // namespace

// Passes that year's pension age in years and months to GeborenVoor, with 1 January of the year as
// the reference date.
bool AOWLeeftijdBereikt(const QDate &geboortedatum, int jaar)
{
    return Fiscaal::GeborenVoor(AdviesTabellen::AOWJaren(jaar), AdviesTabellen::AOWMaanden(jaar), geboortedatum,
                                QDate(jaar, 1, 1));
}

void CalcMiddeling(Rij (&jaren)[3], Rij &totaal, const bool (&aow)[3], MiddelingUitkomst &uit)
{
    using namespace Reken;
    // Resets the result, so flags from an earlier call do not carry over.
    uit = MiddelingUitkomst{};
    // One table for all three years: a period that is partly past the pension age is computed
    // at the higher tariff throughout.
    const auto tabel = aow[0] && aow[1] && aow[2] ? AdviesTabellen::IBTabel::AOW : AdviesTabellen::IBTabel::Standaard;
    // The year comes from each record's Jaar field, so each year uses its own tariffs while all
    // three use the same kind of table.
    auto ib = [&](const Rij &r, Currency inkomen) {
        return AdviesTabellen::BerekenInkomstenbelasting(int(r.geheel(Jaar)), tabel, inkomen);
    };

    for (int k = 0; k < 3; ++k) {
        jaren[k].zet(BelastingBerekend, ib(jaren[k], jaren[k].bedrag(InkomenBox1)));
        // Marks a year whose computed tax is positive but whose levied tax is zero or below.
        uit.tekenGeheven[k] = jaren[k].bedrag(BelastingBerekend) > Currency()
                              && jaren[k].bedrag(BelastingGeheven) <= Currency();
    }

    Currency somInkomen, somGeheven;
    for (const Rij &r : jaren) {
        somInkomen = plus(somInkomen, r.bedrag(InkomenBox1));
        somGeheven = plus(somGeheven, r.bedrag(BelastingGeheven));
    }
    totaal.zet(Veld::MiddelingTotaal::TotaalInkomenBox1Totaal, somInkomen);
    totaal.zet(Veld::MiddelingTotaal::TotaalBelastingGeheven, somGeheven);

    // The average is truncated to whole euros: 82.000 + 14.000 + 26.000 = 122.000, divided by 3
    // gives 40.666,67, which becomes 40.666.
    const Currency gemiddeld = Breuk(somInkomen).deelGeheel(3).naar(Rounding::TruncEuro);
    Currency somGemiddeld;
    for (Rij &r : jaren) {
        r.zet(InkomenBox1Gemiddeld, gemiddeld);
        r.zet(BelastingGemiddeld, ib(r, gemiddeld));
        somGemiddeld = plus(somGemiddeld, r.bedrag(BelastingGemiddeld));
    }
    totaal.zet(Veld::MiddelingTotaal::TotaalBelastingGemiddeld, somGemiddeld);

    Currency somBuitenland;
    for (const Rij &r : jaren)
        somBuitenland = plus(somBuitenland, r.bedrag(InkomenBox1Buitenland));
    totaal.zet(Veld::MiddelingTotaal::TotaalInkomenBox1Buitenl, somBuitenland);

    for (int k = 0; k < 3; ++k) {
        Rij &r = jaren[k];
        // With no foreign income in the period, the domestic fields are cleared and the flags
        // turned off, so values from an earlier calculation do not remain.
        if (somBuitenland <= Currency()) {
            r.maakLeeg(InkomenBox1Binnenland);
            r.maakLeeg(BelastingBerekendBuitenl);
            r.maakLeeg(BelastingGehevenBuitenl);
            uit.tekenGehevenBuitenl[k] = false;
        } else {
            // Domestic income is the year's income less its foreign part, and its tax is computed
            // with the same year tariff.
            r.zet(InkomenBox1Binnenland, verschil(r.bedrag(InkomenBox1), r.bedrag(InkomenBox1Buitenland)));
            r.zet(BelastingBerekendBuitenl, ib(r, r.bedrag(InkomenBox1Binnenland)));
            uit.tekenGehevenBuitenl[k] = r.bedrag(BelastingBerekendBuitenl) > Currency()
                                         && r.bedrag(BelastingGehevenBuitenl) <= Currency();
        }
    }

    Currency somBinnenland, somGehBuitenl;
    for (const Rij &r : jaren) {
        somBinnenland = plus(somBinnenland, r.bedrag(InkomenBox1Binnenland));
        somGehBuitenl = plus(somGehBuitenl, r.bedrag(BelastingGehevenBuitenl));
    }
    totaal.zet(Veld::MiddelingTotaal::TotaalInkomenBox1Binnenl, somBinnenland);
    totaal.zet(Veld::MiddelingTotaal::TotaalBelastingGehBuitenl, somGehBuitenl);

    Currency verschilBedrag = verschil(somGeheven, somGemiddeld);
    // If the tax on the average exceeds the tax levied, the difference is set to 0 and warning7 is
    // raised.
    if (verschilBedrag < Currency()) {
        verschilBedrag = Currency();
        uit.warning7 = true;
    }
    totaal.zet(Veld::MiddelingTotaal::Verschil, verschilBedrag);

    Currency beperkt;
    // Without foreign tax the whole difference counts. Otherwise it is difference times foreign
    // tax over total tax levied, truncated. For example, 10.000 × 20.000 / 40.000 = 5.000, and the
    // foreign-income deduction is then 10.000 - 5.000 = 5.000.
    if (somGehBuitenl <= Currency()) {
        beperkt = verschilBedrag;
    } else {
        // With foreign tax levied but no tax levied at all there is nothing to share out: the
        // restriction is 0 instead of a division of 0 by 0.
        beperkt = somGeheven.isZero() ? Currency()
                                      : (Breuk(verschilBedrag) * somGehBuitenl / somGeheven).naar(Rounding::TruncEuro);
    }
    totaal.zet(Veld::MiddelingTotaal::VerschilBeperkt, beperkt);
    if (somGehBuitenl > Currency())
        uit.uitlegBuitenland = TekstAftrekBuitenland(totaal, true);

    totaal.zet(Veld::MiddelingTotaal::AftrekBuitenland, verschil(verschilBedrag, beperkt));
    // Subtracts the threshold that is never refunded and floors the result at 0: 5.000 gives
    // 4.455, and 400 gives 0.
    Currency teruggave = verschil(beperkt, 545_eur);
    if (teruggave < Currency())
        teruggave = Currency();
    totaal.zet(Veld::MiddelingTotaal::GeraamdeTeruggave, teruggave);
}

// Renders the restriction as a formula from the stored totals; witregels puts two blank lines
// after the heading. The result shown is Verschil minus VerschilBeperkt, so it matches the stored
// deduction.
QString TekstAftrekBuitenland(const Rij &totaal, bool witregels)
{
    const Currency verschilBedrag = totaal.bedrag(Veld::MiddelingTotaal::Verschil);
    const Currency beperkt = totaal.bedrag(Veld::MiddelingTotaal::VerschilBeperkt);
    QString t = QStringLiteral("Aftrek ivm buitenlands inkomen bedraagt: ");
    if (witregels)
        t += QStringLiteral("\n\n");
    t += Opmaak::bedrag(verschilBedrag) + QStringLiteral(" - ") + QStringLiteral("(( ")
         + Opmaak::bedrag(totaal.bedrag(Veld::MiddelingTotaal::TotaalBelastingGehBuitenl)) + QStringLiteral(" / ")
         + Opmaak::bedrag(totaal.bedrag(Veld::MiddelingTotaal::TotaalBelastingGeheven)) + QStringLiteral(" ) * ")
         + Opmaak::bedrag(verschilBedrag) + QStringLiteral(" ) = ")
         + Opmaak::bedrag(Reken::verschil(verschilBedrag, beperkt));
    return t;
}

} // namespace AdviesEngines
