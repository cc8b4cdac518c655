/*
 * Registers the "Auto van de zaak" calculation module on the Advies tab and supplies its
 * calculation function. calcMetFout runs a single record through eenRecord with 2015 as the year.
 * The table name decides whether CalcAdvAutoZaak or CalcAdvHurenKopen fills the result. The output
 * holds the stored record, read back as JSON, plus the fault number.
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

bool calcMetFout(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout)
{
    // Any table name other than "AdvAutoZaak" runs CalcAdvHurenKopen instead.
    const bool auto_ = T == QLatin1String("AdvAutoZaak");
    return eenRecord(
        in, T, Nummer::Met, 2015, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::MetFout r;
            if (auto_)
                AdviesModule::CalcAdvAutoZaak(db, klant, jaar, m, r);
            else
                AdviesModule::CalcAdvHurenKopen(db, klant, jaar, m, r);
            // For T = "AdvAutoZaak" the object has the keys "AdvAutoZaak" (the record read back
            // from the database) and "AdvAutoZaakError" (r.fout).
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))}, {T + QStringLiteral("Error"), r.fout}};
        },
        uit, fout);
}

} // namespace

Rekenmodule rekenmodule_AutoVdZaak()
{
    Rekenmodule m;
    m.naam = QStringLiteral("AutoVdZaak");
    m.titel = QStringLiteral("Auto van de zaak - ja of nee ?");
    m.helpPagina = QStringLiteral("autovandezaak.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 1;
    m.paneel.rij = 8;
    m.paneel.naam = QStringLiteral("PanelGoAutoVdZaak");
    m.paneel.tekst = QStringLiteral(" Auto van de zaak  ja of nee ?");
    m.paneel.klantNodig = true;
    m.paneel.tipAlsBeschikbaar = QStringLiteral("Deze module wordt momenteel omgezet naar windows");
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("AdvAutoZaak")}, QStringLiteral("Gegevens Auto van de Zaak ja of nee ?"), 7};
    m.keuze = Rekenmodule::Keuze::Jaar;
    // Always passes "AdvAutoZaak", so this module only ever reaches the car branch of calcMetFout.
    m.bereken = [](auto &i, auto &u, auto &f) { return calcMetFout(i, QStringLiteral("AdvAutoZaak"), u, f); };
    return m;
}
