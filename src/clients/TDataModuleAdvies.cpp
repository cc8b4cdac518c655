/*
 * Implements client, intermediary and settings storage on the shared connection, using Database
 * and Opslag for reads and writes. Each multi-step write runs inside a Transactie that is
 * committed explicitly at its end; a thrown DatabaseFout skips the commit. klantenGewijzigd is
 * emitted after opening, after an index change and after each stored client, so the list re-reads.
 * Imports from last year's database go into m_importeren and are copied row by row through
 * overTeNemen, which keeps only the fields this year's table has.
 */
#include "clients/TDataModuleAdvies.h"

#include "clients/Ondertekening.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/ImportDatabase.h"
#include "db/Opslag.h"
#include "schema/Velden.h"
#include "db/TabelBron.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Klanten = QStringLiteral("Klanten");
constexpr int CalcLengte = 128;

// No rows gives an empty row shaped by the table's schema; with several rows only the first is
// used.
Rij eersteRij(QSqlDatabase db, const QString &tabel)
{
    const QList<Rij> rijen = Database::lees(db, tabel);
    return rijen.isEmpty() ? Rij(*Schema::tabel(tabel)) : rijen.first();
}

const QString VerbindingVorigJaar =
    QStringLiteral("Er is iets misgegaan tijdens het openen van de\nverbinding met de Quira Advies 2014 Database.");

// The values of one row of another database that this year's table can take: only the
// fields both tables have, empty values left out, the auto-increment key never (the store
// gives a new one) and the link to last year never (it is set from the old key).
Rij overTeNemen(const VreemdeTabel &bron, int rij, const QString &doelTabel)
{
    const Schema::Tabel *doel = Schema::tabel(doelTabel);
    Rij r(*doel);
    for (const QString &kolom : bron.kolommen) {
        // Columns the target table lacks are skipped. Values are stored under the target field's
        // own name, not the source column's spelling.
        const Schema::Veld *veld = doel->veld(kolom);
        if (!veld || veld->type == Schema::Veldtype::AutoInc
            || veld->naam.compare(QStringLiteral("KlantNrVorigJaar"), Qt::CaseInsensitive) == 0)
            continue;
        const QVariant w = bron.waarde(rij, kolom);
        // An empty text counts as no value, so the target field keeps its default.
        if (!w.isValid() || w.toString().isEmpty())
            continue;
        // A value that cannot be converted from its stored form is dropped rather than written.
        const QVariant waarde = Database::uitOpslag(*veld, w);
        if (waarde.isValid())
            r.zet(veld->naam, waarde);
    }
    return r;
}

} // namespace

TDataModuleAdvies::TDataModuleAdvies(QSqlDatabase db, HuidigeKlant &klant, QObject *parent)
    : QObject(parent), m_db(std::make_shared<QSqlDatabase>(db)), m_klant(klant), m_klanten(std::make_unique<TabelBron>(db, Klanten))
{
}

TDataModuleAdvies::~TDataModuleAdvies() = default;

// Both records are read first, so a throw leaves m_open false and emits no signal.
void TDataModuleAdvies::OpenTables()
{
    // Reading both records proves the store is ours and readable before the list shows.
    Consulent();
    Instellingen();
    m_index.clear();
    m_open = true;
    emit klantenGewijzigd();
}

void TDataModuleAdvies::CloseTables() { m_open = false; }

RijBron &TDataModuleAdvies::KlantenBron() const { return *m_klanten; }

Rij TDataModuleAdvies::Consulent() const { return eersteRij(db(), QStringLiteral("Consulent")); }
Rij TDataModuleAdvies::Instellingen() const { return eersteRij(db(), QStringLiteral("Instellingen")); }

bool TDataModuleAdvies::storeEnkel(const QString &tabel, Rij &rij, Meldingen &meldingen)
{
    try {
        // A new row (row id 0) takes the existing record's row id, so it updates that record
        // instead of adding a second one. schrijfVerschil writes only the differences from what is
        // stored.
        Transactie t(db());
        // One record only: a row that appeared meanwhile (another workstation) is updated.
        const QList<Rij> bestaand = Database::lees(db(), tabel);
        const Rij opgeslagen = bestaand.isEmpty() ? Rij(*Schema::tabel(tabel)) : bestaand.first();
        if (rij.rowid() == 0)
            rij.zetRowid(opgeslagen.rowid());
        Database::schrijfVerschil(db(), tabel, opgeslagen, rij);
        t.commit();
    } catch (const DatabaseFout &e) {
        meldingen.fout(QStringLiteral("De gegevens konden niet opgeslagen worden:\n") + e.tekst());
        return false;
    }
    return true;
}

bool TDataModuleAdvies::StoreConsulent(Rij &consulent, Meldingen &meldingen)
{
    return storeEnkel(QStringLiteral("Consulent"), consulent, meldingen);
}

bool TDataModuleAdvies::StoreInstellingen(Rij &instellingen, Meldingen &meldingen)
{
    return storeEnkel(QStringLiteral("Instellingen"), instellingen, meldingen);
}

QStringList TDataModuleAdvies::FillMemoOndertekening() const
{
    return ::FillMemoOndertekening(Consulentgegevens::uitRij(Consulent()));
}

// Only the name and the signal change here; the list itself re-reads when it receives
// klantenGewijzigd.
bool TDataModuleAdvies::ZetIndex(const QString &naam, QString *fout)
{
    if (!m_klanten->kentIndex(naam)) {
        if (fout)
            *fout = QStringLiteral("De index \"%1\" bestaat niet in de tabel Klanten.").arg(naam);
        return false;
    }
    m_index = naam;
    emit klantenGewijzigd();
    return true;
}

qint64 TDataModuleAdvies::ZoekKlant(const QString &begin) const
{
    QString patroon = begin.trimmed();
    if (patroon.isEmpty())
        return 0;
    // What is typed is a value like any other: bound, with the pattern's own signs made plain.
    patroon.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    patroon += u'%';
    // The index is one of the table's declared index names, never typed text.
    const QString volgorde = m_index.isEmpty() || !m_klanten->kentIndex(m_index)
                                 ? QStringLiteral("Klantnr")
                                 : m_index + QStringLiteral(" COLLATE NOCASE, Klantnr");
    const QVariant nr = Database::waarde(
        db(),
        QStringLiteral("SELECT Klantnr FROM Klanten WHERE Klantcode LIKE :code ESCAPE '\\' OR Achternaam LIKE :naam ESCAPE '\\' "
                       "ORDER BY %1 LIMIT 1")
            .arg(volgorde),
        {{QStringLiteral("code"), patroon}, {QStringLiteral("naam"), patroon}});
    // No match gives an invalid value, answered as 0.
    return nr.isValid() ? nr.toLongLong() : 0;
}

void TDataModuleAdvies::VernieuwKlanten() { emit klantenGewijzigd(); }

int TDataModuleAdvies::AantalKlanten() const
{
    return int(Opslag::aantal(db(), Klanten));
}

Rij TDataModuleAdvies::KlantRij(qint64 klantNr) const
{
    // A number of 0 or less answers an empty client row without querying.
    if (klantNr <= 0)
        return Rij(Tabellen::Klanten);
    return Opslag::eerste(db(), Klanten, Opslag::Waar(Veld::Klanten::Klantnr, klantNr));
}

Rij TDataModuleAdvies::HuidigeKlantRij() const { return KlantRij(m_klant.klantNr()); }

qint64 TDataModuleAdvies::StoreKlant(const Rij &klant)
{
    qint64 nr = klant.geheel(QStringLiteral("Klantnr"));
    // The duplicate check and the write are one write transaction: another workstation cannot
    // store the same code in between (the lock is taken before the check reads).
    Transactie t(db());
    const Schema::Veld &codeVeld = *Schema::tabel(Klanten)->veld(u"Klantcode");
    // The code is converted as it will be stored, so the duplicate check compares what will
    // actually be written.
    const QString code = Database::naarOpslag(codeVeld, klant.waarde(QStringLiteral("Klantcode"))).toString();
    // Rows with id zelf are excluded, so a client never conflicts with itself. An empty code is
    // never refused. The throw leaves the transaction uncommitted.
    const auto weigerDubbel = [&](qint64 zelf) {
        if (code.isEmpty())
            return;
        if (Opslag::bestaat(db(), Klanten, Opslag::Waar(Veld::Klanten::Klantcode, code).nietRij(zelf)))
            throw DatabaseFout(QStringLiteral("Klantcode %1 bestaat al.").arg(code));
    };
    if (klant.rowid() == 0) {
        weigerDubbel(0);
        Rij nieuw = klant;
        // The store assigns the number; a number carried over from elsewhere is not ours.
        nieuw.maakLeeg(QStringLiteral("Klantnr"));
        // The insert row carries every field except Klantnr. The row id the write gives it becomes
        // the returned number.
        Rij zonder(Tabellen::Klanten);
        for (const QString &veld : nieuw.velden())
            if (veld.compare(QStringLiteral("Klantnr"), Qt::CaseInsensitive) != 0)
                zonder.zet(veld, nieuw.waarde(veld));
        try {
            Database::schrijfVerschil(db(), Klanten, Rij(), zonder);
        } catch (const DubbelFout &) {
            // Another workstation stored the same code between our check and our insert (on a
            // server the check cannot hold the other one back); the index tells us.
            throw DatabaseFout(QStringLiteral("Klantcode %1 bestaat al.").arg(code));
        }
        nr = zonder.rowid();
    } else {
        Rij nu = klant;
        // A record that has vanished is written as a difference against an empty row.
        const QList<Rij> opgeslagen = Opslag::lees(db(), Klanten, Opslag::Waar().rij(klant.rowid()));
        // Only a changed code is checked: a file that already holds a double from before keeps
        // its other fields editable.
        if (opgeslagen.isEmpty() || opgeslagen.first().tekst(QStringLiteral("Klantcode")) != code)
            weigerDubbel(klant.rowid());
        try {
            Database::schrijfVerschil(db(), Klanten, opgeslagen.isEmpty() ? Rij() : opgeslagen.first(), nu);
        } catch (const DubbelFout &) {
            throw DatabaseFout(QStringLiteral("Klantcode %1 bestaat al.").arg(code));
        }
        // A client row without a Klantnr value answers its row id.
        if (nr == 0)
            nr = klant.rowid();
    }
    // The commit comes before the signal, so the list re-reads only committed data.
    t.commit();
    VernieuwKlanten();
    return nr;
}

void TDataModuleAdvies::DeleteKlant(qint64 klantNr)
{
    Opslag::verwijder(db(), Klanten, Opslag::Waar(Veld::Klanten::Klantnr, klantNr));
}

// For example, code "K1" exists and nieuweKlant is false: the answer is true only when the current
// client's own code is not "K1", meaning another client holds it. An unknown field name is
// compared without conversion.
bool TDataModuleAdvies::bestaat(const QString &veld, const QString &waarde, bool nieuweKlant) const
{
    // Literal comparison, the value bound as a parameter: any character may be in it. The
    // value is compared as it would be stored (cut to the field's size).
    const Schema::Veld *v = Schema::tabel(Klanten)->veld(veld);
    const QString opgeslagen = v ? Database::naarOpslag(*v, waarde).toString() : waarde;
    if (!Opslag::bestaat(db(), Klanten, Opslag::Waar(veld, opgeslagen)))
        return false;
    if (nieuweKlant)
        return true;
    return HuidigeKlantRij().tekst(veld) != opgeslagen;
}

bool TDataModuleAdvies::KlantcodeBestaat(const QString &code, bool nieuweKlant) const
{
    return bestaat(QStringLiteral("Klantcode"), code, nieuweKlant);
}

bool TDataModuleAdvies::SofinummerBestaat(const QString &nummer, bool nieuweKlant) const
{
    return bestaat(QStringLiteral("Sofinummer"), nummer, nieuweKlant);
}

// Example: "Jansen", "P.", "van" gives "Jansen, P. van", cut to 128 characters.
QString TDataModuleAdvies::CalcZoeknaam(const QString &achternaam, const QString &voorletters,
                                        const QString &tussenvoegsel)
{
    QString s = achternaam;
    if (!voorletters.isEmpty())
        s += QStringLiteral(", ") + voorletters;
    if (!tussenvoegsel.isEmpty())
        s += u' ' + tussenvoegsel;
    return s.left(CalcLengte);
}

// Example: "Jansen", "P.", "van" gives "P. van Jansen". A surname alone gives "Jansen" without a
// leading blank.
QString TDataModuleAdvies::CalcCorrespNaam(const QString &achternaam, const QString &voorletters,
                                           const QString &tussenvoegsel)
{
    QString s;
    if (!voorletters.isEmpty())
        s += voorletters;
    if (!tussenvoegsel.isEmpty()) {
        if (!s.isEmpty())
            s += u' ';
        s += tussenvoegsel;
    }
    if (!s.isEmpty())
        s += u' ';
    s += achternaam;
    return s.left(CalcLengte);
}

QString TDataModuleAdvies::CalcZoeknaam(const Rij &k)
{
    return CalcZoeknaam(k.tekst(QStringLiteral("Achternaam")), k.tekst(QStringLiteral("Voorletters")),
                        k.tekst(QStringLiteral("Tussenvoegsel")));
}

QString TDataModuleAdvies::CalcCorrespNaam(const Rij &k)
{
    return CalcCorrespNaam(k.tekst(QStringLiteral("Achternaam")), k.tekst(QStringLiteral("Voorletters")),
                           k.tekst(QStringLiteral("Tussenvoegsel")));
}

QString TDataModuleAdvies::CalcPartnerZoeknaam(const Rij &k)
{
    return CalcZoeknaam(k.tekst(QStringLiteral("Partner_Achternaam")),
                        k.tekst(QStringLiteral("Partner_Voorletters")),
                        k.tekst(QStringLiteral("Partner_Tussenvoegsel")));
}

// Example: "Dorpsstraat", "12", "" gives "Dorpsstraat 12 ", with the trailing blank kept.
QString TDataModuleAdvies::CalcAdres(const Rij &k)
{
    // Both blanks always, also around empty parts.
    return (k.tekst(QStringLiteral("Straat")) + u' ' + k.tekst(QStringLiteral("Huisnummer")) + u' '
            + k.tekst(QStringLiteral("Achtervoegsel"))).left(CalcLengte);
}

bool TDataModuleAdvies::OpenQueryImporteren(Meldingen &meldingen)
{
    // Cleared first, so a failed read leaves an empty list rather than a stale one.
    m_importeren = {};
    const ImportDatabase bron(Aliassen::VorigJaar);
    if (!bron.lees(Klanten, m_importeren)) {
        meldingen.fout(VerbindingVorigJaar);
        return false;
    }
    return true;
}

bool TDataModuleAdvies::ImporteerKlantUitQuiraAdviesV(int rij, Meldingen &meldingen)
{
    // An out-of-range row answers false without a message.
    if (rij < 0 || rij >= m_importeren.rijen.size())
        return false;
    const QString code = m_importeren.tekst(rij, QStringLiteral("Klantcode"));
    const QString sofinummer = m_importeren.tekst(rij, QStringLiteral("Sofinummer"));
    const QString mislukt = QStringLiteral("Er is iets fout gegaan tijdens het importeren.\nKlant: ")
                            + m_importeren.tekst(rij, QStringLiteral("Achternaam"));
    try {
        Transactie t(db());
        // An empty code or number is no duplicate of anything.
        if (!code.isEmpty() && KlantcodeBestaat(code, true)) {
            meldingen.fout(QStringLiteral("Klant kan niet geïmporteerd worden.\nKlantcode ") + code
                           + QStringLiteral(" bestaat al."));
            return false;
        }
        if (!sofinummer.isEmpty() && SofinummerBestaat(sofinummer, true)) {
            meldingen.fout(QStringLiteral("Klant kan niet geïmporteerd worden.\nSofinummer ") + sofinummer
                           + QStringLiteral(" bestaat al."));
            return false;
        }
        // A row with no transferable field counts as a failed import.
        Rij nieuw = overTeNemen(m_importeren, rij, Klanten);
        if (nieuw.velden().isEmpty()) {
            meldingen.fout(mislukt);
            return false;
        }
        // The old number goes into KlantNrVorigJaar, a field overTeNemen itself always skips.
        const QVariant oudNr = m_importeren.waarde(rij, QStringLiteral("Klantnr"));
        if (oudNr.isValid())
            nieuw.zet(QStringLiteral("KlantNrVorigJaar"), QVariant::fromValue<qlonglong>(oudNr.toLongLong()));
        Database::voegToe(db(), Klanten, nieuw);
        t.commit();
    } catch (const Fout &) {
        meldingen.fout(mislukt);
        return false;
    }
    return true;
}

bool TDataModuleAdvies::ImporteerConsulentUitQuiraAdviesV(Meldingen &meldingen)
{
    VreemdeTabel vorig;
    {
        const ImportDatabase bron(Aliassen::VorigJaar);
        if (!bron.lees(QStringLiteral("Consulent"), vorig)) {
            meldingen.fout(VerbindingVorigJaar);
            return false;
        }
    }
    // Exactly one row is required; zero or several stop the import before anything changes.
    if (vorig.rijen.size() != 1) {
        meldingen.fout(QStringLiteral("Het aantal regels in de Consulent tabel van vorig jaar is ongelijk aan 1.\n"
                                      "Het importeren wordt afgebroken."));
        return false;
    }
    try {
        const bool ingevuld = !Database::lees(db(), QStringLiteral("Consulent")).isEmpty();
        // The question is asked only when a record already exists. Any answer but Ok returns
        // without change.
        if (ingevuld
            && meldingen.bevestiging(QStringLiteral("Wilt u de reeds ingevulde gegevens overschrijven ?"))
                   != Meldingen::Antwoord::Ok)
            return false;
        // Removing the old record and storing last year's is one step: a failure keeps the old.
        Transactie t(db());
        Opslag::verwijder(db(), QStringLiteral("Consulent"), {});
        Database::voegToe(db(), QStringLiteral("Consulent"), overTeNemen(vorig, 0, QStringLiteral("Consulent")));
        t.commit();
    } catch (const DatabaseFout &) {
        meldingen.fout(QStringLiteral("Er is iets fout gegaan tijdens het importeren."));
        return false;
    }
    return true;
}

QString TDataModuleAdvies::DatabasePlaats() const
{
    // For SQLite, a name starting with ':' (such as ":memory:") is returned as it is; otherwise
    // the file's folder is returned in native separators. Other drivers give host/database.
    if (db().driverName() == QLatin1String("QSQLITE")) {
        const QString bestand = db().databaseName();
        return bestand.startsWith(u':') ? bestand : QDir::toNativeSeparators(QFileInfo(bestand).absolutePath());
    }
    return db().hostName() + QLatin1Char('/') + db().databaseName();
}

QSqlDatabase TDataModuleAdvies::db() const { return *m_db; }
QSqlDatabase TDataModuleAdvies::DatabaseAdvies() const { return *m_db; }
