/*
 * Computes the inheritance-tax assessment of each recipient in steps that all work on one
 * SuccessieGegevens. That structure holds the recipient rows, the general row, the estate totals
 * row, the pension rows and optional explanation lines. The steps build each recipient's
 * TotaalVerkrijging in stages: the heirs' shares of the balance, the usufruct shift between the
 * partner or legatee and the other heirs, then legacies, fictitious acquisitions, burdens and
 * corrections. CalcBelastingVerkrijgers then turns that total into exemption, base and tax
 * payable. CalcErfdelen overwrites TotaalVerkrijging, so it must run before the steps that add to
 * it, and the legacy tax stored by CalcLegatenVrijVanRecht is read by CalcLegaten,
 * CalcBelastingVerkrijgers and BoekBelastingLegatenVrijVanRecht.
 */
#include "successie/AanslagEngine.h"
#include "schema/Velden.h"

#include "core/Datum.h"
#include "core/Opmaak.h"
#include "fiscal/Toelichting.h"

#include <QHash>

#include <algorithm>

namespace AanslagEngine {

namespace {

constexpr auto kGroep = Veld::SucErfgenamen::Groep;
const QString kNaam = QStringLiteral("Naam");
constexpr auto kIsErfgenaam = Veld::SucErfgenamen::IsErfgenaam;
constexpr auto kIsLegataris = Veld::SucErfgenamen::IsLegataris;
constexpr auto kTeller = Veld::SucErfgenamen::ErfdeelTeller;
constexpr auto kNoemer = Veld::SucErfgenamen::ErfdeelNoemer;
constexpr auto kLegaatWaarde = Veld::SucErfgenamen::LegaatWaarde;
constexpr auto kLegaatNietAanvaard = Veld::SucErfgenamen::LegaatNietAanvaard;
constexpr auto kLegaatBelastingVVR = Veld::SucErfgenamen::LegaatBelastingVVR;
constexpr auto kTotaalVerkrijging = Veld::SucErfgenamen::TotaalVerkrijging;
constexpr auto kNietteConsWaarde = Veld::SucErfgenamen::NietteConsWaarde;
constexpr auto kWaardeVruchtgebr = Veld::SucErfgenamen::WaardeVruchtgebrContanteW;
constexpr auto kLegaatVanVruchtgebr = Veld::SucErfgenamen::LegaatVanVruchtgebr;
constexpr auto kLegaatvVrGebr100Perc = Veld::SucErfgenamen::LegaatvVrGebr100Perc;

// Group code of the row that stands for the estate itself. regelsVan gives it no explanation
// lines, belastingVan gives it no exemption, and the partner search skips it.
constexpr int GroepNalatenschap = 99;


// Quotients are taken exactly (Currency::uitBreuk): a binary approximation of a value a hair
// under a whole euro (or a half ten-thousandth) can land on the wrong side of it, and that costs a euro.
__extension__ using Breed = __int128;
// Currency's fixed-point scale: raw values count ten-thousandths of a euro, so Schaal stands for 1
// in raw units.
constexpr qint64 Schaal = Currency::Scale;

// num / den toward zero, in the units of num / den.
qint64 deelAfgekapt(Breed num, Breed den)
{
    // Callers scale num and den so that the quotient comes out in the unit they need. For example,
    // dividing a raw total times teller by noemer x Schaal gives whole euros: a raw total of 100
    // 000 euros times 1, divided by 3 x Schaal, gives 33 333.
    return Currency::uitBreuk(num, den, Rounding::Trunc4).raw();
}

// num / den to the nearest integer, halves to even.
qint64 deelHalfEven(Breed num, Breed den)
{
    // Used where a result must land on four decimals. For example, a quotient of 2,5 raw units
    // becomes 2 and one of 3,5 becomes 4.
    return Currency::uitBreuk(num, den, Rounding::HalfEven4).raw();
}

bool isNalatenschap(const Rij &r)
{
    return r.geheel(kGroep) == GroepNalatenschap;
}

qint64 klantNr(const SuccessieGegevens &g)
{
    // The client number comes from the client row, or from the general row's KlantNr when the
    // client row lacks it.
    return g.klant.isLeeg(Veld::Klanten::Klantnr) ? g.algemeen.geheel(QStringLiteral("KlantNr"))
                                                      : g.klant.geheel(Veld::Klanten::Klantnr);
}

// The estate figures row; a run before the balance was ever computed gets an empty one.
Rij &totaalRij(SuccessieGegevens &g)
{
    if (g.totaal.isEmpty()) {
        Rij r(Tabellen::SucTotaal);
        r.zet(QStringLiteral("KlantNr"), klantNr(g));
        g.totaal.append(r);
    }
    // Only the first totals row is ever read or written.
    return g.totaal.first();
}

// An empty date in a calculation is the store's zero date: an age from it is large, not a fault.
int leeftijdBijOverlijden(const SuccessieGegevens &g, const Rij &r)
{
    return Fiscaal::LeeftijdOpDatum(Datum::ofNul(g.klant.datum(Veld::Klanten::Overlijdensdatum)),
                                    Datum::ofNul(r.datum(QStringLiteral("Geboortedatum"))));
}

// The input checks refuse an heir without a valid share; should one still arrive here, it is
// reported with the same words instead of dividing by zero.
void eisNoemer(const Rij &r)
{
    if (r.geheel(kNoemer) == 0)
        throw BerekeningsFout(QStringLiteral("Bij erfgenaam ") + r.tekst(kNaam) + QStringLiteral("\n")
                              + QStringLiteral("is het erfdeel niet correct ingevuld."));
}

bool legaatTelt(const Rij &r)
{
    // A legacy counts only when its legatee accepted it. CalcLegaten adds a counted legacy and
    // explains a refused one.
    return r.waar(kIsLegataris) && !r.waar(kLegaatNietAanvaard);
}

// The first recipient who receives the legacy of usufruct, or nothing.
const Rij *vruchtgebruikLegataris(const SuccessieGegevens &g)
{
    // Either a legacy amount above zero or the 100-percent flag marks the legatee. When several
    // rows qualify, table order decides.
    for (const Rij &r : g.erfgenamen)
        if (r.bedrag(kLegaatVanVruchtgebr) > Currency() || r.waar(kLegaatvVrGebr100Perc))
            return &r;
    return nullptr;
}

// The will's interest percentage, turned into its compound equivalent over `jaren` years when
// the will gives a simple one.
Currency overeenkomendPercentage(const Rij &algemeen, int jaren)
{
    Currency p = algemeen.bedrag(Veld::SucAlgemeen::PercVruchtgebRentClausule);
    // A compound percentage in the will is used as it stands; only a simple one is converted.
    if (!algemeen.isJa(Veld::SucAlgemeen::PercVrGebSamengesteld)) {
        const int index = Fiscaal::RenteIndex(p);
        // A percentage that RenteIndex knows (index not 0), over a term of 1 to 50 years, is taken
        // from the table. Any other percentage or term is computed by BerekenOvereenkomendeRente.
        if (index != 0 && jaren >= 1 && jaren <= 50)
            p = Fiscaal::OvereenkomendeRente(jaren, index);
        else
            p = Fiscaal::BerekenOvereenkomendeRente(jaren, p);
    }
    return p;
}

// The usufruct value of `r` euros: the yield of the legal rate less the will's percentage,
// capitalised by the age factor, never below 0 nor above the basis itself.
qint64 waardeVruchtgebruik(Currency p, int factor, qint64 r)
{
    const qint64 rekenrente = Fiscaal::jaar2015().rekenrenteVruchtgebruik;
    // rekenrente is a whole percentage, so it is scaled to raw units before the will's raw
    // percentage is taken off. The product with factor and r is then divided by 100 x Schaal and
    // truncated to whole euros. Example: rekenrente 4, p 1,0000, factor 12 and r 50 000 give 3 x
    // 12 x 50 000 / 100 = 18 000.
    qint64 u = deelAfgekapt(Breed(rekenrente * Schaal - p.raw()) * factor * r, Breed(100) * Schaal);
    // A will percentage above the legal rate makes the value negative, and a net rate times the
    // factor above 100 makes it larger than r; both ends are clamped.
    if (u < 0)
        u = 0;
    if (u > r)
        u = r;
    return u;
}

const QStringList &berekendeVelden()
{
    // Every output field that the steps write on a recipient row. ResetAanslagen zeroes exactly
    // these fields, and BerekendeVelden hands out the same list.
    static const QStringList velden = {
        QStringLiteral("Verkrijging"), QStringLiteral("WaardeVruchtgebrContanteW"),
        QStringLiteral("TotaalVerkrijging"), QStringLiteral("VrijstellingOrg"),
        QStringLiteral("VrijstCorrPensioenImp"), QStringLiteral("Vrijstelling"),
        QStringLiteral("Belastinggrondslag"), QStringLiteral("TotaalTeBetalen"),
        QStringLiteral("LegaatGrondslagVVR"), QStringLiteral("LegaatBelastingVVR"),
        QStringLiteral("FicVerWrdTotaal"), QStringLiteral("FicVerBelTotaal"),
        QStringLiteral("TotaalBerekend"), QStringLiteral("NietteConsWaarde"),
        QStringLiteral("OnbelastGeconsWaarde"), QStringLiteral("OnbelastGeconsBel"),
        QStringLiteral("BelastGeconsWaarde"), QStringLiteral("BelastGeconsBel"),
        QStringLiteral("LegaatVrijstellingVVR"), QStringLiteral("LegaatVVRFictErfdeel"),
        QStringLiteral("LegaatVVRBelastCombTotaal"),
    };
    return velden;
}

const QStringList &fictieveWaardeVelden()
{
    // The nine fictitious-acquisition value fields that are summed into FicVerWrdTotaal. The tax
    // fields below follow the same order.
    static const QStringList velden = {
        QStringLiteral("FicVerWrdVergunAanspraak"), QStringLiteral("FicVerWrdBewaardeRoerZaak"),
        QStringLiteral("FicVerWrdSchuldigErkend"), QStringLiteral("FicVerWrdVruchtgebruik"),
        QStringLiteral("FicVerWrdVruchtgebruikEW"), QStringLiteral("FicVerWrdBedingGemaakt"),
        QStringLiteral("FicVerWrdSchenkingGedaan"), QStringLiteral("FicVerWrdRechtOpUitkering"),
        QStringLiteral("FicVerWrdAndereVerkrijg"),
    };
    return velden;
}

const QStringList &fictieveBelastingVelden()
{
    // Tax already paid on each fictitious acquisition; CalcBelastingVerkrijgers subtracts the sum
    // from the tax due.
    static const QStringList velden = {
        QStringLiteral("FicVerBelVergunAanspraak"), QStringLiteral("FicVerBelBewaardeRoerZaak"),
        QStringLiteral("FicVerBelSchuldigErkend"), QStringLiteral("FicVerBelVruchtgebruik"),
        QStringLiteral("FicVerBelVruchtgebruikEW"), QStringLiteral("FicVerBelBedingGemaakt"),
        QStringLiteral("FicVerBelSchenkingGedaan"), QStringLiteral("FicVerBelRechtOpUitkering"),
        QStringLiteral("FicVerBelAndereVerkrijg"),
    };
    return velden;
}

// Adds `bedrag` to both the total acquisition and the part outside the business facility.
void telBij(Rij &r, Currency bedrag)
{
    // The heir's share and the usufruct change TotaalVerkrijging only. So NietteConsWaarde is the
    // sum of what telBij adds, and CalcBelastingVerkrijgers keeps at least that much taxed.
    r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + bedrag);
    r.zet(kNietteConsWaarde, r.bedrag(kNietteConsWaarde) + bedrag);
}

// The recipient's key as the pension rows refer to it.
qint64 nrVan(const Rij &r)
{
    // A row with an empty Nr falls back to its rowid. The same key indexes the pension rows'
    // lookup and both explanation maps.
    return r.isLeeg(QStringLiteral("Nr")) ? r.rowid() : r.geheel(QStringLiteral("Nr"));
}

// The part of the exemption taken away because the recipient also acquires pension rights:
// capitalised benefits (half of them, less the latent income tax) minus the premiums paid.
QString pensioenOmschrijving(int code);

qint64 pensioenCorrectie(const QList<const Rij *> &pensioenen, int leeftijd, const Fiscaal::TSuccessieVars &vars,
                         Toelichting *tl)
{
    const auto &jaar = Fiscaal::jaar2015();
    // A reduction percentage of 0 in the tax variables means the full 100 %.
    const qint64 perc = vars.pensioenpercmindering != 0 ? vars.pensioenpercmindering : 100;
    qint64 correctie = 0;
    for (const Rij *rij : pensioenen) {
        const Rij &p = *rij;
        const int code = static_cast<int>(p.geheel(Veld::SucPensioen::PensioenCode));
        const qint64 jaarlijks = p.heleEuros(Veld::SucPensioen::PensioenJaarlijks);
        const int looptijd = static_cast<int>(p.geheel(Veld::SucPensioen::PensioenLooptijd));
        int gebruikt = leeftijd;
        // Code 3 is valued on the youngest age less 5, never below 0, and code 4 on the oldest age
        // plus 5. Every other code uses the recipient's own age.
        if (code == 3)
            gebruikt = std::max<int>(0, static_cast<int>(p.geheel(Veld::SucPensioen::PensioenLeeftijdJongste)) - 5);
        else if (code == 4)
            gebruikt = static_cast<int>(p.geheel(Veld::SucPensioen::PensioenLeeftijdOudste)) + 5;
        // Code 2, which depends on no life, uses a fixed factor of 17 instead of an age factor.
        const qint64 factor = code == 2 ? 17 : Fiscaal::FactorVruchtgebruik(gebruikt);
        // Whole euros times whole numbers: exact in integers, and / truncates toward zero.
        qint64 v = std::max<qint64>(0, jaarlijks * factor * perc / 100);
        QString tekst;
        // The text is built before v is capped, so that it can show both the capitalised value and
        // the value over the term.
        if (tl) {
            const auto e = [](qint64 euros) { return Toelicht::euro(Currency::fromEuros(euros)); };
            tekst = QStringLiteral("Periodieke uitkering ") + pensioenOmschrijving(code) + QStringLiteral(": ")
                + e(jaarlijks) + QStringLiteral(" per jaar x factor ") + QString::number(factor)
                + (code == 2 ? QString() : QStringLiteral(" (leeftijd ") + QString::number(gebruikt) + QStringLiteral(")"))
                + QStringLiteral(" x ") + QString::number(perc) + QStringLiteral(" % = ") + e(v);
            if (code == 5) {
                const qint64 bep = Fiscaal::CalcPensioenImputatieBepTijd(5, gebruikt, looptijd, jaarlijks);
                tekst += QStringLiteral("; over een looptijd van ") + QString::number(looptijd) + QStringLiteral(" jaar ")
                    + e(bep) + QStringLiteral("; de laagste telt: ") + e(std::min(v, bep));
            } else if (code == 6) {
                const qint64 bep = Fiscaal::CalcPensioenImputatieBepTijd(6, gebruikt, looptijd, jaarlijks);
                tekst = QStringLiteral("Periodieke uitkering ") + pensioenOmschrijving(code) + QStringLiteral(": ")
                    + e(jaarlijks) + QStringLiteral(" per jaar over een looptijd van ") + QString::number(looptijd)
                    + QStringLiteral(" jaar = ") + e(bep) + QStringLiteral(", niet meer dan 17 x ") + e(jaarlijks)
                    + QStringLiteral(": ") + e(std::min(bep, 17 * jaarlijks));
            }
        }
        // Code 5 keeps the lower of the age-based value and the value over the term. Code 6 drops
        // the age-based value and keeps the term value, at most 17 times the yearly benefit.
        if (code == 5)
            v = std::min(v, Fiscaal::CalcPensioenImputatieBepTijd(5, gebruikt, looptijd, jaarlijks));
        else if (code == 6)
            v = std::min(Fiscaal::CalcPensioenImputatieBepTijd(6, gebruikt, looptijd, jaarlijks), 17 * jaarlijks);
        // The latent claim is a fraction in raw units, and multiplying by (Scale - claim) / Scale
        // keeps the rest, truncated to whole euros. Example: a claim of 0,2 (raw 2 000) turns 12
        // 000 into 12 000 x 8 000 / 10 000 = 9 600.
        v = v * (Currency::Scale - jaar.latenteBelastingclaim.raw()) / Currency::Scale;
        const qint64 premie = p.heleEuros(Veld::SucPensioen::PensioenPremie);
        // Premiums above the value make a row's contribution negative. CalcBelastingVerkrijgers
        // subtracts the sum from the exemption, so a negative total raises it.
        correctie += v - premie;
        if (tl) {
            tekst += QStringLiteral("; na aftrek van de latente belastingclaim van ")
                + Toelicht::getal(Currency::fromRaw(jaar.latenteBelastingclaim.raw() * 100))
                + QStringLiteral(" %: ") + Toelicht::euro(Currency::fromEuros(v));
            if (premie != 0)
                tekst += QStringLiteral("; min de betaalde premie ") + Toelicht::euro(Currency::fromEuros(premie))
                    + QStringLiteral(": ") + Toelicht::euro(Currency::fromEuros(v - premie));
            Toelicht::uitleg(tl, tekst, Currency::fromEuros(v - premie));
        }
    }
    return correctie;
}

// Whole euros times a four-decimal fraction, rounded up (toward +infinity) to whole euros; exact
// in 128 bits, because a large share of a tiny business total makes the fraction huge.
Breed naarBovenMaal(Breed euros, Currency fractie)
{
    // Example: 1 000 euros x 0,3333 (raw 3 333) gives p = 3 333 000, which is 333 whole euros with
    // 3 000 raw left over, so the result is 334. Only a positive remainder adds a euro, because
    // for a negative p the division already truncates upward.
    const Breed p = Breed(euros) * fractie.raw();
    return p / Schaal + (p % Schaal > 0 ? 1 : 0);
}

// --- recording what the steps did -------------------------------------------------------------

using Toelicht::euro;
using Toelicht::getal;

// The lines of recipient `r`, or nothing when no one asked for them (and for the estate's own
// row, which is not a recipient to explain).
Toelichting *regelsVan(SuccessieGegevens &g, const Rij &r)
{
    // Lines are kept per recipient under nrVan, and only when an explanation was asked for.
    if (!g.toelichting || isNalatenschap(r))
        return nullptr;
    return &g.toelichting->regels[nrVan(r)];
}

Toelichting *legaatRegelsVan(SuccessieGegevens &g, const Rij &r)
{
    if (!g.toelichting || isNalatenschap(r))
        return nullptr;
    // These lines are kept apart so that CalcLegaten can append them to the recipient's lines
    // right under the legacy entry.
    return &g.toelichting->legaatVrijVanRecht[nrVan(r)];
}

QString breuk(const Rij &r)
{
    return QString::number(r.geheel(kTeller)) + QStringLiteral("/") + QString::number(r.geheel(kNoemer));
}

// " (naar beneden afgerond ...)" when a quotient lost something to truncation.
QString afgekapt(bool exact)
{
    return exact ? QString() : QStringLiteral(" (naar beneden afgerond op hele euro's)");
}

QString fictieveOmschrijving(const QString &veld)
{
    static const QHash<QString, QString> teksten = {
        {QStringLiteral("FicVerWrdVergunAanspraak"), QStringLiteral("vergunningen of aanspraken op een ander overgeschreven")},
        {QStringLiteral("FicVerWrdBewaardeRoerZaak"), QStringLiteral("bewaarde roerende zaken om door te geven")},
        {QStringLiteral("FicVerWrdSchuldigErkend"), QStringLiteral("schuldigerkenning of kwijtschelding")},
        {QStringLiteral("FicVerWrdVruchtgebruik"),
         QStringLiteral("vermogen overgedragen onder voorbehoud van vruchtgebruik of uitkering")},
        {QStringLiteral("FicVerWrdVruchtgebruikEW"),
         QStringLiteral("woning overgedragen onder voorbehoud van vruchtgebruik of uitkering")},
        {QStringLiteral("FicVerWrdBedingGemaakt"), QStringLiteral("verblijvings-, toedelings- of overnemingsbeding")},
        {QStringLiteral("FicVerWrdSchenkingGedaan"), QStringLiteral("schenking binnen 180 dagen voor het overlijden")},
        {QStringLiteral("FicVerWrdRechtOpUitkering"), QStringLiteral("uitkering uit verzekering of derdenbeding")},
        {QStringLiteral("FicVerWrdAndereVerkrijg"), QStringLiteral("andere fictieve verkrijging")},
    };
    // A field without a text answers an empty description.
    return teksten.value(veld);
}

QString pensioenOmschrijving(int code)
{
    switch (code) {
    case 1:
    case 5:
        return QStringLiteral("afhankelijk van het leven van 1 persoon");
    case 2:
    case 6:
        return QStringLiteral("afhankelijk van geen enkel leven");
    case 3:
        return QStringLiteral("voor 2 of meer personen, tot het overlijden van de langstlevende");
    case 4:
        return QStringLiteral("voor 2 of meer personen, tot het overlijden van de eerststervende");
    default:
        // Any other code is shown by its number.
        return QStringLiteral("code ") + QString::number(code);
    }
}

QString groepOmschrijving(int groep, bool mantelzorger)
{
    static const QHash<int, QString> teksten = {
        {1, QStringLiteral("echtgenoot of geregistreerd partner")},
        {2, QStringLiteral("kind")},
        {3, QStringLiteral("invalide kind dat grotendeels werd onderhouden")},
        {4, QStringLiteral("ouder")},
        {5, QStringLiteral("kleinkind")},
        {6, QStringLiteral("instelling van algemeen nut")},
        {8, QStringLiteral("ex-echtgenoot of echtgenoot in spé")},
        {9, QStringLiteral("(achter-)achterkleinkind")},
    };
    // The caregiver flag wins over the group, matching the partner exemption that
    // CalcBelastingVerkrijgers gives such a recipient.
    if (mantelzorger)
        return QStringLiteral("mantelzorger (de vrijstelling van een partner)");
    // Groups without a text, including any unknown code, read as other recipients.
    return teksten.value(groep, QStringLiteral("overige verkrijger"));
}

} // namespace

const QStringList &BerekendeVelden()
{
    return berekendeVelden();
}

bool ResetAanslagen(SuccessieGegevens &g)
{
    // Every row is zeroed, including an estate row if one is present; input fields are left as
    // they are.
    for (Rij &r : g.erfgenamen)
        for (const QString &veld : berekendeVelden())
            r.zet(veld, Currency());
    return true;
}

bool CalcLegatenVrijVanRecht(SuccessieGegevens &g)
{
    const Rij &totaal = totaalRij(g);
    // The estate's clean balance less the net legacies, floored at 0. A recipient who is both heir
    // and tax-free legatee takes a fictitious share of it.
    Currency rest = totaal.bedrag(Veld::SucTotaal::ZuiverSaldoNalatenschap)
        - totaal.bedrag(Veld::SucTotaal::TotaalWaardeLegatenNetto);
    if (rest < Currency())
        rest = Currency();

    for (Rij &r : g.erfgenamen) {
        // All five results start at 0, so a row without an accepted tax-free legacy gets zeros
        // written at the end of the loop.
        qint64 grondslag = 0, belasting = 0, vrijstelling = 0, erfdeel = 0, gecombineerd = 0;
        if (r.waar(kIsLegataris) && r.waar(Veld::SucErfgenamen::LegaatVrijVanRecht) && !r.waar(kLegaatNietAanvaard)) {
            Fiscaal::TSuccessieVars vars;
            // The age at death and the group give the exemption and the rate group used for this
            // legacy.
            Fiscaal::GetSuccessieVars(leeftijdBijOverlijden(g, r), static_cast<int>(r.geheel(kGroep)), vars);
            vrijstelling = vars.vrijstelling;
            const bool erfgenaam = r.waar(kIsErfgenaam);
            if (erfgenaam) {
                eisNoemer(r);
                // The heir's fictitious share in whole euros, truncated: teller x rest.raw /
                // (noemer x Schaal). Example: 1/4 of 90 001 euros gives 22 500.
                erfdeel = deelAfgekapt(Breed(r.geheel(kTeller)) * rest.raw(), Breed(r.geheel(kNoemer)) * Schaal);
            }
            const qint64 legaat = r.heleEuros(kLegaatWaarde);
            // The base is floored at nil when the exemption exceeds the share plus the legacy.
            grondslag = std::max<qint64>(0, erfdeel + legaat - vrijstelling);
            // The estate pays the tax, so the tax is itself acquired and taxed again, until the
            // next round adds no more than a euro.
            qint64 t = Fiscaal::CalcTeBetalenBelasting(grondslag, vars.beltariefgroep).euros(Rounding::TruncEuro);
            QStringList rondes{euro(Currency::fromEuros(t))};
            qint64 vorige = 0;
            // The loop runs at least once and stops as soon as a round adds no more than 1 euro,
            // or adds nothing, or the tax falls. Example: 1 000, then 1 200, 1 240, 1 248, 1 249
            // stops.
            do {
                vorige = t;
                t = Fiscaal::CalcTeBetalenBelasting(grondslag + vorige, vars.beltariefgroep).euros(Rounding::TruncEuro);
                rondes << euro(Currency::fromEuros(t));
            } while (t - vorige > 1);
            gecombineerd = t;
            // The grossed-up tax covers the whole acquisition. A non-heir carries all of it, and a
            // heir only the legacy's proportion, truncated. Example: t 6 000, legacy 20 000 and
            // share 40 000 give 6 000 x 20 000 / 60 000 = 2 000.
            if (!erfgenaam)
                belasting = t;
            else if (erfdeel + legaat != 0) // nothing acquired: no tax to share out
                belasting = t * legaat / (erfdeel + legaat);

            if (Toelichting *tl = legaatRegelsVan(g, r)) {
                using namespace Toelicht;
                uitleg(tl, QStringLiteral("Het legaat is vrij van recht: de nalatenschap betaalt de belasting erover, "
                                          "zodat die belasting zelf ook verkregen wordt."));
                // The truncation note appears only when the share's division leaves a remainder.
                if (erfgenaam)
                    uitleg(tl,
                           QStringLiteral("Fictief erfdeel: ") + breuk(r) + QStringLiteral(" van ") + euro(rest)
                               + QStringLiteral(" (zuiver saldo min de legaten) = ") + euro(Currency::fromEuros(erfdeel))
                               + afgekapt(Breed(r.geheel(kTeller)) * rest.raw() % (Breed(r.geheel(kNoemer)) * Schaal) == 0),
                           Currency::fromEuros(erfdeel), QStringLiteral("LegaatVVRFictErfdeel"));
                uitleg(tl, QStringLiteral("Vrijstelling bij dit legaat"), Currency::fromEuros(vrijstelling),
                       QStringLiteral("LegaatVrijstellingVVR"));
                uitleg(tl,
                       QStringLiteral("Grondslag: ") + (erfgenaam ? euro(Currency::fromEuros(erfdeel)) + QStringLiteral(" + ")
                                                                  : QString())
                           + euro(Currency::fromEuros(legaat)) + QStringLiteral(" - ") + euro(Currency::fromEuros(vrijstelling))
                           + (erfdeel + legaat - vrijstelling < 0 ? QStringLiteral(", niet minder dan nihil") : QString())
                           + QStringLiteral(" = ") + euro(Currency::fromEuros(grondslag)),
                       Currency::fromEuros(grondslag), QStringLiteral("LegaatGrondslagVVR"));
                uitleg(tl,
                       QStringLiteral("Brutering (tariefgroep ") + QString::number(vars.beltariefgroep)
                           + QStringLiteral("): de belasting over de grondslag verhoogd met de vorige belasting, tot zij "
                                            "met niet meer dan € 1 stijgt: ")
                           + rondes.join(QStringLiteral(", ")),
                       Currency::fromEuros(gecombineerd), QStringLiteral("LegaatVVRBelastCombTotaal"));
                if (erfgenaam)
                    uitleg(tl,
                           QStringLiteral("Deel van het legaat: ") + euro(Currency::fromEuros(t)) + QStringLiteral(" x ")
                               + euro(Currency::fromEuros(legaat)) + QStringLiteral(" / ")
                               + euro(Currency::fromEuros(erfdeel + legaat)) + QStringLiteral(" = ")
                               + euro(Currency::fromEuros(belasting))
                               + afgekapt(erfdeel + legaat == 0 || t * legaat % (erfdeel + legaat) == 0),
                           Currency::fromEuros(belasting), QStringLiteral("LegaatBelastingVVR"));
            }
        }
        // The fields are written for every row, so a row that no longer has a tax-free legacy is
        // cleared.
        r.zet(Veld::SucErfgenamen::LegaatGrondslagVVR, Currency::fromEuros(grondslag));
        r.zet(kLegaatBelastingVVR, Currency::fromEuros(belasting));
        r.zet(Veld::SucErfgenamen::LegaatVrijstellingVVR, Currency::fromEuros(vrijstelling));
        r.zet(Veld::SucErfgenamen::LegaatVVRFictErfdeel, Currency::fromEuros(erfdeel));
        r.zet(Veld::SucErfgenamen::LegaatVVRBelastCombTotaal, Currency::fromEuros(gecombineerd));
    }
    return true;
}

bool CalcErfdelen(SuccessieGegevens &g)
{
    const Currency totaal = totaalRij(g).bedrag(Veld::SucTotaal::TotaleVerkrijgErfgenamen);
    for (Rij &r : g.erfgenamen) {
        qint64 a = 0;
        Toelichting *tl = regelsVan(g, r);
        // The heading is written for every recipient, heir or not.
        Toelicht::kop(tl, QStringLiteral("Verkrijging"));
        if (r.waar(kIsErfgenaam)) {
            eisNoemer(r);
            // teller x the raw balance, divided by noemer x Schaal, truncated to whole euros.
            // Example: 1/3 of 100 000 euros gives 33 333.
            a = deelAfgekapt(Breed(totaal.raw()) * r.geheel(kTeller), Breed(r.geheel(kNoemer)) * Schaal);
            if (tl) {
                const Rij &t = totaalRij(g);
                Toelicht::uitleg(tl, QStringLiteral("Saldo voor de erfgenamen: zuiver saldo van de nalatenschap ")
                                         + euro(t.bedrag(Veld::SucTotaal::ZuiverSaldoNalatenschap))
                                         + QStringLiteral(" min de legaten ") + euro(t.bedrag(Veld::SucTotaal::TotaalWaardeLegaten))
                                         + QStringLiteral(" = ") + euro(totaal));
            }
            Toelicht::post(tl,
                           QStringLiteral("Erfdeel ") + breuk(r) + QStringLiteral(" van het saldo van ") + euro(totaal)
                               + QStringLiteral(" = ") + euro(Currency::fromEuros(a))
                               + afgekapt(Breed(totaal.raw()) * r.geheel(kTeller) % (Breed(r.geheel(kNoemer)) * Schaal) == 0),
                           Currency::fromEuros(a), QStringLiteral("Verkrijging"));
        }
        // TotaalVerkrijging is overwritten, not added to, so this step starts each recipient's
        // acquisition afresh and a non-heir's starts at 0.
        r.zet(Veld::SucErfgenamen::Verkrijging, Currency::fromEuros(a));
        r.zet(kTotaalVerkrijging, Currency::fromEuros(a));
    }
    return true;
}

bool CalcVruchtgebruik(SuccessieGegevens &g)
{
    Rij &alg = g.algemeen;
    Rij &totaal = totaalRij(g);

    // Earlier results are cleared first. VruchtgebrGeenTestament is emptied so that it is
    // recomputed below rather than read from an earlier run.
    for (Rij &r : g.erfgenamen)
        r.zet(kWaardeVruchtgebr, Currency());
    alg.maakLeeg(Veld::SucAlgemeen::VruchtgebrGeenTestament);

    // The recipient entered first is the surviving partner. The estate's own row is never a
    // recipient, wherever the table happens to hold it.
    Rij *partner = nullptr;
    for (Rij &r : g.erfgenamen)
        if (!isNalatenschap(r)) {
            partner = &r;
            break;
        }

    // Without a will, or with one that keeps the legal division, the flag becomes J when the first
    // recipient is the partner (group 1) and some heir is a child, invalid child, grandchild or
    // great-grandchild (group 2, 3, 5 or 9), and N otherwise.
    if (!alg.isJa(Veld::SucAlgemeen::TestamentGemaakt) || alg.isJa(Veld::SucAlgemeen::TestamentWetVerdeling)) {
        bool kindErfgenaam = false;
        for (const Rij &r : g.erfgenamen) {
            const qint64 groep = r.geheel(kGroep);
            if (r.waar(kIsErfgenaam) && (groep == 2 || groep == 3 || groep == 5 || groep == 9))
                kindErfgenaam = true;
        }
        const bool partnerEerst = partner && partner->geheel(kGroep) == 1;
        alg.zet(Veld::SucAlgemeen::VruchtgebrGeenTestament, QString(partnerEerst && kindErfgenaam ? "J" : "N"));
    }

    const qint64 totaleVerkrijging = totaal.heleEuros(Veld::SucTotaal::TotaleVerkrijgErfgenamen);
    int leeftijd = 0, levensverwachting = 0, factor = 0;
    qint64 basis = totaleVerkrijging, waarde = 0, contant = 0, p_eigen = 0;
    Currency perc;
    {
        // Without any recipient the partner's fields read empty, as an empty view answers them.
        const Rij leeg;
        const Rij &p = partner ? *partner : leeg;
        leeftijd = leeftijdBijOverlijden(g, p);
        levensverwachting = Fiscaal::Levensverwachting(leeftijd, p.tekst(QStringLiteral("Geslacht")));
        p_eigen = p.heleEuros(kTotaalVerkrijging);
        // basis is what the heirs acquire together less the partner's own acquisition, which is
        // what the other heirs acquire.
        basis = totaleVerkrijging - p_eigen;
    }

    // Any one of the three flags gives the partner usufruct. A legacy of usufruct is looked at
    // only when none of them is set.
    const bool partnerVruchtgebruik = alg.isJa(Veld::SucAlgemeen::VruchtgebrLangstlevende)
        || alg.isJa(Veld::SucAlgemeen::BoedelverdMetRenteclausul) || alg.isJa(Veld::SucAlgemeen::VruchtgebrGeenTestament);
    const bool legaatVanVruchtgebruik = alg.isJa(Veld::SucAlgemeen::LegaatVanVruchtgebr);
    if (partnerVruchtgebruik) {
        factor = Fiscaal::FactorVruchtgebruik(leeftijd);
        perc = overeenkomendPercentage(alg, levensverwachting);
        waarde = waardeVruchtgebruik(perc, factor, basis);
        // Only a division with an interest clause records the value as a cash value as well.
        if (alg.isJa(Veld::SucAlgemeen::BoedelverdMetRenteclausul))
            contant = waarde;
    } else if (legaatVanVruchtgebruik) {
        // A legacy is valued over its own basis, at the first legatee's age. Without a legatee
        // row, the partner's age and life expectancy stay in use.
        basis = totaal.heleEuros(Veld::SucTotaal::TotaalLegaatVanVruchtgebr);
        if (const Rij *l = vruchtgebruikLegataris(g)) {
            leeftijd = leeftijdBijOverlijden(g, *l);
            levensverwachting = Fiscaal::Levensverwachting(leeftijd, l->tekst(QStringLiteral("Geslacht")));
        }
        factor = Fiscaal::FactorVruchtgebruik(leeftijd);
        perc = overeenkomendPercentage(alg, levensverwachting);
        waarde = waardeVruchtgebruik(perc, factor, basis);
        // After the valuation, basis becomes the heirs' total, which is the denominator that
        // verminder shares the reduction over.
        basis = totaleVerkrijging;
    }

    // The valuation, told to the usufructuary (the partner, or each legatee of the usufruct).
    auto vertelWaardering = [&](Toelichting *tl, const QString &soort, const Rij &vruchtgebruiker, qint64 r) {
        if (!tl)
            return;
        using namespace Toelicht;
        uitleg(tl, soort);
        uitleg(tl, QStringLiteral("Leeftijd bij het overlijden ") + QString::number(leeftijd)
                       + QStringLiteral(" jaar: factor ") + QString::number(factor));
        const Currency testament = alg.bedrag(Veld::SucAlgemeen::PercVruchtgebRentClausule);
        if (!testament.isZero()) {
            if (alg.isJa(Veld::SucAlgemeen::PercVrGebSamengesteld))
                uitleg(tl, QStringLiteral("Rente volgens het testament: ") + getal(perc) + QStringLiteral(" % samengesteld"));
            else
                uitleg(tl, QStringLiteral("Rente volgens het testament: ") + getal(testament)
                               + QStringLiteral(" % enkelvoudig; samengesteld over de levensverwachting van ")
                               + QString::number(levensverwachting) + QStringLiteral(" jaar (")
                               + (vruchtgebruiker.tekst(QStringLiteral("Geslacht")) == QStringLiteral("V")
                                      ? QStringLiteral("vrouw")
                                      : QStringLiteral("man"))
                               + QStringLiteral(") is dat ") + getal(perc) + QStringLiteral(" %"));
        }
        const qint64 rekenrente = Fiscaal::jaar2015().rekenrenteVruchtgebruik;
        const Currency netto = Currency::fromEuros(rekenrente) - perc;
        // The yield is shown rounded to four decimals, while the value itself comes from the
        // unrounded product in waardeVruchtgebruik.
        const Currency opbrengst = Currency::uitBreuk(Breed(netto.raw()) * r, 100, Rounding::HalfEven4);
        uitleg(tl,
               QStringLiteral("Jaarlijkse opbrengst: (") + QString::number(rekenrente) + QStringLiteral(" % - ")
                   + getal(perc) + QStringLiteral(" %) van ") + euro(Currency::fromEuros(r)) + QStringLiteral(" = ")
                   + euro(opbrengst),
               opbrengst);
        // exact tells whether that product divides without remainder, and decides whether the
        // truncation note is added.
        const bool exact = Breed(rekenrente * Schaal - perc.raw()) * factor * r % (Breed(100) * Schaal) == 0;
        QString grens;
        // The notes name the clamp that waardeVruchtgebruik applied: capped at the basis when the
        // net rate times the factor exceeds 100 %, or floored at nil when the net rate is
        // negative.
        if (waarde == r && r != 0 && netto.raw() * factor > 100 * Schaal)
            grens = QStringLiteral(", niet meer dan de grondslag zelf");
        else if (waarde == 0 && netto < Currency())
            grens = QStringLiteral(", niet minder dan nihil");
        uitleg(tl,
               QStringLiteral("Waarde van het vruchtgebruik: factor ") + QString::number(factor) + QStringLiteral(" x ")
                   + euro(opbrengst) + QStringLiteral(" = ") + euro(Currency::fromEuros(waarde)) + afgekapt(exact) + grens,
               Currency::fromEuros(waarde));
    };
    // Only the partner's lines get the valuation; the other heirs see their own reduction from
    // verminder.
    if (partnerVruchtgebruik && partner) {
        const QString soort = alg.isJa(Veld::SucAlgemeen::BoedelverdMetRenteclausul)
            ? QStringLiteral("Boedelverdeling met renteclausule: de waarde van het vruchtgebruik over wat de andere "
                             "erfgenamen verkrijgen (")
            : alg.isJa(Veld::SucAlgemeen::VruchtgebrLangstlevende)
            ? QStringLiteral("Vruchtgebruik van de langstlevende over wat de andere erfgenamen verkrijgen (")
            : QStringLiteral("Wettelijke verdeling: vruchtgebruik over wat de andere erfgenamen verkrijgen (");
        vertelWaardering(regelsVan(g, *partner),
                         soort + euro(Currency::fromEuros(totaleVerkrijging)) + QStringLiteral(" - ")
                             + euro(Currency::fromEuros(p_eigen)) + QStringLiteral(" = ") + euro(Currency::fromEuros(basis))
                             + QStringLiteral(")"),
                         *partner, basis);
    } else if (!partnerVruchtgebruik && legaatVanVruchtgebruik) {
        const qint64 legaatBasis = totaal.heleEuros(Veld::SucTotaal::TotaalLegaatVanVruchtgebr);
        // Each legatee of the usufruct gets the same valuation text, with the first legatee's sex
        // given for the life expectancy.
        for (Rij &r : g.erfgenamen)
            if (r.waar(kLegaatvVrGebr100Perc) || r.heleEuros(kLegaatVanVruchtgebr) >= 1)
                vertelWaardering(regelsVan(g, r),
                                 QStringLiteral("Legaat van vruchtgebruik over ") + euro(Currency::fromEuros(legaatBasis)),
                                 vruchtgebruikLegataris(g) ? *vruchtgebruikLegataris(g) : r, legaatBasis);
    }

    // Stored in every case. Without usufruct the factor, percentage and value stay 0, while the
    // age and life expectancy are the partner's.
    alg.zet(Veld::SucAlgemeen::VrGbrLeeftijd, leeftijd);
    alg.zet(Veld::SucAlgemeen::VrGbrLevensverwachting, levensverwachting);
    alg.zet(Veld::SucAlgemeen::VrGbrLeeftijdFactor, factor);
    alg.zet(Veld::SucAlgemeen::VrGbrOvereenkPercSamengst, perc);
    totaal.zet(Veld::SucTotaal::VrGbrRestantVerkrijging, Currency::fromEuros(basis));
    totaal.zet(Veld::SucTotaal::VrGbrContanteWaarde, Currency::fromEuros(contant));
    totaal.zet(Veld::SucTotaal::VrGbrBerekendeWaarde, Currency::fromEuros(waarde));

    // The other heirs give up the usufruct in proportion to what they acquire, scaled by
    // `schaal` (ten-thousandths): D = TotaalVerkrijging x U / R x schaal, and the acquisition
    // becomes TotaalVerkrijging - that same quotient, each brought to four decimals on its own.
    // A basis of 0 leaves nothing to take from them.
    auto verminder = [&](Rij &r, qint64 schaal) {
        const qint64 tv = r.bedrag(kTotaalVerkrijging).raw();
        if (basis == 0) {
            r.zet(kWaardeVruchtgebr, Currency());
            return;
        }
        // Example: tv 30 000 euros, waarde 20 000, basis 60 000 and schaal 1 give d = 30 000 x 20
        // 000 / 60 000 = 10 000 and na = 20 000.
        const Breed deel = Breed(tv) * waarde * schaal;
        const Breed noemer = Breed(basis) * Schaal;
        const Currency d = Currency::fromRaw(deelHalfEven(deel, noemer));
        const Currency na = Currency::fromRaw(deelHalfEven(Breed(tv) * noemer - deel, noemer));
        r.zet(kWaardeVruchtgebr, d);
        r.zet(kTotaalVerkrijging, na);
        // Rows with nothing acquired and no share of the usufruct get no lines.
        if (Toelichting *tl = regelsVan(g, r); tl && (tv != 0 || !d.isZero())) {
            Toelicht::uitleg(tl,
                             QStringLiteral("Vruchtgebruik ten laste van deze verkrijging: ") + euro(Currency::fromRaw(tv))
                                 + QStringLiteral(" x ") + euro(Currency::fromEuros(waarde)) + QStringLiteral(" / ")
                                 + euro(Currency::fromEuros(basis))
                                 + (schaal != Schaal ? QStringLiteral(" x ") + getal(Currency::fromRaw(schaal)) : QString())
                                 + QStringLiteral(" = ") + euro(d) + QStringLiteral(" (afgerond op vier decimalen)"),
                             d, QStringLiteral("WaardeVruchtgebrContanteW"));
            Toelicht::post(tl, QStringLiteral("Min het vruchtgebruik"), na - Currency::fromRaw(tv));
        }
    };

    // A partner usufruct of at least a euro goes to the partner if the partner is an heir, and
    // every other heir loses a share in proportion to what they acquire. Non-heirs are left as
    // they are.
    if (partnerVruchtgebruik && waarde >= 1) {
        for (Rij &r : g.erfgenamen) {
            if (!r.waar(kIsErfgenaam))
                continue;
            if (&r == partner) {
                r.zet(kWaardeVruchtgebr, Currency::fromEuros(waarde));
                r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + Currency::fromEuros(waarde));
                Toelicht::post(regelsVan(g, r), QStringLiteral("Plus het vruchtgebruik"), Currency::fromEuros(waarde),
                               QStringLiteral("WaardeVruchtgebrContanteW"));
            } else {
                verminder(r, Schaal);
            }
        }
        return true;
    }

    // Without a legacy of usufruct nothing is shifted and every row's usufruct value is cleared.
    if (!legaatVanVruchtgebruik) {
        for (Rij &r : g.erfgenamen)
            r.zet(kWaardeVruchtgebr, Currency());
        return true;
    }

    // A usufructuary who is also an heir keeps an own share that is not reduced, so the others'
    // reduction is scaled up to total the full usufruct. An heir of everything leaves no others.
    qint64 schaal = Schaal; // 1, in ten-thousandths
    if (const Rij *l = vruchtgebruikLegataris(g); l && l->waar(kIsErfgenaam)) {
        eisNoemer(*l);
        const qint64 teller = l->geheel(kTeller), noemer = l->geheel(kNoemer);
        // 1 / (1 - teller / noemer) = noemer / (noemer - teller), to four decimals.
        schaal = teller == noemer ? 0 : deelHalfEven(Breed(noemer) * Schaal, noemer - teller);
    }
    for (Rij &r : g.erfgenamen) {
        // Every legatee of the usufruct gains the full value. Every other row, heir or not, is
        // reduced by verminder.
        if (r.waar(kLegaatvVrGebr100Perc) || r.heleEuros(kLegaatVanVruchtgebr) >= 1) {
            r.zet(kWaardeVruchtgebr, Currency::fromEuros(waarde));
            r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + Currency::fromEuros(waarde));
            Toelicht::post(regelsVan(g, r), QStringLiteral("Plus het legaat van vruchtgebruik"), Currency::fromEuros(waarde),
                           QStringLiteral("WaardeVruchtgebrContanteW"));
        } else {
            verminder(r, schaal);
        }
    }
    return true;
}

bool CalcLegaten(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen) {
        Toelichting *tl = regelsVan(g, r);
        if (legaatTelt(r)) {
            // The tax on a tax-free legacy is acquired as well, so it is added together with the
            // legacy. telBij counts both in the part outside the businesses.
            telBij(r, r.bedrag(kLegaatWaarde) + r.bedrag(kLegaatBelastingVVR));
            Toelicht::post(tl, QStringLiteral("Legaat"), r.bedrag(kLegaatWaarde), QStringLiteral("LegaatWaarde"));
            // The lines kept by CalcLegatenVrijVanRecht are copied in here, after the legacy
            // entry.
            if (tl && g.toelichting->legaatVrijVanRecht.contains(nrVan(r)))
                tl->append(g.toelichting->legaatVrijVanRecht.value(nrVan(r)));
            if (!r.bedrag(kLegaatBelastingVVR).isZero())
                Toelicht::post(tl, QStringLiteral("Belasting over het legaat, gedragen door de nalatenschap"),
                               r.bedrag(kLegaatBelastingVVR), QStringLiteral("LegaatBelastingVVR"));
        } else if (r.waar(kIsLegataris) && r.waar(kLegaatNietAanvaard)) {
            Toelicht::uitleg(tl, QStringLiteral("Het legaat is niet aanvaard en telt niet mee."));
        }
    }
    return true;
}

bool CalcFictieveVerkrijgingen(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen) {
        Currency f;
        Toelichting *tl = regelsVan(g, r);
        for (const QString &veld : fictieveWaardeVelden()) {
            f += r.bedrag(veld);
            // Fields of zero add nothing and get no line; the total is stored and added once.
            if (!r.bedrag(veld).isZero())
                Toelicht::post(tl, QStringLiteral("Fictieve verkrijging: ") + fictieveOmschrijving(veld), r.bedrag(veld),
                               veld);
        }
        r.zet(Veld::SucErfgenamen::FicVerWrdTotaal, f);
        telBij(r, f);
    }
    return true;
}

bool CalcLastbevoordelingen(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen) {
        const Currency b = r.bedrag(Veld::SucErfgenamen::LastbevoordelingWaarde);
        // The amount goes into both totals, and a negative one lowers both.
        telBij(r, b);
        if (!b.isZero())
            Toelicht::post(regelsVan(g, r), QStringLiteral("Lastbevoordeling"), b, QStringLiteral("LastbevoordelingWaarde"));
    }
    return true;
}

bool CalcErfdeelCorrecties(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen) {
        const Currency b = r.bedrag(Veld::SucErfgenamen::ErfdeelCorrectieWaarde);
        // As with burdens, the correction goes into both totals and gets a line only when it is
        // not zero.
        telBij(r, b);
        if (!b.isZero())
            Toelicht::post(regelsVan(g, r), QStringLiteral("Correctie op de verkrijging"), b,
                           QStringLiteral("ErfdeelCorrectieWaarde"));
    }
    return true;
}

namespace {

// CalcBelasting, telling under `kop` how the base and the tax were reached when asked.
Currency belastingVan(qint64 verkrijging, const Fiscaal::TSuccessieVars &vars, int Groep, qint64 &grondslag,
                      qint64 &vrijstelling, Toelichting *tl, const QString &kop, const QString &grondslagVeld,
                      const QString &belastingVeld)
{
    // The estate's own row gets no exemption, and the 0 is written back through the reference so
    // that the caller sees it.
    if (Groep == GroepNalatenschap)
        vrijstelling = 0;
    // Example: an acquisition of 30 000 with an exemption of 20 000 gives a base of 10 000, while
    // 15 000 with the same exemption gives nil.
    grondslag = std::max<qint64>(0, verkrijging - vrijstelling);
    if (tl) {
        Toelicht::kop(tl, kop);
        Toelicht::post(tl, QStringLiteral("Verkrijging in hele euro's"), Currency::fromEuros(verkrijging));
        Toelicht::post(tl, QStringLiteral("Min de vrijstelling"), Currency::fromEuros(-vrijstelling));
        if (grondslag != verkrijging - vrijstelling)
            Toelicht::post(tl, QStringLiteral("Niet minder dan nihil"), Currency::fromEuros(grondslag - (verkrijging - vrijstelling)));
        Toelicht::totaal(tl, QStringLiteral("Belastinggrondslag"), Currency::fromEuros(grondslag), grondslagVeld);
        Toelicht::kop(tl, QStringLiteral("Belasting"));
    }
    // Group 6, an institution of public benefit, pays nothing whatever its base. The rate is
    // applied only to another group's positive base.
    if (grondslag > 0 && Groep != 6)
        return Toelicht::tarief(tl, grondslag, vars.beltariefgroep, QStringLiteral("Belasting volgens het tarief"),
                                belastingVeld);
    if (Groep == 6)
        Toelicht::totaal(tl, QStringLiteral("Een instelling van algemeen nut betaalt geen belasting"), Currency(),
                         belastingVeld);
    else
        Toelicht::totaal(tl, QStringLiteral("Over een grondslag van nihil is geen belasting verschuldigd"), Currency(),
                         belastingVeld);
    return Currency();
}

} // namespace

Currency CalcBelasting(qint64 verkrijging, const Fiscaal::TSuccessieVars &vars, int Groep,
                       qint64 &grondslag, qint64 &vrijstelling)
{
    // The same computation, without explanation lines.
    return belastingVan(verkrijging, vars, Groep, grondslag, vrijstelling, nullptr, {}, {}, {});
}

bool CalcBelastingVerkrijgers(SuccessieGegevens &g)
{
    const auto &jaar = Fiscaal::jaar2015();
    // These two general-row fields feed the business-succession facility below as the total
    // business value and the liquidation surplus.
    const qint64 totaleOndernemingswaarde = g.algemeen.heleEuros(Veld::SucAlgemeen::FicVerBewaardeRoerendeZak);
    const qint64 liquidatieOverwaarde = g.algemeen.heleEuros(Veld::SucAlgemeen::FicVerSchuldigErkend);
    // Each recipient's benefits in table order, found once instead of a scan per recipient.
    QHash<qint64, QList<const Rij *>> pensioenenPerNr;
    for (const Rij &p : g.pensioen)
        pensioenenPerNr[p.geheel(Veld::SucPensioen::NrX)].append(&p);

    for (Rij &r : g.erfgenamen) {
        const int groep = static_cast<int>(r.geheel(kGroep));
        const int leeftijd = leeftijdBijOverlijden(g, r);
        Fiscaal::TSuccessieVars vars;
        Fiscaal::GetSuccessieVars(leeftijd, groep, vars);

        qint64 vrijstelling = vars.vrijstelling;
        const bool mantelzorger = r.waar(Veld::SucErfgenamen::Mantelzorger);
        // A caregiver gets the partner exemption instead of the group's own.
        if (mantelzorger)
            vrijstelling = jaar.partnerVrijstelling;
        const qint64 vrijstellingOrg = vrijstelling;

        Toelichting *tl = regelsVan(g, r);
        using Toelicht::post;
        const auto e = [](qint64 euros) { return euro(Currency::fromEuros(euros)); };
        Toelicht::totaal(tl, QStringLiteral("Totale verkrijging"), r.bedrag(kTotaalVerkrijging),
                         QStringLiteral("TotaalVerkrijging"));
        Toelicht::kop(tl, QStringLiteral("Vrijstelling"));
        post(tl, QStringLiteral("Vrijstelling als ") + groepOmschrijving(groep, mantelzorger), Currency::fromEuros(vrijstellingOrg),
             QStringLiteral("VrijstellingOrg"));

        qint64 correctie = 0;
        // Pension imputation applies only when the tax variables ask for it; the recipient's
        // benefit rows are found under nrVan.
        if (vars.pensioenimputatie) {
            correctie = pensioenCorrectie(pensioenenPerNr.value(nrVan(r)), leeftijd, vars, tl);
            if (correctie != 0) {
                Toelicht::uitleg(tl, QStringLiteral("Pensioenimputatie: de gekapitaliseerde uitkeringen samen"),
                                 Currency::fromEuros(correctie), QStringLiteral("VrijstCorrPensioenImp"));
                post(tl, QStringLiteral("Min de pensioenimputatie"), Currency::fromEuros(-correctie));
            }
        }
        // The exemption is floored at nil and then raised to the minimum exemption. A line is
        // added only when a bound moved it. Example: 20 000 less a correction of 25 000 gives -5
        // 000, which becomes 0, and then the minimum if that is higher.
        vrijstelling -= correctie;
        const qint64 voorGrenzen = vrijstelling;
        if (vrijstelling < 0)
            vrijstelling = 0;
        if (vrijstelling < vars.vrijstelminim)
            vrijstelling = vars.vrijstelminim;
        if (vrijstelling != voorGrenzen)
            post(tl,
                 vars.vrijstelminim > 0 && vrijstelling == vars.vrijstelminim
                     ? QStringLiteral("Verhoogd tot de minimale vrijstelling van ") + e(vars.vrijstelminim)
                     : QStringLiteral("Niet minder dan nihil"),
                 Currency::fromEuros(vrijstelling - voorGrenzen));
        Toelicht::totaal(tl, QStringLiteral("Vrijstelling"), Currency::fromEuros(vrijstelling), QStringLiteral("Vrijstelling"));

        const qint64 tv = r.heleEuros(kTotaalVerkrijging);
        const qint64 nietCons = r.heleEuros(kNietteConsWaarde);
        qint64 grondslag = 0;
        // t1 is the tax without any facility. It is stored as TotaalBerekend, and its base as
        // Belastinggrondslag, whatever follows.
        const Currency t1 = belastingVan(tv, vars, groep, grondslag, vrijstelling, tl, QStringLiteral("Belastinggrondslag"),
                                         QStringLiteral("Belastinggrondslag"), QStringLiteral("TotaalBerekend"));
        Currency t = t1, vrijgesteldeBel, uitgesteldeBel;
        qint64 onbelast = 0, uitgesteld = 0;

        const bool kwijtschelding = r.waar(Veld::SucErfgenamen::BedrijfsopvFacKwijtsch);
        const bool uitstel = r.waar(Veld::SucErfgenamen::BedrijfsopvFacUitstel);
        if (kwijtschelding || uitstel) {
            const qint64 aandeel = r.heleEuros(Veld::SucErfgenamen::BedrijfsopvAandeel);
            // A facility asked for while the total business value is 0 would mean dividing by
            // zero, so it is refused with the recipient's name.
            if (totaleOndernemingswaarde == 0)
                throw BerekeningsFout(QStringLiteral("Bij verkrijger ") + r.tekst(kNaam) + QStringLiteral("\n")
                                      + QStringLiteral("is om bedrijfsopvolgingsfaciliteiten gevraagd, maar de totale "
                                                       "waarde van de ondernemingen en aanmerkelijkbelangaandelen is 0."));
            // q is the recipient's share of the businesses to four decimals, rounded half-even.
            // Example: 250 000 of 1 000 000 gives 0,2500.
            const Currency q = Currency::fromRaw(deelHalfEven(Breed(aandeel) * Schaal, totaleOndernemingswaarde));
            // u is the fully exempt part: q times the liquidation surplus plus q times the fixed
            // exemption, each rounded up to whole euros.
            const Breed u = naarBovenMaal(liquidatieOverwaarde, q) + naarBovenMaal(jaar.bedrijfsopvolgingVrijstelling, q);
            Breed l0 = aandeel;
            // Above u, only bedrijfsopvolgingPerc of the rest is exempt, rounded up. A share at or
            // below u is exempt as a whole.
            if (aandeel > u)
                l0 = u + naarBovenMaal(aandeel - u, jaar.bedrijfsopvolgingPerc);
            // Never above the share; the lower bound brings it back into 64 bits.
            onbelast = static_cast<qint64>(std::max<Breed>(0, l0));
            const qint64 berekend = onbelast;
            // The exempt part is capped at the acquisition, then lowered so that the part outside
            // the businesses stays taxed. Example: tv 500 000, nietCons 100 000 and onbelast 450
            // 000 give 400 000.
            if (onbelast > tv)
                onbelast = tv;
            if (nietCons > tv - onbelast)
                onbelast = tv - nietCons;
            if (tl) {
                using Toelicht::uitleg;
                Toelicht::kop(tl, QStringLiteral("Bedrijfsopvolging"));
                uitleg(tl, QStringLiteral("Aandeel in de ondernemingen: ") + e(aandeel) + QStringLiteral(" van in totaal ")
                               + e(totaleOndernemingswaarde) + QStringLiteral(", verhouding ") + getal(q)
                               + QStringLiteral(" (op vier decimalen)"));
                uitleg(tl, QStringLiteral("Geheel vrijgesteld deel: ") + getal(q) + QStringLiteral(" x liquidatie-overwaarde ")
                               + e(liquidatieOverwaarde) + QStringLiteral(" + ") + getal(q) + QStringLiteral(" x ")
                               + e(jaar.bedrijfsopvolgingVrijstelling)
                               + QStringLiteral(", elk naar boven afgerond op hele euro's = ")
                               + e(static_cast<qint64>(u)));
                if (aandeel > u)
                    uitleg(tl, QStringLiteral("Voorwaardelijke vrijstelling: ") + e(static_cast<qint64>(u)) + QStringLiteral(" + ")
                                   + getal(Currency::fromRaw(jaar.bedrijfsopvolgingPerc.raw() * 100)) + QStringLiteral(" % van ")
                                   + e(aandeel - static_cast<qint64>(u))
                                   + QStringLiteral(" (naar boven afgerond op hele euro's) = ") + e(berekend));
                else
                    uitleg(tl, QStringLiteral("Voorwaardelijke vrijstelling: het hele aandeel ") + e(berekend));
                if (onbelast != berekend)
                    uitleg(tl, QStringLiteral("Niet meer dan de verkrijging zonder wat buiten de ondernemingen wordt verkregen (")
                                   + e(nietCons) + QStringLiteral("): ") + e(onbelast));
                uitleg(tl, QStringLiteral("Voorwaardelijk vrijgesteld"), Currency::fromEuros(onbelast),
                       QStringLiteral("OnbelastGeconsWaarde"));
            }

            // t2 is the tax on the acquisition less the exempt part, so t1 - t2 is the tax
            // remitted.
            const qint64 x = std::max<qint64>(0, tv - onbelast);
            // scratch takes a base that is never stored. vrij2 and vrij3 are copies, so these
            // calls cannot change the exemption stored below.
            qint64 scratch = 0, vrij2 = vrijstelling;
            const Currency t2 = belastingVan(x, vars, groep, scratch, vrij2, tl,
                                             QStringLiteral("Grondslag na de voorwaardelijke vrijstelling (")
                                                 + e(tv) + QStringLiteral(" - ") + e(onbelast) + QStringLiteral(")"),
                                             {}, {});
            if (uitstel)
                uitgesteld = std::min(aandeel - onbelast + r.heleEuros(Veld::SucErfgenamen::BedrijfsopvVordering), x);
            const qint64 uitgesteldBerekend = uitgesteld;
            qint64 y = std::max<qint64>(0, tv - onbelast - uitgesteld);
            // Example: tv 500 000, onbelast 300 000, uitgesteld 150 000 and nietCons 100 000 give
            // y = 50 000. So uitgesteld becomes 100 000 and y becomes 100 000, and the three parts
            // still add up to 500 000.
            if (y < nietCons) {
                // The deferred part gives up what the ordinary part had to take back, so that
                // exempt, deferred and taxed parts still add up to the acquisition.
                uitgesteld = std::max<qint64>(0, uitgesteld - (nietCons - y));
                y = nietCons;
            }
            if (tl && uitstel) {
                Toelicht::kop(tl, QStringLiteral("Uitstel van betaling"));
                Toelicht::uitleg(tl, QStringLiteral("Deel met uitstel: ") + e(aandeel) + QStringLiteral(" - ") + e(onbelast)
                                         + QStringLiteral(" + vordering ")
                                         + e(r.heleEuros(Veld::SucErfgenamen::BedrijfsopvVordering))
                                         + QStringLiteral(", niet meer dan ") + e(x) + QStringLiteral(" = ")
                                         + e(uitgesteldBerekend)
                                         + (uitgesteld != uitgesteldBerekend
                                                ? QStringLiteral("; verlaagd tot ") + e(uitgesteld)
                                                      + QStringLiteral(" omdat wat buiten de ondernemingen wordt verkregen (")
                                                      + e(nietCons) + QStringLiteral(") belast blijft")
                                                : QString()),
                                     Currency::fromEuros(uitgesteld), QStringLiteral("BelastGeconsWaarde"));
            }
            qint64 vrij3 = vrijstelling;
            const Currency t3 = belastingVan(y, vars, groep, scratch, vrij3, tl,
                                             QStringLiteral("Grondslag van het belaste deel (") + e(tv) + QStringLiteral(" - ")
                                                 + e(onbelast) + QStringLiteral(" - ") + e(uitgesteld) + QStringLiteral(")"),
                                             {}, {});
            // With the facility the tax due starts from t3, and t1 splits into remitted, deferred
            // and payable parts.
            t = t3;
            vrijgesteldeBel = t1 - t2;
            uitgesteldeBel = t2 - t3;
            if (tl) {
                Toelicht::kop(tl, QStringLiteral("Belasting na bedrijfsopvolgingsfaciliteit"));
                post(tl, QStringLiteral("Belasting zonder faciliteit"), t1);
                Toelicht::uitleg(tl, QStringLiteral("Kwijt te schelden belasting (voorwaardelijke vrijstelling)"), vrijgesteldeBel,
                                 QStringLiteral("OnbelastGeconsBel"));
                post(tl, QStringLiteral("Min de kwijt te schelden belasting"), -vrijgesteldeBel);
                Toelicht::uitleg(tl, QStringLiteral("Belasting met uitstel van betaling"), uitgesteldeBel,
                                 QStringLiteral("BelastGeconsBel"));
                post(tl, QStringLiteral("Min de belasting met uitstel van betaling"), -uitgesteldeBel);
                Toelicht::totaal(tl, QStringLiteral("Belasting over het belaste deel"), t3);
            }
        }

        qint64 betaald = 0;
        // Whole euros of tax already paid, summed over the nine fictitious fields.
        for (const QString &veld : fictieveBelastingVelden())
            betaald += r.heleEuros(veld);

        // The tax on a tax-free legacy is taken off because the estate bears it. Only the
        // provisional assessment, taken off after the floor at nil, can make the result negative,
        // and then it is a refund.
        Currency verschuldigd = t - Currency::fromEuros(betaald) - Currency::fromEuros(r.heleEuros(kLegaatBelastingVVR));
        const Currency voorNihil = verschuldigd;
        if (verschuldigd < Currency())
            verschuldigd = Currency();
        verschuldigd -= Currency::fromEuros(r.heleEuros(Veld::SucErfgenamen::VoorlopigeAanslag));
        if (tl) {
            Toelicht::kop(tl, QStringLiteral("Te betalen"));
            post(tl, QStringLiteral("Belasting"), t);
            if (betaald != 0) {
                Toelicht::uitleg(tl, QStringLiteral("Reeds betaalde belasting over fictieve verkrijgingen"),
                                 Currency::fromEuros(betaald), QStringLiteral("FicVerBelTotaal"));
                post(tl, QStringLiteral("Min de reeds betaalde belasting"), Currency::fromEuros(-betaald));
            }
            if (const qint64 vvr = r.heleEuros(kLegaatBelastingVVR); vvr != 0)
                post(tl, QStringLiteral("Min de belasting over het legaat vrij van recht (betaalt de nalatenschap)"),
                     Currency::fromEuros(-vvr));
            if (voorNihil < Currency())
                post(tl, QStringLiteral("Niet minder dan nihil"), -voorNihil);
            if (const qint64 v = r.heleEuros(Veld::SucErfgenamen::VoorlopigeAanslag); v != 0)
                post(tl, QStringLiteral("Min de voorlopige aanslag"), Currency::fromEuros(-v));
            Toelicht::totaal(tl, verschuldigd < Currency() ? QStringLiteral("Terug te ontvangen") : QStringLiteral("Te betalen"),
                             verschuldigd, QStringLiteral("TotaalTeBetalen"));
        }

        r.zet(Veld::SucErfgenamen::VrijstellingOrg, Currency::fromEuros(vrijstellingOrg));
        r.zet(Veld::SucErfgenamen::VrijstCorrPensioenImp, Currency::fromEuros(correctie));
        r.zet(Veld::SucErfgenamen::Vrijstelling, Currency::fromEuros(vrijstelling));
        // This is the base without any facility, from the first belastingVan call.
        r.zet(Veld::SucErfgenamen::Belastinggrondslag, Currency::fromEuros(grondslag));
        r.zet(Veld::SucErfgenamen::TotaalTeBetalen, verschuldigd);
        r.zet(Veld::SucErfgenamen::FicVerBelTotaal, Currency::fromEuros(betaald));
        r.zet(Veld::SucErfgenamen::TotaalBerekend, t1);
        r.zet(Veld::SucErfgenamen::OnbelastGeconsWaarde, Currency::fromEuros(onbelast));
        r.zet(Veld::SucErfgenamen::OnbelastGeconsBel, vrijgesteldeBel);
        r.zet(Veld::SucErfgenamen::BelastGeconsWaarde, Currency::fromEuros(uitgesteld));
        r.zet(Veld::SucErfgenamen::BelastGeconsBel, uitgesteldeBel);
    }
    return true;
}

bool BoekBelastingLegatenVrijVanRecht(SuccessieGegevens &g)
{
    Currency totaal;
    bool heeftBelasting = false;
    for (const Rij &r : g.erfgenamen) {
        const Currency b = r.bedrag(kLegaatBelastingVVR);
        totaal += b;
        if (!b.isZero())
            heeftBelasting = true;
    }
    // Without any tax-free legacy tax, an estate row left from earlier is removed.
    if (!heeftBelasting) {
        g.erfgenamen.removeIf(isNalatenschap);
        return true;
    }
    // At most one estate row is added, named after the deceased client. Its group code keeps it
    // out of the partner search, the explanation lines and the exemption.
    if (std::none_of(g.erfgenamen.cbegin(), g.erfgenamen.cend(), isNalatenschap)) {
        const Rij &k = g.klant;
        Rij r(Tabellen::SucErfgenamen);
        r.zet(QStringLiteral("KlantNr"), klantNr(g));
        r.zet(kGroep, GroepNalatenschap);
        r.zet(kNaam, QStringLiteral("De erven van ") + k.tekst(Veld::Klanten::Achternaam) + QStringLiteral(", ")
                         + k.tekst(Veld::Klanten::Voorletters) + QStringLiteral(" ")
                         + k.tekst(Veld::Klanten::Tussenvoegsel));
        g.erfgenamen.append(r);
    }
    // Each estate row carries the total of the tax-free legacies' tax as its tax payable.
    for (Rij &r : g.erfgenamen)
        if (isNalatenschap(r))
            r.zet(Veld::SucErfgenamen::TotaalTeBetalen, totaal);
    return true;
}

} // namespace AanslagEngine
