/*
 * Runs the calculation named by the input's "calculator" string, and answers false with a reason
 * when that string is missing, not a string, unknown or without a calculation.
 */
#include "advies/CalcAdvies.h"

#include "advies/Rekenmodule.h"

bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    const QJsonValue naam = invoer.value(QStringLiteral("calculator"));
    if (!naam.isString()) {
        fout = QStringLiteral("calculator ontbreekt: geef de naam van de berekening");
        return false;
    }
    const Rekenmodule *r = Rekenmodules::zoek(naam.toString());
    if (!r || !r->bereken) {
        fout = QStringLiteral("onbekende calculator: %1").arg(naam.toString());
        return false;
    }
    return r->bereken(invoer, uitvoer, fout);
}
