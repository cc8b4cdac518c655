#pragma once

#include "core/Currency.h"

#include <QDate>
#include <QString>

// The fixed numbers of the inheritance and gift tax and the age and factor functions. Pure:
// no tables, no windows. The numbers of one tax year are one constant set (Belastingjaar); a
// later year is a new set, not an edit.
namespace Fiscaal {

struct TSuccessieVars {
    int vrijstelling = 0;
    int vrijstelminim = 0;
    bool pensioenimputatie = false;
    int pensioenpercmindering = 0;
    int beltariefgroep = 1;
};

struct TSchenkingVars {
    int vrijstelling = 0;
    int beltariefgroep = 1;
};

// Inheritance tax: the parameters of relationship group `Groep` (age has no influence in 2015).
bool GetSuccessieVars(int Leeftijd, int Groep, TSuccessieVars &SuccessieVars);
// Gift tax: the parameters of recipient group `Groep`.
bool GetSchenkingVars(int Groep, TSchenkingVars &SchenkingVars);
// Tax due on a base in whole euros for tariff group 0..3, in whole euros (truncated).
Currency CalcTeBetalenBelasting(qint64 grondslag, int tariefgroep);
// How the tariff reached its answer: the bracket used and the amounts it added.
struct TariefUitleg {
    int tariefgroep = 0;   // 0 when no tariff applied
    Currency ondergrens;   // lower bound of the bracket used
    Currency basis;        // the tax on everything below that bound
    Currency percentage;   // the rate inside the bracket
    qint64 boven = 0;      // the part of the base above the bound, whole euros
    Currency deel;         // that part at the rate, to four decimals
    Currency samen;        // basis plus the part at the rate, to four decimals
    Currency belasting;    // samen truncated to whole euros: the answer
};
// The same tax, also telling how it was reached when `uitleg` is given.
Currency CalcTeBetalenBelasting(qint64 grondslag, int tariefgroep, TariefUitleg *uitleg);

int LeeftijdOpDatum(const QDate &peildatum, const QDate &geboortedatum);
bool GeborenVoor(int jaren, int maanden, const QDate &datum, const QDate &peildatum);
int FactorVruchtgebruik(int leeftijd);
int Levensverwachting(int leeftijd, const QString &geslacht);
int RenteIndex(Currency percentage);
Currency OvereenkomendeRente(int jaren, int index);
Currency BerekenOvereenkomendeRente(int jaren, Currency percentage);
// Value in whole euros of a fixed-term yearly benefit (`Code` 6: depends on no life).
qint64 CalcPensioenImputatieBepTijd(int Code, int Leeftijd, int Looptijd, qint64 Pensioen);

// The constants of one tax year that the calculations read.
struct Belastingjaar {
    int jaar;
    int rekenrenteVruchtgebruik;            // RekenrenteVruchtgebruik, percent
    Currency latenteBelastingclaim;         // LatenteBelastingclaim, a fraction (0.30)
    int bedrijfsopvolgingVrijstelling;      // BedrijfsopvolgingVrijstelling, euro
    Currency bedrijfsopvolgingPerc;         // BedrijfsopvolgingPerc, a fraction (0.83)
    Currency percentagesOverdrachtsbelasting[3];
    // Gift amounts, SchenkingVrijstellingen in order, plus the home exemption after an earlier
    // one-off use, which the law sets on its own.
    int vrijstKind;                         // yearly exemption for a child
    int vrijstEenmaligVerhoogd;             // one-off raised exemption
    int vrijstEenmVerhWoning;               // one-off raised: own home or costly study
    int vrijstEenmVerhWoningNaEerder;       // home variant after an earlier one-off use
    int vrijstOverig;
    int vrijstAlgemeenNut;
    int schenkingMinLeeftijdEenmalig;       // 18
    int schenkingMaxLeeftijdEenmalig;       // SchenkingMaxLeeftijdEenmalig, 39
    int partnerVrijstelling;                // also the exemption of a caregiver heir

    // Exemption pairs (exemption, floor after pension imputation) of the inheritance groups, in
    // this order: partner, child, disabled child, parents, others, public-benefit bodies.
    struct VrijstellingPaar {
        int vrijstelling;
        int minimum;
    };
    VrijstellingPaar successieVrijstellingen[6];
    // The gift amounts in their historic order: child yearly, one-off raised, one-off raised
    // for a home or study, other groups, public-benefit bodies.
    int schenkingVrijstellingen[5];
    int pensioenpercMindering;              // share of a capitalised pension imputed, percent

    // Tariff: per bracket its lower bound and, for tariff groups 1..3, the base amount below the
    // bracket and the percentage inside it. Inheritance and gift tax share it.
    struct Schijf {
        Currency ondergrens;
        Currency basis[3];
        Currency percentage[3];
    };
    Schijf tariefTabel[2];

    // Life-long benefit factor by age: the first row whose bound the age stays below.
    struct FactorRij {
        int totLeeftijd;                    // exclusive upper bound of the age
        int factor;
    };
    FactorRij factorVruchtgebruik[12];
    int factorVruchtgebruikRest;            // ages above every bound

    int levensverwachtingM[100];
    int levensverwachtingV[100];

    // The listed simple interest percentages; the conversion table is computed from them.
    Currency rentelijst[30];

    // Fixed-term benefit factors per year: by five-year period of the term (the last row for
    // 26 years and more), columns age < 40, 40..59, 60 and over, and a benefit on no life.
    Currency factorBepaaldeTijd[6][4];
};

const Belastingjaar &jaar2015();

} // namespace Fiscaal
