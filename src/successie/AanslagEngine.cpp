#include "successie/AanslagEngine.h"

#include "core/Datum.h"

#include <QHash>

#include <algorithm>

namespace AanslagEngine {

namespace {

const QString kGroep = QStringLiteral("Groep");
const QString kNaam = QStringLiteral("Naam");
const QString kIsErfgenaam = QStringLiteral("IsErfgenaam");
const QString kIsLegataris = QStringLiteral("IsLegataris");
const QString kTeller = QStringLiteral("ErfdeelTeller");
const QString kNoemer = QStringLiteral("ErfdeelNoemer");
const QString kLegaatWaarde = QStringLiteral("LegaatWaarde");
const QString kLegaatNietAanvaard = QStringLiteral("LegaatNietAanvaard");
const QString kLegaatBelastingVVR = QStringLiteral("LegaatBelastingVVR");
const QString kTotaalVerkrijging = QStringLiteral("TotaalVerkrijging");
const QString kNietteConsWaarde = QStringLiteral("NietteConsWaarde");
const QString kWaardeVruchtgebr = QStringLiteral("WaardeVruchtgebrContanteW");
const QString kLegaatVanVruchtgebr = QStringLiteral("LegaatVanVruchtgebr");
const QString kLegaatvVrGebr100Perc = QStringLiteral("LegaatvVrGebr100Perc");

constexpr int GroepNalatenschap = 99;


// Quotients are taken exactly (Currency::uitBreuk): a binary approximation of a value a hair
// under a whole euro (or a half ten-thousandth) can land on the wrong side of it, and that costs a euro.
__extension__ using Breed = __int128;
constexpr qint64 Schaal = Currency::Scale;

// num / den toward zero, in the units of num / den.
qint64 deelAfgekapt(Breed num, Breed den)
{
    return Currency::uitBreuk(num, den, Rounding::Trunc4).raw();
}

// num / den to the nearest integer, halves to even.
qint64 deelHalfEven(Breed num, Breed den)
{
    return Currency::uitBreuk(num, den, Rounding::HalfEven4).raw();
}

bool isNalatenschap(const Rij &r)
{
    return r.geheel(kGroep) == GroepNalatenschap;
}

qint64 klantNr(const SuccessieGegevens &g)
{
    return g.klant.isLeeg(QStringLiteral("Klantnr")) ? g.algemeen.geheel(QStringLiteral("KlantNr"))
                                                      : g.klant.geheel(QStringLiteral("Klantnr"));
}

// The estate figures row; a run before the balance was ever computed gets an empty one.
Rij &totaalRij(SuccessieGegevens &g)
{
    if (g.totaal.isEmpty()) {
        Rij r;
        r.zet(QStringLiteral("KlantNr"), klantNr(g));
        g.totaal.append(r);
    }
    return g.totaal.first();
}

// An empty date in a calculation is the store's zero date: an age from it is large, not a fault.
int leeftijdBijOverlijden(const SuccessieGegevens &g, const Rij &r)
{
    return Fiscaal::LeeftijdOpDatum(Datum::ofNul(g.klant.datum(QStringLiteral("Overlijdensdatum"))),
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
    return r.waar(kIsLegataris) && !r.waar(kLegaatNietAanvaard);
}

// The first recipient who receives the legacy of usufruct, or nothing.
const Rij *vruchtgebruikLegataris(const SuccessieGegevens &g)
{
    for (const Rij &r : g.erfgenamen)
        if (r.bedrag(kLegaatVanVruchtgebr) > Currency() || r.waar(kLegaatvVrGebr100Perc))
            return &r;
    return nullptr;
}

// The will's interest percentage, turned into its compound equivalent over `jaren` years when
// the will gives a simple one.
Currency overeenkomendPercentage(const Rij &algemeen, int jaren)
{
    Currency p = algemeen.bedrag(QStringLiteral("PercVruchtgebRentClausule"));
    if (!algemeen.isJa(QStringLiteral("PercVrGebSamengesteld"))) {
        const int index = Fiscaal::RenteIndex(p);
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
    qint64 u = deelAfgekapt(Breed(rekenrente * Schaal - p.raw()) * factor * r, Breed(100) * Schaal);
    if (u < 0)
        u = 0;
    if (u > r)
        u = r;
    return u;
}

const QStringList &berekendeVelden()
{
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
    r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + bedrag);
    r.zet(kNietteConsWaarde, r.bedrag(kNietteConsWaarde) + bedrag);
}

// The recipient's key as the pension rows refer to it.
qint64 nrVan(const Rij &r)
{
    return r.isLeeg(QStringLiteral("Nr")) ? r.rowid() : r.geheel(QStringLiteral("Nr"));
}

// The part of the exemption taken away because the recipient also acquires pension rights:
// capitalised benefits (half of them, less the latent income tax) minus the premiums paid.
qint64 pensioenCorrectie(const QList<const Rij *> &pensioenen, int leeftijd, const Fiscaal::TSuccessieVars &vars)
{
    const auto &jaar = Fiscaal::jaar2015();
    const qint64 perc = vars.pensioenpercmindering != 0 ? vars.pensioenpercmindering : 100;
    qint64 correctie = 0;
    for (const Rij *rij : pensioenen) {
        const Rij &p = *rij;
        const int code = static_cast<int>(p.geheel(QStringLiteral("PensioenCode")));
        const qint64 jaarlijks = p.heleEuros(QStringLiteral("PensioenJaarlijks"));
        const int looptijd = static_cast<int>(p.geheel(QStringLiteral("PensioenLooptijd")));
        int gebruikt = leeftijd;
        if (code == 3)
            gebruikt = std::max<int>(0, static_cast<int>(p.geheel(QStringLiteral("PensioenLeeftijdJongste"))) - 5);
        else if (code == 4)
            gebruikt = static_cast<int>(p.geheel(QStringLiteral("PensioenLeeftijdOudste"))) + 5;
        const qint64 factor = code == 2 ? 17 : Fiscaal::FactorVruchtgebruik(gebruikt);
        // Whole euros times whole numbers: exact in integers, and / truncates toward zero.
        qint64 v = std::max<qint64>(0, jaarlijks * factor * perc / 100);
        if (code == 5)
            v = std::min(v, Fiscaal::CalcPensioenImputatieBepTijd(5, gebruikt, looptijd, jaarlijks));
        else if (code == 6)
            v = std::min(Fiscaal::CalcPensioenImputatieBepTijd(6, gebruikt, looptijd, jaarlijks), 17 * jaarlijks);
        v = v * (Currency::Scale - jaar.latenteBelastingclaim.raw()) / Currency::Scale;
        correctie += v - p.heleEuros(QStringLiteral("PensioenPremie"));
    }
    return correctie;
}

// Whole euros times a four-decimal fraction, rounded up (toward +infinity) to whole euros; exact
// in 128 bits, because a large share of a tiny business total makes the fraction huge.
Breed naarBovenMaal(Breed euros, Currency fractie)
{
    const Breed p = Breed(euros) * fractie.raw();
    return p / Schaal + (p % Schaal > 0 ? 1 : 0);
}

} // namespace

bool ResetAanslagen(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen)
        for (const QString &veld : berekendeVelden())
            r.zet(veld, Currency());
    return true;
}

bool CalcLegatenVrijVanRecht(SuccessieGegevens &g)
{
    const Rij &totaal = totaalRij(g);
    Currency rest = totaal.bedrag(QStringLiteral("ZuiverSaldoNalatenschap"))
        - totaal.bedrag(QStringLiteral("TotaalWaardeLegatenNetto"));
    if (rest < Currency())
        rest = Currency();

    for (Rij &r : g.erfgenamen) {
        qint64 grondslag = 0, belasting = 0, vrijstelling = 0, erfdeel = 0, gecombineerd = 0;
        if (r.waar(kIsLegataris) && r.waar(QStringLiteral("LegaatVrijVanRecht")) && !r.waar(kLegaatNietAanvaard)) {
            Fiscaal::TSuccessieVars vars;
            Fiscaal::GetSuccessieVars(leeftijdBijOverlijden(g, r), static_cast<int>(r.geheel(kGroep)), vars);
            vrijstelling = vars.vrijstelling;
            const bool erfgenaam = r.waar(kIsErfgenaam);
            if (erfgenaam) {
                eisNoemer(r);
                erfdeel = deelAfgekapt(Breed(r.geheel(kTeller)) * rest.raw(), Breed(r.geheel(kNoemer)) * Schaal);
            }
            const qint64 legaat = r.heleEuros(kLegaatWaarde);
            grondslag = std::max<qint64>(0, erfdeel + legaat - vrijstelling);
            // The estate pays the tax, so the tax is itself acquired and taxed again, until the
            // next round adds no more than a euro.
            qint64 t = Fiscaal::CalcTeBetalenBelasting(grondslag, vars.beltariefgroep).euros(Rounding::TruncEuro);
            qint64 vorige = 0;
            do {
                vorige = t;
                t = Fiscaal::CalcTeBetalenBelasting(grondslag + vorige, vars.beltariefgroep).euros(Rounding::TruncEuro);
            } while (t - vorige > 1);
            gecombineerd = t;
            if (!erfgenaam)
                belasting = t;
            else if (erfdeel + legaat != 0) // nothing acquired: no tax to share out
                belasting = t * legaat / (erfdeel + legaat);
        }
        r.zet(QStringLiteral("LegaatGrondslagVVR"), Currency::fromEuros(grondslag));
        r.zet(kLegaatBelastingVVR, Currency::fromEuros(belasting));
        r.zet(QStringLiteral("LegaatVrijstellingVVR"), Currency::fromEuros(vrijstelling));
        r.zet(QStringLiteral("LegaatVVRFictErfdeel"), Currency::fromEuros(erfdeel));
        r.zet(QStringLiteral("LegaatVVRBelastCombTotaal"), Currency::fromEuros(gecombineerd));
    }
    return true;
}

bool CalcErfdelen(SuccessieGegevens &g)
{
    const Currency totaal = totaalRij(g).bedrag(QStringLiteral("TotaleVerkrijgErfgenamen"));
    for (Rij &r : g.erfgenamen) {
        qint64 a = 0;
        if (r.waar(kIsErfgenaam)) {
            eisNoemer(r);
            a = deelAfgekapt(Breed(totaal.raw()) * r.geheel(kTeller), Breed(r.geheel(kNoemer)) * Schaal);
        }
        r.zet(QStringLiteral("Verkrijging"), Currency::fromEuros(a));
        r.zet(kTotaalVerkrijging, Currency::fromEuros(a));
    }
    return true;
}

bool CalcVruchtgebruik(SuccessieGegevens &g)
{
    Rij &alg = g.algemeen;
    Rij &totaal = totaalRij(g);

    for (Rij &r : g.erfgenamen)
        r.zet(kWaardeVruchtgebr, Currency());
    alg.maakLeeg(QStringLiteral("VruchtgebrGeenTestament"));

    // The recipient entered first is the surviving partner. The estate's own row is never a
    // recipient, wherever the table happens to hold it.
    Rij *partner = nullptr;
    for (Rij &r : g.erfgenamen)
        if (!isNalatenschap(r)) {
            partner = &r;
            break;
        }

    if (!alg.isJa(QStringLiteral("TestamentGemaakt")) || alg.isJa(QStringLiteral("TestamentWetVerdeling"))) {
        bool kindErfgenaam = false;
        for (const Rij &r : g.erfgenamen) {
            const qint64 groep = r.geheel(kGroep);
            if (r.waar(kIsErfgenaam) && (groep == 2 || groep == 3 || groep == 5 || groep == 9))
                kindErfgenaam = true;
        }
        const bool partnerEerst = partner && partner->geheel(kGroep) == 1;
        alg.zet(QStringLiteral("VruchtgebrGeenTestament"), QString(partnerEerst && kindErfgenaam ? "J" : "N"));
    }

    const qint64 totaleVerkrijging = totaal.heleEuros(QStringLiteral("TotaleVerkrijgErfgenamen"));
    int leeftijd = 0, levensverwachting = 0, factor = 0;
    qint64 basis = totaleVerkrijging, waarde = 0, contant = 0;
    Currency perc;
    {
        // Without any recipient the partner's fields read empty, as an empty view answers them.
        const Rij leeg;
        const Rij &p = partner ? *partner : leeg;
        leeftijd = leeftijdBijOverlijden(g, p);
        levensverwachting = Fiscaal::Levensverwachting(leeftijd, p.tekst(QStringLiteral("Geslacht")));
        basis = totaleVerkrijging - p.heleEuros(kTotaalVerkrijging);
    }

    const bool partnerVruchtgebruik = alg.isJa(QStringLiteral("VruchtgebrLangstlevende"))
        || alg.isJa(QStringLiteral("BoedelverdMetRenteclausul")) || alg.isJa(QStringLiteral("VruchtgebrGeenTestament"));
    const bool legaatVanVruchtgebruik = alg.isJa(QStringLiteral("LegaatVanVruchtgebr"));
    if (partnerVruchtgebruik) {
        factor = Fiscaal::FactorVruchtgebruik(leeftijd);
        perc = overeenkomendPercentage(alg, levensverwachting);
        waarde = waardeVruchtgebruik(perc, factor, basis);
        if (alg.isJa(QStringLiteral("BoedelverdMetRenteclausul")))
            contant = waarde;
    } else if (legaatVanVruchtgebruik) {
        basis = totaal.heleEuros(QStringLiteral("TotaalLegaatVanVruchtgebr"));
        if (const Rij *l = vruchtgebruikLegataris(g)) {
            leeftijd = leeftijdBijOverlijden(g, *l);
            levensverwachting = Fiscaal::Levensverwachting(leeftijd, l->tekst(QStringLiteral("Geslacht")));
        }
        factor = Fiscaal::FactorVruchtgebruik(leeftijd);
        perc = overeenkomendPercentage(alg, levensverwachting);
        waarde = waardeVruchtgebruik(perc, factor, basis);
        basis = totaleVerkrijging;
    }

    alg.zet(QStringLiteral("VrGbrLeeftijd"), leeftijd);
    alg.zet(QStringLiteral("VrGbrLevensverwachting"), levensverwachting);
    alg.zet(QStringLiteral("VrGbrLeeftijdFactor"), factor);
    alg.zet(QStringLiteral("VrGbrOvereenkPercSamengst"), perc);
    totaal.zet(QStringLiteral("VrGbrRestantVerkrijging"), Currency::fromEuros(basis));
    totaal.zet(QStringLiteral("VrGbrContanteWaarde"), Currency::fromEuros(contant));
    totaal.zet(QStringLiteral("VrGbrBerekendeWaarde"), Currency::fromEuros(waarde));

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
        const Breed deel = Breed(tv) * waarde * schaal;
        const Breed noemer = Breed(basis) * Schaal;
        r.zet(kWaardeVruchtgebr, Currency::fromRaw(deelHalfEven(deel, noemer)));
        r.zet(kTotaalVerkrijging, Currency::fromRaw(deelHalfEven(Breed(tv) * noemer - deel, noemer)));
    };

    if (partnerVruchtgebruik && waarde >= 1) {
        for (Rij &r : g.erfgenamen) {
            if (!r.waar(kIsErfgenaam))
                continue;
            if (&r == partner) {
                r.zet(kWaardeVruchtgebr, Currency::fromEuros(waarde));
                r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + Currency::fromEuros(waarde));
            } else {
                verminder(r, Schaal);
            }
        }
        return true;
    }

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
        if (r.waar(kLegaatvVrGebr100Perc) || r.heleEuros(kLegaatVanVruchtgebr) >= 1) {
            r.zet(kWaardeVruchtgebr, Currency::fromEuros(waarde));
            r.zet(kTotaalVerkrijging, r.bedrag(kTotaalVerkrijging) + Currency::fromEuros(waarde));
        } else {
            verminder(r, schaal);
        }
    }
    return true;
}

bool CalcLegaten(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen)
        if (legaatTelt(r))
            telBij(r, r.bedrag(kLegaatWaarde) + r.bedrag(kLegaatBelastingVVR));
    return true;
}

bool CalcFictieveVerkrijgingen(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen) {
        Currency f;
        for (const QString &veld : fictieveWaardeVelden())
            f += r.bedrag(veld);
        r.zet(QStringLiteral("FicVerWrdTotaal"), f);
        telBij(r, f);
    }
    return true;
}

bool CalcLastbevoordelingen(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen)
        telBij(r, r.bedrag(QStringLiteral("LastbevoordelingWaarde")));
    return true;
}

bool CalcErfdeelCorrecties(SuccessieGegevens &g)
{
    for (Rij &r : g.erfgenamen)
        telBij(r, r.bedrag(QStringLiteral("ErfdeelCorrectieWaarde")));
    return true;
}

Currency CalcBelasting(qint64 verkrijging, const Fiscaal::TSuccessieVars &vars, int Groep,
                       qint64 &grondslag, qint64 &vrijstelling)
{
    if (Groep == GroepNalatenschap)
        vrijstelling = 0;
    grondslag = std::max<qint64>(0, verkrijging - vrijstelling);
    if (grondslag > 0 && Groep != 6)
        return Fiscaal::CalcTeBetalenBelasting(grondslag, vars.beltariefgroep);
    return Currency();
}

bool CalcBelastingVerkrijgers(SuccessieGegevens &g)
{
    const auto &jaar = Fiscaal::jaar2015();
    const qint64 totaleOndernemingswaarde = g.algemeen.heleEuros(QStringLiteral("FicVerBewaardeRoerendeZak"));
    const qint64 liquidatieOverwaarde = g.algemeen.heleEuros(QStringLiteral("FicVerSchuldigErkend"));
    // Each recipient's benefits in table order, found once instead of a scan per recipient.
    QHash<qint64, QList<const Rij *>> pensioenenPerNr;
    for (const Rij &p : g.pensioen)
        pensioenenPerNr[p.geheel(QStringLiteral("NrX"))].append(&p);

    for (Rij &r : g.erfgenamen) {
        const int groep = static_cast<int>(r.geheel(kGroep));
        const int leeftijd = leeftijdBijOverlijden(g, r);
        Fiscaal::TSuccessieVars vars;
        Fiscaal::GetSuccessieVars(leeftijd, groep, vars);

        qint64 vrijstelling = vars.vrijstelling;
        if (r.waar(QStringLiteral("Mantelzorger")))
            vrijstelling = jaar.partnerVrijstelling;
        const qint64 vrijstellingOrg = vrijstelling;

        qint64 correctie = 0;
        if (vars.pensioenimputatie)
            correctie = pensioenCorrectie(pensioenenPerNr.value(nrVan(r)), leeftijd, vars);
        vrijstelling -= correctie;
        if (vrijstelling < 0)
            vrijstelling = 0;
        if (vrijstelling < vars.vrijstelminim)
            vrijstelling = vars.vrijstelminim;

        const qint64 tv = r.heleEuros(kTotaalVerkrijging);
        const qint64 nietCons = r.heleEuros(kNietteConsWaarde);
        qint64 grondslag = 0;
        const Currency t1 = CalcBelasting(tv, vars, groep, grondslag, vrijstelling);
        Currency t = t1, vrijgesteldeBel, uitgesteldeBel;
        qint64 onbelast = 0, uitgesteld = 0;

        const bool kwijtschelding = r.waar(QStringLiteral("BedrijfsopvFacKwijtsch"));
        const bool uitstel = r.waar(QStringLiteral("BedrijfsopvFacUitstel"));
        if (kwijtschelding || uitstel) {
            const qint64 aandeel = r.heleEuros(QStringLiteral("BedrijfsopvAandeel"));
            if (totaleOndernemingswaarde == 0)
                throw BerekeningsFout(QStringLiteral("Bij verkrijger ") + r.tekst(kNaam) + QStringLiteral("\n")
                                      + QStringLiteral("is om bedrijfsopvolgingsfaciliteiten gevraagd, maar de totale "
                                                       "waarde van de ondernemingen en aanmerkelijkbelangaandelen is 0."));
            const Currency q = Currency::fromRaw(deelHalfEven(Breed(aandeel) * Schaal, totaleOndernemingswaarde));
            const Breed u = naarBovenMaal(liquidatieOverwaarde, q) + naarBovenMaal(jaar.bedrijfsopvolgingVrijstelling, q);
            Breed l0 = aandeel;
            if (aandeel > u)
                l0 = u + naarBovenMaal(aandeel - u, jaar.bedrijfsopvolgingPerc);
            // Never above the share; the lower bound brings it back into 64 bits.
            onbelast = static_cast<qint64>(std::max<Breed>(0, l0));
            if (onbelast > tv)
                onbelast = tv;
            if (nietCons > tv - onbelast)
                onbelast = tv - nietCons;

            const qint64 x = std::max<qint64>(0, tv - onbelast);
            qint64 scratch = 0, vrij2 = vrijstelling;
            const Currency t2 = CalcBelasting(x, vars, groep, scratch, vrij2);
            if (uitstel)
                uitgesteld = std::min(aandeel - onbelast + r.heleEuros(QStringLiteral("BedrijfsopvVordering")), x);
            qint64 y = std::max<qint64>(0, tv - onbelast - uitgesteld);
            if (y < nietCons) {
                // The deferred part gives up what the ordinary part had to take back, so that
                // exempt, deferred and taxed parts still add up to the acquisition.
                uitgesteld = std::max<qint64>(0, uitgesteld - (nietCons - y));
                y = nietCons;
            }
            qint64 vrij3 = vrijstelling;
            const Currency t3 = CalcBelasting(y, vars, groep, scratch, vrij3);
            t = t3;
            vrijgesteldeBel = t1 - t2;
            uitgesteldeBel = t2 - t3;
        }

        qint64 betaald = 0;
        for (const QString &veld : fictieveBelastingVelden())
            betaald += r.heleEuros(veld);

        Currency verschuldigd = t - Currency::fromEuros(betaald) - Currency::fromEuros(r.heleEuros(kLegaatBelastingVVR));
        if (verschuldigd < Currency())
            verschuldigd = Currency();
        verschuldigd -= Currency::fromEuros(r.heleEuros(QStringLiteral("VoorlopigeAanslag")));

        r.zet(QStringLiteral("VrijstellingOrg"), Currency::fromEuros(vrijstellingOrg));
        r.zet(QStringLiteral("VrijstCorrPensioenImp"), Currency::fromEuros(correctie));
        r.zet(QStringLiteral("Vrijstelling"), Currency::fromEuros(vrijstelling));
        r.zet(QStringLiteral("Belastinggrondslag"), Currency::fromEuros(grondslag));
        r.zet(QStringLiteral("TotaalTeBetalen"), verschuldigd);
        r.zet(QStringLiteral("FicVerBelTotaal"), Currency::fromEuros(betaald));
        r.zet(QStringLiteral("TotaalBerekend"), t1);
        r.zet(QStringLiteral("OnbelastGeconsWaarde"), Currency::fromEuros(onbelast));
        r.zet(QStringLiteral("OnbelastGeconsBel"), vrijgesteldeBel);
        r.zet(QStringLiteral("BelastGeconsWaarde"), Currency::fromEuros(uitgesteld));
        r.zet(QStringLiteral("BelastGeconsBel"), uitgesteldeBel);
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
    if (!heeftBelasting) {
        g.erfgenamen.removeIf(isNalatenschap);
        return true;
    }
    if (std::none_of(g.erfgenamen.cbegin(), g.erfgenamen.cend(), isNalatenschap)) {
        const Rij &k = g.klant;
        Rij r;
        r.zet(QStringLiteral("KlantNr"), klantNr(g));
        r.zet(kGroep, GroepNalatenschap);
        r.zet(kNaam, QStringLiteral("De erven van ") + k.tekst(QStringLiteral("Achternaam")) + QStringLiteral(", ")
                         + k.tekst(QStringLiteral("Voorletters")) + QStringLiteral(" ")
                         + k.tekst(QStringLiteral("Tussenvoegsel")));
        g.erfgenamen.append(r);
    }
    for (Rij &r : g.erfgenamen)
        if (isNalatenschap(r))
            r.zet(QStringLiteral("TotaalTeBetalen"), totaal);
    return true;
}

} // namespace AanslagEngine
