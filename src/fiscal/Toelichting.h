#pragma once

#include "core/Currency.h"

#include <QList>
#include <QString>
#include <optional>

// One line of the explanation of how an assessment was reached, written by the calculation
// itself while it runs. A notary reads the lines top to bottom and can redo every step by hand.
struct ToelichtingRegel {
    enum class Soort {
        Kop,     // a heading: no amount
        Uitleg,  // how a number was found; its amount (if any) adds into nothing
        Post,    // an amount that adds into the next total
        Totaal,  // the sum of the posts since the previous heading or total
    };
    Soort soort = Soort::Uitleg;
    QString tekst;
    std::optional<Currency> bedrag;
    QString veld; // the stored result this line's amount is, empty when it is none

    static QString soortNaam(Soort s);
};

using Toelichting = QList<ToelichtingRegel>;

// Helpers that keep the engines' recording short. All of them do nothing on a null list, so an
// engine records only when asked.
namespace Toelicht {

inline void kop(Toelichting *t, const QString &tekst)
{
    if (t)
        t->append({ToelichtingRegel::Soort::Kop, tekst, std::nullopt, {}});
}
inline void uitleg(Toelichting *t, const QString &tekst, std::optional<Currency> bedrag = std::nullopt,
                   const QString &veld = {})
{
    if (t)
        t->append({ToelichtingRegel::Soort::Uitleg, tekst, bedrag, veld});
}
inline void post(Toelichting *t, const QString &tekst, Currency bedrag, const QString &veld = {})
{
    if (t)
        t->append({ToelichtingRegel::Soort::Post, tekst, bedrag, veld});
}
inline void totaal(Toelichting *t, const QString &tekst, Currency bedrag, const QString &veld = {})
{
    if (t)
        t->append({ToelichtingRegel::Soort::Totaal, tekst, bedrag, veld});
}

// Amounts as the explanation writes them: "€ 153.675", with cents only where there are any
// ("€ 2.466,40"), and up to four decimals where the calculation kept them.
QString euro(Currency c);
// A percentage or factor with its decimals only where needed: "20", "1,84".
QString getal(Currency c);

// The tariff lines of a tax on `grondslag` in `tariefgroep`: what the bracket below the base
// costs, the rate over the part above it, the truncation to whole euros, and their total (the
// tax, recorded as `veld`). Answers the tax, exactly as the tariff does.
Currency tarief(Toelichting *t, qint64 grondslag, int tariefgroep, const QString &titel, const QString &veld);

} // namespace Toelicht

namespace Fiscaal {
struct TariefUitleg;
}

namespace Toelicht {

// The same lines for a tariff that has already run and told how (`uitleg`).
void tarief(Toelichting *t, const Fiscaal::TariefUitleg &uitleg, qint64 grondslag, const QString &titel,
            const QString &veld);

} // namespace Toelicht
