#include "fiscal/Toelichting.h"

#include "core/Opmaak.h"
#include "fiscal/Fiscaal.h"

#include <algorithm>

QString ToelichtingRegel::soortNaam(Soort s)
{
    switch (s) {
    case Soort::Kop:
        return QStringLiteral("kop");
    case Soort::Uitleg:
        return QStringLiteral("uitleg");
    case Soort::Post:
        return QStringLiteral("post");
    case Soort::Totaal:
        return QStringLiteral("totaal");
    }
    return {};
}

namespace Toelicht {

namespace {

// The fewest decimals (up to four) that show `c` exactly; at least `minimaal` once there are any.
int decimalen(Currency c, int minimaal)
{
    qint64 rest = c.raw() % Currency::Scale;
    if (rest == 0)
        return 0;
    int d = 4;
    while (rest % 10 == 0) {
        rest /= 10;
        --d;
    }
    return std::max(d, minimaal);
}

} // namespace

QString euro(Currency c)
{
    return QStringLiteral("€ ") + Opmaak::decimaal(c, decimalen(c, 2));
}

QString getal(Currency c)
{
    return Opmaak::decimaal(c, decimalen(c, 0));
}

Currency tarief(Toelichting *t, qint64 grondslag, int tariefgroep, const QString &titel, const QString &veld)
{
    Fiscaal::TariefUitleg u;
    const Currency belasting = Fiscaal::CalcTeBetalenBelasting(grondslag, tariefgroep, &u);
    tarief(t, u, grondslag, titel, veld);
    return belasting;
}

void tarief(Toelichting *t, const Fiscaal::TariefUitleg &u, qint64 grondslag, const QString &titel, const QString &veld)
{
    if (!t)
        return;
    const Currency belasting = u.belasting;
    if (u.tariefgroep == 0) {
        totaal(t, titel + QStringLiteral(": geen belasting (tariefgroep 0)"), belasting, veld);
        return;
    }
    if (!u.basis.isZero() || !u.ondergrens.isZero())
        post(t, euro(u.basis) + QStringLiteral(" over de eerste ") + euro(u.ondergrens), u.basis);
    post(t,
         getal(u.percentage) + QStringLiteral(" % over ") + euro(Currency::fromEuros(u.boven)) + QStringLiteral(" = ")
             + euro(u.deel),
         u.deel);
    // What the truncation drops; normally the cents of the part above, but taken as the
    // difference so that the lines always add up to the tax itself.
    const Currency afronding = belasting - u.basis - u.deel;
    if (!afronding.isZero())
        post(t, QStringLiteral("afgerond naar beneden op hele euro's"), afronding);
    totaal(t,
           titel + QStringLiteral(" (tariefgroep ") + QString::number(u.tariefgroep) + QStringLiteral(") over ")
               + euro(Currency::fromEuros(grondslag)) + QStringLiteral(": samen ") + euro(belasting),
           belasting, veld);
}

} // namespace Toelicht
