/*
 * Registers the housing-cost calculator as a calculation module with a JSON entry point. The entry
 * point reads the loan texts, runs the same capital calculation as the window, and returns the
 * capital together with any message. The record also places the calculator's panel on the
 * financial tab and carries a sample input.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcWoonlasten(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QString t[5];
    // On failure, leesLeningTeksten has already filled fout and nothing is calculated; only the
    // first four texts go on to the calculation.
    if (!leesLeningTeksten(in, t, fout, false))
        return false;
    QString reden;
    const auto k = BerekenWoonlasten(t[0], t[1], t[2], t[3], &reden);
    // When no capital comes back, Kapitaal is JSON null and the reason travels in meldingen, yet
    // the call returns true, so a refused calculation counts as a result rather than an error.
    uit = QJsonObject{{QStringLiteral("Kapitaal"), k ? bedragWaarde(*k) : QJsonValue()},
                      {QStringLiteral("meldingen"), foutMelding(reden)}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_Woonlasten()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Woonlasten");
    m.titel = QStringLiteral("Woonlastenberekening");
    m.helpPagina = QStringLiteral("financieel.html");
    m.paneel.tab = Rekenmodule::Tab::Financieel;
    m.paneel.kolom = 0;
    m.paneel.rij = 3;
    m.paneel.naam = QStringLiteral("PanelGoFinWoonlastenberekening");
    m.paneel.tekst = QStringLiteral(" Woonlasten berekening");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcWoonlasten;
    // The sample's keys are the same ones rekenvenster_Woonlasten maps to the window's fields, so
    // changing one side alone breaks the match.
    m.voorbeeld = QJsonObject{{QStringLiteral("calculator"), m.naam}, {QStringLiteral("bedrag"), QStringLiteral("1000")},
                              {QStringLiteral("percentage"), QStringLiteral("5")}, {QStringLiteral("termijnenJaar"), QStringLiteral("12")},
                              {QStringLiteral("termijnenTotaal"), QStringLiteral("360")}};
    return m;
}
