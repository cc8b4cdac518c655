/*
 * Connects the averaging calculation to the store, to the window and to the calculation-module
 * interface. AdviesModule::CalcMiddeling reads a period's three year records and its total record
 * inside MetHerhaling, runs the engine under VoerUit, and writes back only the fields that
 * changed. MiddelingGegevens holds the views a window binds to and sends open, post, close and
 * calculation to the database its function returns. calcMiddeling takes JSON input, stores it in
 * an in-memory database, runs the same calculation and returns the records as read back, along
 * with flags and messages. afdrukMiddeling prints the letter from that database before it is gone.
 */
#include "advies/middeling/Middeling.h"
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
#include "fiscal/Fiscaal.h"
#include "schema/Velden.h"

#include <QJsonArray>

bool AdviesModule::CalcMiddeling(QSqlDatabase db, const Klant &klant, int periode, Meldingen &meldingen, Middeling &uit)
{
    const auto t = AdviesTabellen::belastingSchijvenIB();
    bool ok = false;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        Rij jaren[3];
        for (int k = 0; k < 3; ++k) {
            // Year k of the period is entry periode + k of the tax-bracket table, and the total
            // record is stamped with the third year.
            const int jaar = t[periode + k].jaar;
            jaren[k] = RecordVanJaar(db, QStringLiteral("Middeling"), klant.klantNr, jaar);
            uit.leeftijd[k] = Fiscaal::LeeftijdOpDatum(QDate(jaar, 1, 1), klant.geboortedatum);
            uit.aow[k] = AdviesEngines::AOWLeeftijdBereikt(klant.geboortedatum, jaar);
        }
        Rij totaal = RecordVanJaar(db, QStringLiteral("MiddelingTotaal"), klant.klantNr, t[periode + 2].jaar);
        // Copies of the records as read, so schrijfVerschil can compare them and write only what
        // the calculation changed.
        const Rij jarenGelezen[3] = {jaren[0], jaren[1], jaren[2]};
        const Rij totaalGelezen = totaal;
        // ok holds whether the engine ran without a fault, and the records are written back and
        // uit is filled after the call either way.
        ok = VoerUit(meldingen, [&] { AdviesEngines::CalcMiddeling(jaren, totaal, uit.aow, uit.uitkomst); });
        for (int k = 0; k < 3; ++k) {
            Database::schrijfVerschil(db, QStringLiteral("Middeling"), jarenGelezen[k], jaren[k]);
            uit.jaren[k] = jaren[k];
        }
        Database::schrijfVerschil(db, QStringLiteral("MiddelingTotaal"), totaalGelezen, totaal);
        uit.totaal = totaal;
    });
    return ok;
}

bool AdviesModule::ImporteerMiddelingUitQuiraAdviesV(QSqlDatabase db, const Klant &klant, Meldingen &meldingen)
{
    return ImporteerUitVorigJaar(db, klant, meldingen, QStringLiteral("Middeling"), QStringLiteral("middelingsgegevens"));
}

// --- the records of the window ---------------------------------------------------------------

struct MiddelingGegevens::Data {
    // The database is fetched through a function: the data-module form asks dm on each call, while
    // the QSqlDatabase form returns its captured copy.
    explicit Data(std::function<QSqlDatabase()> db) : db(std::move(db)) {}
    std::function<QSqlDatabase()> db;
    qint64 klantNr = 0;
    AdviesWeergave jaren[3] = {AdviesWeergave(QStringLiteral("Middeling")), AdviesWeergave(QStringLiteral("Middeling")),
                               AdviesWeergave(QStringLiteral("Middeling"))};
    AdviesWeergave totaal{QStringLiteral("MiddelingTotaal")};
};

MiddelingGegevens::MiddelingGegevens(TDataModuleAdvies &dm)
    : d(std::make_unique<Data>([&dm] { return dm.DatabaseAdvies(); }))
{
}
MiddelingGegevens::MiddelingGegevens(QSqlDatabase db) : d(std::make_unique<Data>([db] { return db; })) {}
MiddelingGegevens::~MiddelingGegevens() = default;

int MiddelingGegevens::jaar(int k) const
{
    // k is 1-based here, so jaar(1) is the period's first year, at table index periode.
    return AdviesTabellen::belastingSchijvenIB()[std::size_t(periode + k - 1)].jaar;
}

// k is 0-based here, unlike in jaar.
AdviesWeergave &MiddelingGegevens::jaarWeergave(int k) { return d->jaren[k]; }
AdviesWeergave &MiddelingGegevens::totaal() { return d->totaal; }

// Replaces all state with a fresh Data that keeps only the database function, so the client number
// and all views start over.
void MiddelingGegevens::vergeet() { d = std::make_unique<Data>(d->db); }

void MiddelingGegevens::open(qint64 klantNr)
{
    d->klantNr = klantNr;
    const QSqlDatabase db = d->db();
    for (int k = 0; k < 3; ++k)
        d->jaren[k].open(db, klantNr, jaar(k + 1));
    d->totaal.open(db, klantNr, jaar(3));
}

void MiddelingGegevens::post()
{
    AdviesWeergave::postSamen(d->db(), {{&d->jaren[0], jaar(1)},
                                                       {&d->jaren[1], jaar(2)},
                                                       {&d->jaren[2], jaar(3)},
                                                       {&d->totaal, jaar(3)}});
}

void MiddelingGegevens::sluit()
{
    const QSqlDatabase db = d->db();
    for (int k = 0; k < 3; ++k)
        d->jaren[k].sluit(db, jaar(k + 1));
    d->totaal.sluit(db, jaar(3));
}

void MiddelingGegevens::overnemenBinnenland(int k)
{
    // k is 1-based; copies the computed tax into the levied field of the edited record.
    Rij &r = d->jaren[k - 1].bewerk();
    r.zet(Veld::Middeling::BelastingGeheven, r.waarde(Veld::Middeling::BelastingBerekend));
}

void MiddelingGegevens::overnemenBuitenland(int k)
{
    Rij &r = d->jaren[k - 1].bewerk();
    r.zet(Veld::Middeling::BelastingGehevenBuitenl, r.waarde(Veld::Middeling::BelastingBerekendBuitenl));
}

bool MiddelingGegevens::reken(const AdviesModule::Klant &klant, Meldingen &meldingen, AdviesModule::Middeling &uit)
{
    return AdviesModule::CalcMiddeling(d->db(), klant, periode, meldingen, uit);
}

bool MiddelingGegevens::importeer(const AdviesModule::Klant &klant, Meldingen &meldingen)
{
    return AdviesModule::ImporteerMiddelingUitQuiraAdviesV(d->db(), klant, meldingen);
}

namespace {

using namespace CalcInvoer;
using namespace Snelberekeningen;
using AdviesModule::Klant;

// Rejects unknown keys and a periode outside 0 to AantalPeriodes - 1 (default 11). It allows at
// most three rows and pads with empty rows to exactly three, then fills the client numbers before
// opening the in-memory database.
bool calcMiddeling(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    const QString Middeling = QStringLiteral("Middeling");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Middeling, QStringLiteral("periode")}, fout))
        return false;
    int periode = 11;
    if (!leesOptie(in, QStringLiteral("periode"), 11, periode, fout))
        return false;
    if (periode < 0 || periode >= AdviesModule::AantalPeriodes) {
        fout = QStringLiteral("periode moet 0 tot en met 12 zijn");
        return false;
    }
    KlantInvoer k;
    QList<Rij> rijen;
    if (!leesKlant(in, k, fout) || !leesRijenUit(in, Middeling, rijen, fout))
        return false;
    if (rijen.size() > 3) {
        fout = QStringLiteral("Middeling heeft drie rijen, een per jaar van de periode");
        return false;
    }
    while (rijen.size() < 3)
        rijen << Rij();
    for (Rij &r : rijen)
        vulKlantNr(r, k);
    if (!vulNummers(rijen, fout))
        return false;
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            // The client is stored under the number of the first row.
            const Klant klant = bewaarKlant(db, k, rijen[0].geheel(KlantNr));
            const auto t = AdviesTabellen::belastingSchijvenIB();
            for (int j = 0; j < 3; ++j) {
                // Each row is stamped with its year in the period before insertion, so
                // CalcMiddeling finds it by that year.
                rijen[j].zet(Jaar, t[periode + j].jaar);
                Database::voegToe(db, Middeling, rijen[j]);
            }
            OpnameMeldingen m;
            AdviesModule::Middeling r;
            // Its return value is not used; any messages collected in m go out under "meldingen".
            AdviesModule::CalcMiddeling(db, klant, periode, m, r);
            QJsonArray jaren, aow, leeftijden, geheven, gehevenBuitenl;
            for (const Rij &rij : r.jaren)
                jaren.append(naarJson(Middeling, leesTerug(db, Middeling, rij)));
            for (int j = 0; j < 3; ++j) {
                aow.append(r.aow[j]);
                leeftijden.append(r.leeftijd[j]);
                geheven.append(r.uitkomst.tekenGeheven[j]);
                gehevenBuitenl.append(r.uitkomst.tekenGehevenBuitenl[j]);
            }
            uit = QJsonObject{
                {Middeling, jaren},
                {QStringLiteral("MiddelingTotaal"),
                 naarJson(QStringLiteral("MiddelingTotaal"), leesTerug(db, QStringLiteral("MiddelingTotaal"), r.totaal), Nummer::Zonder)},
                {QStringLiteral("MiddelingWarning7"), r.uitkomst.warning7},
                {QStringLiteral("MiddelingAOWLeeftJaar"), aow},
                {QStringLiteral("MiddelingLeeftijdJaar"), leeftijden},
                {QStringLiteral("tekens"),
                 QJsonObject{{QStringLiteral("geheven"), geheven}, {QStringLiteral("gehevenBuitenl"), gehevenBuitenl}}},
                {QStringLiteral("uitlegBuitenland"),
                 r.uitkomst.uitlegBuitenland ? QJsonValue(*r.uitkomst.uitlegBuitenland) : QJsonValue()},
                {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            // Runs while the in-memory database still exists, so a print can read the stored
            // records.
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

// "Report Middeling" of the calculated period, from the records the calculation stored.
int afdrukMiddeling(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                    QStringList &meldingen, QString &fout)
{
    // Returns 2 when the calculation input was rejected, 1 when it ran but the letter was not
    // made, and 0 when both succeeded. periode is read again with the same default of 11.
    bool gemaakt = false;
    QJsonObject uit;
    if (!calcMiddeling(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            gemaakt = ppReportMiddeling::maak(afdruk, invoer.value(QStringLiteral("periode")).toInt(11), doc, fout);
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_Middeling()
{
    Rekenmodule m;
    m.naam = QStringLiteral("Middeling");
    m.titel = QStringLiteral("Middeling");
    m.helpPagina = QStringLiteral("middeling.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 2;
    m.paneel.naam = QStringLiteral("PanelGoMiddeling");
    m.paneel.tekst = QStringLiteral(" Middeling");
    m.paneel.klantNodig = true;
    m.paneel.controle = Rekenmodule::Controle::GeboortedatumSofinummer;
    m.paneel.eigenPagina = QStringLiteral("Middeling");
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("Middeling"), QStringLiteral("MiddelingTotaal")}, QStringLiteral("Gegevens Middeling"), 1};
    m.keuze = Rekenmodule::Keuze::Periode;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcMiddeling(i, u, f); };
    m.afdrukken = {{QStringLiteral("middeling"), {}, afdrukMiddeling}};
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // Figures that show the warnings and the explanation of foreign income.
        const qint64 inkomens[3] = {82000, 14000, 26000}, geheven[3] = {35000, 4600, 0}, buitenland[3] = {12000, 0, 0};
        for (int k = 0; k < 3; ++k) {
            Rij r;
            r.zet(QStringLiteral("KlantNr"), klantNr);
            r.zet(QStringLiteral("Jaar"), 2012 + k);
            r.zet(QStringLiteral("InkomenBox1"), Currency::fromEuros(inkomens[k]));
            r.zet(QStringLiteral("BelastingGeheven"), Currency::fromEuros(geheven[k]));
            r.zet(QStringLiteral("InkomenBox1Buitenland"), Currency::fromEuros(buitenland[k]));
            if (k == 0)
                r.zet(QStringLiteral("BelastingGehevenBuitenl"), Currency::fromEuros(20000));
            Database::voegToe(db, QStringLiteral("Middeling"), r);
        }
    };
    return m;
}
