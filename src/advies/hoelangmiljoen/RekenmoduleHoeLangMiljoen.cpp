/*
 * Exposes the capital-duration calculation as a JSON calculator and as a printable letter.
 * calcHoeLangMiljoen checks and reads the client, the single general row and the pot rows. It then
 * stores them in an in-memory database and runs CalcAdvMiljoen there. The output holds the general
 * row, the pots read back ordered by Nr, and the messages. An optional NaBerekening runs on that
 * same database before it is released; afdrukHoeLangMiljoen uses this hook to build the letter
 * from the calculated rows. rekenmodule_HoeLangMiljoen registers the calculator, its stored
 * tables, its print and an example client.
 */
#include "advies/CalcInvoer.h"
#include "advies/Rekenmodule.h"
#include "advies/AdviesAfdruk.h"
#include "advies/hoelangmiljoen/ppReportHoeLangMiljoen.h"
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

bool calcHoeLangMiljoen(const QJsonObject &in, QJsonObject &uit, QString &fout, const NaBerekening &daarna = {})
{
    // These names serve both as the JSON keys and as the table names the rows are stored in.
    const QString Algemeen = QStringLiteral("AdvAlgemeen");
    const QString Miljoen = QStringLiteral("AdvMiljoen");
    if (!JsonRij::alleenBekendeSleutels(in, {Calculator, Klanten, Algemeen, Miljoen}, fout))
        return false;
    KlantInvoer k;
    Rij algemeen;
    QList<Rij> potten;
    // The general row is read without a number, since there is only one. The pots get their
    // numbers from vulNummers below, and the call fails if those cannot be assigned.
    if (!leesKlant(in, k, fout) || !leesRijUit(in, Algemeen, algemeen, fout, Nummer::Zonder) || !leesRijenUit(in, Miljoen, potten, fout))
        return false;
    // A present but null AdvAlgemeen counts as absent: no general row is stored and the client
    // number comes from the client input.
    const bool metAlgemeen = in.contains(Algemeen) && !in.value(Algemeen).isNull();
    vulKlantNr(algemeen, k);
    for (Rij &p : potten)
        vulKlantNr(p, k);
    if (!vulNummers(potten, fout))
        return false;
    return Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            // With a general row, the client is saved under that row's KlantNr, so the client and
            // its rows share one number.
            const Klant klant = bewaarKlant(db, k, metAlgemeen ? algemeen.geheel(KlantNr) : k.klantNr);
            if (metAlgemeen)
                Database::voegToe(db, Algemeen, algemeen);
            for (const Rij &p : potten)
                Database::voegToe(db, Miljoen, p);
            OpnameMeldingen m;
            AdviesModule::Miljoen r;
            AdviesModule::CalcAdvMiljoen(db, klant, m, r);
            QJsonArray rijen;
            // The pots are read back from the database, ordered by Nr, rather than taken from
            // potten. The output therefore shows the table as CalcAdvMiljoen left it.
            for (const Rij &p : Opslag::lees(db, Miljoen, {}, {Nr}))
                rijen.append(naarJson(Miljoen, p));
            // A zero rowid means the calculation produced no general row; the key is then sent as
            // null.
            uit = QJsonObject{{Algemeen, r.algemeen.rowid() ? QJsonValue(naarJson(Algemeen, r.algemeen, Nummer::Zonder)) : QJsonValue()},
                              {Miljoen, rijen},
                              {QStringLiteral("meldingen"), JsonRij::meldingen(m)}};
            // daarna runs before metGeheugenDatabase returns, so it still sees the rows just
            // stored and calculated.
            if (daarna)
                daarna(db, klant.klantNr);
            return true;
        },
        fout);
}

// The letter with the pots in the order they are used, from what the calculation stored.
int afdrukHoeLangMiljoen(const QJsonObject &invoer, const Rekenmodule::AfdrukOpdracht &o, RapportDocument &doc,
                         QStringList &meldingen, QString &fout)
{
    // gemaakt stays false if the hook never ran or the letter failed, and then fout holds maak's
    // message.
    bool gemaakt = false;
    QJsonObject uit;
    // Return codes: 2 if the calculation failed, 1 if only the letter failed, 0 if both worked.
    // Calculation messages are passed on in both of the last two cases.
    if (!calcHoeLangMiljoen(invoer, uit, fout, [&](QSqlDatabase db, qint64 klantNr) {
            const AdviesAfdruk afdruk = AdviesAfdruk::voorOpdracht(db, klantNr, o.consulent, o.instellingen, o.datum);
            gemaakt = ppReportHoeLangMiljoen::maak(afdruk.brief(), ppReportHoeLangMiljoen::Afdruk::lees(db, klantNr), doc, fout);
        }))
        return 2;
    meldingen << meldingTeksten(uit);
    return gemaakt ? 0 : 1;
}

} // namespace

Rekenmodule rekenmodule_HoeLangMiljoen()
{
    Rekenmodule m;
    m.naam = QStringLiteral("HoeLangMiljoen");
    m.titel = QStringLiteral("Hoe lang duurt een miljoen ?");
    m.helpPagina = QStringLiteral("miljoen.html");
    m.paneel.tab = Rekenmodule::Tab::Advies;
    m.paneel.kolom = 0;
    m.paneel.rij = 6;
    m.paneel.naam = QStringLiteral("PanelGoHoeLangMiljoen");
    m.paneel.tekst = QStringLiteral(" Hoe lang duurt een miljoen ?");
    m.paneel.klantNodig = true;
    m.opslag = Rekenmodule::Opslag{{QStringLiteral("AdvMiljoen"), QStringLiteral("AdvAlgemeen")}, QStringLiteral("Gegevens Hoe lang duurt een miljoen ?"), 6};
    m.keuze = Rekenmodule::Keuze::Geen;
    m.bereken = [](auto &i, auto &u, auto &f) { return calcHoeLangMiljoen(i, u, f); };
    // One print, named miljoen, with no options of its own.
    m.afdrukken = {{QStringLiteral("miljoen"), {}, afdrukHoeLangMiljoen}};
    // Every row gets the example client's KlantNr, the link the calculation uses to find the rows.
    // The monthly withdrawal of 5000 on the general row is what uses up the pots.
    m.vulVoorbeeld = [](QSqlDatabase db, qint64 klantNr) {
        // Three pots at different rates; the lowest is used first.
        Rij a(Tabellen::AdvAlgemeen);
        a.zet(Veld::AdvAlgemeen::KlantNr, klantNr);
        a.zet(Veld::AdvAlgemeen::OpnameMaand, Currency::fromEuros(5000));
        Database::voegToe(db, QStringLiteral("AdvAlgemeen"), a);
        const std::tuple<const char *, int, qint64> potten[] = {
            {"Spaarrekening", 250000, 15000}, {"Beleggingen", 600000, 40000}, {"Deposito", 150000, 25000}};
        for (const auto &[omschrijving, bedrag, perc] : potten) {
            Rij p(Tabellen::AdvMiljoen);
            p.zet(Veld::AdvMiljoen::KlantNr, klantNr);
            p.zet(Veld::AdvMiljoen::Omschrijving, QString::fromUtf8(omschrijving));
            p.zet(Veld::AdvMiljoen::BedragBegin, Currency::fromEuros(bedrag));
            // The rate is set from a raw Currency value, not from euros like the amounts.
            p.zet(Veld::AdvMiljoen::PercentageJaar, Currency::fromRaw(perc));
            Database::voegToe(db, QStringLiteral("AdvMiljoen"), p);
        }
    };
    return m;
}
