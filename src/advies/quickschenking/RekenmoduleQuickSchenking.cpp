/*
 * Exposes the gift-tax quick calculation as a Rekenmodule. calcQuickSchenking fills a
 * QuickSchenkingInvoer from JSON, using the same fields TFormQuickSchenking reads from its
 * widgets, runs BerekenQuickSchenking and copies every result field back out under a capitalised
 * key. Whole-number results go through geheelWaarde and money amounts through bedragWaarde,
 * mirroring the window's geheelGetal and bedrag formatting.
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

bool calcQuickSchenking(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    // Only these keys are allowed; the key check runs before any value is read.
    const QStringList bekend{Calculator,
                             QStringLiteral("groep"),
                             QStringLiteral("eenmaligVerhoogd"),
                             QStringLiteral("schenkerBetaalt"),
                             QStringLiteral("totaleWaarde"),
                             QStringLiteral("wozWaarde"),
                             QStringLiteral("percentage"),
                             QStringLiteral("eerderBetaald")};
    QuickSchenkingInvoer s;
    // The chain stops at the first reader that fails and leaves uit untouched. The percentage is
    // read separately below, because its allowed values follow a different rule.
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout) || !alsGeheel(in, QStringLiteral("groep"), s.groep, fout)
        || !alsWaarheid(in, QStringLiteral("eenmaligVerhoogd"), s.eenmaligVerhoogd, fout)
        || !alsWaarheid(in, QStringLiteral("schenkerBetaalt"), s.schenkerBetaalt, fout)
        || !alsBedrag(in, QStringLiteral("totaleWaarde"), s.totaleWaarde, fout)
        || !alsBedrag(in, QStringLiteral("wozWaarde"), s.wozWaarde, fout)
        || !alsBedrag(in, QStringLiteral("eerderBetaald"), s.eerderBetaald, fout))
        return false;
    // The percentage must be one of the listed values. An empty optional means it was neither null
    // nor one of them, and the call fails with the message below.
    const auto p = keuze(in, QStringLiteral("percentage"), {0, 2, 6});
    if (!p) {
        fout = QStringLiteral("percentage moet null, 0, 2 of 6 zijn");
        return false;
    }
    // Only a non-negative choice is stored; otherwise percentage keeps the default of
    // QuickSchenkingInvoer, just as the window does when no percentage is selected.
    if (*p >= 0)
        s.percentage = *p;
    const QuickSchenking r = BerekenQuickSchenking(s);
    // CorrectieReden and GecorrigeerdZichtbaar are passed through as they are; the window shows
    // the corrected total and its reason only when GecorrigeerdZichtbaar is true.
    uit = QJsonObject{{QStringLiteral("Overdrachtsbelasting"), geheelWaarde(r.overdrachtsbelasting)},
                      {QStringLiteral("EerderBetaald"), bedragWaarde(r.eerderBetaald)},
                      {QStringLiteral("TeVerrekenen"), bedragWaarde(r.teVerrekenen)},
                      {QStringLiteral("WaardeSchenking"), geheelWaarde(r.waardeSchenking)},
                      {QStringLiteral("WaardeGebruteerd"), geheelWaarde(r.waardeGebruteerd)},
                      {QStringLiteral("Vrijstelling"), geheelWaarde(r.vrijstelling)},
                      {QStringLiteral("Grondslag"), geheelWaarde(r.grondslag)},
                      {QStringLiteral("TotaalTeBetalen"), bedragWaarde(r.totaalTeBetalen)},
                      {QStringLiteral("Gecorrigeerd"), bedragWaarde(r.gecorrigeerd)},
                      {QStringLiteral("CorrectieReden"), r.correctieReden},
                      {QStringLiteral("GecorrigeerdZichtbaar"), r.gecorrigeerdZichtbaar},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

} // namespace

// Panel in row 4 of column 1 on the Advies tab; in this document the other quick services take
// rows 0 to 3 of that column.
Rekenmodule rekenmodule_QuickSchenking()
{
    Rekenmodule m;
    m.naam = QStringLiteral("QuickSchenking");
    m.titel = QStringLiteral("Snelservice Schenkbelasting");
    m.helpPagina = QStringLiteral("snelservice-schenkbelasting.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 4;
    m.paneel.naam = QStringLiteral("PanelGoQuickserviceSchenking");
    m.paneel.tekst = QStringLiteral(" Snelservice Schenkbelasting");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcQuickSchenking;
    return m;
}
