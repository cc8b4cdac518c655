#pragma once

#include "core/Currency.h"
#include "core/Rij.h"
#include "fiscal/Toelichting.h"

#include <QList>
#include <QString>
#include <optional>

// The gift tax of one return, computed from its rows as the tables hold them (field names of
// SchAlgemeen, SchWoning, SchEerdere, SchGegevens). No store, no messages: the data module
// reads the rows, calls these and writes the results back.
namespace SchenkingEngine {

// The sums of a return's detail rows. A sum over no filled-in amount is empty, as SQL's SUM
// answers; readers count it as 0.
struct Totalen {
    std::optional<Currency> eerdereSchBedrag;
    std::optional<Currency> eerdereSchBetaald;
    std::optional<Currency> totaalWoning;
    std::optional<Currency> totaalCat[7]; // categories 1..7
    Currency subtotaal;                   // woning + every category, empty counted as 0
};

Totalen berekenTotalen(const QList<Rij> &woningen, const QList<Rij> &eerdere, const QList<Rij> &gegevens);

// The exemption of the return (relationship code, one-off raised exemption, other special
// exemption) and its tariff group. Answers false when the code has no parameters.
bool bepaalVrijstelling(const Rij &algemeen, qint64 &vrijstelling, int &tariefgroep, Toelichting *t = nullptr);

// Tax due on `grondslag` when the tax itself is part of the gift: the tariff is applied again
// to the base raised by the tax until the tax no longer rises by a whole euro.
Currency brutoBelasting(qint64 grondslag, int tariefgroep, Toelichting *t = nullptr);

struct Uitkomst {
    qint64 vrijstelling = 0;
    qint64 belastinggrondslag = 0;
    Currency totaalTeBetalen;
    Currency correctTeBetalen;
    QString correctieReden;
    qint64 totaalSchenkingNetto = 0;
    qint64 totaalSchenkingBruto = 0;
};

// The exemption, base, tax and corrections of a return whose SchAlgemeen row already carries
// Subtotaal, EerdereSchBedrag and EerdereSchBetaald. When `t` is given, every step is told there
// as it is taken.
bool CalcSchenkbelasting(const Rij &algemeen, Uitkomst &uit, Toelichting *t = nullptr);

// How much must be given so that NettoSchenking remains after the tax.
struct NettoBruto {
    Currency nettoTeBetalen;          // the tax
    Currency nettoBelastinggrondslag; // net − exemption + tax, 0 when not above 0
    Currency nettoVrijstelling;
    Currency brutoSchenking;          // net + tax
};
bool CalcNettoBruto(const Rij &algemeen, NettoBruto &uit);

inline const QString RedenOverdrachtsbelasting = QStringLiteral("i.v.m. verschuldigde overdrachtsbelasting");
inline const QString RedenReedsBetaald = QStringLiteral("i.v.m. reeds betaald schenkingsrecht");

} // namespace SchenkingEngine
