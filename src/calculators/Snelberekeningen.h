#pragma once

#include "core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

// The calculators that keep no record: the quick inheritance and gift tax, the quick values of
// periodic payments and usufruct, the loan calculators, the present value and the housing
// costs. Each is a pure function of what the window's fields hold, read by the rules below.
namespace Snelberekeningen {

// --- reading what was typed --------------------------------------------------------------------

// Optional leading blanks, an optional sign and digits within 32 bits; anything else is 0.
int leesGeheel(const QString &tekst);
// An optional sign, digits and at most one decimal separator ("," or "."), rounded halves to
// even to four decimals; anything else (also "1.000.000") is 0.
Currency leesBedrag(const QString &tekst);
// The same, telling "not a number" apart from a typed 0.
std::optional<Currency> leesBedragOfNiets(const QString &tekst);
std::optional<int> leesGeheelOfNiets(const QString &tekst);

// --- quick inheritance and gift tax ----------------------------------------------------------

struct QuickSuccessie {
    qint64 waardeErfdeel = 0;
    qint64 vrijstelling = 0;
    qint64 grondslag = 0;
    Currency totaalTeBetalen;
};
QuickSuccessie BerekenQuickSuccessie(int bedrag, int groep);

// The transfer-tax rates a gift of real estate may bear, in percent.
constexpr int OverdrachtsbelastingPercentages[] = {0, 2, 6};

struct QuickSchenkingInvoer {
    int groep = 0;
    bool eenmaligVerhoogd = false;
    bool schenkerBetaalt = false;
    Currency totaleWaarde;
    Currency wozWaarde;
    std::optional<int> percentage; // 0, 2 or 6; none chosen counts as 0
    Currency eerderBetaald;
};
struct QuickSchenking {
    qint64 overdrachtsbelasting = 0;
    Currency eerderBetaald;
    Currency teVerrekenen;
    qint64 waardeSchenking = 0;
    qint64 waardeGebruteerd = 0;
    qint64 vrijstelling = 0;
    qint64 grondslag = 0;
    Currency totaalTeBetalen;
    Currency gecorrigeerd;
    QString correctieReden;
    bool gecorrigeerdZichtbaar = false;
};
QuickSchenking BerekenQuickSchenking(const QuickSchenkingInvoer &in);

// --- quick usufruct and periodic-payment values ----------------------------------------------

struct QuickWaardeInvoer {
    int code = 0;
    int bedrag = 0;      // annual amount, or the value of the house
    int looptijd = 0;
    int leeftijd = 0;
    int oudste = 0;
    int jongste = 0;
};
// The income tax a recipient of periodic payments will pay on them later, as a fraction (0.30).
constexpr Currency LatenteClaim = Currency::fromRaw(3000);
// The same in percent (30), as shown beside the value less the claim.
constexpr Currency LatenteClaimProcent = Currency::fromRaw(LatenteClaim.raw() * 100);

struct QuickWaardePU {
    qint64 waardePU = 0;
    qint64 waardeNaLatenteClaim = 0;
    int leeftijdCorr = 0;
};
QuickWaardePU BerekenQuickWaardePU(const QuickWaardeInvoer &in);

// Which of the age and term inputs a kind of periodic payment (1 to 6) uses, and which of them
// choosing the kind empties. A kind outside 1 to 6 uses none and empties none, so a code typed
// wrong for a moment costs no ages. Kind 6 leaves the age as typed: it plays no part there.
struct UitkeringVelden {
    bool leeftijd = false, oudste = false, jongste = false, looptijd = false;
    bool wisLeeftijd = false, wisOudste = false, wisJongste = false, wisLooptijd = false;
};
UitkeringVelden VeldenVoorCode(int code);

// The yearly yield of a house in usufruct, in percent of its value.
constexpr int RendementVruchtgebruik = 6;

struct QuickVruchtgebruik {
    qint64 genotsrecht = 0;
    qint64 vruchtgebruik = 0;
    qint64 blootEigendom = 0;
    int leeftijdCorr = 0;
};
QuickVruchtgebruik BerekenQuickVruchtgebruik(const QuickWaardeInvoer &in);

qint64 BerekenQuickLegaatVruchtgebruik(int bedrag, Currency percentage, int leeftijd, const QString &geslacht,
                                       bool samengesteld);

// --- loans -----------------------------------------------------------------------------------

// The most terms for which a schedule is worked out.
constexpr qint64 MaxTermijnen = 100000;

struct SchemaRegel {
    qint64 termijn;
    long double aflossing, rente, nettoLast, restschuld;
};

// Every attribute is empty until the calculation reaches it.
struct AnnuiteitenLening {
    std::optional<long double> bedrag, percentage, termijnenJaar, termijnenTotaal, belastingPerc;
    std::optional<long double> objWaarde1, objWaarde2, objAnnuiteit, objRentetotaal;
    std::optional<long double> bankPercentage, bankWaarde1, bankWaarde2, bankAnnuiteit, bankRentetotaal;
    std::optional<long double> objNettoEerste, objNettoLaatste, bankNettoEerste, bankNettoLaatste;
    std::optional<std::vector<SchemaRegel>> schemaObj, schemaBank;
    QString fout; // why the calculation stopped on an arithmetic fault
};
AnnuiteitenLening BerekenAnnuiteitenLening(const QString &bedrag, const QString &percentage,
                                           const QString &termijnenJaar, const QString &termijnenTotaal,
                                           const QString &belastingPerc);

struct LeningVasteAflossing {
    std::optional<long double> bedrag, percentage, termijnenJaar, termijnenTotaal, belastingPerc;
    std::optional<long double> aflossing, rentetotaal;
    std::optional<long double> nettoEerste, nettoLaatste;
    std::optional<std::vector<SchemaRegel>> schema;
    QString fout;
};
LeningVasteAflossing BerekenLeningVasteAflossing(const QString &bedrag, const QString &percentage,
                                                 const QString &termijnenJaar, const QString &termijnenTotaal,
                                                 const QString &belastingPerc);

// --- present value and housing costs ---------------------------------------------------------

enum class SoortContanteWaarde { Geen, VastBedrag, Postnumerando, Prenumerando };
// Empty with the reason in `fout` when the calculation cannot be done.
std::optional<Currency> BerekenContanteWaarde(SoortContanteWaarde soort, Currency bedrag, Currency looptijd,
                                              Currency percentage, QString *fout);
// Empty when an input is 0 or not a number, or the rate per term rounds to 0: the window then
// keeps the capital it showed. `fout` is set when an arithmetic fault stopped it.
std::optional<Currency> BerekenWoonlasten(const QString &bedrag, const QString &percentage,
                                          const QString &termijnenJaar, const QString &termijnenTotaal,
                                          QString *fout);

} // namespace Snelberekeningen
