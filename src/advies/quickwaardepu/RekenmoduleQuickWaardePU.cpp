/*
 * Exposes the PU-value quick calculation as a Rekenmodule. The shared leesQuickWaarde reader takes
 * the yearly amount under the key jaarlijks, and BerekenQuickWaardePU values it. The result comes
 * back as the PU value, the value after the latent claim and the age correction.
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

bool calcQuickWaardePU(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QuickWaardeInvoer w;
    // Any failure of the shared reader ends the call with its fout and an untouched uit.
    if (!leesQuickWaarde(in, QStringLiteral("jaarlijks"), w, fout))
        return false;
    const QuickWaardePU r = BerekenQuickWaardePU(w);
    uit = QJsonObject{{QStringLiteral("WaardePU"), geheelWaarde(r.waardePU)},
                      {QStringLiteral("WaardeNaLatenteClaim"), geheelWaarde(r.waardeNaLatenteClaim)},
                      {QStringLiteral("LeeftijdCorr"), r.leeftijdCorr},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_QuickWaardePU()
{
    Rekenmodule m;
    m.naam = QStringLiteral("QuickWaardePU");
    m.titel = QStringLiteral("Waarde PU Erfbelasting");
    m.helpPagina = QStringLiteral("waardepu-erfbelasting.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    // Row 1, between the inheritance-tax and house-usufruct panels of column 1.
    m.paneel.rij = 1;
    m.paneel.naam = QStringLiteral("PanelGoQuickServiceWaardePU");
    m.paneel.tekst = QStringLiteral(" Waarde PU Erfbelasting");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcQuickWaardePU;
    return m;
}
