/*
 * Compares renting with buying a home over a number of years, reading inputs from one row and
 * writing totals back into it, optionally with a line per year. Rent grows each year by the
 * expected inflation. Mortgage interest is lowered each year by the forfait on a home value that
 * grows by its own rate, and home costs grow like rent. Each stage stops the run when its first
 * input is zero, leaving later totals zero.
 */
#include "advies/AdviesEngines.h"

#include "advies/Reken.h"

#include <algorithm>

namespace AdviesEngines {

void CalcAdvHurenKopen(Rij &rec, int jaar, FoutUitkomst &uit, QList<HurenKopenJaar> *jaren)
{
    using namespace Reken;
    uit = FoutUitkomst{};
    if (jaren)
        jaren->clear();
    auto b = [&](const char *veld) { return rec.bedrag(QLatin1String(veld)); };
    auto zet = [&](const char *veld, Currency c) { rec.zet(QLatin1String(veld), c); };
    for (const char *veld : {"TotHuurPrijsMaandEind", "TotHuurPrijs", "TotHypotheekJaar", "TotHypotheekBruto",
                             "TotHypotheekNetto", "TotWoningWaarde", "TotWoningWaardestijging",
                             "TotWoningKostenAankoop", "TotWoningKostenJaarEind", "TotWoningKosten",
                             "TotWoningWinst"})
        zet(veld, Currency());

    const qint64 looptijd = rec.geheel(QStringLiteral("Looptijd"));
    // No term: every total stays zero.
    if (looptijd == 0)
        return;
    // A term of 31 or more is refused and reset to 0, with the error marked in uit.
    if (looptijd >= 31) {
        uit.fouten << QStringLiteral("In verband met aftrekbaarheid hypotheekrente is de maximale looptijd 30 jaar.");
        rec.zet(QStringLiteral("Looptijd"), 0);
        uit.fout = 1;
        return;
    }

    if (b("HuurPrijsMaand").isZero())
        return;
    const Currency inflatie = b("GemVerwInflatie");
    Currency huur = b("HuurPrijsMaand");
    // Whatever step the calculation stops at, the lines show what it reached.
    QList<HurenKopenJaar> eigen;
    QList<HurenKopenJaar> &regels = jaren ? *jaren : eigen;
    regels = QList<HurenKopenJaar>(std::max<qint64>(looptijd, 0));
    for (qint64 j = 0; j < looptijd; ++j) {
        regels[j].jaar = int(j + 1);
        regels[j].huurMaand = huur;
        regels[j].huurJaar = maal(huur, 12);
        zet("TotHuurPrijs", plus(b("TotHuurPrijs"), regels[j].huurJaar));
        // groei applies inflation to the next year's monthly rent, so TotHuurPrijsMaandEind is the
        // rent of the year after the term.
        huur = groei(huur, inflatie);
    }
    zet("TotHuurPrijsMaandEind", huur);

    if (b("HypotheekBedrag").isZero() || b("HypotheekPerc").isZero())
        return;
    zet("TotHypotheekJaar", procent(b("HypotheekBedrag"), b("HypotheekPerc"), Rounding::TruncEuro));

    if (b("WoningKostenAankoop").isZero())
        return;
    Currency waarde = b("WoningKostenAankoop");
    for (qint64 j = 0; j < looptijd; ++j) {
        const Currency forfait = AdviesTabellen::EigenwoningForfaitBedrag(jaar, waarde);
        // A forfait above the interest gives no negative burden: that year counts as zero.
        const Currency lasten = grootste(verschil(b("TotHypotheekJaar"), forfait), Currency());
        regels[j].woningWaarde = waarde;
        regels[j].forfait = forfait;
        regels[j].hypotheekLasten = lasten;
        zet("TotHypotheekBruto", plus(b("TotHypotheekBruto"), lasten));
        waarde = groei(waarde, b("GemVerwStijgOnrGoed"));
    }

    const Currency factor = (Breuk(100_eur) - Breuk(b("GemiddeldeBelastingdruk"))).deelGeheel(100).naar(Rounding::HalfEven4);
    // Net of tax and rounded up: a druk of 40 turns a bruto total of 10000 into 6000.
    zet("TotHypotheekNetto", (Breuk(b("TotHypotheekBruto")) * factor).naar(Rounding::CeilEuro));

    zet("TotWoningWaarde", waarde);
    zet("TotWoningWaardestijging", verschil(waarde, b("WoningKostenAankoop")));
    // Purchase costs are taken as 10 percent of the purchase price, rounded up: 250000 gives
    // 25000.
    zet("TotWoningKostenAankoop", procent(b("WoningKostenAankoop"), 10_eur, Rounding::CeilEuro));

    Currency kosten = b("WoningKostenJaar");
    for (qint64 j = 0; j < looptijd; ++j) {
        regels[j].woningKosten = kosten;
        zet("TotWoningKosten", plus(b("TotWoningKosten"), kosten));
        kosten = groei(kosten, inflatie);
    }
    zet("TotWoningKostenJaarEind", kosten);

    zet("TotWoningWinst", verschil(verschil(b("TotWoningWaardestijging"), b("TotWoningKostenAankoop")),
                                   b("TotWoningKosten")));
}

void CalcAdvHurenKopen(Rij &rec, int jaar, FoutUitkomst &uit) { CalcAdvHurenKopen(rec, jaar, uit, nullptr); }

// rec is a copy, so the caller's row keeps its values; a zero term, a refused term or a zero rent
// gives an empty list.
QList<HurenKopenJaar> HurenKopenJaren(Rij rec, int jaar)
{
    FoutUitkomst uit;
    QList<HurenKopenJaar> jaren;
    CalcAdvHurenKopen(rec, jaar, uit, &jaren);
    return jaren;
}

} // namespace AdviesEngines
