/*
 * Exposes the house-usufruct quick calculation as a Rekenmodule. leesQuickWaarde fills a
 * QuickWaardeInvoer from JSON, with the house value under the key woningwaarde.
 * BerekenQuickVruchtgebruik, which TFormQuickVruchtgebruik also uses, then gives the yearly
 * enjoyment, the usufruct and the bare ownership.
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

bool calcQuickVruchtgebruik(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    QuickWaardeInvoer w;
    // The key name is the only difference from the PU module's read, which uses jaarlijks with the
    // same reader.
    if (!leesQuickWaarde(in, QStringLiteral("woningwaarde"), w, fout))
        return false;
    const QuickVruchtgebruik r = BerekenQuickVruchtgebruik(w);
    uit = QJsonObject{{QStringLiteral("Genotsrecht"), geheelWaarde(r.genotsrecht)},
                      {QStringLiteral("Vruchtgebruik"), geheelWaarde(r.vruchtgebruik)},
                      {QStringLiteral("BlootEigendom"), geheelWaarde(r.blootEigendom)},
                      {QStringLiteral("LeeftijdCorr"), r.leeftijdCorr},
                      {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_QuickVruchtgebruik()
{
    Rekenmodule m;
    m.naam = QStringLiteral("QuickVruchtgebruik");
    m.titel = QStringLiteral("Waarde Vruchtgebruik Erfbelasting");
    m.helpPagina = QStringLiteral("vruchtgebruik-erfbelasting.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 2;
    m.paneel.naam = QStringLiteral("PanelGoQuickServiceVruchtgebruik");
    m.paneel.tekst = QStringLiteral(" Bl.eigendom / Vr.gebruik Erfb.");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcQuickVruchtgebruik;
    return m;
}
