/*
 * Computes one year's borrowing-rule outcome directly on a record. It reads the figures of the
 * sold and the bought home by field name, derives the reserve and a limit on the new debt, and
 * writes the box 1 debt, the box 3 debt and the year-end reserve back into the same record.
 */
#include "advies/bijleenregeling/Bijleenregeling.h"
#include "schema/Velden.h"

#include "advies/Reken.h"

namespace AdviesEngines {

void CalcBijleenregeling(Rij &rec)
{
    using namespace Reken;
    auto b = [&](const char *veld) { return rec.bedrag(QLatin1String(veld)); };

    const Currency x = verschil(verschil(b("OpbrengstEWOud"), b("VerkoopkostenEWOud")), b("EWSchuldOud"));
    const Currency e = procent(x, b("AandeelEWOud"), Rounding::TruncEuro);
    const Currency k = procent(plus(plus(b("AankoopprijsEWNieuw"), b("AankoopkostenEWNieuw")), b("KostenVerbEWNieuw")),
                               b("AandeelEWNieuw"), Rounding::CeilEuro);
    const Currency dOud = procent(b("EWSchuldOud"), b("AandeelEWOud"), Rounding::CeilEuro);
    const Currency dNieuw = procent(plus(b("EWSchuldNieuw"), b("SchuldVerbEWNieuw")), b("AandeelEWNieuw"),
                                    Rounding::CeilEuro);
    const Currency m = kleinste(dNieuw, k);
    const Currency g = grootste(verschil(k, m), Currency());
    const Currency reserve = verschil(plus(b("EWRVerleden"), e), g);
    Currency l = grootste(verschil(m, reserve), Currency());
    l = grootste(l, dOud);
    // grens is m less the reserve, never lower than dOud and never higher than m or k; new debt
    // above it goes to box 3, and what is left after this year's repayment goes to box 1, neither
    // below zero.
    const Currency grens = kleinste(kleinste(l, m), k);

    const Currency aflossing = b("AflosEWSchuldNieuw");
    rec.zet(Veld::Bijleenregeling::Box3Schuld, grootste(verschil(dNieuw, grens), Currency()));
    rec.zet(Veld::Bijleenregeling::Box1Schuld, grootste(verschil(grens, aflossing), Currency()));
    Currency eind = verschil(reserve, aflossing);
    // A negative end reserve is cleared only when the sale gave a positive x; otherwise it stays
    // negative.
    if (eind < Currency() && x > Currency())
        eind = Currency();
    rec.zet(Veld::Bijleenregeling::EWReserveEindjaar, eind);
}

} // namespace AdviesEngines
