/*
 * Registers the "HurenKopen" calculation module. It sets the name, title, help page, panel
 * position on the advice tab, storage in AdvHurenKopen and a choice of year. Its calculator runs
 * the rent-or-buy calculation on the client's record for that year. It returns the record as
 * stored afterwards, together with the calculation's error value, as JSON.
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

// Table T decides the calculation: AdvAutoZaak runs CalcAdvAutoZaak, and any other name runs
// CalcAdvHurenKopen. For T = "AdvHurenKopen" the result holds keys "AdvHurenKopen" (the record)
// and "AdvHurenKopenError".
bool calcMetFout(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout)
{
    const bool auto_ = T == QLatin1String("AdvAutoZaak");
    return eenRecord(
        in, T, Nummer::Met, 2015, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::MetFout r;
            if (auto_)
                AdviesModule::CalcAdvAutoZaak(db, klant, jaar, m, r);
            else
                AdviesModule::CalcAdvHurenKopen(db, klant, jaar, m, r);
            // The record is read back from the database after the calculation, so the JSON shows
            // the stored totals rather than only the inputs.
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))}, {T + QStringLiteral("Error"), r.fout}};
        },
        uit, fout);
}

} // namespace

Rekenmodule rekenmodule_HurenKopen()
{
    Rekenmodule m;
    m.naam = QStringLiteral("HurenKopen");
    m.titel = QStringLiteral("Huren of kopen ?");
    m.helpPagina = QStringLiteral("hurenofkopen.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 7;
    m.paneel.naam = QStringLiteral("PanelGoOmslagHurenKopen");
    m.paneel.tekst = QStringLiteral(" Omslagpunt huren / kopen");
    m.paneel.klantNodig = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("AdvHurenKopen")}, QStringLiteral("Gegevens Huren of Kopen"), 8};
    m.keuze = Rekenmodule::Keuze::Jaar;
    // Always passes AdvHurenKopen, so the AdvAutoZaak branch is never taken through this module.
    m.bereken = [](auto &i, auto &u, auto &f) { return calcMetFout(i, QStringLiteral("AdvHurenKopen"), u, f); };
    return m;
}
