// QuiraAdviesAlias — creates or repairs the database entry "QuiraAdvies2015" and the database
// it points at: a file in a folder on this computer, or a database on a PostgreSQL server that
// several workstations share. `--dir DIR` and `--server ADRES` do it without questions for
// scripts; without arguments it asks which of the two, and then for the folder or the address.
// `--demo DIR|ADRES` does the same and fills the new database with a few invented clients whose
// returns are calculated.
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/DatabaseBestand.h"
#include "db/ServerDatabase.h"
#include "core/Versie.h"
#include "db/Verhuizing.h"
#include "demo/DemoDatabase.h"
#include "shell/ReleaseDatum.h"
#include "widgets/BerichtenVenster.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <optional>

namespace {

QString standaardMap()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME",
                                              QDir::homePath() + QStringLiteral("/.local/share"));
    return QDir(data).filePath(QStringLiteral("QuiraAdvies2015"));
}

// Creates every missing table in the database at `plaats` (opened with `maakAan`) unless it is
// of a newer version. Answers false with a Dutch reason.
bool maakOfHerstelSchema(const QString &plaats, bool maakAan, QString *fout)
{
    const QString verbinding = QStringLiteral("QuiraAdviesAliasSetup");
    bool ok = Database::open(verbinding, plaats, maakAan, fout);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(verbinding);
        const int versie = Database::schemaVersie(db);
        if (versie > Schema::Versie) {
            *fout = QStringLiteral("De database in \"%1\" is van een nieuwere versie (%2).")
                        .arg(ServerDatabase::toonbaar(plaats))
                        .arg(versie);
            ok = false;
        } else {
            ok = Database::maakSchema(db, fout) && Database::controleerSchema(db, fout);
        }
    }
    Database::sluit(verbinding);
    return ok;
}

// Makes `map` the home of the database: creates the folder, the file and every missing table,
// then points the entry at it. A file that is not ours is left exactly as it is. Answers false
// with a Dutch reason.
bool richtMapIn(const QString &map, QString *fout)
{
    const QString absoluut = QDir(map).absolutePath();
    if (!QDir().mkpath(absoluut)) {
        *fout = QStringLiteral("De map \"%1\" kan niet aangemaakt worden.").arg(absoluut);
        return false;
    }
    // Only an absent or empty file, or one of ours, may be written: opening alone already
    // changes a file, and repairing a foreign one would add our tables to it.
    const DatabaseBestand::Onderzoek bestand = DatabaseBestand::onderzoek(absoluut);
    switch (bestand.staat) {
    case DatabaseBestand::Staat::Ontbreekt:
    case DatabaseBestand::Staat::Leeg:
    case DatabaseBestand::Staat::Eigen:
        break;
    case DatabaseBestand::Staat::Vreemd:
    case DatabaseBestand::Staat::GeenDatabase:
        *fout = bestand.melding + QStringLiteral("\nEr is niets aan het bestand veranderd. Kies een andere map "
                                                 "voor de database van Quira Advies 2015.");
        return false;
    case DatabaseBestand::Staat::InGebruik:
    case DatabaseBestand::Staat::SchijfVol:
    case DatabaseBestand::Staat::Onleesbaar:
        *fout = bestand.melding + QStringLiteral("\nEr is niets aan het bestand veranderd.");
        return false;
    }
    if (const QString probleem = DatabaseBestand::schrijfProbleem(absoluut); !probleem.isEmpty()) {
        *fout = probleem;
        return false;
    }
    // Asked first: a database made in a folder the entry can then not point at helps no one.
    if (!Aliassen::schrijfbaar(fout))
        return false;
    if (!maakOfHerstelSchema(absoluut, true, fout)) {
        if (const QString oorzaak = DatabaseBestand::tekst(DatabaseBestand::oorzaakVanFout(absoluut), absoluut);
            !oorzaak.isEmpty())
            *fout = oorzaak;
        return false;
    }
    return Aliassen::zetPad(Aliassen::Huidig, absoluut, fout);
}

// Makes the database on the server at `adres` the home of the data: creates or repairs every
// table, then points the entry at it. The database itself must exist (the office's
// administrator creates it, with its owner); one that holds another program's tables is left
// exactly as it is.
bool richtServerIn(const QString &adres, QString *fout)
{
    const ServerDatabase::Onderzoek onderzoek = ServerDatabase::onderzoek(adres);
    switch (onderzoek.staat) {
    case ServerDatabase::Staat::Leeg:
    case ServerDatabase::Staat::Eigen:
        break;
    case ServerDatabase::Staat::Vreemd:
        *fout = onderzoek.melding + QStringLiteral("\nEr is niets aan de database veranderd. Kies een andere database "
                                                   "voor Quira Advies 2015.");
        return false;
    case ServerDatabase::Staat::Onbereikbaar:
        *fout = onderzoek.melding;
        return false;
    }
    if (!Aliassen::schrijfbaar(fout) || !maakOfHerstelSchema(adres, false, fout))
        return false;
    return Aliassen::zetServer(Aliassen::Huidig, adres, fout);
}

// A folder or a server address.
bool richtIn(const QString &plaats, QString *fout)
{
    return ServerDatabase::isAdres(plaats) ? richtServerIn(plaats, fout) : richtMapIn(plaats, fout);
}

// Puts the sample clients into the database just set up at `plaats`.
bool vulVoorbeelden(const QString &plaats, QString *fout)
{
    const QString verbinding = QStringLiteral("QuiraAdviesAliasDemo");
    bool ok = Database::open(verbinding, ServerDatabase::isAdres(plaats) ? plaats : QDir(plaats).absolutePath(), false,
                             fout);
    if (ok)
        ok = Demo::vulDemo(QSqlDatabase::database(verbinding), fout);
    Database::sluit(verbinding);
    return ok;
}

// Asks for the address of the server database until one can be used or the user gives up.
int vraagServer(const QString &huidig)
{
    QString adres = ServerDatabase::isAdres(huidig) ? huidig : QString();
    for (;;) {
        bool ok = false;
        adres = QInputDialog::getText(nullptr, QStringLiteral("QuiraAdviesAlias"),
                                      QStringLiteral("Adres van de database op de server, bijvoorbeeld\n"
                                                     "postgresql://gebruiker@server:5432/quira\n\n"
                                                     "Geef geen wachtwoord op: dat staat in ~/.pgpass van deze gebruiker."),
                                      QLineEdit::Normal, adres, &ok)
                    .trimmed();
        if (!ok || adres.isEmpty())
            return 1;
        QString fout;
        if (richtServerIn(adres, &fout)) {
            BerichtenVenster().informatie(QStringLiteral("De database van Quira Advies 2015 staat op de server:\n%1")
                                              .arg(ServerDatabase::toonbaar(adres)));
            return 0;
        }
        BerichtenVenster().fout(fout);
        // An address with a password is not offered again: the user types it anew.
        if (ServerDatabase::heeftWachtwoord(adres))
            adres.clear();
    }
}

int vraagMap(const QString &huidig)
{
    const QString gekozen = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Kies de map voor de database van Quira Advies 2015"),
        huidig.isEmpty() || ServerDatabase::isAdres(huidig) ? standaardMap() : huidig);
    if (gekozen.isEmpty())
        return 1;
    QString fout;
    if (!richtMapIn(gekozen, &fout)) {
        BerichtenVenster().fout(fout);
        return 1;
    }
    BerichtenVenster().informatie(QStringLiteral("De database van Quira Advies 2015 staat in:\n%1").arg(gekozen));
    return 0;
}

// Moves the database the alias points at to `naar` (a server address or a folder), then points
// the alias there. Prints what was moved, table by table.
int verhuis(const QString &naar)
{
    if (!Aliassen::bestaat(Aliassen::Huidig)) {
        QTextStream(stderr) << "De database " << Aliassen::Huidig << " is nog niet ingesteld; er is niets om te verhuizen.\n";
        return 1;
    }
    const QString van = Aliassen::pad(Aliassen::Huidig);
    const QString doel = ServerDatabase::isAdres(naar) ? naar : QDir(naar).absolutePath();
    const Verhuizing::Uitkomst u = Verhuizing::verhuis(van, doel);
    if (!u.gelukt) {
        QTextStream(stderr) << u.melding << "\n";
        return 1;
    }
    QTextStream uit(stdout);
    uit << "Verhuisd van " << ServerDatabase::toonbaar(van) << " naar " << ServerDatabase::toonbaar(doel)
        << "; aantal rijen en controlegetal per tabel zijn gelijk:\n";
    for (const auto &t : u.tabellen)
        uit << "  " << t.tabel.leftJustified(22) << " " << t.aantal << "\n";
    QString fout;
    if (ServerDatabase::isAdres(doel)) {
        if (!Aliassen::zetServer(Aliassen::Huidig, doel, &fout)) {
            QTextStream(stderr) << fout << "\n";
            return 1;
        }
    } else {
        Aliassen::zetPad(Aliassen::Huidig, doel);
    }
    if (Aliassen::pad(Aliassen::Huidig) != doel) {
        QTextStream(stderr) << "De gegevens zijn verhuisd, maar de instelling " << Aliassen::Huidig
                            << " kon niet opgeslagen worden in " << Aliassen::bestand() << ".\n";
        return 1;
    }
    uit << "Alias " << Aliassen::Huidig << " wijst naar " << ServerDatabase::toonbaar(doel) << "\n"
        << "De oude database in " << ServerDatabase::toonbaar(van) << " is gebleven zoals hij was.\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    enum class Soort { Map, Server, Beide };
    QString plaats;
    Soort soort = Soort::Map;
    bool demo = false;
    const auto waarde = [&](int &i, const QString &a, const QString &optie) -> std::optional<QString> {
        if (a == optie && i + 1 < argc)
            return QString::fromLocal8Bit(argv[++i]);
        if (a.startsWith(optie + u'='))
            return a.mid(optie.size() + 1);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (const auto w = waarde(i, a, QStringLiteral("--dir"))) {
            plaats = *w;
            soort = Soort::Map;
        } else if (const auto w = waarde(i, a, QStringLiteral("--server"))) {
            plaats = *w;
            soort = Soort::Server;
        } else if (const auto w = waarde(i, a, QStringLiteral("--demo"))) {
            plaats = *w;
            soort = Soort::Beide;
            demo = true;
        } else if (a == QLatin1String("--version")) {
            int jaar = 0, maand = 0, dag = 0;
            GetReleaseDate(&jaar, &maand, &dag);
            QTextStream(stdout) << Versie::regel(QStringLiteral("QuiraAdviesAlias"), QDate(jaar, maand, dag)) << "\n";
            return 0;
        } else if (const auto w = waarde(i, a, QStringLiteral("--verhuis"))) {
            if (w->isEmpty()) {
                QTextStream(stderr) << "--verhuis verwacht een serveradres of een map.\n";
                return 2;
            }
            QCoreApplication app(argc, argv);
            return verhuis(*w);
        } else if (a == QLatin1String("--verhuis")) {
            QTextStream(stderr) << "--verhuis verwacht een serveradres of een map.\n";
            return 2;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << "Gebruik: QuiraAdviesAlias [--dir MAP | --server ADRES | --demo MAP|ADRES |\n"
                                   "                         --verhuis ADRES|MAP | --version]\n"
                                   "Maakt of herstelt de database QuiraAdvies2015 in MAP op deze computer, of\n"
                                   "op een PostgreSQL-server met ADRES postgresql://gebruiker@server:poort/database,\n"
                                   "en laat de alias QuiraAdvies2015 daarnaar wijzen. Het wachtwoord staat niet in\n"
                                   "het adres maar in ~/.pgpass (of PGPASSWORD). Met --demo komen er een paar\n"
                                   "verzonnen klanten met berekende aangiften erfbelasting in.\n"
                                   "--verhuis verhuist de huidige database met al zijn gegevens naar een lege\n"
                                   "database op de server (of naar MAP) en laat de alias daarnaar wijzen.\n";
            return 0;
        } else {
            QTextStream(stderr) << "Onbekend argument: " << a << "\n";
            return 2;
        }
    }

    if (!plaats.isEmpty()) {
        QCoreApplication app(argc, argv);
        QString fout;
        if (soort == Soort::Map && ServerDatabase::isAdres(plaats)) {
            QTextStream(stderr) << "\"" << ServerDatabase::toonbaar(plaats)
                                << "\" is het adres van een server, geen map: gebruik --server.\n";
            return 2;
        }
        const bool gelukt = soort == Soort::Server ? richtServerIn(plaats, &fout) : richtIn(plaats, &fout);
        if (!gelukt || (demo && !vulVoorbeelden(plaats, &fout))) {
            QTextStream(stderr) << fout.simplified() << "\n";
            return 1;
        }
        QTextStream(stdout) << "Alias " << Aliassen::Huidig << " wijst naar "
                            << ServerDatabase::toonbaar(Aliassen::pad(Aliassen::Huidig)) << "\n";
        return 0;
    }

    QApplication app(argc, argv);
    const QString huidig = Aliassen::pad(Aliassen::Huidig);
    QMessageBox keuze(QMessageBox::Question, QStringLiteral("QuiraAdviesAlias"),
                      QStringLiteral("Waar staat de database van Quira Advies 2015?"), QMessageBox::Cancel);
    keuze.setInformativeText(QStringLiteral("Een map op deze computer is voor één werkplek. Een database op een "
                                            "PostgreSQL-server kunnen meerdere werkplekken tegelijk gebruiken."));
    QPushButton *map = keuze.addButton(QStringLiteral("Map op deze computer"), QMessageBox::AcceptRole);
    QPushButton *server = keuze.addButton(QStringLiteral("Database op een server"), QMessageBox::AcceptRole);
    keuze.setDefaultButton(ServerDatabase::isAdres(huidig) ? server : map);
    keuze.exec();
    if (keuze.clickedButton() == map)
        return vraagMap(huidig);
    if (keuze.clickedButton() == server)
        return vraagServer(huidig);
    return 1;
}
