#include "db/DatabaseBestand.h"

#include "db/Database.h"
#include "db/DatabaseMelding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUrl>
#include <atomic>

namespace DatabaseBestand {

namespace {

// SQLite's result codes that tell a lock from a damaged or foreign file.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteNotADb = 26;

// Below this much free space the write-ahead files cannot be made and nothing can be saved.
constexpr qint64 MinimaleRuimte = 1024 * 1024;

int sqliteCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// A private connection to `pad` for one look; closed and removed when it goes out of scope.
class Verbinding
{
public:
    Verbinding(const QString &pad, const QString &opties)
    {
        static std::atomic<int> volgnummer{0};
        m_naam = QStringLiteral("DatabaseBestand%1").arg(++volgnummer);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_naam);
        db.setDatabaseName(pad);
        db.setConnectOptions(opties);
        m_open = db.open();
        if (!m_open)
            m_fout = db.lastError();
    }
    ~Verbinding()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_naam, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_naam);
    }
    bool open() const { return m_open; }
    QSqlError openFout() const { return m_fout; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_naam, false); }

private:
    QString m_naam;
    bool m_open = false;
    QSqlError m_fout;
};

const QString SchijfVol = QStringLiteral("De schijf waarop de database staat (\"%1\") is vol.");
const QString InGebruik = QStringLiteral("De database \"%1\" wordt op dit moment door een ander programma "
                                         "gebruikt en is daardoor geblokkeerd.");

QString inGebruik(const QString &pad)
{
    return InGebruik.arg(pad);
}

// Every table of the file is one of ours with only fields of ours: a database of this system
// from which tables or fields are missing.
bool alleenEigenTabellen(QSqlDatabase db, const QStringList &tabellen)
{
    for (const QString &naam : tabellen) {
        const Schema::Tabel *t = Schema::tabel(naam);
        if (!t || t->naam.compare(naam, Qt::CaseInsensitive) != 0)
            return false;
        const QSqlRecord velden = db.record(naam);
        for (int i = 0; i < velden.count(); ++i)
            if (!t->veld(velden.fieldName(i)))
                return false;
    }
    return true;
}

// `vrijeRuimte` -1 asks the disk.
bool schijfVol(const QString &map, qint64 vrijeRuimte)
{
    if (vrijeRuimte < 0) {
        const QStorageInfo schijf(map);
        vrijeRuimte = schijf.isValid() ? schijf.bytesAvailable() : -1;
    }
    return vrijeRuimte >= 0 && vrijeRuimte < MinimaleRuimte;
}

} // namespace

Onderzoek onderzoek(const QString &map)
{
    Onderzoek o;
    o.pad = QDir(map).filePath(Database::BestandsNaam);
    const QFileInfo info(o.pad);
    if (!info.exists()) {
        o.staat = Staat::Ontbreekt;
        return o;
    }
    if (!info.isFile()) {
        o.staat = Staat::GeenDatabase;
        o.melding = QStringLiteral("\"%1\" is geen bestand maar een map.").arg(o.pad);
        return o;
    }
    QFile f(o.pad);
    if (!f.open(QIODevice::ReadOnly)) {
        o.staat = Staat::Onleesbaar;
        o.melding = QStringLiteral("Het bestand \"%1\" kan niet gelezen worden: %2.").arg(o.pad, f.errorString());
        return o;
    }
    const QByteArray kop = f.read(100); // the database header
    f.close();
    if (kop.isEmpty()) {
        o.staat = Staat::Leeg;
        return o;
    }
    if (!kop.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        o.staat = Staat::GeenDatabase;
        o.melding = QStringLiteral("Het bestand \"%1\" is geen database: het is beschadigd of het is een ander "
                                   "soort bestand.").arg(o.pad);
        return o;
    }

    // Read-only: a look must not change the file it looks at. A database in write-ahead mode
    // that nobody has open (no -wal and no -shm beside it) is read as an unchanging file, since
    // even a read-only connection would otherwise leave those two files behind.
    const bool onveranderlijk = kop.size() > 18 && kop.at(18) == 2 // write-ahead mode
                                && !QFileInfo::exists(o.pad + QStringLiteral("-wal"))
                                && !QFileInfo::exists(o.pad + QStringLiteral("-shm"));
    Verbinding v(onveranderlijk ? QUrl::fromLocalFile(o.pad).toString(QUrl::FullyEncoded)
                                      + QStringLiteral("?mode=ro&immutable=1")
                                : o.pad,
                 onveranderlijk ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY")
                                : QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    QSqlError fout = v.openFout();
    QStringList tabellen;
    if (v.open()) {
        QSqlQuery q(v.db());
        if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))) {
            while (q.next())
                tabellen << q.value(0).toString();
            fout = QSqlError();
        } else {
            fout = q.lastError();
        }
    }
    if (fout.isValid()) {
        const int code = sqliteCode(fout);
        if (code == SqliteBusy || code == SqliteLocked) {
            o.staat = Staat::InGebruik;
            o.melding = inGebruik(o.pad);
        } else if (code == SqliteNotADb) {
            o.staat = Staat::GeenDatabase;
            o.melding = QStringLiteral("Het bestand \"%1\" is geen database: het is beschadigd of het is een ander "
                                       "soort bestand.").arg(o.pad);
        } else if (schijfVol(map, -1)) {
            o.staat = Staat::SchijfVol;
            o.melding = tekst(Oorzaak::SchijfVol, map);
        } else {
            o.staat = Staat::Onleesbaar;
            o.melding = DatabaseMelding::bestandNietOpen(fout, o.pad);
        }
        return o;
    }
    if (tabellen.isEmpty()) {
        o.staat = Staat::Leeg;
    } else if (tabellen.contains(QStringLiteral("SchemaVersie"), Qt::CaseInsensitive)
               || alleenEigenTabellen(v.db(), tabellen)) {
        o.staat = Staat::Eigen;
    } else {
        o.staat = Staat::Vreemd;
        o.melding = QStringLiteral("Het bestand \"%1\" is een database van een ander programma, niet van "
                                   "Quira Advies 2015.").arg(o.pad);
    }
    return o;
}

QString schrijfProbleem(const QString &map)
{
    const QFileInfo dir(map);
    if (dir.exists() && !dir.isWritable())
        return QStringLiteral("U heeft geen schrijfrechten in de map \"%1\", of de map staat op een schijf die "
                              "alleen gelezen kan worden.").arg(QDir(map).absolutePath());
    const QString pad = QDir(map).filePath(Database::BestandsNaam);
    // The write-ahead files beside the database are written as much as the database itself.
    for (const QString &bestand : {pad, pad + QStringLiteral("-wal"), pad + QStringLiteral("-shm")}) {
        const QFileInfo f(bestand);
        if (f.exists() && !f.isWritable())
            return QStringLiteral("U heeft geen schrijfrechten voor het bestand \"%1\".").arg(bestand);
    }
    return {};
}

Oorzaak oorzaakVanFout(const QString &map, qint64 vrijeRuimte)
{
    if (schijfVol(map, vrijeRuimte))
        return Oorzaak::SchijfVol;
    const QString pad = QDir(map).filePath(Database::BestandsNaam);
    if (!QFileInfo::exists(pad))
        return Oorzaak::Onbekend;
    // Taking the write lock for a moment, without waiting, shows whether someone else holds it.
    Verbinding v(pad, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!v.open())
        return Oorzaak::Onbekend;
    QSqlQuery q(v.db());
    QSqlError fout;
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        fout = q.lastError();
    else if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        fout = q.lastError();
    else
        q.exec(QStringLiteral("ROLLBACK"));
    const int code = sqliteCode(fout);
    return code == SqliteBusy || code == SqliteLocked ? Oorzaak::InGebruik : Oorzaak::Onbekend;
}

QString tekst(Oorzaak oorzaak, const QString &map)
{
    switch (oorzaak) {
    case Oorzaak::SchijfVol: return SchijfVol.arg(QDir(map).absolutePath());
    case Oorzaak::InGebruik: return inGebruik(QDir(map).filePath(Database::BestandsNaam));
    case Oorzaak::Onbekend: break;
    }
    return {};
}

} // namespace DatabaseBestand

