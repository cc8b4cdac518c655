#include "db/Verhuizing.h"

#include "core/Fout.h"
#include "db/Database.h"
#include "db/DatabaseBestand.h"
#include "db/Dialect.h"
#include "db/ServerDatabase.h"

#include <QDir>
#include <QFile>

namespace Verhuizing {

namespace {

const QString Bron = QStringLiteral("quira-verhuizing-van");
const QString Doel = QStringLiteral("quira-verhuizing-naar");
const QString NietsVeranderd = QStringLiteral("\nEr is niets veranderd.");

// Both connections closed whichever way the move ends.
struct Verbindingen {
    ~Verbindingen()
    {
        Database::sluit(Bron);
        Database::sluit(Doel);
    }
};

// Whether the target may receive the data; false with the reason. `nieuwBestand` tells that a
// folder's database file does not exist yet, so that a failed move can take it away again.
bool doelBruikbaar(const QString &naar, QString *fout, bool *nieuwBestand)
{
    *nieuwBestand = false;
    if (Database::isServer(naar)) {
        const ServerDatabase::Onderzoek o = ServerDatabase::onderzoek(naar);
        if (o.staat == ServerDatabase::Staat::Onbereikbaar || o.staat == ServerDatabase::Staat::Vreemd) {
            *fout = o.melding;
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(naar)) {
        *fout = QStringLiteral("De map \"%1\" kan niet aangemaakt worden.").arg(QDir::toNativeSeparators(naar));
        return false;
    }
    const DatabaseBestand::Onderzoek o = DatabaseBestand::onderzoek(naar);
    switch (o.staat) {
    case DatabaseBestand::Staat::Ontbreekt: *nieuwBestand = true; return true;
    case DatabaseBestand::Staat::Leeg:
    case DatabaseBestand::Staat::Eigen: return true;
    default: *fout = o.melding; return false;
    }
}

QString getoond(const QString &plaats)
{
    return Database::isServer(plaats) ? ServerDatabase::toonbaar(plaats) : QDir::toNativeSeparators(plaats);
}

} // namespace

Uitkomst verhuis(const QString &van, const QString &naar)
{
    Uitkomst u;
    Verbindingen verbindingen;
    if (Database::isServer(van) == Database::isServer(naar)
        && (Database::isServer(van) ? van == naar : QDir(van).absolutePath() == QDir(naar).absolutePath())) {
        u.melding = QStringLiteral("De database staat al in %1.").arg(getoond(naar));
        return u;
    }
    QString reden;
    if (!Database::open(Bron, van, false, &reden)) {
        u.melding = reden + NietsVeranderd;
        return u;
    }
    QSqlDatabase bron = QSqlDatabase::database(Bron, false);
    if (!Database::controleerSchema(bron, &reden)) {
        u.melding = QStringLiteral("De database in %1 kan niet verhuisd worden: %2 Start eerst QuiraAdviesAlias om hem te "
                                   "herstellen.").arg(getoond(van), reden) + NietsVeranderd;
        return u;
    }
    bool nieuwBestand = false;
    if (!doelBruikbaar(naar, &reden, &nieuwBestand)) {
        u.melding = reden + NietsVeranderd;
        return u;
    }
    if (!Database::open(Doel, naar, true, &reden)) {
        u.melding = reden + NietsVeranderd;
        return u;
    }
    QSqlDatabase doel = QSqlDatabase::database(Doel, false);
    const auto ruimOp = [&] {
        if (!nieuwBestand)
            return;
        Database::sluit(Doel);
        const QString pad = QDir(naar).filePath(Database::BestandsNaam);
        for (const QString &p : {pad, pad + QStringLiteral("-wal"), pad + QStringLiteral("-shm")})
            QFile::remove(p);
    };
    try {
        // Rows already there would be mixed with the moved ones; that is never what is meant. Looked
        // at before anything is created, so a refused target stays exactly as it was.
        const QStringList bestaand = Dialect::tabellen(doel);
        for (const QString &tabel : TabelInhoud::namen())
            if (bestaand.contains(tabel)
                && Database::waarde(doel, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Database::aanhalen(tabel))).isValid()) {
                u.melding = QStringLiteral("De database in %1 bevat al gegevens. Verhuizen kan alleen naar een lege "
                                           "database.").arg(getoond(naar)) + NietsVeranderd;
                return u;
            }
        if (!Database::maakSchema(doel, &reden))
            throw DatabaseFout(reden);
        // Nothing may be stored at the old place while it is copied, nor after: it would be lost.
        Transactie vast(bron);
        TabelInhoud::houdVast(bron);
        const QList<TabelInhoud::Telling> van = TabelInhoud::tel(bron);
        Transactie t(doel);
        TabelInhoud::houdVast(doel);
        TabelInhoud::kopieerAlles(bron, doel);
        const QList<TabelInhoud::Telling> aangekomen = TabelInhoud::tel(doel);
        if (const QString v = TabelInhoud::verschil(van, aangekomen); !v.isEmpty())
            throw DatabaseFout(QStringLiteral("Na het kopiëren wijkt de nieuwe database af: ") + v);
        t.commit();
        u.tabellen = aangekomen;
    } catch (const Fout &e) {
        ruimOp();
        u.melding = QStringLiteral("De database kon niet verhuisd worden naar %1:\n%2").arg(getoond(naar), e.tekst())
                    + NietsVeranderd;
        return u;
    }
    u.gelukt = true;
    return u;
}

} // namespace Verhuizing
