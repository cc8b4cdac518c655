// QuiraAdviesAlias — creates or repairs the database entry "QuiraAdvies2015" and the database
// file it points at. `--dir DIR` does it without questions for scripts; without arguments it
// asks for the directory (default: the user's data folder). `--demo DIR` does what `--dir` does
// and fills the new database with a few invented clients whose returns are calculated.
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/DatabaseBestand.h"
#include "demo/DemoDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString standaardMap()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME",
                                              QDir::homePath() + QStringLiteral("/.local/share"));
    return QDir(data).filePath(QStringLiteral("QuiraAdvies2015"));
}

// Makes `map` the home of the database: creates the folder, the file and every missing table,
// then points the entry at it. A file that is not ours is left exactly as it is. Answers false
// with a Dutch reason.
bool richtIn(const QString &map, QString *fout)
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
    const QString verbinding = QStringLiteral("QuiraAdviesAliasSetup");
    bool ok = Database::open(verbinding, absoluut, true, fout);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(verbinding);
        const int versie = Database::schemaVersie(db);
        if (versie > Schema::Versie) {
            *fout = QStringLiteral("De database in \"%1\" is van een nieuwere versie (%2).").arg(absoluut).arg(versie);
            ok = false;
        } else {
            ok = Database::maakSchema(db, fout) && Database::controleerSchema(db, fout);
        }
    }
    Database::sluit(verbinding);
    if (!ok) {
        if (const QString oorzaak = DatabaseBestand::tekst(DatabaseBestand::oorzaakVanFout(absoluut), absoluut);
            !oorzaak.isEmpty())
            *fout = oorzaak;
        return false;
    }
    Aliassen::zetPad(Aliassen::Huidig, absoluut);
    if (Aliassen::pad(Aliassen::Huidig) != absoluut) {
        *fout = QStringLiteral("De instelling \"%1\" kan niet opgeslagen worden in %2.")
                    .arg(Aliassen::Huidig, Aliassen::bestand());
        return false;
    }
    return true;
}

// Puts the sample clients into the database just set up in `map`.
bool vulVoorbeelden(const QString &map, QString *fout)
{
    const QString verbinding = QStringLiteral("QuiraAdviesAliasDemo");
    bool ok = Database::open(verbinding, QDir(map).absolutePath(), false, fout);
    if (ok)
        ok = Demo::vulDemo(QSqlDatabase::database(verbinding), fout);
    Database::sluit(verbinding);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QString dir;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--dir") && i + 1 < argc)
            dir = QString::fromLocal8Bit(argv[++i]);
        else if (a.startsWith(QLatin1String("--dir=")))
            dir = a.mid(6);
        else if (a == QLatin1String("--demo") && i + 1 < argc) {
            dir = QString::fromLocal8Bit(argv[++i]);
            demo = true;
        } else if (a.startsWith(QLatin1String("--demo="))) {
            dir = a.mid(7);
            demo = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << "Gebruik: QuiraAdviesAlias [--dir MAP | --demo MAP]\n"
                                   "Maakt of herstelt de database QuiraAdvies2015 in MAP en laat de\n"
                                   "alias QuiraAdvies2015 daarnaar wijzen. Met --demo komen er een paar\n"
                                   "verzonnen klanten met berekende aangiften erfbelasting in.\n";
            return 0;
        } else {
            QTextStream(stderr) << "Onbekend argument: " << a << "\n";
            return 2;
        }
    }

    if (!dir.isEmpty()) {
        QCoreApplication app(argc, argv);
        QString fout;
        if (!richtIn(dir, &fout) || (demo && !vulVoorbeelden(dir, &fout))) {
            QTextStream(stderr) << fout.simplified() << "\n";
            return 1;
        }
        QTextStream(stdout) << "Alias " << Aliassen::Huidig << " wijst naar " << Aliassen::pad(Aliassen::Huidig) << "\n";
        return 0;
    }

    QApplication app(argc, argv);
    const QString huidig = Aliassen::pad(Aliassen::Huidig);
    const QString gekozen = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Kies de map voor de database van Quira Advies 2015"),
        huidig.isEmpty() ? standaardMap() : huidig);
    if (gekozen.isEmpty())
        return 1;
    QString fout;
    if (!richtIn(gekozen, &fout)) {
        QMessageBox::critical(nullptr, QStringLiteral("QuiraAdviesAlias"), fout);
        return 1;
    }
    QMessageBox::information(nullptr, QStringLiteral("QuiraAdviesAlias"),
                             QStringLiteral("De database van Quira Advies 2015 staat in:\n%1").arg(gekozen));
    return 0;
}
