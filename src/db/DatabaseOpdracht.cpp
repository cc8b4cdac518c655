/*
 * Runs the command-line operations backup, terugzetten and controleer on the database that is
 * configured under the current alias. voerUit picks the operation from the first argument and
 * checks the remaining arguments before it opens anything. It then opens the database through
 * Open, which also checks the schema, and passes the connection to Reservekopie or Controle. The
 * exit code is 0 on success, 1 when the work fails, and 2 when the command is used wrongly, in
 * which case a pointer to --help is added.
 */
#include "db/DatabaseOpdracht.h"

#include "db/Aliassen.h"
#include "db/Controle.h"
#include "db/Database.h"
#include "db/Reservekopie.h"
#include "core/ReservekopieInstellingen.h"
#include "db/ReservekopieBeheer.h"
#include "db/ServerDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace DatabaseOpdracht {

namespace {

const QString Backup = QStringLiteral("backup");
const QString Terugzetten = QStringLiteral("terugzetten");
const QString Controleer = QStringLiteral("controleer");
// One fixed connection name, so only one Open may exist at a time.
const QString Verbinding = QStringLiteral("quira-beheer");

// The configured database, open under Verbinding for as long as it lives.
class Open
{
public:
    // The database is opened with maakAan false, so a missing database is never created here. The
    // schema is checked as well, so that a backup, a restore or a check never runs on a database
    // with missing tables or fields.
    Open()
    {
        if (!Aliassen::bestaat(Aliassen::Huidig)) {
            m_fout = QStringLiteral("De database \"%1\" is niet ingesteld (start QuiraAdviesAlias).").arg(Aliassen::Huidig);
            return;
        }
        const QString plaats = Aliassen::pad(Aliassen::Huidig);
        QString reden;
        if (!Database::open(Verbinding, plaats, false, &reden)) {
            m_fout = reden;
            return;
        }
        if (!Database::controleerSchema(db(), &reden))
            m_fout = QStringLiteral("De database \"%1\" kan niet gebruikt worden: %2 Start QuiraAdviesAlias om hem te herstellen.")
                         .arg(ServerDatabase::toonbaar(plaats), reden);
    }
    // Runs even when opening or the schema check failed, so the named connection never stays
    // behind.
    ~Open() { Database::sluit(Verbinding); }
    bool gelukt() const { return m_fout.isEmpty(); }
    QString fout() const { return m_fout; }
    // Only looks up the connection by name (the false means it is not opened again); callers call
    // it after gelukt().
    QSqlDatabase db() const { return QSqlDatabase::database(Verbinding, false); }

private:
    QString m_fout;
};

// Exit code 1: the command was right, but the work could not be done.
int mislukt(QTextStream &fout, const QString &tekst)
{
    fout << tekst << "\n";
    return 1;
}

// Exit code 2: the command line itself was wrong.
int verkeerd(QTextStream &fout, const QString &tekst)
{
    fout << tekst << " (zie quira --help)\n";
    return 2;
}

} // namespace

bool kent(const QString &opdracht)
{
    return opdracht == Backup || opdracht == Terugzetten || opdracht == Controleer;
}

QString hulp()
{
    return QStringLiteral(
        "  backup --naar BESTAND\n"
        "                maakt een reservekopie van de ingestelde database in BESTAND (.qrk)\n"
        "  terugzetten BESTAND\n"
        "                zet een reservekopie terug; de huidige gegevens worden eerst bewaard\n"
        "                in de map voor reservekopieën\n"
        "  controleer    controleert de ingestelde database en toont wat er gevonden is\n");
}

int voerUit(const QStringList &args, QTextStream &uit, QTextStream &fout, const QList<Controle::Regel> &regels)
{
    const QString opdracht = args.value(0);
    if (opdracht == Backup) {
        // Exactly "backup --naar BESTAND" is accepted. For example, "backup --naar" with no file
        // name has size 2 and is refused before any database is opened.
        if (args.size() != 3 || args[1] != QLatin1String("--naar") || args[2].isEmpty())
            return verkeerd(fout, QStringLiteral("backup verwacht: backup --naar BESTAND"));
        Open open;
        if (!open.gelukt())
            return mislukt(fout, open.fout());
        QString reden;
        if (!Reservekopie::maak(open.db(), args[2], &reden))
            return mislukt(fout, reden);
        uit << "Reservekopie gemaakt: " << QDir::toNativeSeparators(QFileInfo(args[2]).absoluteFilePath()) << "\n";
        return 0;
    }
    if (opdracht == Terugzetten) {
        // A second argument that starts with '-' is taken to be a misplaced option, not a file
        // name.
        if (args.size() != 2 || args[1].isEmpty() || args[1].startsWith(u'-'))
            return verkeerd(fout, QStringLiteral("terugzetten verwacht: terugzetten BESTAND"));
        // A file that is not one of ours is refused before the database is even opened.
        const Reservekopie::Onderzoek onderzoek = Reservekopie::onderzoek(args[1]);
        if (!onderzoek.bruikbaar)
            return mislukt(fout, onderzoek.melding + QStringLiteral("\nEr is niets aan de database veranderd."));
        Open open;
        if (!open.gelukt())
            return mislukt(fout, open.fout());
        // The current data is first saved to a file in the backup folder, named from the current
        // time. zetTerug gets that file, and the message below shows the user where it is.
        const QString eerst = ReservekopieBeheer::voorTerugzetten(ReservekopieInstellingen::map(), QDateTime::currentDateTime());
        QString reden;
        if (!Reservekopie::zetTerug(open.db(), args[1], eerst, &reden))
            return mislukt(fout, reden);
        uit << "De huidige gegevens zijn eerst bewaard in " << QDir::toNativeSeparators(eerst) << "\n"
            << "De reservekopie is teruggezet (" << onderzoek.klanten << " klanten).\n";
        return 0;
    }
    if (opdracht == Controleer) {
        if (args.size() != 1)
            return verkeerd(fout, QStringLiteral("controleer verwacht geen argumenten"));
        Open open;
        if (!open.gelukt())
            return mislukt(fout, open.fout());
        const Controle::Rapport rapport = Controle::controleer(open.db(), regels);
        uit << rapport.tekst() << "\n";
        // Exit code 1 tells a script that the check found problems, even though the report was
        // printed.
        return rapport.gaaf() ? 0 : 1;
    }
    // Reached for an empty or unknown first argument. With no arguments at all, args.value(0) is
    // an empty string, so the message names no command.
    return verkeerd(fout, QStringLiteral("onbekende opdracht: %1").arg(opdracht));
}

} // namespace DatabaseOpdracht
