/*
 * Annuity records in the store. AdviesModule::CalcLijfrente reads a client's record for one year,
 * runs the engine on it and writes back only what changed. LijfrenteGegevens wraps that, the
 * import and the view's open, post and close for the window, fetching the database through a
 * stored getter. The anonymous part serves the JSON calculation and the two prints, and
 * rekenmodule_Lijfrente registers both for the module list, along with sample data.
 */
#include "advies/lijfrente/Lijfrente.h"
#include "advies/AdviesGegevens.h"
#include "advies/AdviesModule.h"
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/AdviesTabellen.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"

#include <QJsonArray>

bool AdviesModule::CalcLijfrente(QSqlDatabase db, const Klant &klant, int jaarIndex, Meldingen &meldingen, Lijfrente &uit)
{
    // jaarIndex is 1-based, so 14 selects the 2014 row.
    const auto &r = AdviesTabellen::lijfrenteParameters()[jaarIndex - 1];
    bool ok = false;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        uit.rec = RecordVanJaar(db, QStringLiteral("Lijfrente"), klant.klantNr, r.jaar);
        // A copy of the record as read, so schrijfVerschil can write only the fields the
        // calculation changed.
        const Rij gelezen = uit.rec;
        uit.maxResRuimte = AdviesEngines::LijfrenteMaxResRuimte(r, klant.geboortedatum);
        // ok comes from VoerUit alone. The difference is written afterwards, whatever VoerUit
        // returned.
        ok = VoerUit(meldingen, [&] { AdviesEngines::CalcLijfrente(r, uit.maxResRuimte, uit.rec, uit.uitkomst); });
        Database::schrijfVerschil(db, QStringLiteral("Lijfrente"), gelezen, uit.rec);
    });
    return ok;
}

bool AdviesModule::ImporteerLijfrenteUitQuiraAdviesV(QSqlDatabase db, const Klant &klant, Meldingen &meldingen)
{
    return ImporteerUitVorigJaar(db, klant, meldingen, QStringLiteral("Lijfrente"), QStringLiteral("lijfrentegegevens"));
}

// --- the record of the window ------------------------------------------------------------------

struct LijfrenteGegevens::Data {
    // The database is kept as a getter, so every call asks again: the data module's connection for
    // the window, or the fixed handle given to the second constructor.
    explicit Data(std::function<QSqlDatabase()> db) : db(std::move(db)) {}
    std::function<QSqlDatabase()> db;
    AdviesWeergave weergave{QStringLiteral("Lijfrente")};
};

// dm is captured by reference, so the data module must outlive this object.
LijfrenteGegevens::LijfrenteGegevens(TDataModuleAdvies &dm)
    : d(std::make_unique<Data>([&dm] { return dm.DatabaseAdvies(); }))
{
}
LijfrenteGegevens::LijfrenteGegevens(QSqlDatabase db) : d(std::make_unique<Data>([db] { return db; })) {}
LijfrenteGegevens::~LijfrenteGegevens() = default;

int LijfrenteGegevens::jaar() const
{
    return AdviesTabellen::lijfrenteParameters()[std::size_t(jaarIndex - 1)].jaar;
}

AdviesWeergave &LijfrenteGegevens::weergave() { return d->weergave; }
// Replaces the view with a fresh one but keeps the same database getter. A reference obtained
// earlier from weergave() then points to the destroyed view, which is why the window's binder
// fetches it through a lambda each time.
void LijfrenteGegevens::vergeet() { d = std::make_unique<Data>(d->db); }
void LijfrenteGegevens::open(qint64 klantNr) { d->weergave.open(d->db(), klantNr, jaar()); }
void LijfrenteGegevens::post() { d->weergave.post(d->db(), jaar()); }
void LijfrenteGegevens::sluit() { d->weergave.sluit(d->db(), jaar()); }

bool LijfrenteGegevens::reken(const AdviesModule::Klant &klant, Meldingen &meldingen, AdviesModule::Lijfrente &uit)
{
    return AdviesModule::CalcLijfrente(d->db(), klant, jaarIndex, meldingen, uit);
}

bool LijfrenteGegevens::importeer(const AdviesModule::Klant &klant, Meldingen &meldingen)
{
    return AdviesModule::ImporteerLijfrenteUitQuiraAdviesV(d->db(), klant, meldingen);
}

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

// Returns the 1-based row of the year, or 0 when the table has no such year; callers use 0 as "not
// found".
int lijfrenteIndex(int jaar)
{
    const auto p = AdviesTabellen::lijfrenteParameters();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].jaar == jaar)
            return int(i) + 1;
    return 0;
}

bool calcLijfrente(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString T = QStringLiteral("Lijfrente");
    // The year check rejects any year without a table row, so inside the lambda lijfrenteIndex
    // never returns 0.
    return eenRecord(
        in, T, Nummer::Met, 2014, true, [](int jaar) { return lijfrenteIndex(jaar) > 0; },
        [&](QSqlDatabase db, const Klant &klant, int jaar, OpnameMeldingen &m, QJsonObject &o) {
            AdviesModule::Lijfrente r;
            AdviesModule::CalcLijfrente(db, klant, lijfrenteIndex(jaar), m, r);
            // Returns the record as read back from the store, together with the reservation cap
            // and the three warning flags.
            o = QJsonObject{{T, naarJson(T, leesTerug(db, T, r.rec))},
                            {QStringLiteral("LijfrenteMaxResRuimte"), JsonRij::bedragWaarde(r.maxResRuimte)},
                            {QStringLiteral("LijfrenteWarning0"), r.uitkomst.warning0},
                            {QStringLiteral("LijfrenteWarning1"), r.uitkomst.warning1},
                            {QStringLiteral("LijfrenteWarning2"), r.uitkomst.warning2}};
        },
        uit, fout, daarna);
}

// The annuity letter ("Report Lijfrente jaarruimte") or the worksheet of the reservation room
// ("Report Lijfrente res.ruimte") of the calculated year.
int afdrukLijfrente(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                    QStringList &meldingen, QString &fout)
{
    bool gemaakt = false;
    QJsonObject uit;
    // Calculates first; the print is built in the follow-up callback. The return is 2 when the
    // calculation fails, 1 when the letter could not be made, and 0 otherwise.
    if (!calcLijfrente(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            // The year is read from the input again, with the same default of 2014.
            const int index = lijfrenteIndex(invoer.value(QStringLiteral("jaar")).toInt(2014));
            if (o.soort == QLatin1String("lijfrente-jaarruimte")) {
                gemaakt = ppReportLijfrente::jaarruimte(afdruk, index, doc, fout);
            } else {
                doc = ppReportLijfrente::resRuimte(afdruk, index);
                gemaakt = true;
            }
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_Lijfrente()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Lijfrente");
    m.titel = QStringLiteral("Lijfrente");
    m.helpPagina = QStringLiteral("lijfrente.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 3;
    m.paneel.naam = QStringLiteral("PanelGoLijfrente");
    m.paneel.tekst = QStringLiteral(" Lijfrente");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumSofinummer;
    m.paneel.eigenPagina = QStringLiteral("Lijfrente");
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Lijfrente")}, QStringLiteral("Gegevens Lijfrente"), 2};
    m.keuze = Rekenmodule::Keuze::Jaar;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcLijfrente(i, u, f); };
    // Both print kinds go to afdrukLijfrente, which tells them apart by o.soort.
    m.afdrukken = {{QStringLiteral("lijfrente-jaarruimte"), {}, afdrukLijfrente},
                   {QStringLiteral("lijfrente-resruimte"), {}, afdrukLijfrente}};
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // Figures that show the annuity notes and the conversion for entrepreneurs.
        Rij r;
        // Traced through the engine for 2014, these figures leave a year room of 0 and cap the
        // reservation room, so warnings 1 and 2 appear.
        r.zet(QStringLiteral("KlantNr"), klantNr);
        r.zet(QStringLiteral("Jaar"), 2014);
        r.zet(QStringLiteral("PersoonlijkInkomen"), Currency::fromEuros(68500));
        r.zet(QStringLiteral("ToenameFOR"), Currency::fromEuros(4200));
        r.zet(QStringLiteral("PensioenGroeiDitJaar"), Currency::fromEuros(900));
        r.zet(QStringLiteral("JaarruimteNietBenut"), Currency::fromEuros(1500));
        r.zet(QStringLiteral("Reserveringsruimte"), Currency::fromEuros(20000));
        r.zet(QStringLiteral("OmzettingFOR"), Currency::fromEuros(15000));
        r.zet(QStringLiteral("SoortLijfrente"), QStringLiteral("1"));
        Database::voegToe(db, QStringLiteral("Lijfrente"), r);
    };
    return m;
}
