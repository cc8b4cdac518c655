/*
 * Exposes the present-value calculation as a JSON calculator. calcContanteWaarde checks the input
 * object, turns it into a kind and three amounts, and hands them to BerekenContanteWaarde.
 * rekenmodule_ContanteWaarde registers that function with its title, help page, panel position and
 * an example input.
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

bool calcContanteWaarde(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QStringList bekend{Calculator, QStringLiteral("soort"), QStringLiteral("bedrag"), QStringLiteral("looptijd"),
                             QStringLiteral("percentage")};
    // Any key outside the five listed makes the call fail with fout set, so a misspelt field is
    // not quietly ignored.
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout))
        return false;
    SoortContanteWaarde soort = SoortContanteWaarde::Geen;
    // An empty result means soort held a value outside the allowed list. Only a non-negative
    // choice becomes a kind; any other accepted value, such as the null the message allows, keeps
    // Geen.
    const auto s = keuze(in, QStringLiteral("soort"), {1, 2, 3});
    if (!s) {
        fout = QStringLiteral("soort moet null, 1, 2 of 3 zijn");
        return false;
    }
    if (*s >= 0)
        soort = static_cast<SoortContanteWaarde>(*s);
    Currency a, n, p;
    // The term and the rate are read as amounts too, so both may carry decimals like the amount
    // itself.
    if (!alsBedrag(in, QStringLiteral("bedrag"), a, fout) || !alsBedrag(in, QStringLiteral("looptijd"), n, fout)
        || !alsBedrag(in, QStringLiteral("percentage"), p, fout))
        return false;
    QString reden;
    // A missing result still returns true: the input was well formed, so the output carries a null
    // ContanteWaarde and the reason as a message. False is kept for malformed input.
    const auto w = BerekenContanteWaarde(soort, a, n, p, &reden);
    uit = QJsonObject{{QStringLiteral("ContanteWaarde"), w ? bedragWaarde(*w) : QJsonValue()},
                      {QStringLiteral("meldingen"), foutMelding(reden)}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_ContanteWaarde()
{
    Rekenmodule m;
    m.naam = QStringLiteral("ContanteWaarde");
    m.titel = QStringLiteral("Berekening contante waarde");
    m.helpPagina = QStringLiteral("financieel.html");
    m.paneel.tab = Rekenmodule::Tab::Financieel;
    m.paneel.kolom = 0;
    m.paneel.rij = 0;
    m.paneel.naam = QStringLiteral("PanelGoFinContanteWaarde");
    m.paneel.tekst = QStringLiteral(" Berekeningen contante waarde");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcContanteWaarde;
    // The example asks for soort 2, the series paid at the end of each year: 1000 a year for 15
    // years at 10%.
    m.voorbeeld = QJsonObject{{QStringLiteral("calculator"), m.naam}, {QStringLiteral("soort"), 2},
                              {QStringLiteral("bedrag"), QStringLiteral("1000")}, {QStringLiteral("looptijd"), QStringLiteral("15")},
                              {QStringLiteral("percentage"), QStringLiteral("10")}};
    return m;
}
