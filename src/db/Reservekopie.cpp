#include "db/Reservekopie.h"

#include "core/Fout.h"
#include "db/Database.h"
#include "db/DatabaseMelding.h"
#include "db/Rekenstempel.h"
#include "db/TabelInhoud.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Reservekopie {

namespace {

// What marks a file as one of our backups, in a table no database of ours has.
const QString KopTabel = QStringLiteral("QuiraReservekopie");
const QString InhoudTabel = QStringLiteral("QuiraReservekopieTabel");
const QString Soort = QStringLiteral("Reservekopie van Quira Advies 2015");

QString getoond(const QString &pad)
{
    return QDir::toNativeSeparators(QFileInfo(pad).absoluteFilePath());
}

// A private connection to a file, closed and removed when it goes out of scope. Read-only opens
// it as an unchanging file, so a look leaves not even a journal behind.
class Bestand
{
public:
    Bestand(const QString &pad, bool alleenLezen)
    {
        static std::atomic<int> volgnummer{0};
        m_naam = QStringLiteral("Reservekopie%1").arg(++volgnummer);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_naam);
        if (alleenLezen) {
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(pad).absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?mode=ro&immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        } else {
            db.setDatabaseName(pad);
        }
        if (!db.open())
            m_fout = DatabaseMelding::bestandNietOpen(db.lastError(), pad);
    }
    ~Bestand() { Database::sluit(m_naam); }
    bool open() const { return m_fout.isEmpty(); }
    QString fout() const { return m_fout; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_naam, false); }

private:
    QString m_naam;
    QString m_fout;
};

// The counts and fingerprints a backup recorded when it was made.
QList<TabelInhoud::Telling> vastgelegd(QSqlDatabase kopie)
{
    QList<TabelInhoud::Telling> tellingen;
    QSqlQuery q = Database::vraag(kopie, QStringLiteral("SELECT Tabel, Aantal, Controlegetal FROM \"%1\" ORDER BY rowid")
                                             .arg(InhoudTabel));
    while (q.next())
        tellingen << TabelInhoud::Telling{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString().toLatin1()};
    return tellingen;
}

// The counts found in a backup or a restored database, to compare with what the backup
// recorded. A backup made before the calculation stamps travelled along recorded no count for
// them; its stamps are then taken as they are rather than calling an intact backup damaged.
QList<TabelInhoud::Telling> teVergelijken(const QList<TabelInhoud::Telling> &vastgelegd, QList<TabelInhoud::Telling> gevonden)
{
    const auto isStempels = [](const TabelInhoud::Telling &t) { return t.tabel == Rekenstempel::Tabel; };
    if (std::none_of(vastgelegd.begin(), vastgelegd.end(), isStempels))
        gevonden.removeIf(isStempels);
    return gevonden;
}

// Writes what marks the copy in `pad` as ours and what its tables hold, and leaves it as one
// file without a journal beside it.
void legVast(const QString &pad, const QString &bron, const QList<TabelInhoud::Telling> &verwacht)
{
    Bestand kopie(pad, false);
    if (!kopie.open())
        throw DatabaseFout(kopie.fout());
    QSqlDatabase db = kopie.db();
    // The online copy of a file in write-ahead mode would be one too; a backup stands alone.
    QSqlQuery modus(db);
    if (!modus.exec(QStringLiteral("PRAGMA journal_mode = DELETE")))
        throw DatabaseFout(DatabaseMelding::uitleg(modus.lastError(), false));
    modus.finish();
    Database::voerUit(db, QStringLiteral("PRAGMA synchronous = FULL"));
    // The copy is counted as it is on disk: that is what a restore will find.
    const QList<TabelInhoud::Telling> tellingen = TabelInhoud::tel(db);
    if (!verwacht.isEmpty())
        if (const QString v = TabelInhoud::verschil(verwacht, tellingen); !v.isEmpty())
            throw DatabaseFout(QStringLiteral("De kopie wijkt af van de database: ") + v);
    Transactie t(db);
    Database::voerUit(db, QStringLiteral("CREATE TABLE \"%1\" (Sleutel TEXT PRIMARY KEY, Waarde TEXT)").arg(KopTabel));
    Database::voerUit(db, QStringLiteral("CREATE TABLE \"%1\" (Tabel TEXT NOT NULL, Aantal INTEGER NOT NULL, "
                                         "Controlegetal TEXT NOT NULL)").arg(InhoudTabel));
    const QList<QPair<QString, QString>> kop{
        {QStringLiteral("Soort"), Soort},
        {QStringLiteral("SchemaVersie"), QString::number(Schema::Versie)},
        {QStringLiteral("Gemaakt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("Bron"), bron}};
    for (const auto &[sleutel, waarde] : kop)
        Database::voerUit(db, QStringLiteral("INSERT INTO \"%1\" (Sleutel, Waarde) VALUES (:s, :w)").arg(KopTabel),
                          {{QStringLiteral("s"), sleutel}, {QStringLiteral("w"), waarde}});
    for (const auto &telling : tellingen)
        Database::voerUit(db, QStringLiteral("INSERT INTO \"%1\" (Tabel, Aantal, Controlegetal) VALUES (:t, :a, :c)")
                                  .arg(InhoudTabel),
                          {{QStringLiteral("t"), telling.tabel}, {QStringLiteral("a"), telling.aantal},
                           {QStringLiteral("c"), QString::fromLatin1(telling.controlegetal)}});
    t.commit();
}

// A server's rows, all read in one snapshot, into a new file of our schema at `pad`. Answers the
// counts and fingerprints of the snapshot, to compare with the file.
QList<TabelInhoud::Telling> exporteer(QSqlDatabase server, const QString &pad)
{
    Bestand kopie(pad, false);
    if (!kopie.open())
        throw DatabaseFout(kopie.fout());
    QString fout;
    if (!Database::maakSchema(kopie.db(), &fout))
        throw DatabaseFout(fout);
    Database::voerUit(server, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    try {
        Transactie t(kopie.db());
        TabelInhoud::kopieerAlles(server, kopie.db());
        const QList<TabelInhoud::Telling> tellingen = TabelInhoud::tel(server);
        t.commit();
        Database::voerUit(server, QStringLiteral("COMMIT"));
        return tellingen;
    } catch (...) {
        try {
            Database::voerUit(server, QStringLiteral("ROLLBACK"));
        } catch (const DatabaseFout &) {
        }
        throw;
    }
}

// Makes the file's contents and its name in the folder survive a power failure.
bool naarSchijf(const QString &pad)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void verwijderTijdelijk(const QString &pad)
{
    for (const QString &p : {pad, pad + QStringLiteral("-journal"), pad + QStringLiteral("-wal"), pad + QStringLiteral("-shm")})
        QFile::remove(p);
}

} // namespace

QString bestandsnaam(const QDateTime &moment, const QString &wat)
{
    return QStringLiteral("QuiraAdvies2015-%1%2.%3")
        .arg(moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), wat.isEmpty() ? QString() : u'-' + wat, Extensie);
}

bool maak(QSqlDatabase db, const QString &bestand, QString *fout)
{
    const auto meld = [&](const QString &tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };
    const QFileInfo doel(bestand);
    if (!doel.absoluteDir().exists())
        return meld(QStringLiteral("De map \"%1\" voor de reservekopie bestaat niet.")
                        .arg(QDir::toNativeSeparators(doel.absolutePath())));
    if (doel.isDir())
        return meld(QStringLiteral("\"%1\" is een map; geef de naam van een bestand voor de reservekopie.").arg(getoond(bestand)));
    const QString tijdelijk = doel.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(doel.fileName()).arg(QRandomGenerator::global()->generate(), 0, 36));
    verwijderTijdelijk(tijdelijk);
    try {
        if (Database::opServer(db)) {
            const QList<TabelInhoud::Telling> server = exporteer(db, tijdelijk);
            legVast(tijdelijk, QStringLiteral("%1 op de server %2").arg(db.databaseName(), db.hostName()), server);
        } else {
            // The file's own online copy: a consistent picture of one moment while the other
            // connections keep writing.
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("VACUUM INTO :pad")))
                throw DatabaseFout(DatabaseMelding::uitleg(q.lastError(), false));
            q.bindValue(QStringLiteral(":pad"), tijdelijk);
            if (!q.exec())
                throw DatabaseFout(DatabaseMelding::uitleg(q.lastError(), false));
            legVast(tijdelijk, QDir::toNativeSeparators(db.databaseName()), {});
        }
        const Onderzoek controle = onderzoek(tijdelijk);
        if (!controle.bruikbaar)
            throw DatabaseFout(controle.melding);
        if (!naarSchijf(tijdelijk))
            throw DatabaseFout(QStringLiteral("Het bestand kon niet naar de schijf geschreven worden."));
        // Only a complete, checked copy takes the name; rename replaces an older one at once.
        if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel.absoluteFilePath()).constData()) != 0)
            throw DatabaseFout(QStringLiteral("Het bestand kon niet de naam \"%1\" krijgen.").arg(getoond(bestand)));
        naarSchijf(doel.absolutePath());
    } catch (const Fout &e) {
        verwijderTijdelijk(tijdelijk);
        return meld(QStringLiteral("De reservekopie \"%1\" kon niet gemaakt worden:\n%2").arg(getoond(bestand), e.tekst()));
    }
    return true;
}

Onderzoek onderzoek(const QString &bestand)
{
    Onderzoek o;
    const QString naam = getoond(bestand);
    const QString geenKopie = QStringLiteral("Het bestand \"%1\" is geen reservekopie van Quira Advies 2015.").arg(naam);
    const QString beschadigd = QStringLiteral("De reservekopie \"%1\" is beschadigd.").arg(naam);
    const QFileInfo info(bestand);
    if (!info.exists()) {
        o.melding = QStringLiteral("Het bestand \"%1\" bestaat niet.").arg(naam);
        return o;
    }
    QFile f(bestand);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        o.melding = QStringLiteral("Het bestand \"%1\" kan niet gelezen worden.").arg(naam);
        return o;
    }
    const QByteArray kop = f.read(100);
    f.close();
    if (!kop.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        o.melding = geenKopie;
        return o;
    }
    // The header says how many pages the file has; a shorter file lost its end.
    if (kop.size() == 100) {
        const auto getal = [&](int van, int n) {
            quint64 w = 0;
            for (int i = 0; i < n; ++i)
                w = (w << 8) | quint8(kop.at(van + i));
            return w;
        };
        const quint64 paginagrootte = getal(16, 2) == 1 ? 65536 : getal(16, 2);
        if (quint64(info.size()) < paginagrootte * getal(28, 4)) {
            o.melding = beschadigd + QStringLiteral("\nHet bestand is korter dan het hoort te zijn.");
            return o;
        }
    }
    Bestand kopie(bestand, true);
    if (!kopie.open()) {
        o.melding = beschadigd + u'\n' + kopie.fout();
        return o;
    }
    QSqlDatabase db = kopie.db();
    try {
        // Whose file it is comes first: another program's database is not "damaged".
        QStringList tabellen;
        for (QSqlQuery t = Database::vraag(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); t.next();)
            tabellen << t.value(0).toString();
        if (!tabellen.contains(KopTabel) || !tabellen.contains(InhoudTabel)) {
            o.melding = geenKopie;
            return o;
        }
        QSqlQuery q = Database::vraag(db, QStringLiteral("SELECT Sleutel, Waarde FROM \"%1\"").arg(KopTabel));
        QHash<QString, QString> waarden;
        while (q.next())
            waarden.insert(q.value(0).toString(), q.value(1).toString());
        if (waarden.value(QStringLiteral("Soort")) != Soort) {
            o.melding = geenKopie;
            return o;
        }
        if (waarden.value(QStringLiteral("SchemaVersie")).toInt() != Schema::Versie) {
            o.melding = QStringLiteral("De reservekopie \"%1\" is van een andere versie van Quira Advies 2015 en kan "
                                       "hier niet teruggezet worden.").arg(naam);
            return o;
        }
        o.gemaakt = QDateTime::fromString(waarden.value(QStringLiteral("Gemaakt")), Qt::ISODate);
        o.bron = waarden.value(QStringLiteral("Bron"));
        QSqlQuery controle = Database::vraag(db, QStringLiteral("PRAGMA integrity_check"));
        QStringList gebreken;
        while (controle.next())
            if (const QString regel = controle.value(0).toString(); regel != QLatin1String("ok"))
                gebreken << regel;
        if (!gebreken.isEmpty()) {
            o.melding = beschadigd + u'\n' + gebreken.mid(0, 5).join(u'\n');
            return o;
        }
        QString reden;
        if (!Database::controleerSchema(db, &reden)) {
            o.melding = beschadigd + u'\n' + reden;
            return o;
        }
        const QList<TabelInhoud::Telling> verwacht = vastgelegd(db);
        const QList<TabelInhoud::Telling> gevonden = teVergelijken(verwacht, TabelInhoud::tel(db));
        if (const QString v = TabelInhoud::verschil(verwacht, gevonden); !v.isEmpty()) {
            o.melding = beschadigd + u'\n' + v;
            return o;
        }
        for (const auto &t : gevonden)
            if (t.tabel == QLatin1String("Klanten"))
                o.klanten = t.aantal;
    } catch (const DatabaseFout &e) {
        // A page the file cannot read is damage, whatever the driver calls it.
        o.melding = beschadigd + u'\n' + e.tekst();
        return o;
    }
    o.bruikbaar = true;
    return o;
}

bool zetTerug(QSqlDatabase db, const QString &bestand, const QString &eerst, QString *fout)
{
    const auto meld = [&](const QString &tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };
    const Onderzoek o = onderzoek(bestand);
    if (!o.bruikbaar)
        return meld(o.melding + QStringLiteral("\nEr is niets aan de database veranderd."));
    QString reden;
    if (!maak(db, eerst, &reden))
        return meld(QStringLiteral("De huidige gegevens konden niet eerst bewaard worden; daarom is er niets "
                                   "teruggezet.\n") + reden);
    Bestand kopie(bestand, true);
    if (!kopie.open())
        return meld(QStringLiteral("De reservekopie \"%1\" kan niet geopend worden:\n%2\nEr is niets aan de database "
                                   "veranderd.").arg(getoond(bestand), kopie.fout()));
    try {
        Transactie t(db);
        TabelInhoud::houdVast(db);
        TabelInhoud::leegAlles(db);
        TabelInhoud::kopieerAlles(kopie.db(), db);
        // What is about to be committed must be exactly what the backup recorded.
        const QList<TabelInhoud::Telling> verwacht = vastgelegd(kopie.db());
        if (const QString v = TabelInhoud::verschil(verwacht, teVergelijken(verwacht, TabelInhoud::tel(db))); !v.isEmpty())
            throw DatabaseFout(QStringLiteral("Na het terugzetten wijkt de database af van de reservekopie: ") + v);
        t.commit();
    } catch (const Fout &e) {
        return meld(QStringLiteral("De reservekopie kon niet teruggezet worden; de database is gebleven zoals hij "
                                   "was.\n") + e.tekst());
    }
    return true;
}

} // namespace Reservekopie
