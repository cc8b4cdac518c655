/*
 * Runs the box 3 valuation of a periodic payment outside the window, from JSON input for one
 * client record, and prints its letter. calcWaarde hands eenRecord the table name, a callback that
 * values the record and returns it as JSON with the age the valuation used, and an optional
 * NaBerekening step. The print entry uses that step to build the letter from the database.
 * rekenmodule_WaardePU registers the calculation with its panel, storage, print entry and sample
 * record.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/waardepu/ppReportWaardePU.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Velden.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcWaarde(const QJsonObject &in, const QString &T, QJsonObject &uit, QString &fout,
                const NaBerekening &daarna = {})
{
    // Only the table name "WaardePU" gets Nummer::Zonder and CalcWaardePU; any other name is
    // valued as usufruct with Nummer::Met.
    const bool pu = T == QLatin1String("WaardePU");
    return eenRecord(
        in, T, pu ? Nummer::Zonder : Nummer::Met, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Waarde r;
            if (pu)
                AdviesModule::CalcWaardePU(db, klant, jaar, m, r);
            else
                AdviesModule::CalcWaardeVruchtgebruik(db, klant, jaar, m, r);
            // The record is read back through leesTerug after the valuation. The result holds it
            // under the table name, and the age correction under that name plus "LeeftijdCorr",
            // e.g. "WaardePULeeftijdCorr".
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec), pu ? Nummer::Zonder : Nummer::Met)}, {T + QStringLiteral("LeeftijdCorr"), r.leeftijdCorr}};
        },
        uit, fout, daarna);
}

// The letter of the calculated year, printed from the record the calculation stored.
int afdrukWaardePU(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
              QStringList &meldingen, QString &fout)
{
    // Returns 2 when the calculation fails (fout filled), 1 when it ran but gave no letter, and 0
    // when the letter is made. Whenever the calculation succeeds, its messages are appended.
    bool gemaakt = false;
    QJsonObject uit;
    // If the after-step never runs, gemaakt stays false and the result is 1.
    if (!calcWaarde(invoer, QStringLiteral("WaardePU"), uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            const AdviesBriefGegevens g = afdruk.brief();
            // The letter's year comes from the input's "jaar"; when that is absent or not a
            // number, 2014 is used.
            const int jaar = invoer.value(QStringLiteral("jaar")).toInt(2014);
            gemaakt = ppReportWaardePU::maak(g, ppReportWaardePU::Afdruk::lees(db, g, jaar), doc, fout);
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_WaardePU()
{
    Rekenmodule m;
    m.naam = QStringLiteral("WaardePU");
    m.titel = QStringLiteral("Waarde periodieke uitkering");
    m.helpPagina = QStringLiteral("waardepu.html");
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
    m.afdrukken = {{QStringLiteral("waardepu"), {}, afdrukWaardePU}};
    m.bereken = [](auto &i, auto &u, auto &f) { return calcWaarde(i, QStringLiteral("WaardePU"), u, f); };
    // Stores one sample row: code 1, year 2014 and 12000 euros a year. It has no ages or term,
    // since code 1 asks for none of the four fields.
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // A life-long payment of the client, already started.
        Rij r(Tabellen::WaardePU);
        r.zet(Veld::WaardePU::KlantNr, klantNr);
        r.zet(Veld::WaardePU::Jaar, 2014);
        r.zet(Veld::WaardePU::Code, 1);
        r.zet(Veld::WaardePU::JaarlijkseUitkering, Currency::fromEuros(12000));
        Database::voegToe(db, QStringLiteral("WaardePU"), r);
    };
    return m;
}
