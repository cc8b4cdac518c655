/*
 * Connects the borrowing-rule calculation to its callers: a run on the store, the data object
 * behind the window, and the module entry that takes JSON input, returns the recalculated record
 * and prints the letter. Each path goes through CalcBijleenregeling, which fetches the year's
 * record, runs the field calculation on it and writes the result back. Printing then reads the
 * stored record again.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/bijleenregeling/Bijleenregeling.h"
#include "advies/AdviesGegevens.h"
#include "advies/AdviesModule.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "schema/Velden.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

bool AdviesModule::CalcBijleenregeling(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Rij &uit)
{
    bool ok = false;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        uit = RecordVanJaar(db, QStringLiteral("Bijleenregeling"), klant.klantNr, jaar);
        // The copy taken before the calculation lets the write see the record as read beside the
        // record as calculated. The write follows whether or not the calculation finished.
        const Rij gelezen = uit;
        ok = VoerUit(meldingen, [&] { AdviesEngines::CalcBijleenregeling(uit); });
        Database::schrijfVerschil(db, QStringLiteral("Bijleenregeling"), gelezen, uit);
    });
    return ok;
}

// db holds a function rather than a database, so each call asks the data module for its database
// at that moment.
struct BijleenregelingGegevens::Data {
    explicit Data(std::function<QSqlDatabase()> db) : db(std::move(db)) {}
    std::function<QSqlDatabase()> db;
    AdviesWeergave weergave{QStringLiteral("Bijleenregeling")};
};

// The lambda holds dm by reference, so the data module must outlive this object.
BijleenregelingGegevens::BijleenregelingGegevens(TDataModuleAdvies &dm)
    : d(std::make_unique<Data>([&dm] { return dm.DatabaseAdvies(); }))
{
}
BijleenregelingGegevens::~BijleenregelingGegevens() = default;

AdviesWeergave &BijleenregelingGegevens::weergave() { return d->weergave; }
// Builds a new Data with the same database function, which drops the view and whatever it held.
void BijleenregelingGegevens::vergeet() { d = std::make_unique<Data>(d->db); }
void BijleenregelingGegevens::open(qint64 klantNr) { d->weergave.open(d->db(), klantNr, jaar); }
void BijleenregelingGegevens::post() { d->weergave.post(d->db(), jaar); }
void BijleenregelingGegevens::sluit() { d->weergave.sluit(d->db(), jaar); }

bool BijleenregelingGegevens::reken(const AdviesModule::Klant &klant, Meldingen &meldingen)
{
    // The calculated record in uit is dropped here; only what was written and the messages remain.
    Rij uit;
    return AdviesModule::CalcBijleenregeling(d->db(), klant, jaar, meldingen, uit);
}

bool BijleenregelingGegevens::druk(const AdviesAfdruk &afdruk, qint64 klantNr, RapportDocument &doc, QString &fout)
{
    return ppReportBijleenregeling::maak(afdruk.brief(), ppReportBijleenregeling::Afdruk::lees(d->db(), klantNr, jaar), doc,
                                         fout);
}

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

bool calcBijleenregeling(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString T = QStringLiteral("Bijleenregeling");
    return eenRecord(
        in, T, Nummer::Zonder, 2014, true, {},
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            // The return value is not checked: messages land in m, and the JSON holds the record
            // read back from the store after the write, not r itself.
            Rij r;
            AdviesModule::CalcBijleenregeling(db, klant, jaar, m, r);
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r), Nummer::Zonder)}};
        },
        uit, fout, daarna);
}

// The letter of the calculated year, printed from the record the calculation stored.
int afdrukBijleenregeling(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                          QStringList &meldingen, QString &fout)
{
    bool gemaakt = false;
    QJsonObject uit;
    // The letter is made in the callback handed to the calculation, on the database it is given
    // and from the record stored for the year in the input (2014 when absent).
    if (!calcBijleenregeling(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            const int jaar = invoer.value(QStringLiteral("jaar")).toInt(2014);
            gemaakt = ppReportBijleenregeling::maak(afdruk.brief(), ppReportBijleenregeling::Afdruk::lees(db, klantNr, jaar),
                                                    doc, fout);
        }))
        return 2;
    // Returns 2 when the calculation call failed, 1 when it ran but no letter was made, and 0 when
    // the letter is in doc.
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_Bijleenregeling()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Bijleenregeling");
    m.titel = QStringLiteral("Bijleenregeling");
    m.helpPagina = QStringLiteral("bijleenregeling.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    // Column 1 of row 5 on the Advies tab; BVJaNee's entry takes column 0 of the same row.
    m.paneel.kolom = 1;
    m.paneel.rij = 5;
    m.paneel.naam = QStringLiteral("PanelGoBijleenregeling");
    m.paneel.tekst = QStringLiteral(" Bijleenregeling");
    m.paneel.klantNodig = true;
    m.paneel.naarOverzicht = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Bijleenregeling")}, QStringLiteral("Gegevens Bijleenregeling"), 5};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcBijleenregeling(i, u, f); };
    m.afdrukken = {{QStringLiteral("bijleenregeling"), {}, afdrukBijleenregeling}};
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // A move with equity from the old home and a larger mortgage on the new one.
        namespace B = Veld::Bijleenregeling;
        // Suppose the unset fields read as zero and a share of 100 keeps an amount whole. Then x =
        // 300000 - 10000 - 200000 = 90000 and k = 370000. This gives m = 300000, g = 70000 and a
        // reserve of 90000 - 70000 = 20000. The limit is 280000, so the box 3 debt is 20000, the
        // box 1 debt is 280000 and the year-end reserve is 20000.
        Rij r(Tabellen::Bijleenregeling);
        r.zet(B::KlantNr, klantNr);
        r.zet(B::Jaar, 2014);
        r.zet(B::OpbrengstEWOud, Currency::fromEuros(300000));
        r.zet(B::VerkoopkostenEWOud, Currency::fromEuros(10000));
        r.zet(B::EWSchuldOud, Currency::fromEuros(200000));
        r.zet(B::AandeelEWOud, Currency::fromEuros(100));
        r.zet(B::AankoopprijsEWNieuw, Currency::fromEuros(350000));
        r.zet(B::AankoopkostenEWNieuw, Currency::fromEuros(20000));
        r.zet(B::EWSchuldNieuw, Currency::fromEuros(300000));
        r.zet(B::AandeelEWNieuw, Currency::fromEuros(100));
        Database::voegToe(db, QStringLiteral("Bijleenregeling"), r);
    };
    return m;
}
