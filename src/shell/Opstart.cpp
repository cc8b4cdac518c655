/*
 * Starts the program in a fixed order: the single-copy check, the presence of the database entry,
 * the opening and checking of the database that entry points at, and only then the windows and the
 * event loop. openDatabase first lets DatabaseBestand or ServerDatabase look at the place. It
 * turns every state but a usable one into one complete message for the user, and it opens the
 * database and checks its schema only after that. Every failure after an open closes the shared
 * connection again. start() ends each refusal with one error box and exit code 1, and closes the
 * connection only once every window and module is gone.
 */
#include "shell/Opstart.h"

#include "core/HuidigeKlant.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/DatabaseBestand.h"
#include "db/ServerDatabase.h"
#include "shell/EnkeleInstantie.h"
#include "shell/Programma.h"
#include "shell/Vertalingen.h"
#include "widgets/BerichtenVenster.h"

#include <QApplication>
#include <QIcon>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace Opstart {

namespace {

// Both the caption of the one system box and the lock name given to EnkeleInstantie, which removes
// the spaces for its file name.
const QString Titel = QStringLiteral("Quira Advies 2015");
// The file name of the setup program: the messages name it and aliasProgrammaMap looks for it on
// disk.
const QString AliasProgramma = QStringLiteral("QuiraAdviesAlias");

// Ends every refusal; the leading newline puts the closing notice on a line of its own.
const QString Afsluiten = QStringLiteral("\nQuira Advies 2015 wordt afgesloten.");
// Follows a sentence that ends in a comma, hence the leading space; Afsluiten still comes after
// it.
const QString Herstarten = QStringLiteral(" en start Quira Advies 2015 daarna opnieuw.");

// A BerichtenVenster of its own for each error, since start() calls this before the program's own
// message service exists.
void fout(const QString &tekst)
{
    BerichtenVenster().fout(tekst);
}

// The database on a server: nothing to inspect on this computer; the connection itself tells
// whether the server, the database and the login are right.
bool openServer(const QString &adres, QString *melding)
{
    // An address that is wrong in itself is refused before any connection is tried, and the setup
    // program is named as the way to correct the entry.
    if (const QString probleem = ServerDatabase::probleem(adres); !probleem.isEmpty()) {
        *melding = probleem + QStringLiteral("\n\nLaat met %1 de koppeling naar de database op de server wijzen.")
                                  .arg(AliasProgramma) + Afsluiten;
        return false;
    }
    QString reden;
    // A failed open still closes the named connection, so no half-made one stays registered; the
    // driver's reason heads the message.
    if (!Database::open(Aliassen::Verbinding, adres, false, &reden)) {
        Database::sluit(Aliassen::Verbinding);
        *melding = reden
                   + QStringLiteral("\n\nVraag zo nodig uw systeembeheerder om hulp") + Herstarten + Afsluiten;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(Aliassen::Verbinding);
    // Only over a working connection can the server show whether the database is ours, empty or
    // another program's.
    const ServerDatabase::Onderzoek onderzoek = ServerDatabase::onderzoek(db, adres);
    const QString naam = QStringLiteral("\"%1\" op de server (%2)")
                             .arg(ServerDatabase::databaseNaam(adres), ServerDatabase::toonbaar(adres));
    // Only a database of our own with a complete schema answers true; every other state, and an
    // incomplete schema, falls through to the close below.
    switch (onderzoek.staat) {
    case ServerDatabase::Staat::Eigen:
        if (Database::controleerSchema(db, &reden))
            return true;
        *melding = QStringLiteral("De database %1 is geen volledige database van Quira Advies 2015:\n%2\n\n"
                                  "Start %3 om de database te herstellen.").arg(naam, reden, AliasProgramma) + Afsluiten;
        break;
    case ServerDatabase::Staat::Leeg:
        *melding = QStringLiteral("De database %1 is leeg.\n\nStart %2 om de database aan te maken.")
                       .arg(naam, AliasProgramma) + Afsluiten;
        break;
    case ServerDatabase::Staat::Vreemd:
        *melding = onderzoek.melding + QStringLiteral("\n\nLaat met %1 de koppeling naar de database van "
                                                      "Quira Advies 2015 wijzen.").arg(AliasProgramma) + Afsluiten;
        break;
    case ServerDatabase::Staat::Onbereikbaar:
        *melding = onderzoek.melding + Afsluiten;
        break;
    }
    // The local handle is dropped before the connection is closed, so no copy of it is still held
    // at that moment.
    db = QSqlDatabase();
    Database::sluit(Aliassen::Verbinding);
    return false;
}

} // namespace

// programmaMap is joined to the setup program's name with no separator in between, so it must
// already end in '/'; the name is then set on a line of its own between blank lines.
QString aliasOntbreekt(const QString &programmaMap)
{
    return QStringLiteral("De koppeling die nodig is voor toegang tot de Quira Advies 2015 Database is niet gevonden.\n"
                          "Als u op Ok klikt dan wordt Quira Advies 2015 afgesloten.\n"
                          "Start na het afsluiten zelf het volgende bestand om de koppeling aan te maken:\n\n")
           + programmaMap + AliasProgramma + u'\n' + u'\n' + QStringLiteral("Na het starten van bovengenoemd bestand kunt u Quira Advies ")
           + QStringLiteral("2015") + QStringLiteral(" weer starten.");
}

// Looks in this program's own folder first, then in a folder of the setup program's name beside
// it, and the first that holds an executable regular file of that name wins. With the program in
// "/a/bin", the second candidate is "/a/bin/../" plus that name, which cleanPath turns into "/a/"
// plus the name before the '/' is added.
QString aliasProgrammaMap()
{
    const QDir eigen(QCoreApplication::applicationDirPath());
    for (const QString &kandidaat : {eigen.absolutePath(), eigen.absoluteFilePath(QStringLiteral("../QuiraAdviesAlias"))}) {
        const QFileInfo f(QDir(kandidaat).filePath(AliasProgramma));
        if (f.isFile() && f.isExecutable())
            return QDir::cleanPath(kandidaat) + u'/';
    }
    // When neither folder holds the setup program, the own folder is still answered, so the
    // message always names a folder.
    return eigen.absolutePath() + u'/';
}

bool openDatabase(const QString &plaats, QString *melding)
{
    // An address goes to openServer; anything else is taken as the folder that holds the database
    // file.
    if (ServerDatabase::isAdres(plaats))
        return openServer(plaats, melding);
    const QString &map = plaats;
    const QString &afsluiten = Afsluiten;
    const QString &herstarten = Herstarten;
    // The look before the open: a file rejected here has not been opened by the database driver.
    const DatabaseBestand::Onderzoek bestand = DatabaseBestand::onderzoek(map);
    QString probleem;
    // Only a missing file and a file of our own go on to the open below; every other state ends
    // here with a message that says what to do.
    switch (bestand.staat) {
    case DatabaseBestand::Staat::Ontbreekt:
    case DatabaseBestand::Staat::Eigen:
        break;
    case DatabaseBestand::Staat::Leeg:
        *melding = QStringLiteral("Het databasebestand \"%1\" is leeg.\n\nStart %2 om de database aan te maken.")
                       .arg(bestand.pad, AliasProgramma) + afsluiten;
        return false;
    case DatabaseBestand::Staat::Vreemd:
        *melding = bestand.melding + QStringLiteral("\n\nLaat met %1 de koppeling naar de map met de database van "
                                                    "Quira Advies 2015 wijzen.").arg(AliasProgramma) + afsluiten;
        return false;
    case DatabaseBestand::Staat::GeenDatabase:
        *melding = bestand.melding + QStringLiteral("\n\nZet een reservekopie van de database terug. Heeft u die niet, "
                                                    "verplaats dan dit bestand en start %1 om een nieuwe database "
                                                    "aan te maken.").arg(AliasProgramma) + afsluiten;
        return false;
    case DatabaseBestand::Staat::InGebruik:
        *melding = bestand.melding + QStringLiteral("\n\nSluit het andere programma of wacht tot het klaar is,") + herstarten
                   + afsluiten;
        return false;
    case DatabaseBestand::Staat::SchijfVol:
        *melding = bestand.melding + QStringLiteral("\n\nMaak ruimte vrij op deze schijf,") + herstarten + afsluiten;
        return false;
    case DatabaseBestand::Staat::Onleesbaar:
        // When the folder or file also cannot be written, that text names the cause more exactly
        // than the inspection's own message.
        probleem = DatabaseBestand::schrijfProbleem(map);
        *melding = (probleem.isEmpty() ? bestand.melding : probleem)
                   + QStringLiteral("\n\nVraag uw systeembeheerder om lees- en schrijfrechten voor de map en het "
                                    "databasebestand,") + herstarten + afsluiten;
        return false;
    }
    // A missing file skips this check: probleem stays empty, and any trouble with the folder shows
    // up as a failed open below.
    if (bestand.staat == DatabaseBestand::Staat::Eigen)
        probleem = DatabaseBestand::schrijfProbleem(map);
    if (!probleem.isEmpty()) {
        *melding = probleem + QStringLiteral("\n\nVraag uw systeembeheerder om schrijfrechten voor de map en het "
                                             "databasebestand,") + herstarten + afsluiten;
        return false;
    }
    QString reden;
    if (!Database::open(Aliassen::Verbinding, map, false, &reden)) {
        Database::sluit(Aliassen::Verbinding);
        // A missing file leaves nothing to examine, so its cause is Onbekend; an existing file is
        // examined again after the failure.
        const auto oorzaak = bestand.staat == DatabaseBestand::Staat::Ontbreekt ? DatabaseBestand::Oorzaak::Onbekend
                                                                                : DatabaseBestand::oorzaakVanFout(map);
        const QString tekst = DatabaseBestand::tekst(oorzaak, map);
        // The cause goes before the state: a full disk or another user comes first, then a missing
        // file is sent to be created, and anything else to be restored.
        if (oorzaak == DatabaseBestand::Oorzaak::SchijfVol)
            *melding = tekst + QStringLiteral("\n\nMaak ruimte vrij op deze schijf,") + herstarten + afsluiten;
        else if (oorzaak == DatabaseBestand::Oorzaak::InGebruik)
            *melding = tekst + QStringLiteral("\n\nSluit het andere programma of wacht tot het klaar is,") + herstarten
                       + afsluiten;
        else if (bestand.staat == DatabaseBestand::Staat::Ontbreekt)
            *melding = reden + QStringLiteral("\n\nStart %1 om de database aan te maken.").arg(AliasProgramma) + afsluiten;
        else
            *melding = reden + QStringLiteral("\n\nStart %1 om de database te herstellen.").arg(AliasProgramma) + afsluiten;
        return false;
    }
    // The schema check needs the open connection, and its failure closes the connection again so
    // start() finds none.
    if (!Database::controleerSchema(QSqlDatabase::database(Aliassen::Verbinding), &reden)) {
        Database::sluit(Aliassen::Verbinding);
        *melding = QStringLiteral("De database in \"%1\" is geen volledige database van Quira Advies 2015:\n%2\n\n"
                                  "Start %3 om de database te herstellen.").arg(map, reden, AliasProgramma) + afsluiten;
        return false;
    }
    return true;
}

namespace {

// Quits the application once `venster` has been exposed and the paint that follows has run.
class Zichtbaar : public QObject
{
public:
    using QObject::QObject;
    // Passes every event on unchanged; the quit is only posted, so the paint that follows the
    // exposure runs before the loop ends.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(object)->isExposed())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(object, event);
    }
};

void stopAlsZichtbaar(QWidget &venster)
{
    // windowHandle() answers null while the widget has no native window.
    QWindow *w = venster.windowHandle();
    // With no native window, or one already on the screen, there is nothing to wait for, and the
    // loop quits on its first turn.
    if (!w || w->isExposed())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    else
        w->installEventFilter(new Zichtbaar(&venster));
}

} // namespace

void zetPictogram()
{
    QIcon pictogram;
    // The sizes of title bars and task bars. Every picture of a window's icon is decoded and sent
    // to the display when the window is shown, so the large ones, which the desktop takes from
    // the installed icon theme through the desktop file name, would only slow the start.
    for (int grootte : {16, 32, 48, 64})
        pictogram.addFile(QStringLiteral(":/pictogram/quira-advies-%1.png").arg(grootte), QSize(grootte, grootte));
    QApplication::setWindowIcon(pictogram);
    // Links the windows to the desktop entry of that name, from which the desktop takes the large
    // icon pictures.
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.quira.QuiraAdvies2015"));
}

int start(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The translations are loaded before any text is made, the messages below included.
    Vertalingen::laad(app);
    zetPictogram();

    // Comes before the database is looked at, so a second copy ends without touching it.
    EnkeleInstantie instantie(Titel);
    if (!instantie.probeer()) {
        // The running copy is asked to come forward; only when it cannot be reached does this copy
        // show the box, and both ways end with code 0.
        if (!instantie.vraagBestaandeNaarVoren()) {
            // The one plain system box of the program, outside the four kinds of message.
            QMessageBox box(QMessageBox::NoIcon, Titel, QStringLiteral("Another User is using this Application"),
                            QMessageBox::Ok);
            box.exec();
        }
        return 0;
    }

    // Without a database entry there is nothing to open; the message names the folder of the setup
    // program.
    if (!Aliassen::bestaat(Aliassen::Huidig)) {
        fout(aliasOntbreekt(aliasProgrammaMap()));
        return 1;
    }
    QString melding;
    // On failure melding holds the whole text and the connection is already closed.
    if (!openDatabase(Aliassen::pad(Aliassen::Huidig), &melding)) {
        fout(melding);
        return 1;
    }
    int resultaat = 0;
    {
        // Inside this block, so the handle and every window and module are gone before the
        // connection is closed below.
        QSqlDatabase db = QSqlDatabase::database(Aliassen::Verbinding);
        BerichtenVenster meldingen;
        HuidigeKlant klant;
        Programma programma(db, meldingen, klant);
        TFormMain &hoofd = programma.hoofd;
        // A later start's request brings this main window forward while the program runs.
        QObject::connect(&instantie, &EnkeleInstantie::naarVorenGevraagd, &hoofd, [&hoofd] { hoofd.brengNaarVoren(); });
        // The main window opens centred on the desktop.
        if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
            // frameGeometry includes the window frame, so the whole window is centred, not only
            // its contents.
            QRect r = hoofd.frameGeometry();
            r.moveCenter(scherm->availableGeometry().center());
            hoofd.move(r.topLeft());
        }
        hoofd.show();
        // The start-up benchmark: the program ends as soon as its main window is on the screen.
        if (qEnvironmentVariableIsSet("QUIRA_STOP_ALS_ZICHTBAAR"))
            stopAlsZichtbaar(hoofd);
        // The event loop's answer becomes the exit code.
        resultaat = app.exec();
    }
    Database::sluit(Aliassen::Verbinding);
    return resultaat;
}

} // namespace Opstart
