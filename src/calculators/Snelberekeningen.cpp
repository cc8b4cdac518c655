/*
 * Holds the calculations behind the quick windows: strict readers for typed whole numbers and
 * amounts, and the inheritance-tax, gift-tax, usufruct, loan, present-value and housing-cost
 * formulas. The readers answer nullopt for anything they cannot read exactly; the leesGeheel and
 * leesBedrag forms answer zero instead. The loan and housing functions stop at the first empty or
 * zero input and leave the rest of the result empty. Loans and present values are worked out in
 * long double, and a figure that is not finite becomes an error text rather than a result.
 */
#include "calculators/Snelberekeningen.h"

#include "advies/Reken.h"
#include "fiscal/Fiscaal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Snelberekeningen {

namespace {

using Reken::Groot;

bool isCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

// Floor of teller / noemer for noemer > 0.
Groot vloer(Groot teller, Groot noemer)
{
    // Division truncates toward zero, so a negative quotient with a remainder is lowered by one:
    // -7 / 2 gives -3, floored to -4.
    Groot q = teller / noemer;
    if (teller % noemer != 0 && teller < 0)
        --q;
    return q;
}

} // namespace

std::optional<int> leesGeheelOfNiets(const QString &tekst)
{
    qsizetype i = 0;
    // Only leading spaces are skipped; a trailing space or any other character makes the text
    // unreadable.
    while (i < tekst.size() && tekst[i] == u' ')
        ++i;
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+'))
        negatief = tekst[i++] == u'-';
    if (i == tekst.size())
        return std::nullopt;
    qint64 waarde = 0;
    for (; i < tekst.size(); ++i) {
        if (!isCijfer(tekst[i]))
            return std::nullopt;
        waarde = waarde * 10 + (tekst[i].unicode() - u'0');
        // The bound is one above int's maximum, so "-2147483648" still reads. The check after each
        // digit keeps the 64-bit value from overflowing.
        if (waarde > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negatief)
        waarde = -waarde;
    // Catches "2147483648" without a minus sign, which passed the looser bound in the loop.
    if (waarde > std::numeric_limits<int>::max() || waarde < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(waarde);
}

int leesGeheel(const QString &tekst) { return leesGeheelOfNiets(tekst).value_or(0); }

std::optional<Currency> leesBedragOfNiets(const QString &tekst)
{
    // Unlike the whole-number reader, no spaces are skipped. One sign, digits and at most one
    // comma or point are all it accepts, so a thousands separator makes the text unreadable.
    qsizetype i = 0;
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+'))
        negatief = tekst[i++] == u'-';
    QString geheelDeel, breukDeel;
    bool scheiding = false;
    for (; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (isCijfer(c))
            (scheiding ? breukDeel : geheelDeel) += c;
        else if ((c == u',' || c == u'.') && !scheiding)
            scheiding = true;
        else
            return std::nullopt;
    }
    // A lone sign or separator is unreadable, while ",5" and "5," both read.
    if (geheelDeel.isEmpty() && breukDeel.isEmpty())
        return std::nullopt;
    while (geheelDeel.size() > 1 && geheelDeel.startsWith(u'0'))
        geheelDeel.remove(0, 1);
    // Fifteen whole digits with four decimals can reach 10^19, beyond the 64-bit range, which is
    // why the sum is checked against that range at the end.
    if (geheelDeel.size() > 15)
        return std::nullopt;
    Groot raw = 0;
    for (QChar c : geheelDeel)
        raw = raw * 10 + (c.unicode() - u'0');
    // Short fractions are padded with zeros: "12,5" gives the digits 12 and 5000, so raw is
    // 125000.
    const QString vier = breukDeel.left(4).leftJustified(4, u'0');
    for (QChar c : vier)
        raw = raw * 10 + (c.unicode() - u'0');
    // The digits past the fourth decide the rounding: above a half up, a half exactly to even.
    const QString rest = breukDeel.mid(4);
    if (!rest.isEmpty()) {
        const QChar eerste = rest[0];
        bool meer = false;
        for (qsizetype k = 1; k < rest.size(); ++k)
            meer = meer || rest[k] != u'0';
        // "0,00005" keeps raw 0, because 0 is even, while "0,00015" rounds raw 1 up to 2.
        if (eerste > u'5' || (eerste == u'5' && (meer || raw % 2 != 0)))
            ++raw;
    }
    if (raw > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    // The sign is applied after rounding, so rounding behaves the same on both sides of zero.
    return Currency::fromRaw(std::int64_t(negatief ? -raw : raw));
}

Currency leesBedrag(const QString &tekst) { return leesBedragOfNiets(tekst).value_or(Currency()); }

// --- quick inheritance and gift tax ----------------------------------------------------------

QuickSuccessie BerekenQuickSuccessie(int bedrag, int groep)
{
    // With a group outside 1 to 9, or no rates for it, only waardeErfdeel is filled in.
    QuickSuccessie u;
    u.waardeErfdeel = bedrag;
    Fiscaal::TSuccessieVars vars;
    if (groep < 1 || groep > 9 || !Fiscaal::GetSuccessieVars(0, groep, vars))
        return u;
    u.vrijstelling = vars.vrijstelling;
    // Worked in 64 bits and never below 0, so an exemption above the amount leaves a base of 0.
    u.grondslag = std::max<qint64>(0, qint64(bedrag) - vars.vrijstelling);
    if (u.grondslag > 0 && groep != 6)
        u.totaalTeBetalen = Fiscaal::CalcTeBetalenBelasting(u.grondslag, vars.beltariefgroep);
    return u;
}

QuickSchenking BerekenQuickSchenking(const QuickSchenkingInvoer &in)
{
    QuickSchenking u;
    u.eerderBetaald = in.eerderBetaald;
    Fiscaal::TSchenkingVars vars;
    // With a group outside 1 to 6, or no rates for it, only eerderBetaald is filled in.
    if (in.groep < 1 || in.groep > 6 || !Fiscaal::GetSchenkingVars(in.groep, vars))
        return u;
    qint64 vrijstelling = vars.vrijstelling;
    // The raised one-off exemption applies only to group 2. It replaces the group's exemption with
    // the second entry of the 2015 table.
    if (in.eenmaligVerhoogd && in.groep == 2)
        vrijstelling = Fiscaal::jaar2015().schenkingVrijstellingen[1];
    u.vrijstelling = vrijstelling;

    // The gift's value counts in whole euros, with the cents cut off.
    const qint64 g = in.totaleWaarde.euros(Rounding::TruncEuro);
    u.waardeSchenking = g;
    const qint64 b = std::max<qint64>(0, g - vrijstelling);
    u.grondslag = b;
    Currency t;
    // Group 4 pays no tax.
    if (b > 0 && in.groep != 4)
        t = Fiscaal::CalcTeBetalenBelasting(b, vars.beltariefgroep);
    Currency c = t;
    if (b > 0 && in.groep != 4 && in.schenkerBetaalt) {
        // The tax paid by the donor is itself a gift: repeat until it no longer grows by a euro.
        // The tariff stays below 100 %, so this settles within a few rounds.
        for (int ronde = 0; ronde < 1000; ++ronde) {
            const Currency vorig = t;
            // Each round taxes b plus the previous round's tax. The loop ends once the tax grew by
            // less than a euro, or after 1000 rounds.
            t = Fiscaal::CalcTeBetalenBelasting(b + vorig.euros(Rounding::TruncEuro), vars.beltariefgroep);
            if (Reken::verschil(t, vorig) < 1_eur)
                break;
        }
        c = t;
        // The base then includes the tax the donor pays.
        u.grondslag = b + t.euros(Rounding::TruncEuro);
    }
    u.totaalTeBetalen = t;
    // c still equals t here, so the grossed-up value is the gift plus its tax before the
    // transfer-tax offset.
    u.waardeGebruteerd = c.euros(Rounding::TruncEuro) + g;

    // The WOZ value above the exemption, in whole euros and at least 0. A WOZ value of 300000 with
    // an exemption of 100000 and a percentage of 2 gives o = 4000.
    qint64 o = std::max<qint64>(0, Reken::verschil(in.wozWaarde, Currency::fromEuros(vrijstelling)).euros(Rounding::TruncEuro));
    // Without a chosen percentage there is no transfer tax to offset.
    o = Reken::procent(Currency::fromEuros(o), Currency::fromEuros(in.percentage.value_or(0)), Rounding::TruncEuro)
            .euros(Rounding::TruncEuro);
    u.overdrachtsbelasting = o;
    // Only the transfer tax not already paid is offset, and never less than 0.
    u.teVerrekenen = Reken::grootste(Reken::verschil(Currency::fromEuros(o), in.eerderBetaald), Currency());
    if (u.teVerrekenen > Currency()) {
        // The offset lowers the tax. Below zero the tax shown is 0, and when there was no tax at
        // all the reason is dropped.
        c = Reken::verschil(c, u.teVerrekenen);
        u.correctieReden = QStringLiteral("i.v.m. verschuldigde overdrachtsbelasting");
        if (c < Currency()) {
            c = Currency();
            if (t.isZero())
                u.correctieReden.clear();
        }
    }
    u.gecorrigeerd = c;
    // The corrected figure is shown only when the offset changed it.
    u.gecorrigeerdZichtbaar = c != t;
    return u;
}

// --- quick usufruct and periodic-payment values ----------------------------------------------

namespace {

// The age used and the value of `jaarlijks` a year by the inheritance-tax rules.
qint64 waardeErfbelasting(const QuickWaardeInvoer &in, qint64 jaarlijks, int &leeftijdCorr)
{
    // Code 3 uses the youngest age minus 5, not below 0. Code 4 uses the oldest age plus 5, capped
    // at int's maximum. Every other code uses leeftijd. Youngest 30 gives 25.
    int leeftijd = in.leeftijd;
    if (in.code == 3)
        leeftijd = std::max(0, in.jongste - 5);
    else if (in.code == 4)
        leeftijd = int(std::min<qint64>(qint64(in.oudste) + 5, std::numeric_limits<int>::max()));
    leeftijdCorr = leeftijd;
    // Code 2 uses a fixed factor of 17 whatever the age. v0 is the factor times the yearly amount
    // in whole euros, never negative.
    const qint64 factor = in.code == 2 ? 17 : Fiscaal::FactorVruchtgebruik(leeftijd);
    const qint64 v0 = std::max<qint64>(0, Reken::euros(Groot(factor) * jaarlijks).euros(Rounding::TruncEuro));
    // Codes 5 and 6 take the term-bound value for the term, capped by v0 for code 5 and by 17
    // times the yearly amount for code 6.
    if (in.code == 5)
        return std::min<qint64>(Fiscaal::CalcPensioenImputatieBepTijd(5, leeftijd, in.looptijd, jaarlijks), v0);
    if (in.code == 6)
        return std::min<qint64>(Fiscaal::CalcPensioenImputatieBepTijd(6, leeftijd, in.looptijd, jaarlijks),
                        Reken::euros(Groot(17) * jaarlijks).euros(Rounding::TruncEuro));
    return v0;
}

} // namespace

QuickWaardePU BerekenQuickWaardePU(const QuickWaardeInvoer &in)
{
    QuickWaardePU u;
    // A code outside 1 to 6, or an amount of 0 or less, gives the result as it starts.
    if (in.code < 1 || in.code > 6 || in.bedrag <= 0)
        return u;
    u.waardePU = waardeErfbelasting(in, in.bedrag, u.leeftijdCorr);
    // The value after the latent claim keeps 100 minus LatenteClaimProcent percent, truncated to
    // euros.
    u.waardeNaLatenteClaim = Reken::procent(Currency::fromEuros(u.waardePU), 100_eur - LatenteClaimProcent, Rounding::TruncEuro)
                                 .euros(Rounding::TruncEuro);
    return u;
}

UitkeringVelden VeldenVoorCode(int code)
{
    UitkeringVelden v;
    // Code 5, for example, enables the age and the term and empties the oldest and youngest age.
    // Any other value sets no flag.
    switch (code) {
    case 1:
        v.leeftijd = true;
        v.wisOudste = v.wisJongste = v.wisLooptijd = true;
        break;
    case 2:
        v.wisLeeftijd = v.wisOudste = v.wisJongste = v.wisLooptijd = true;
        break;
    case 3:
        v.jongste = true;
        v.wisLeeftijd = v.wisOudste = v.wisLooptijd = true;
        break;
    case 4:
        v.oudste = true;
        v.wisLeeftijd = v.wisJongste = v.wisLooptijd = true;
        break;
    case 5:
        v.leeftijd = v.looptijd = true;
        v.wisOudste = v.wisJongste = true;
        break;
    case 6:
        v.looptijd = true;
        v.wisOudste = v.wisJongste = true;
        break;
    default:
        break;
    }
    return v;
}

QuickVruchtgebruik BerekenQuickVruchtgebruik(const QuickWaardeInvoer &in)
{
    QuickVruchtgebruik u;
    if (in.code < 1 || in.code > 6 || in.bedrag <= 0)
        return u;
    const qint64 w = in.bedrag;
    // The yearly yield is the amount times RendementVruchtgebruik over 100, truncated by integer
    // division.
    u.genotsrecht = qint64(w) * RendementVruchtgebruik / 100;
    const qint64 v = waardeErfbelasting(in, u.genotsrecht, u.leeftijdCorr);
    // The usufruct is capped at the amount, and the bare ownership is what remains of it, never
    // below 0.
    u.vruchtgebruik = std::min(v, w);
    u.blootEigendom = std::max<qint64>(0, w - v);
    return u;
}

qint64 BerekenQuickLegaatVruchtgebruik(int bedrag, Currency p, int leeftijd, const QString &geslacht,
                                       bool samengesteld)
{
    const int n = Fiscaal::Levensverwachting(leeftijd, geslacht);
    const int f = Fiscaal::FactorVruchtgebruik(leeftijd);
    // Without compounding, p becomes the corresponding rate for the life expectancy n. It comes
    // from the table when RenteIndex knows p and n lies in 1 to 50; otherwise it is computed.
    if (!samengesteld) {
        const int i = Fiscaal::RenteIndex(p);
        if (i != 0 && n >= 1 && n <= 50)
            p = Fiscaal::OvereenkomendeRente(n, i);
        else
            p = Fiscaal::BerekenOvereenkomendeRente(n, p);
    }
    using Reken::Breuk;
    // The value is (6 − p) × f / 100 × bedrag, worked as an exact fraction and truncated to euros.
    // For example, p 4, f 10 and bedrag 10000 give 2000. The clamp keeps it between 0 and the
    // amount, and a negative amount gives 0.
    const Currency waarde = ((Breuk(6_eur) - Breuk(p)).maalGeheel(f).deelGeheel(100).maalGeheel(bedrag))
                                .naar(Rounding::TruncEuro);
    return std::clamp<qint64>(waarde.euros(Rounding::TruncEuro), 0, std::max(0, bedrag));
}

// --- loans -----------------------------------------------------------------------------------

namespace {

using Getal = long double;

// The four inputs that stop the calculation when empty or 0, read in their order.
template <typename Uit>
bool leesLening(Uit &u, const QString &bedrag, const QString &percentage, const QString &termijnenJaar,
                const QString &termijnenTotaal, const QString &belastingPerc, Currency &p, Currency &r, int &m,
                int &n)
{
    // Reads in a fixed order and stops at the first input that is unreadable or 0. The inputs read
    // so far are already stored in u. The tax percentage never stops the calculation: unreadable
    // text counts as 0.
    const auto pp = leesBedragOfNiets(bedrag);
    if (!pp || pp->isZero())
        return false;
    p = *pp;
    u.bedrag = p.value();
    const auto rr = leesBedragOfNiets(percentage);
    if (!rr || rr->isZero())
        return false;
    r = *rr;
    u.percentage = r.value();
    const auto mm = leesGeheelOfNiets(termijnenJaar);
    if (!mm || *mm == 0)
        return false;
    m = *mm;
    u.termijnenJaar = m;
    const auto nn = leesGeheelOfNiets(termijnenTotaal);
    if (!nn || *nn == 0)
        return false;
    n = *nn;
    u.termijnenTotaal = n;
    u.belastingPerc = leesBedrag(belastingPerc).value();
    return true;
}

// Stores a computed value, or stops the calculation when it is not a number.
bool zet(std::optional<Getal> &veld, Getal waarde, QString &fout)
{
    // On NaN or infinity the field stays empty and fout says the figure is out of range.
    if (!std::isfinite(waarde)) {
        fout = Reken::tekstBuitenBereik();
        return false;
    }
    veld = waarde;
    return true;
}

const QString TekstTeveelTermijnen =
    QStringLiteral("Het aflossingsschema kan voor ten hoogste 100.000 termijnen berekend worden.");

struct Methode {
    std::optional<Getal> *waarde1, *waarde2, *annuiteit, *rentetotaal, *nettoEerste, *nettoLaatste;
    std::optional<std::vector<SchemaRegel>> *schema;
};

bool berekenMethode(Getal q, Getal p, int n, Getal t, const Methode &m, QString &fout)
{
    if (!zet(*m.waarde1, q, fout))
        return false;
    // q is the growth factor per term. The annuity is p(q−1)qⁿ/(qⁿ−1): p 1000, q 1.1 and n 2 give
    // qⁿ 1.21 and a ≈ 576.19.
    const Getal qn = std::pow(q, Getal(n));
    if (!zet(*m.waarde2, qn, fout))
        return false;
    if (qn == 1) {
        fout = Reken::tekstDelingDoorNul();
        return false;
    }
    const Getal a = qn / (qn - 1) * (q - 1) * p;
    if (!zet(*m.annuiteit, a, fout) || !zet(*m.rentetotaal, n * a - p, fout))
        return false;
    // The first repayment is the annuity less the interest on the full amount, and each later
    // repayment is q times the one before.
    const Getal eersteAflossing = a - (q - 1) * p;
    auto aflossing = [&](qint64 k) { return eersteAflossing * std::pow(q, Getal(k)); };
    // Net payment is the repayment plus the interest left after t percent tax.
    auto netto = [&](Getal r) { return r + (100 - t) / 100 * (a - r); };
    if (!zet(*m.nettoEerste, netto(aflossing(0)), fout) || !zet(*m.nettoLaatste, netto(aflossing(n - 1)), fout))
        return false;
    // Past the longest schedule the figures stand, only the schedule is left out (the caller
    // says why).
    if (n > MaxTermijnen)
        return true;
    std::vector<SchemaRegel> schema;
    schema.reserve(std::size_t(std::max(0, n)));
    // q^k as a running product: 80-bit steps keep it far below the sixth decimal, and a power
    // per term would cost most of the schedule's time.
    Getal afgelost = 0, macht = 1;
    for (qint64 k = 0; k < n; ++k, macht *= q) {
        const Getal r = eersteAflossing * macht;
        afgelost += r;
        // Each row holds the term index, the repayment, the interest a − r, the net payment and
        // the balance still owed.
        schema.push_back({k, r, a - r, netto(r), p - afgelost});
    }
    *m.schema = std::move(schema);
    return true;
}

} // namespace

AnnuiteitenLening BerekenAnnuiteitenLening(const QString &bedrag, const QString &percentage,
                                           const QString &termijnenJaar, const QString &termijnenTotaal,
                                           const QString &belastingPerc)
{
    AnnuiteitenLening u;
    Currency p, r;
    int m = 0, n = 0;
    if (!leesLening(u, bedrag, percentage, termijnenJaar, termijnenTotaal, belastingPerc, p, r, m, n))
        return u;
    // A rate at or below −100 % is rejected, because 1 + R/100 would not be positive.
    if (r <= -100_eur) {
        u.fout = Reken::tekstPercentage();
        return u;
    }
    const Getal P = p.value(), R = r.value(), t = *u.belastingPerc;
    const Methode obj{&u.objWaarde1, &u.objWaarde2, &u.objAnnuiteit, &u.objRentetotaal,
                      &u.objNettoEerste, &u.objNettoLaatste, &u.schemaObj};
    // The object method spreads the effective yearly rate over m terms: R 12 and m 12 give q ≈
    // 1.009489.
    if (!berekenMethode(std::pow(1 + R / 100, 1 / Getal(m)), P, n, t, obj, u.fout))
        return u;
    // The bank method compounds R/m per term into an effective yearly percentage: R 12 and m 12
    // give about 12.6825.
    if (!zet(u.bankPercentage, (std::pow(1 + R / (100 * Getal(m)), Getal(m)) - 1) * 100, u.fout))
        return u;
    const Methode bank{&u.bankWaarde1, &u.bankWaarde2, &u.bankAnnuiteit, &u.bankRentetotaal,
                       &u.bankNettoEerste, &u.bankNettoLaatste, &u.schemaBank};
    // The too-many-terms text is set only when the bank figures were computed. Both schedules are
    // then left out.
    if (berekenMethode(std::pow(1 + *u.bankPercentage / 100, 1 / Getal(m)), P, n, t, bank, u.fout) && n > MaxTermijnen)
        u.fout = TekstTeveelTermijnen;
    return u;
}

LeningVasteAflossing BerekenLeningVasteAflossing(const QString &bedrag, const QString &percentage,
                                                 const QString &termijnenJaar, const QString &termijnenTotaal,
                                                 const QString &belastingPerc)
{
    LeningVasteAflossing u;
    Currency p, r;
    int m = 0, n = 0;
    if (!leesLening(u, bedrag, percentage, termijnenJaar, termijnenTotaal, belastingPerc, p, r, m, n))
        return u;
    // The repayment per term rounded up to the cent, from the amount as typed: exact, so that
    // 100 over 4 terms is 25.00 and not a cent more.
    const Groot centen = -vloer(-Groot(p.raw()), Groot(n) * 100);
    const Getal aflossing = Getal(centen) / 100;
    u.aflossing = aflossing;
    if (n > MaxTermijnen) {
        u.fout = TekstTeveelTermijnen;
        return u;
    }
    const Getal P = p.value(), R = r.value(), t = *u.belastingPerc;
    std::vector<SchemaRegel> schema;
    Getal afgelost = 0, rentetotaal = 0;
    for (qint64 k = 0; k < n; ++k) {
        // Interest is R/m percent of the balance still owed.
        const Getal rente = (P - afgelost) * (R / m) / 100;
        // The last terms take only what is left: 100 over 3 terms repays 33.34, 33.34 and 33.32.
        const Getal deel = std::min(aflossing, P - afgelost);
        afgelost += deel;
        rentetotaal += rente;
        schema.push_back({k, deel, rente, (100 - t) / 100 * rente + deel, P - afgelost});
    }
    if (!zet(u.rentetotaal, rentetotaal, u.fout))
        return u;
    if (!schema.empty()) {
        // The net figures come from the first and last rows of the schedule.
        u.nettoEerste = schema.front().nettoLast;
        // With one term the window shows only the first part.
        if (schema.size() > 1)
            u.nettoLaatste = schema.back().nettoLast;
    }
    u.schema = std::move(schema);
    return u;
}

// --- present value and housing costs ---------------------------------------------------------

std::optional<Currency> BerekenContanteWaarde(SoortContanteWaarde soort, Currency bedrag, Currency looptijd,
                                              Currency percentage, QString *fout)
{
    const Currency p2 = Currency::fromRaw(std::int64_t(Currency::uitBreuk(percentage.raw(), 100, Rounding::HalfEven4).raw() * 100));
    const Getal r = p2.value() / 100;
    // For every kind but Geen, a rate at or below −100 % is an error.
    if (soort != SoortContanteWaarde::Geen && p2 <= -100_eur) {
        if (fout)
            *fout = Reken::tekstPercentage();
        return std::nullopt;
    }
    Getal f = 0;
    // Whole years, cut toward zero: 2.9 gives 2 terms. VastBedrag uses the exact term instead.
    const qint64 jaren = looptijd.raw() / Currency::Scale; // toward zero
    auto reeks = [&](qint64 tot) {
        // Terms that no longer change the sum are not added one by one; a growing series that
        // leaves every amount's range stops at once.
        Getal som = 0;
        if (r == 0)
            return Getal(std::max<qint64>(0, tot));
        for (qint64 i = 1; i <= tot; ++i) {
            const Getal term = 1 / std::pow(1 + r, Getal(i));
            if (som + term == som || !std::isfinite(term) || som > 1e30L)
                break;
            som += term;
        }
        return som;
    };
    switch (soort) {
    case SoortContanteWaarde::Geen:
        f = 0;
        break;
    case SoortContanteWaarde::VastBedrag:
        f = 1 / std::pow(1 + r, looptijd.value());
        break;
    case SoortContanteWaarde::Postnumerando:
        f = reeks(jaren);
        break;
    case SoortContanteWaarde::Prenumerando:
        // Paid in advance, the first payment counts in full, plus the series of one fewer term.
        f = 1 + reeks(jaren - 1);
        break;
    }
    // A zero amount gives 0 before the range check, however large the factor is.
    if (bedrag.isZero())
        return Currency();
    const Getal waarde = f * bedrag.value() * Currency::Scale;
    // The 9.2e18 bound keeps the raw value inside the 64-bit range.
    if (!std::isfinite(waarde) || f > 1e30L || std::fabs(waarde) > 9.2e18L) {
        if (fout)
            *fout = Reken::tekstBuitenBereik();
        return std::nullopt;
    }
    return Currency::fromRaw(roundRaw(waarde, Rounding::HalfEven4));
}

std::optional<Currency> BerekenWoonlasten(const QString &bedragTekst, const QString &percentageTekst,
                                          const QString &termijnenJaarTekst, const QString &termijnenTotaalTekst,
                                          QString *fout)
{
    // The same stop rules as for the loans apply. Stopping here leaves fout untouched and sets no
    // text.
    const auto b = leesBedragOfNiets(bedragTekst);
    if (!b || b->isZero())
        return std::nullopt;
    const auto p = leesBedragOfNiets(percentageTekst);
    if (!p || p->isZero())
        return std::nullopt;
    const auto m = leesGeheelOfNiets(termijnenJaarTekst);
    if (!m || *m == 0)
        return std::nullopt;
    const auto n = leesGeheelOfNiets(termijnenTotaalTekst);
    if (!n || *n == 0)
        return std::nullopt;

    // Turns a long double into a stored amount of four decimals. Each step of the formula is
    // rounded this way, or stops with an out-of-range text.
    auto bedrag = [&](Getal v) -> std::optional<Currency> {
        const Getal raw = v * Currency::Scale;
        if (!std::isfinite(raw) || std::fabs(raw) > 9.2e18L) {
            if (fout)
                *fout = Reken::tekstBuitenBereik();
            return std::nullopt;
        }
        return Currency::fromRaw(roundRaw(raw, Rounding::HalfEven4));
    };
    // The rate per term is a stored amount of four decimals; when it rounds to 0 there is no
    // capital to compute (the formula would divide 0 by 0), and the window keeps what it had.
    const Currency r = Reken::Breuk(*p).deelGeheel(*m).deelGeheel(100).naar(Rounding::HalfEven4);
    if (r.isZero())
        return std::nullopt;
    if (r <= -1_eur) {
        if (fout)
            *fout = Reken::tekstPercentage();
        return std::nullopt;
    }
    const auto q = bedrag(std::pow(1 + r.value(), Getal(*n)));
    if (!q)
        return std::nullopt;
    // q rounds to 0 when (1 + r)ⁿ is too small for four decimals, as a negative rate over many
    // terms can make it.
    if (q->isZero()) {
        if (fout)
            *fout = Reken::tekstDelingDoorNul();
        return std::nullopt;
    }
    const auto a = bedrag(1 - 1 / q->value());
    if (!a)
        return std::nullopt;
    // k = (1 − 1/q) × b / r. With b 500, 6 %, 12 terms a year and 360 terms, q ≈ 6.0226 and k ≈
    // 83,396.
    const auto k = bedrag(a->value() * b->value() / r.value());
    if (!k)
        return std::nullopt;
    // The final figure is k scaled by 12/m, so with 12 terms a year it stays k.
    return bedrag(k->value() * 12 / *m);
}

} // namespace Snelberekeningen
