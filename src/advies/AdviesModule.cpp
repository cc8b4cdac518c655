/*
 * Runs the advice calculations on a client's stored rows and imports last year's rows. Each
 * calculation goes through MetHerhaling, which runs it as one retryable transaction and passes on
 * only the last attempt's messages. Inside that transaction, RecordVanJaar fetches or creates the
 * row for the year, VoerUit runs the engine and turns a RekenFout into a message and false, and
 * schrijfVerschil writes back the difference from the row as read. CalcAdvMiljoen does the same
 * across the AdvMiljoen pots and the client's AdvAlgemeen row. ImporteerUitVorigJaar copies rows
 * from the previous year's database year by year, all in one transaction.
 */
#include "advies/AdviesModule.h"
#include "clients/TDataModuleAdvies.h"

#include "advies/Reken.h"
#include "db/ImportDatabase.h"
#include "db/Aliassen.h"
#include "core/Datum.h"
#include "core/Meldingen.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "schema/Velden.h"
#include "fiscal/Fiscaal.h"

#include <functional>

namespace AdviesModule {

namespace {

const QString KlantNr = QStringLiteral("KlantNr");
const QString Jaar = QStringLiteral("Jaar");

} // namespace

Rij RecordVanJaar(QSqlDatabase db, const QString &tabel, qint64 klantNr, int jaar)
{
    // When the year has several rows, the first one read is the one used.
    const QList<Rij> rijen = Opslag::lees(db, tabel, Opslag::Waar(KlantNr, klantNr).gelijk(Jaar, jaar));
    if (!rijen.isEmpty())
        return rijen.first();
    // Never a record for a client another workstation removed meanwhile.
    Database::eisOuder(db, QStringLiteral("Klanten"), QStringLiteral("Klantnr"), klantNr);
    // The new row carries only the client and the year; the read-back below hands the caller the
    // row as the store holds it, with its row id.
    Rij nieuw(*Schema::tabel(tabel));
    nieuw.zet(KlantNr, klantNr);
    nieuw.zet(Jaar, jaar);
    // Compared against an empty Rij, so the whole row counts as new.
    Database::schrijfVerschil(db, tabel, Rij(), nieuw);
    return Opslag::lees(db, tabel, Opslag::Waar().rij(nieuw.rowid())).first();
}

bool VoerUit(Meldingen &meldingen, const std::function<void()> &reken)
{
    try {
        reken();
        return true;
    } catch (const Reken::RekenFout &f) {
        meldingen.fout(f.tekst());
        return false;
    }
}

void MetHerhaling(QSqlDatabase db, Meldingen &meldingen, const std::function<void(Meldingen &)> &werk)
{
    // Messages of an attempt are held in poging instead of being shown at once.
    UitgesteldeMeldingen poging(meldingen);
    try {
        Database::metHerhaling(db, [&] {
            // Each attempt starts without messages, so a retry does not repeat what a failed
            // attempt said.
            poging.wis();
            werk(poging);
        });
    } catch (...) {
        // Passed on before the rethrow, so the user sees what the failing attempt said.
        poging.doorgeven();
        throw;
    }
    poging.doorgeven();
}

namespace {

// The age used is the one on 1 January of the year, not on the client's birthday in that year.
int leeftijdOp(const Klant &k, int jaar) { return Fiscaal::LeeftijdOpDatum(QDate(jaar, 1, 1), k.geboortedatum); }

} // namespace

Klant Klant::uit(const Rij &klanten)
{
    Klant k;
    k.klantNr = klanten.geheel(Veld::Klanten::Klantnr);
    k.geboortedatum = Datum::ofNul(klanten.datum(Veld::Klanten::Geboortedatum));
    k.geslacht = klanten.tekst(Veld::Klanten::Geslacht);
    k.klantcode = klanten.tekst(Veld::Klanten::Klantcode);
    // An empty field leaves klantNrVorigJaar unset, which makes the import fall back to the client
    // code.
    if (!klanten.isLeeg(Veld::Klanten::KlantNrVorigJaar))
        k.klantNrVorigJaar = klanten.geheel(Veld::Klanten::KlantNrVorigJaar);
    return k;
}

QString PeriodeTekst(int index)
{
    const auto t = AdviesTabellen::belastingSchijvenIB();
    // A period spans three consecutive entries of the tax table, so both index and index + 2 must
    // lie inside it; index 0 covers entries 0, 1 and 2.
    return QString::number(t[index].jaar) + QStringLiteral(" t/m ") + QString::number(t[index + 2].jaar);
}

namespace {

template <typename F>
bool waarde(QSqlDatabase db, const QString &tabel, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit,
            F engine)
{
    // Stays false if the attempt throws before VoerUit runs; each retry sets it anew.
    bool ok = false;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        uit.rec = RecordVanJaar(db, tabel, klant.klantNr, jaar);
        // The row as read, so only what the engine changed is written.
        const Rij gelezen = uit.rec;
        AdviesEngines::WaardeUitkomst uitkomst;
        // leeftijdCorr goes in and out: the engine starts from the caller's value, and its result
        // is handed back.
        uitkomst.leeftijdCorr = uit.leeftijdCorr;
        ok = VoerUit(meldingen, [&] { engine(uit.rec, leeftijdOp(klant, jaar), klant.geslacht, uitkomst); });
        for (const QString &w : uitkomst.waarschuwingen)
            meldingen.waarschuwing(w);
        uit.leeftijdCorr = uitkomst.leeftijdCorr;
        // Written even when the engine stopped on a RekenFout, so whatever it assigned before the
        // fault is stored.
        Database::schrijfVerschil(db, tabel, gelezen, uit.rec);
    });
    return ok;
}

bool metFout(QSqlDatabase db, const QString &tabel, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit,
             void (*engine)(Rij &, int, AdviesEngines::FoutUitkomst &))
{
    bool ok = false;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        uit.rec = RecordVanJaar(db, tabel, klant.klantNr, jaar);
        const Rij gelezen = uit.rec;
        AdviesEngines::FoutUitkomst uitkomst;
        // These engines receive the year itself rather than an age.
        ok = VoerUit(meldingen, [&] { engine(uit.rec, jaar, uitkomst); });
        for (const QString &f : uitkomst.fouten)
            meldingen.fout(f);
        // uit.fout takes whatever code the engine left in uitkomst.
        uit.fout = uitkomst.fout;
        Database::schrijfVerschil(db, tabel, gelezen, uit.rec);
    });
    return ok;
}

} // namespace

bool CalcWaardePU(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit)
{
    return waarde(db, QStringLiteral("WaardePU"), klant, jaar, meldingen, uit, AdviesEngines::CalcWaardePU);
}

bool CalcWaardeVruchtgebruik(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit)
{
    return waarde(db, QStringLiteral("WaardeVruchtgebruik"), klant, jaar, meldingen, uit,
                  AdviesEngines::CalcWaardeVruchtgebruik);
}

bool CalcAdvAutoZaak(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit)
{
    return metFout(db, QStringLiteral("AdvAutoZaak"), klant, jaar, meldingen, uit, AdviesEngines::CalcAdvAutoZaak);
}

bool CalcAdvHurenKopen(QSqlDatabase db, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit)
{
    return metFout(db, QStringLiteral("AdvHurenKopen"), klant, jaar, meldingen, uit, AdviesEngines::CalcAdvHurenKopen);
}

bool CalcAdvMiljoen(QSqlDatabase db, const Klant &klant, Meldingen &meldingen, Miljoen &uit)
{
    const QString AdvMiljoen = QStringLiteral("AdvMiljoen");
    const QString AdvAlgemeen = QStringLiteral("AdvAlgemeen");
    const Opslag::Waar perKlant(KlantNr, klant.klantNr);
    // The pot with the lowest rate is used first; equal rates in the order they were entered.
    auto leesPotten = [&] {
        return Opslag::lees(db, AdvMiljoen, perKlant, {QStringLiteral("PercentageJaar"), QStringLiteral("Nr")});
    };
    auto leesAlgemeen = [&] {
        const QList<Rij> a = Opslag::lees(db, AdvAlgemeen, perKlant);
        // With no AdvAlgemeen row, a blank one stands in; its row id of 0 tells the code below
        // that nothing is stored yet.
        return a.isEmpty() ? Rij(Tabellen::AdvAlgemeen) : a.first();
    };

    bool ok = true;
    MetHerhaling(db, meldingen, [&](Meldingen &meldingen) {
        QList<Rij> potten = leesPotten();
        Rij algemeen = leesAlgemeen();
        // What is stored now, so every write below writes only what changed since.
        QList<Rij> pottenGelezen = potten;
        Rij algemeenGelezen = algemeen;
        // After each write the baseline follows the row, so a second write of the same row in this
        // attempt sends only the newer changes.
        auto schrijfAlgemeen = [&] {
            Database::schrijfVerschil(db, AdvAlgemeen, algemeenGelezen, algemeen);
            algemeenGelezen = algemeen;
        };
        auto schrijfPot = [&](qsizetype i) {
            Database::schrijfVerschil(db, AdvMiljoen, pottenGelezen[i], potten[i]);
            pottenGelezen[i] = potten[i];
        };
        auto schrijfUitkomst = [&](Currency rest, int jaren, int maanden) {
            // An update of the client's row: without one there is nothing to write.
            if (algemeen.rowid() == 0)
                return;
            algemeen.zet(QStringLiteral("BedragEind"), rest);
            algemeen.zet(QStringLiteral("LooptijdJaar"), jaren);
            algemeen.zet(QStringLiteral("LooptijdMaand"), maanden);
            schrijfAlgemeen();
        };

        // Reset on every attempt, since MetHerhaling may run this lambda again from the start.
        ok = true;
        // Without pots, the stored result is reset to a zero amount and 0 years and 0 months,
        // provided the client has an AdvAlgemeen row.
        if (potten.isEmpty()) {
            schrijfUitkomst(Currency(), 0, 0);
        } else {
            std::vector<AdviesEngines::Pot> werk;
            Currency renteVoorOpname;
            ok = VoerUit(meldingen, [&] {
                // Each pot's compounded monthly rate is derived from its yearly rate and stored
                // before the engine uses it.
                for (qsizetype i = 0; i < potten.size(); ++i) {
                    potten[i].zet(Veld::AdvMiljoen::PercentageMaandSamengest,
                                  AdviesEngines::MaandPercentage(potten[i].bedrag(Veld::AdvMiljoen::PercentageJaar)));
                    schrijfPot(i);
                }
                for (const Rij &p : potten) {
                    AdviesEngines::Pot pot;
                    pot.bedrag = p.bedrag(Veld::AdvMiljoen::BedragBegin);
                    pot.percentage = p.bedrag(Veld::AdvMiljoen::PercentageJaar);
                    pot.percmaandsamen = p.bedrag(Veld::AdvMiljoen::PercentageMaandSamengest);
                    werk.push_back(pot);
                    // renteVoorOpname sums, over all pots, the starting amount taken at the
                    // compounded monthly rate, with each term rounded by Rounding::HalfEven4.
                    renteVoorOpname = Reken::plus(renteVoorOpname,
                                                  Reken::procent(pot.bedrag, pot.percmaandsamen, Rounding::HalfEven4));
                }
            });
            // A RekenFout in the loop above keeps the pots written so far with their new monthly
            // rate and skips the rest.
            if (ok) {
                // On the first calculation for this client, the AdvAlgemeen row is inserted and
                // read back, so it has a row id and schrijfUitkomst below can update it.
                if (algemeen.rowid() == 0) {
                    algemeen.zet(KlantNr, klant.klantNr);
                    algemeen.zet(Veld::AdvAlgemeen::RenteVoorOpname, renteVoorOpname);
                    schrijfAlgemeen();
                    algemeenGelezen = algemeen = leesAlgemeen();
                } else {
                    algemeen.zet(Veld::AdvAlgemeen::RenteVoorOpname, renteVoorOpname);
                    schrijfAlgemeen();
                }
                AdviesEngines::MiljoenUitkomst uitkomst;
                ok = VoerUit(meldingen, [&] {
                    // The engine works on werk, whose pots are read back below for their end
                    // amounts and durations.
                    uitkomst = AdviesEngines::BerekenHoeLangMiljoen(werk, algemeen.bedrag(Veld::AdvAlgemeen::OpnameMaand));
                });
                if (ok) {
                    schrijfUitkomst(uitkomst.rest, uitkomst.jaren, uitkomst.maanden);
                    for (qsizetype i = 0; i < potten.size(); ++i) {
                        // werk holds the pots in the same order as potten, so index i matches.
                        const AdviesEngines::Pot &pot = werk[std::size_t(i)];
                        potten[i].zet(QStringLiteral("BedragEind"), pot.bedrag);
                        potten[i].zet(QStringLiteral("LooptijdJaar"), pot.looptijdjaar);
                        potten[i].zet(QStringLiteral("LooptijdMaand"), pot.looptijdmaand);
                        schrijfPot(i);
                    }
                }
            }
        }
    });
    // Read again after MetHerhaling, so the caller gets what the store holds, with the pots in
    // their order of use.
    uit.algemeen = leesAlgemeen();
    uit.potten = leesPotten();
    return ok;
}

namespace {

// A record whose amounts are all 0 (or empty) holds nothing typed: it is what opening a
// window leaves behind. Amounts that cancel each other out are no such record.
bool zonderBedragen(const Schema::Tabel &tabel, const Rij &rij)
{
    // Only Currency fields count; text, dates and other numbers do not make a row hold something.
    for (const Schema::Veld &veld : tabel.velden)
        if (veld.type == Schema::Veldtype::Currency && !rij.bedrag(veld.naam).isZero())
            return false;
    return true;
}

} // namespace

bool ImporteerUitVorigJaar(QSqlDatabase db, const Klant &klant, Meldingen &meldingen, const QString &tabelNaam,
                           const QString &gegevens)
{
    const Schema::Tabel &tabel = *Schema::tabel(tabelNaam);
    const ImportDatabase bron(Aliassen::VorigJaar);
    VreemdeTabel rijen;
    // Failing to read the source ends the import before anything is written.
    if (!bron.lees(tabelNaam, rijen, Jaar)) {
        meldingen.fout(QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de "
                                      "Quira Advies 2014 Database."));
        return false;
    }
    // The client's number last year: kept when the client was imported from there, otherwise
    // the client with the same code, so that a client typed in anew finds his records too.
    std::optional<qint64> vorigJaar = klant.klantNrVorigJaar;
    // The code match ignores case and surrounding spaces, and the first matching client with a
    // number wins.
    if (!vorigJaar && !klant.klantcode.trimmed().isEmpty()) {
        VreemdeTabel klanten;
        if (bron.lees(QStringLiteral("Klanten"), klanten))
            for (int i = 0; i < klanten.rijen.size() && !vorigJaar; ++i)
                if (klanten.tekst(i, QStringLiteral("Klantcode")).trimmed().compare(klant.klantcode.trimmed(), Qt::CaseInsensitive) == 0
                    && klanten.waarde(i, QStringLiteral("Klantnr")).isValid())
                    vorigJaar = klanten.waarde(i, QStringLiteral("Klantnr")).toLongLong();
    }
    QStringList geimporteerd, bezetteJaren;
    QString jaarTekst;
    try {
        Transactie tr(db);
        // When no client number was found, the loop does not run, and the message below says so.
        for (int i = 0; i < rijen.rijen.size() && vorigJaar; ++i) {
            const QVariant bronKlant = rijen.waarde(i, KlantNr);
            if (!bronKlant.isValid() || bronKlant.toLongLong() != *vorigJaar)
                continue;
            // Kept for the failure message, which names the year being imported when the store
            // failed.
            jaarTekst = rijen.tekst(i, Jaar);
            const QVariant jaar = rijen.waarde(i, Jaar);

            bool bezet = false;
            const QList<Rij> huidige = Opslag::lees(db, tabelNaam, Opslag::Waar(Jaar, jaar).gelijk(KlantNr, klant.klantNr));
            // Rows of this client and year whose amounts are all zero are removed even when
            // another row of that year holds amounts, which then keeps the year from being
            // imported.
            for (const Rij &r : huidige) {
                if (zonderBedragen(tabel, r))
                    Opslag::verwijder(db, tabel.naam, Opslag::Waar().rij(r.rowid()));
                else
                    bezet = true;
            }
            if (bezet) {
                bezetteJaren << jaarTekst;
                continue;
            }

            // The source's own number is never taken (this table gives a new one), nor its
            // client number; fields this year's table does not have are left out.
            Rij nieuw(tabel);
            for (const QString &kolom : rijen.kolommen) {
                const Schema::Veld *veld = tabel.veld(kolom);
                if (!veld || veld->type == Schema::Veldtype::AutoInc || veld->naam == KlantNr)
                    continue;
                const QVariant w = rijen.waarde(i, kolom);
                // Invalid values, and values whose text is empty, are left unset.
                if (!w.isValid() || w.toString().isEmpty())
                    continue;
                const QVariant waarde = Database::uitOpslag(*veld, w);
                if (waarde.isValid())
                    nieuw.zet(veld->naam, waarde);
            }
            // A source row with no usable value adds nothing and is not listed as imported.
            if (nieuw.velden().isEmpty())
                continue;
            nieuw.zet(KlantNr, klant.klantNr);
            Database::voegToe(db, tabelNaam, nieuw);
            geimporteerd << jaarTekst;
        }
        tr.commit();
    } catch (const DatabaseFout &) {
        meldingen.fout(QStringLiteral("Er is iets fout gegaan tijdens het importeren.\nJaar: ") + jaarTekst);
        return false;
    }
    // One message that says what came in and what did not.
    if (!vorigJaar) {
        // Also reached when the client has no code and no number from last year.
        meldingen.informatie(QStringLiteral("Deze klant is niet gevonden in Quira Advies van vorig jaar (niet op "
                                            "klantnummer en niet op klantcode). Er is niets geïmporteerd."));
        return true;
    }
    if (geimporteerd.isEmpty() && bezetteJaren.isEmpty()) {
        meldingen.informatie(QStringLiteral("In Quira Advies van vorig jaar zijn voor deze klant geen %1 gevonden. "
                                            "Er is niets geïmporteerd.").arg(gegevens));
        return true;
    }
    // When some years are occupied and none were imported, the "none imported" text is followed by
    // the list of occupied years, as a warning.
    QString verslag = geimporteerd.isEmpty()
                          ? QStringLiteral("Er zijn geen %1 geïmporteerd.").arg(gegevens)
                          : QStringLiteral("Klaar met importeren.\nGeïmporteerd: de %1 van %2.").arg(gegevens, geimporteerd.join(QStringLiteral(", ")));
    // Occupied years turn the report from information into a warning.
    if (bezetteJaren.isEmpty()) {
        meldingen.informatie(verslag);
    } else {
        verslag += QStringLiteral("\nNiet geïmporteerd: %1, want voor dat jaar zijn al gegevens aanwezig.")
                       .arg(bezetteJaren.join(QStringLiteral(", ")));
        meldingen.waarschuwing(verslag);
    }
    return true;
}

// These overloads only take the database from the data module and call the versions above.
bool CalcWaardePU(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit)
{
    return CalcWaardePU(dm.DatabaseAdvies(), klant, jaar, meldingen, uit);
}

bool CalcWaardeVruchtgebruik(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, Waarde &uit)
{
    return CalcWaardeVruchtgebruik(dm.DatabaseAdvies(), klant, jaar, meldingen, uit);
}

bool CalcAdvMiljoen(const TDataModuleAdvies &dm, const Klant &klant, Meldingen &meldingen, Miljoen &uit)
{
    return CalcAdvMiljoen(dm.DatabaseAdvies(), klant, meldingen, uit);
}

bool CalcAdvAutoZaak(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit)
{
    return CalcAdvAutoZaak(dm.DatabaseAdvies(), klant, jaar, meldingen, uit);
}

bool CalcAdvHurenKopen(const TDataModuleAdvies &dm, const Klant &klant, int jaar, Meldingen &meldingen, MetFout &uit)
{
    return CalcAdvHurenKopen(dm.DatabaseAdvies(), klant, jaar, meldingen, uit);
}

} // namespace AdviesModule
