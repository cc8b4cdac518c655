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

bool calcBijleenregeling(const QJsonObject &in, QJsonObject &uit, QString &fout)
{
    const QString T = QStringLiteral("Bijleenregeling");
    return eenRecord(
        in, T, Nummer::Zonder, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            Rij r;
            AdviesModule::CalcBijleenregeling(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r), Nummer::Zonder)}};
        },
        uit, fout);
}

} // namespace

Rekenmodule rekenmodule_Bijleenregeling()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Bijleenregeling");
    m.titel = QStringLiteral("Bijleenregeling");
    m.helpPagina = QStringLiteral("berekeningen.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 5;
    m.paneel.naam = QStringLiteral("PanelGoBijleenregeling");
    m.paneel.tekst = QStringLiteral(" Bijleenregeling");
    m.paneel.klantNodig = true;
    m.paneel.naarOverzicht = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Bijleenregeling")}, QStringLiteral("Gegevens Bijleenregeling"), 5};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.bereken = calcBijleenregeling;
    return m;
}
