/*
 * Keeps each advice table's rows for one client as a window reads and edits them, and writes back
 * only what changed since they were read. AdviesWeergave::open reads the rows and keeps a copy as
 * the baseline. bewerk and voegToe change the working list and mark it edited. postSamen writes
 * every edited open view inside one Transactie, and only after the commit do the written rows
 * become the new baseline; a GewijzigdFout rereads every open view of the call. AdviesGegevens
 * ties each table to the client number and the year its window holds.
 */
#include "advies/AdviesGegevens.h"
#include "schema/Velden.h"

#include "advies/AdviesTabellen.h"
#include "clients/TDataModuleAdvies.h"
#include "db/Database.h"
#include "db/Opslag.h"

namespace {
// Column names shared by every advice table: the client filter when reading and the year stamp
// when posting.
const QString KlantNr = QStringLiteral("KlantNr");
const QString Jaar = QStringLiteral("Jaar");
} // namespace

void AdviesWeergave::open(QSqlDatabase db, qint64 klantNr, std::optional<int> jaar)
{
    // Opening an open view leaves it (and its pending edits) as it is.
    if (m_open)
        return;
    // Kept so that leesOpnieuw reads the same client and year again; an empty jaar reads all of
    // the client's rows.
    m_klantNr = klantNr;
    m_jaar = jaar;
    Opslag::Waar waar(KlantNr, klantNr);
    if (jaar)
        waar.gelijk(Jaar, *jaar);
    m_rijen = Opslag::lees(db, m_tabel, waar);
    // The baseline that schrijfVerschil compares against, so a post sends only the difference.
    m_gelezen = m_rijen;
    m_open = true;
    m_bewerkt = false;
}

Rij &AdviesWeergave::bewerk()
{
    // This makes the returned reference point into m_rijen even for a client without rows.
    if (m_rijen.isEmpty()) {
        Rij nieuw(*Schema::tabel(m_tabel));
        nieuw.zet(KlantNr, m_klantNr);
        m_rijen.append(nieuw);
    }
    m_bewerkt = true;
    return m_rijen.first();
}

Rij &AdviesWeergave::voegToe()
{
    Rij nieuw(*Schema::tabel(m_tabel));
    nieuw.zet(KlantNr, m_klantNr);
    m_rijen.append(nieuw);
    m_bewerkt = true;
    return m_rijen.last();
}

QList<Rij> AdviesWeergave::schrijf(QSqlDatabase db, std::optional<int> jaar)
{
    // Written from a copy: only a committed write hands the rows their row ids and versions.
    QList<Rij> rijen = m_rijen;
    // The year overwrites Jaar on every row, including rows that were read without a year filter.
    if (jaar)
        for (Rij &r : rijen)
            r.zet(Jaar, *jaar);
    // Nothing is stored for a client another workstation removed meanwhile.
    for (const Rij &r : rijen)
        if (r.rowid() == 0) {
            // A row id of 0 marks a row that is not yet stored; one such row is enough, so the
            // client is checked once per post.
            Database::eisOuder(db, QStringLiteral("Klanten"), QStringLiteral("Klantnr"), m_klantNr);
            break;
        }
    Database::schrijfVerschil(db, m_tabel, m_gelezen, rijen);
    return rijen;
}

void AdviesWeergave::bewaard(const QList<Rij> &rijen)
{
    m_rijen = rijen;
    m_gelezen = m_rijen;
    m_bewerkt = false;
}

void AdviesWeergave::leesOpnieuw(QSqlDatabase db)
{
    // The edits give way to what the other workstation stored, which the view now holds.
    m_open = false;
    open(db, m_klantNr, m_jaar);
}

void AdviesWeergave::post(QSqlDatabase db, std::optional<int> jaar)
{
    postSamen(db, {{this, jaar}});
}

void AdviesWeergave::postSamen(QSqlDatabase db, const QList<std::pair<AdviesWeergave *, std::optional<int>>> &weergaven)
{
    // Written rows are held back until the commit, so a failed transaction leaves each view's
    // baseline untouched.
    QList<std::pair<AdviesWeergave *, QList<Rij>>> geschreven;
    try {
        Transactie t(db);
        for (const auto &[w, jaar] : weergaven)
            if (w->m_open && w->m_bewerkt)
                geschreven.append({w, w->schrijf(db, jaar)});
        // No view had edits, so nothing is committed and no view changes.
        if (geschreven.isEmpty())
            return;
        t.commit();
    } catch (const GewijzigdFout &) {
        // Every open view of the call is read again, including those without edits, so they all
        // show the same stored state.
        for (const auto &[w, jaar] : weergaven)
            if (w->m_open)
                w->leesOpnieuw(db);
        throw;
    }
    for (const auto &[w, rijen] : geschreven)
        w->bewaard(rijen);
}

void AdviesWeergave::sluit(QSqlDatabase db, std::optional<int> jaar)
{
    post(db, jaar);
    // Reached only when post did not throw; after a GewijzigdFout the view stays open and holds
    // the reread rows.
    m_open = false;
    m_rijen.clear();
    m_gelezen.clear();
}

void AdviesGegevens::OpenTablesWaardePU() { WaardePU.open(db(), m_klantNr, WaardePUJaar); }
void AdviesGegevens::PostTablesWaardePU() { WaardePU.post(db(), WaardePUJaar); }
void AdviesGegevens::CloseTablesWaardePU() { WaardePU.sluit(db(), WaardePUJaar); }
void AdviesGegevens::OpenTablesWaardeVruchtgebruik() { WaardeVruchtgebruik.open(db(), m_klantNr, WaardeVruchtgebruikJaar); }
void AdviesGegevens::PostTablesWaardeVruchtgebruik() { WaardeVruchtgebruik.post(db(), WaardeVruchtgebruikJaar); }
void AdviesGegevens::CloseTablesWaardeVruchtgebruik() { WaardeVruchtgebruik.sluit(db(), WaardeVruchtgebruikJaar); }
void AdviesGegevens::OpenTablesAdvAutoZaak() { AdvAutoZaak.open(db(), m_klantNr, AdvAutoZaakJaar); }
void AdviesGegevens::PostTablesAdvAutoZaak() { AdvAutoZaak.post(db(), AdvAutoZaakJaar); }
void AdviesGegevens::CloseTablesAdvAutoZaak() { AdvAutoZaak.sluit(db(), AdvAutoZaakJaar); }
void AdviesGegevens::OpenTablesAdvHurenKopen() { AdvHurenKopen.open(db(), m_klantNr, AdvHurenKopenJaar); }
void AdviesGegevens::PostTablesAdvHurenKopen() { AdvHurenKopen.post(db(), AdvHurenKopenJaar); }
void AdviesGegevens::CloseTablesAdvHurenKopen() { AdvHurenKopen.sluit(db(), AdvHurenKopenJaar); }

void AdviesGegevens::OpenTablesAdvMiljoen()
{
    AdvAlgemeen.open(db(), m_klantNr, std::nullopt);
    AdvMiljoen.open(db(), m_klantNr, std::nullopt);
}

void AdviesGegevens::PostTablesAdvMiljoen()
{
    // Both views commit together here, whereas CloseTablesAdvMiljoen posts them one after the
    // other, each in its own transaction.
    AdviesWeergave::postSamen(db(), {{&AdvAlgemeen, std::nullopt}, {&AdvMiljoen, std::nullopt}});
}

void AdviesGegevens::CloseTablesAdvMiljoen()
{
    // If this post throws, AdvMiljoen is neither posted nor closed.
    AdvAlgemeen.sluit(db(), std::nullopt);
    AdvMiljoen.sluit(db(), std::nullopt);
}

QList<Rij> AdviesGegevens::PottenOpVolgorde() const
{
    // Read straight from the store, so pending edits in the AdvMiljoen view are not part of this
    // list.
    return Opslag::lees(db(), QStringLiteral("AdvMiljoen"), Opslag::Waar(KlantNr, m_klantNr),
                        {QStringLiteral("PercentageJaar"), QStringLiteral("Nr")});
}

// The handle is held through a pointer, which lets the header get by with a forward declaration of
// QSqlDatabase.
AdviesGegevens::AdviesGegevens(QSqlDatabase db, qint64 klantNr) : m_db(std::make_shared<QSqlDatabase>(db)), m_klantNr(klantNr) {}

AdviesGegevens::AdviesGegevens(const TDataModuleAdvies &dm, qint64 klantNr) : AdviesGegevens(dm.DatabaseAdvies(), klantNr) {}

QSqlDatabase AdviesGegevens::db() const { return *m_db; }
