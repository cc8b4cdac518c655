/*
 * Turns each explanation line into one JSON object, in list order; a missing amount and an empty
 * field name both become JSON null, not zero or an empty string.
 */
#include "fiscal/ToelichtingJson.h"

#include "db/JsonRij.h"

#include <QJsonObject>

QJsonArray ToelichtingJson(const Toelichting &regels)
{
    QJsonArray uit;
    for (const ToelichtingRegel &r : regels)
        uit.append(QJsonObject{{QStringLiteral("soort"), ToelichtingRegel::soortNaam(r.soort)},
                               {QStringLiteral("tekst"), r.tekst},
                               {QStringLiteral("bedrag"), r.bedrag ? JsonRij::bedragWaarde(*r.bedrag) : QJsonValue()},
                               {QStringLiteral("veld"), r.veld.isEmpty() ? QJsonValue() : QJsonValue(r.veld)}});
    return uit;
}
