/*
 * Exposes the inheritance-tax quick calculation as a Rekenmodule. calcQuickSuccessie accepts only
 * an amount and a group besides Calculator and passes them to BerekenQuickSuccessie, the function
 * TFormQuickSuccessie also calls. It returns the share value, exemption, base and tax as JSON.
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

bool calcQuickSuccessie(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    int bedrag = 0, groep = 0;
    // The key check runs first; the chain stops at the first failure and leaves uit unchanged.
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, QStringLiteral("bedrag"), QStringLiteral("groep")}, fout)
        || !alsGeheel(in, QStringLiteral("bedrag"), bedrag, fout) || !alsGeheel(in, QStringLiteral("groep"), groep, fout))
        return false;
    const QuickSuccessie r = BerekenQuickSuccessie(bedrag, groep);
    // TotaalTeBetalen is a money amount and goes through bedragWaarde; the other three are whole
    // numbers.
    uit = QJsonObject{{QStringLiteral("WaardeErfdeel"), geheelWaarde(r.waardeErfdeel)},
                      {QStringLiteral("Vrijstelling"), geheelWaarde(r.vrijstelling)},
                      {QStringLiteral("Grondslag"), geheelWaarde(r.grondslag)},
                      {QStringLiteral("TotaalTeBetalen"), bedragWaarde(r.totaalTeBetalen)},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_QuickSuccessie()
{
    Rekenmodule m;
    m.naam = QStringLiteral("QuickSuccessie");
    m.titel = QStringLiteral("Snelservice Erfbelasting");
    m.helpPagina = QStringLiteral("snelservice-erfbelasting.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    // Row 0: the first panel of column 1 on the Advies tab.
    m.paneel.rij = 0;
    m.paneel.naam = QStringLiteral("PanelGoQuickserviceSuccessie");
    m.paneel.tekst = QStringLiteral(" Snelservice Erfbelasting");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcQuickSuccessie;
    return m;
}
