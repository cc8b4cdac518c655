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

bool calcWaarde(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout)
{
    const bool pu = T == QLatin1String("WaardePU");
    return eenRecord(
        in, T, pu ? Nummer::Zonder : Nummer::Met, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Waarde r;
            if (pu)
                AdviesModule::CalcWaardePU(db, klant, jaar, m, r);
            else
                AdviesModule::CalcWaardeVruchtgebruik(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec), pu ? Nummer::Zonder : Nummer::Met)}, {T + QStringLiteral("LeeftijdCorr"), r.leeftijdCorr}};
        },
        uit, fout);
}

} // namespace

Rekenmodule rekenmodule_WaardePU()
{
    Rekenmodule m;
    m.naam = QStringLiteral("WaardePU");
    m.titel = QStringLiteral("Waarde PU Box 3");
    m.helpPagina = QStringLiteral("berekeningen.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 4;
    m.paneel.naam = QStringLiteral("PanelGoWaardePU");
    m.paneel.tekst = QStringLiteral(" Waarde PU Box 3");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumGeslachtSofinummer;
    m.paneel.naarOverzicht = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("WaardePU")}, QStringLiteral("Gegevens Waarde PU Box 3"), 3};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcWaarde(i, QStringLiteral("WaardePU"), u, f); };
    return m;
}
