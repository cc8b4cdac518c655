/*
 * Computes the gift tax of a return in stages: item totals per category, the exemption for the
 * recipient's group, the tax on the base and the amount finally due after offsets.
 * CalcSchenkbelasting reads the totals, such as Subtotaal, TotaalCat1 to 7 and TotaalWoning, from
 * the general row rather than from the item rows that berekenTotalen sums. When the donor pays,
 * the tax is itself part of the gift, and brutoBelasting grosses the base up until it settles.
 * Sums and products that could leave the money range throw BerekeningsFout instead of wrapping. An
 * optional Toelichting receives an explanation line per step, most tagged with the field their
 * amount belongs to.
 */
#include "schenking/SchenkingEngine.h"
#include "schema/Velden.h"

#include "core/Fout.h"

#include "fiscal/Fiscaal.h"
#include "schenking/SchenkingCodes.h"

#include <algorithm>
#include <stdexcept>

namespace SchenkingEngine {

namespace {

// Recipient group that may use the one-off raised exemption.
constexpr int GroepKind = 2;
// Recipient group for which no tax is computed.
constexpr int GroepAlgemeenNut = 4;
// Payer code meaning the donor bears the tax, which triggers the gross-up.
constexpr int DonorBetaalt = 1;


// A money field holds about 922 trillion euros. Past that the calculation stops (the data
// module reports it) instead of wrapping round into a plausible or negative amount, as the
// store's own SUM refuses to overflow too.
[[noreturn]] void buitenBereik()
{
    throw BerekeningsFout(QStringLiteral("Bedrag buiten het bereik van een geldveld."));
}

// Adds the raw money values with the GCC/Clang overflow builtin; an overflowing sum throws rather
// than wrapping.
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

// Integer product that throws on overflow, used for the WOZ value times the percentage.
qint64 maal(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        buitenBereik();
    return product;
}

// The sum stays empty until some row holds a value, so a total over only empty fields stays empty
// rather than becoming zero.
void telOp(std::optional<Currency> &som, const Rij &rij, const QString &veld)
{
    if (const auto b = rij.bedragOfLeeg(veld))
        som = plus(som.value_or(Currency()), *b);
}

} // namespace

// Real estate, earlier-gift amounts, earlier paid tax and each category's items are summed
// separately, and rows with an empty or out-of-range category are ignored. The subtotal adds the
// real-estate total and the seven category totals, treating empty ones as zero. Earlier gifts are
// not part of it.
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
        if (r.isLeeg(Veld::SchGegevens::Categorie))
            continue;
        const qint64 cat = r.geheel(Veld::SchGegevens::Categorie);
        if (cat >= 1 && cat <= 7)
            telOp(t.totaalCat[cat - 1], r, bedrag);
    }
    t.subtotaal = t.totaalWoning.value_or(Currency());
    for (const auto &c : t.totaalCat)
        t.subtotaal = plus(t.subtotaal, c.value_or(Currency()));
    return t;
}

// Starts from the group's exemption and tariff group. If GetSchenkingVars rejects the group, this
// returns false and so does the calculation that called it.
bool bepaalVrijstelling(const Rij &alg, qint64 &vrijstelling, int &tariefgroep, Toelichting *tl)
{
    using Toelicht::euro;
    const int groep = int(alg.geheel(Veld::SchAlgemeen::VerkGroep));
    Fiscaal::TSchenkingVars vars;
    if (!Fiscaal::GetSchenkingVars(groep, vars))
        return false;
    vrijstelling = vars.vrijstelling;
    tariefgroep = vars.beltariefgroep;
    QString reden = QStringLiteral("Vrijstelling voor de verkrijger");
    if (const QString groepTekst = SchenkingCodes::verwantschapTekst(groep); !groepTekst.isEmpty())
        reden += QStringLiteral(" (") + groepTekst.toLower() + QStringLiteral(")");

    // The one-off raised exemption replaces the group exemption only for group 2. Home wins over
    // study when both are set. Study after an earlier use gives 0, and study otherwise gets the
    // home variant's amount. With neither set, the plain raised amount applies.
    if (alg.isJa(Veld::SchAlgemeen::VrijstEenmaligVerhoogd) && groep == GroepKind) {
        const auto &jaar = Fiscaal::jaar2015();
        const bool woning = alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhWoning);
        const bool studie = alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhStudie);
        const bool eerder = alg.isJa(Veld::SchAlgemeen::VrijstEenmVerhEerder);
        if (woning)
            // After an earlier one-off use only the home supplement remains; the law fixes that
            // amount on its own, it is not the difference of the two exemptions.
            vrijstelling = eerder ? jaar.vrijstEenmVerhWoningNaEerder : jaar.vrijstEenmVerhWoning;
        else if (studie)
            vrijstelling = eerder ? 0 : jaar.vrijstEenmVerhWoning;
        else
            vrijstelling = jaar.vrijstEenmaligVerhoogd;
        if (woning)
            reden = eerder ? QStringLiteral("Eenmalig verhoogde vrijstelling voor de eigen woning, na eerder gebruik van de "
                                            "eenmalig verhoogde vrijstelling")
                           : QStringLiteral("Eenmalig verhoogde vrijstelling voor de eigen woning");
        else if (studie)
            reden = eerder ? QStringLiteral("Eenmalig verhoogde vrijstelling voor een dure studie: al eerder gebruikt")
                           : QStringLiteral("Eenmalig verhoogde vrijstelling voor een dure studie");
        else
            reden = QStringLiteral("Eenmalig verhoogde vrijstelling voor een kind van 18 tot en met ")
                + QString::number(jaar.schenkingMaxLeeftijdEenmalig) + QStringLiteral(" jaar");
    }
    Toelicht::post(tl, reden, Currency::fromEuros(vrijstelling));

    // The other special exemption is added in whole euros, only when answered yes and above zero.
    if (alg.isJa(Veld::SchAlgemeen::VrijstAndereBijzondere) && alg.bedrag(Veld::SchAlgemeen::VrijstAndereBedrag) > Currency()) {
        vrijstelling += alg.heleEuros(Veld::SchAlgemeen::VrijstAndereBedrag);
        Toelicht::post(tl, QStringLiteral("Andere bijzondere vrijstelling"),
                       Currency::fromEuros(alg.heleEuros(Veld::SchAlgemeen::VrijstAndereBedrag)));
    }
    Toelicht::totaal(tl, QStringLiteral("Vrijstelling"), Currency::fromEuros(vrijstelling), QStringLiteral("Vrijstelling"));
    return true;
}

// Recomputes the tax on the base plus the previous tax, truncated to whole euros, until it rises
// by less than one euro. With a flat 10% rate on 10,000 the rounds give 1,000, 1,100, 1,110, 1,111
// and 1,111.10, and the last one is returned.
Currency brutoBelasting(qint64 grondslag, int tariefgroep, Toelichting *tl)
{
    Currency huidig = Fiscaal::CalcTeBetalenBelasting(pastAlsBedrag(grondslag), tariefgroep);
    QStringList rondes{Toelicht::euro(huidig)};
    // The top rate is below 100%, so the raised tax settles within a few rounds; the bound only
    // turns a broken tariff into an error instead of a hang.
    for (int ronde = 0; ronde < 10000; ++ronde) {
        const Currency vorig = huidig;
        const qint64 bruto = pastAlsBedrag(grondslag + huidig.euros(Rounding::TruncEuro));
        Fiscaal::TariefUitleg laatste;
        huidig = Fiscaal::CalcTeBetalenBelasting(bruto, tariefgroep, &laatste);
        rondes << Toelicht::euro(huidig);
        if (huidig - vorig < 1_eur) {
            if (tl) {
                Toelicht::uitleg(tl, QStringLiteral("De schenker betaalt de belasting: die is zelf ook geschonken. De "
                                                    "belasting over de grondslag verhoogd met de vorige belasting, tot zij "
                                                    "met minder dan € 1 stijgt: ")
                                         + rondes.join(QStringLiteral(", ")));
                // The last round, told line by line: the tax of the grossed-up base.
                Toelicht::tarief(tl, laatste, bruto, QStringLiteral("Belasting volgens het tarief over de brutogrondslag"),
                                 QStringLiteral("TotaalTeBetalen"));
            }
            return huidig;
        }
    }
    // Reached only when ten thousand rounds did not settle.
    throw BerekeningsFout(QStringLiteral("De belasting over de brutoschenking convergeert niet."));
}

bool CalcSchenkbelasting(const Rij &alg, Uitkomst &uit, Toelichting *tl)
{
    using Toelicht::euro;
    const auto e = [](qint64 euros) { return euro(Currency::fromEuros(euros)); };
    // Output reset first, so a false return leaves no values from an earlier run.
    uit = {};
    const int groep = int(alg.geheel(Veld::SchAlgemeen::VerkGroep));
    const bool meerdere = alg.isJa(Veld::SchAlgemeen::MeerdereSchDitJaar);

    // The stored subtotal, taken as whole euros. The explanation notes the rounding when the
    // stored amount had cents.
    qint64 w = alg.heleEuros(Veld::SchAlgemeen::Subtotaal);
    if (tl) {
        Toelicht::kop(tl, QStringLiteral("Waarde van de schenking"));
        if (const Currency woning = alg.bedrag(Veld::SchAlgemeen::TotaalWoning); !woning.isZero())
            Toelicht::uitleg(tl, QStringLiteral("Woning"), woning, QStringLiteral("TotaalWoning"));
        for (int c = 1; c <= 7; ++c) {
            const QString veld = QStringLiteral("TotaalCat%1").arg(c);
            if (const Currency b = alg.bedrag(veld); !b.isZero())
                Toelicht::uitleg(tl, SchenkingCodes::categorieKop(c), b, veld);
        }
        const Currency sub = alg.bedrag(Veld::SchAlgemeen::Subtotaal);
        Toelicht::post(tl,
                       sub == Currency::fromEuros(w) ? QStringLiteral("Deze schenking")
                                                     : QStringLiteral("Deze schenking (") + euro(sub)
                                                           + QStringLiteral(", afgerond op hele euro's)"),
                       Currency::fromEuros(w), sub == Currency::fromEuros(w) ? QStringLiteral("Subtotaal") : QString());
        if (meerdere)
            Toelicht::post(tl, QStringLiteral("Eerdere schenkingen van dezelfde schenker dit jaar"),
                           Currency::fromEuros(alg.heleEuros(Veld::SchAlgemeen::EerdereSchBedrag)));
    }
    // Earlier gifts of this year are added only when the answer says there were more gifts,
    // whatever rows exist.
    if (meerdere)
        w += alg.heleEuros(Veld::SchAlgemeen::EerdereSchBedrag);
    // Only checks that the total fits a money field; the value is not changed.
    pastAlsBedrag(w);
    Toelicht::totaal(tl, QStringLiteral("Totale waarde"), Currency::fromEuros(w), QStringLiteral("TotaalSchenkingNetto"));

    qint64 v = 0;
    int t = 0;
    Toelicht::kop(tl, QStringLiteral("Vrijstelling"));
    if (!bepaalVrijstelling(alg, v, t, tl))
        return false;
    // The taxable base never goes below zero: a total of 8,000 with an exemption of 5,000 gives
    // 3,000, and a total of 4,000 gives 0.
    qint64 b = std::max<qint64>(0, w - v);
    if (tl) {
        Toelicht::kop(tl, QStringLiteral("Belastinggrondslag"));
        Toelicht::post(tl, QStringLiteral("Totale waarde"), Currency::fromEuros(w));
        Toelicht::post(tl, QStringLiteral("Min de vrijstelling"), Currency::fromEuros(-v));
        if (b != w - v)
            Toelicht::post(tl, QStringLiteral("Niet minder dan nihil"), Currency::fromEuros(b - (w - v)));
    }

    Currency tb;
    // For a zero base or group 4 no tax is computed, and tb stays zero.
    if (b > 0 && groep != GroepAlgemeenNut) {
        if (alg.geheel(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht) == DonorBetaalt) {
            Toelicht::totaal(tl, QStringLiteral("Grondslag v\u00f3\u00f3r brutering"), Currency::fromEuros(b));
            Toelicht::kop(tl, QStringLiteral("Belasting"));
            tb = brutoBelasting(b, t, tl);
            // When the donor pays, the base grows by the whole-euro tax, so the stored base
            // includes it.
            b += tb.euros(Rounding::TruncEuro);
            Toelicht::uitleg(tl, QStringLiteral("Belastinggrondslag: ") + e(b - tb.euros(Rounding::TruncEuro))
                                     + QStringLiteral(" + de belasting ") + e(tb.euros(Rounding::TruncEuro))
                                     + QStringLiteral(" = ") + e(b),
                             Currency::fromEuros(b), QStringLiteral("Belastinggrondslag"));
        } else {
            Toelicht::totaal(tl, QStringLiteral("Belastinggrondslag"), Currency::fromEuros(b),
                             QStringLiteral("Belastinggrondslag"));
            Toelicht::kop(tl, QStringLiteral("Belasting"));
            tb = Toelicht::tarief(tl, b, t, QStringLiteral("Belasting volgens het tarief"), QStringLiteral("TotaalTeBetalen"));
        }
    } else if (tl) {
        Toelicht::totaal(tl, QStringLiteral("Belastinggrondslag"), Currency::fromEuros(b), QStringLiteral("Belastinggrondslag"));
        Toelicht::kop(tl, QStringLiteral("Belasting"));
        Toelicht::totaal(tl,
                         groep == GroepAlgemeenNut ? QStringLiteral("Een instelling van algemeen nut betaalt geen belasting")
                                                   : QStringLiteral("Over een grondslag van nihil is geen belasting verschuldigd"),
                         Currency(), QStringLiteral("TotaalTeBetalen"));
    }

    // The gross gift is the total value plus the whole-euro tax, whichever party pays.
    const qint64 bruto = pastAlsBedrag(w + tb.euros(Rounding::TruncEuro));
    pastAlsBedrag(b);
    Currency tc = tb;
    QString reden;
    if (tl && alg.geheel(Veld::SchAlgemeen::WieBetaaldSchenkingsrecht) == DonorBetaalt)
        Toelicht::uitleg(tl, QStringLiteral("Brutoschenking: ") + e(w) + QStringLiteral(" + de belasting ")
                                 + e(tb.euros(Rounding::TruncEuro)) + QStringLiteral(" = ") + e(bruto),
                         Currency::fromEuros(bruto), QStringLiteral("TotaalSchenkingBruto"));

    // Transfer tax due on the real estate given is offset against the gift tax.
    const qint64 wozBovenVrijstelling = std::max<qint64>(0, alg.heleEuros(Veld::SchAlgemeen::TotaalWOZ) - v);
    // Takes the WOZ value above the exemption times the percentage, divides by 100 with truncation
    // and subtracts transfer tax already paid, flooring at zero. For example, WOZ 300,000,
    // exemption 5,000, 2% and 1,000 paid give 295,000 × 2 / 100 − 1,000 = 4,900.
    const qint64 x = std::max<qint64>(0, maal(wozBovenVrijstelling, alg.geheel(Veld::SchAlgemeen::PercOverdrBel)) / 100
                                             - alg.heleEuros(Veld::SchAlgemeen::BedragEerderBetOverdrBel));
    Toelicht::kop(tl, QStringLiteral("Te betalen"));
    Toelicht::post(tl, QStringLiteral("Belasting"), tb);
    if (x > 0) {
        tc -= Currency::fromEuros(pastAlsBedrag(x));
        reden = RedenOverdrachtsbelasting;
        if (tl) {
            Toelicht::post(tl,
                           QStringLiteral("Min de overdrachtsbelasting: ") + QString::number(alg.geheel(Veld::SchAlgemeen::PercOverdrBel))
                               + QStringLiteral(" % van ") + e(wozBovenVrijstelling)
                               + QStringLiteral(" (WOZ-waarde min de vrijstelling, naar beneden afgerond)")
                               + (alg.heleEuros(Veld::SchAlgemeen::BedragEerderBetOverdrBel) != 0
                                      ? QStringLiteral(" min eerder betaalde ")
                                            + e(alg.heleEuros(Veld::SchAlgemeen::BedragEerderBetOverdrBel))
                                      : QString()),
                           Currency::fromEuros(-x));
        }
        // The offset cannot make the amount due negative. If there was no gift tax at all, the
        // offset reason is dropped because nothing was offset.
        if (tc < Currency()) {
            Toelicht::post(tl, QStringLiteral("Niet minder dan nihil"), -tc);
            tc = Currency();
            if (tb.isZero())
                reden.clear();
        }
    }

    // Tax already paid on earlier gifts of this year; may leave a refund (negative).
    const Currency betaald = alg.bedrag(Veld::SchAlgemeen::EerdereSchBetaald);
    // Earlier paid tax can push the amount below zero, which is shown as a refund. Its reason
    // replaces the transfer tax reason.
    if (meerdere && betaald > Currency()) {
        tc -= betaald;
        reden = RedenReedsBetaald;
        Toelicht::post(tl, QStringLiteral("Min de al betaalde belasting over eerdere schenkingen dit jaar"), -betaald);
    }
    Toelicht::totaal(tl, tc < Currency() ? QStringLiteral("Terug te ontvangen") : QStringLiteral("Te betalen"), tc,
                     QStringLiteral("CorrectTeBetalen"));

    // The results are written only when every step succeeded.
    uit.vrijstelling = v;
    uit.belastinggrondslag = b;
    uit.totaalTeBetalen = tb;
    uit.correctTeBetalen = tc;
    uit.correctieReden = reden;
    uit.totaalSchenkingNetto = w;
    uit.totaalSchenkingBruto = bruto;
    return true;
}

// Works from a net amount to the gross gift. The tax is grossed up whoever pays, except for a zero
// base or group 4, and the exemption and tariff group come from bepaalVrijstelling without an
// explanation.
bool CalcNettoBruto(const Rij &alg, NettoBruto &uit)
{
    uit = {};
    qint64 v = 0;
    int t = 0;
    if (!bepaalVrijstelling(alg, v, t))
        return false;
    const int groep = int(alg.geheel(Veld::SchAlgemeen::VerkGroep));
    const qint64 n = alg.heleEuros(Veld::SchAlgemeen::NettoSchenking);
    const qint64 b = std::max<qint64>(0, n - v);
    Currency belasting;
    // Net to gross always assumes the tax comes on top, whoever pays it.
    if (b > 0 && groep != GroepAlgemeenNut)
        belasting = brutoBelasting(b, t);
    const qint64 heleBelasting = belasting.euros(Rounding::TruncEuro);
    uit.nettoTeBetalen = belasting;
    // The base is the net amount minus the exemption plus the whole-euro tax, floored at zero.
    uit.nettoBelastinggrondslag = Currency::fromEuros(std::max<qint64>(0, n - v + heleBelasting));
    uit.nettoVrijstelling = Currency::fromEuros(v);
    uit.brutoSchenking = Currency::fromEuros(pastAlsBedrag(n + heleBelasting));
    return true;
}

} // namespace SchenkingEngine
