/*
 * Registers the legacy-usufruct quick calculation for use without its window. calcQuickLegaat
 * checks the keys and fields of a JSON object, passes them to BerekenQuickLegaatVruchtgebruik (the
 * same function the window calls) and returns the value as JSON. The Rekenmodule built below
 * carries that function, together with the panel's place and captions.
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

bool calcQuickLegaat(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    // The input may hold only these keys, Calculator included; the key check runs before any value
    // is read.
    const QStringList bekend{Calculator, QStringLiteral("bedrag"), QStringLiteral("percentage"),
                             QStringLiteral("leeftijd"), QStringLiteral("geslacht"), QStringLiteral("samengesteld")};
    int bedrag = 0, leeftijd = 0;
    Currency p;
    QString geslacht, samengesteld;
    // Evaluation stops at the first reader that returns false; uit is then left untouched and fout
    // holds whatever the failing step put there.
    if (!JsonRij::alleenBekendeSleutels(in, bekend, fout) || !alsGeheel(in, QStringLiteral("bedrag"), bedrag, fout)
        || !alsBedrag(in, QStringLiteral("percentage"), p, fout) || !alsGeheel(in, QStringLiteral("leeftijd"), leeftijd, fout)
        || !alsLetter(in, QStringLiteral("geslacht"), geslacht, fout)
        || !alsLetter(in, QStringLiteral("samengesteld"), samengesteld, fout))
        return false;
    // Only an exact "J" selects a compound rate; "j", "N" or an empty string all give a simple
    // rate, the same comparison the window makes.
    const qint64 v = BerekenQuickLegaatVruchtgebruik(bedrag, p, leeftijd, geslacht, samengesteld == QLatin1String("J"));
    // meldingen is always an empty array here.
    uit = QJsonObject{{QStringLiteral("Vruchtgebruik"), geheelWaarde(v)}, {QStringLiteral("meldingen"), QJsonArray()}};
    return true;
}

} // namespace

Rekenmodule rekenmodule_QuickLegaatVruchtgebruik()
{
    Rekenmodule m;
    m.naam = QStringLiteral("QuickLegaatVruchtgebruik");
    m.titel = QStringLiteral("Waarde Vruchtgebruik Erfbelasting");
    m.helpPagina = QStringLiteral("legaat-vruchtgebruik.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 3;
    m.paneel.naam = QStringLiteral("PanelGoQuickServiceLegaatVruchtgebruik");
    m.paneel.tekst = QStringLiteral(" Vruchtgebruik Erfbelasting");
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = calcQuickLegaat;
    return m;
}
