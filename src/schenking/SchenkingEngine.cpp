#include "schenking/SchenkingEngine.h"

#include "core/Fout.h"

#include "fiscal/Fiscaal.h"

#include <algorithm>
#include <stdexcept>

namespace SchenkingEngine {

namespace {

constexpr int GroepKind = 2;
constexpr int GroepAlgemeenNut = 4;
constexpr int DonorBetaalt = 1;


// A money field holds about 922 trillion euros. Past that the calculation stops (the data
// module reports it) instead of wrapping round into a plausible or negative amount, as the
// store's own SUM refuses to overflow too.
[[noreturn]] void buitenBereik()
{
    throw BerekeningsFout(QStringLiteral("Bedrag buiten het bereik van een geldveld."));
}

Currency plus(Currency a, Currency b)
{
    qint64 som = 0;
    if (__builtin_add_overflow(a.raw(), b.raw(), &som))
        buitenBereik();
    return Currency::fromRaw(som);
}

// Whole euros that must fit in a money field when stored.
qint64 pastAlsBedrag(qint64 euros)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(euros, Currency::Scale, &raw))
        buitenBereik();
    return euros;
}

qint64 maal(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        buitenBereik();
    return product;
}

void telOp(std::optional<Currency> &som, const Rij &rij, const QString &veld)
{
    if (const auto b = rij.bedragOfLeeg(veld))
        som = plus(som.value_or(Currency()), *b);
}

} // namespace

Totalen berekenTotalen(const QList<Rij> &woningen, const QList<Rij> &eerdere, const QList<Rij> &gegevens)
{
    Totalen t;
    const QString bedrag = QStringLiteral("Bedrag");
    for (const Rij &r : eerdere) {
        telOp(t.eerdereSchBedrag, r, bedrag);
        telOp(t.eerdereSchBetaald, r, QStringLiteral("Betaald"));
    }
    for (const Rij &r : woningen)
        telOp(t.totaalWoning, r, bedrag);
    for (const Rij &r : gegevens) {
        if (r.isLeeg(QStringLiteral("Categorie")))
            continue;
        const qint64 cat = r.geheel(QStringLiteral("Categorie"));
        if (cat >= 1 && cat <= 7)
            telOp(t.totaalCat[cat - 1], r, bedrag);
    }
    t.subtotaal = t.totaalWoning.value_or(Currency());
    for (const auto &c : t.totaalCat)
        t.subtotaal = plus(t.subtotaal, c.value_or(Currency()));
    return t;
}

bool bepaalVrijstelling(const Rij &alg, qint64 &vrijstelling, int &tariefgroep)
{
    const int groep = int(alg.geheel(QStringLiteral("VerkGroep")));
    Fiscaal::TSchenkingVars vars;
    if (!Fiscaal::GetSchenkingVars(groep, vars))
        return false;
    vrijstelling = vars.vrijstelling;
    tariefgroep = vars.beltariefgroep;

    if (alg.isJa(QStringLiteral("VrijstEenmaligVerhoogd")) && groep == GroepKind) {
        const auto &jaar = Fiscaal::jaar2015();
        const bool woning = alg.isJa(QStringLiteral("VrijstEenmVerhWoning"));
        const bool studie = alg.isJa(QStringLiteral("VrijstEenmVerhStudie"));
        const bool eerder = alg.isJa(QStringLiteral("VrijstEenmVerhEerder"));
        if (woning)
            // After an earlier one-off use only the home supplement remains; the law fixes that
            // amount on its own, it is not the difference of the two exemptions.
            vrijstelling = eerder ? jaar.vrijstEenmVerhWoningNaEerder : jaar.vrijstEenmVerhWoning;
        else if (studie)
            vrijstelling = eerder ? 0 : jaar.vrijstEenmVerhWoning;
        else
            vrijstelling = jaar.vrijstEenmaligVerhoogd;
    }

    if (alg.isJa(QStringLiteral("VrijstAndereBijzondere")) && alg.bedrag(QStringLiteral("VrijstAndereBedrag")) > Currency())
        vrijstelling += alg.heleEuros(QStringLiteral("VrijstAndereBedrag"));
    return true;
}

Currency brutoBelasting(qint64 grondslag, int tariefgroep)
{
    Currency huidig = Fiscaal::CalcTeBetalenBelasting(pastAlsBedrag(grondslag), tariefgroep);
    // The top rate is below 100%, so the raised tax settles within a few rounds; the bound only
    // turns a broken tariff into an error instead of a hang.
    for (int ronde = 0; ronde < 10000; ++ronde) {
        const Currency vorig = huidig;
        huidig = Fiscaal::CalcTeBetalenBelasting(pastAlsBedrag(grondslag + huidig.euros(Rounding::TruncEuro)), tariefgroep);
        if (huidig - vorig < 1_eur)
            return huidig;
    }
    throw BerekeningsFout(QStringLiteral("De belasting over de brutoschenking convergeert niet."));
}

bool CalcSchenkbelasting(const Rij &alg, Uitkomst &uit)
{
    uit = {};
    qint64 v = 0;
    int t = 0;
    if (!bepaalVrijstelling(alg, v, t))
        return false;
    const int groep = int(alg.geheel(QStringLiteral("VerkGroep")));
    const bool meerdere = alg.isJa(QStringLiteral("MeerdereSchDitJaar"));

    qint64 w = alg.heleEuros(QStringLiteral("Subtotaal"));
    if (meerdere)
        w += alg.heleEuros(QStringLiteral("EerdereSchBedrag"));
    pastAlsBedrag(w);
    qint64 b = std::max<qint64>(0, w - v);

    Currency tb;
    if (b > 0 && groep != GroepAlgemeenNut) {
        if (alg.geheel(QStringLiteral("WieBetaaldSchenkingsrecht")) == DonorBetaalt) {
            tb = brutoBelasting(b, t);
            b += tb.euros(Rounding::TruncEuro);
        } else {
            tb = Fiscaal::CalcTeBetalenBelasting(b, t);
        }
    }

    const qint64 bruto = pastAlsBedrag(w + tb.euros(Rounding::TruncEuro));
    pastAlsBedrag(b);
    Currency tc = tb;
    QString reden;

    // Transfer tax due on the real estate given is offset against the gift tax.
    const qint64 wozBovenVrijstelling = std::max<qint64>(0, alg.heleEuros(QStringLiteral("TotaalWOZ")) - v);
    const qint64 x = std::max<qint64>(0, maal(wozBovenVrijstelling, alg.geheel(QStringLiteral("PercOverdrBel"))) / 100
                                             - alg.heleEuros(QStringLiteral("BedragEerderBetOverdrBel")));
    if (x > 0) {
        tc -= Currency::fromEuros(pastAlsBedrag(x));
        reden = RedenOverdrachtsbelasting;
        if (tc < Currency()) {
            tc = Currency();
            if (tb.isZero())
                reden.clear();
        }
    }

    // Tax already paid on earlier gifts of this year; may leave a refund (negative).
    const Currency betaald = alg.bedrag(QStringLiteral("EerdereSchBetaald"));
    if (meerdere && betaald > Currency()) {
        tc -= betaald;
        reden = RedenReedsBetaald;
    }

    uit.vrijstelling = v;
    uit.belastinggrondslag = b;
    uit.totaalTeBetalen = tb;
    uit.correctTeBetalen = tc;
    uit.correctieReden = reden;
    uit.totaalSchenkingNetto = w;
    uit.totaalSchenkingBruto = bruto;
    return true;
}

bool CalcNettoBruto(const Rij &alg, NettoBruto &uit)
{
    uit = {};
    qint64 v = 0;
    int t = 0;
    if (!bepaalVrijstelling(alg, v, t))
        return false;
    const int groep = int(alg.geheel(QStringLiteral("VerkGroep")));
    const qint64 n = alg.heleEuros(QStringLiteral("NettoSchenking"));
    const qint64 b = std::max<qint64>(0, n - v);
    Currency belasting;
    // Net to gross always assumes the tax comes on top, whoever pays it.
    if (b > 0 && groep != GroepAlgemeenNut)
        belasting = brutoBelasting(b, t);
    const qint64 heleBelasting = belasting.euros(Rounding::TruncEuro);
    uit.nettoTeBetalen = belasting;
    uit.nettoBelastinggrondslag = Currency::fromEuros(std::max<qint64>(0, n - v + heleBelasting));
    uit.nettoVrijstelling = Currency::fromEuros(v);
    uit.brutoSchenking = Currency::fromEuros(pastAlsBedrag(n + heleBelasting));
    return true;
}

} // namespace SchenkingEngine
