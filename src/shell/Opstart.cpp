#include "shell/Opstart.h"

#include "core/HuidigeKlant.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "shell/EnkeleInstantie.h"
#include "shell/Programma.h"
#include "shell/Vertalingen.h"
#include "widgets/BerichtenVenster.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

namespace Opstart {

namespace {

const QString Titel = QStringLiteral("Quira Advies 2015");
const QString AliasProgramma = QStringLiteral("QuiraAdviesAlias");

void fout(const QString &tekst)
{
    BerichtenVenster().fout(tekst);
}

} // namespace

QString aliasOntbreekt(const QString &programmaMap)
{
    return QStringLiteral("De koppeling die nodig is voor toegang tot de Quira Advies 2015 Database is niet gevonden.\n"
                          "Als u op Ok klikt dan wordt Quira Advies 2015 afgesloten.\n"
                          "Start na het afsluiten zelf het volgende bestand om de koppeling aan te maken:\n\n")
           + programmaMap + AliasProgramma + u'\n' + u'\n' + QStringLiteral("Na het starten van bovengenoemd bestand kunt u Quira Advies ")
           + QStringLiteral("2015") + QStringLiteral(" weer starten.");
}

QString aliasProgrammaMap()
{
    const QDir eigen(QCoreApplication::applicationDirPath());
    for (const QString &kandidaat : {eigen.absolutePath(), eigen.absoluteFilePath(QStringLiteral("../QuiraAdviesAlias"))}) {
        const QFileInfo f(QDir(kandidaat).filePath(AliasProgramma));
        if (f.isFile() && f.isExecutable())
            return QDir::cleanPath(kandidaat) + u'/';
    }
    return eigen.absolutePath() + u'/';
}

int start(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Vertalingen::laad(app);

    EnkeleInstantie instantie(Titel);
    if (!instantie.probeer()) {
        if (!instantie.vraagBestaandeNaarVoren()) {
            // The one plain system box of the program, outside the four kinds of message.
            QMessageBox box(QMessageBox::NoIcon, Titel, QStringLiteral("Another User is using this Application"),
                            QMessageBox::Ok);
            box.exec();
        }
        return 0;
    }

    if (!Aliassen::bestaat(Aliassen::Huidig)) {
        fout(aliasOntbreekt(aliasProgrammaMap()));
        return 1;
    }
    QString reden;
    const QString map = Aliassen::pad(Aliassen::Huidig);
    if (!Database::open(Aliassen::Verbinding, map, false, &reden)) {
        fout(reden + QStringLiteral("\n\nStart %1 om de database aan te maken of te herstellen.\n"
                                    "Quira Advies 2015 wordt afgesloten.").arg(AliasProgramma));
        Database::sluit(Aliassen::Verbinding);
        return 1;
    }
    int resultaat = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(Aliassen::Verbinding);
        if (!Database::controleerSchema(db, &reden)) {
            fout(QStringLiteral("De database in \"%1\" is geen volledige database van Quira Advies 2015:\n%2\n\n"
                                "Start %3 om de database te herstellen.\nQuira Advies 2015 wordt afgesloten.")
                     .arg(map, reden, AliasProgramma));
            resultaat = 1;
        } else {
            BerichtenVenster meldingen;
            HuidigeKlant klant;
            Programma programma(db, meldingen, klant);
            TFormMain &hoofd = programma.hoofd;
            QObject::connect(&instantie, &EnkeleInstantie::naarVorenGevraagd, &hoofd, [&hoofd] { hoofd.brengNaarVoren(); });
            // The main window opens centred on the desktop.
            if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
                QRect r = hoofd.frameGeometry();
                r.moveCenter(scherm->availableGeometry().center());
                hoofd.move(r.topLeft());
            }
            hoofd.show();
            resultaat = app.exec();
        }
    }
    Database::sluit(Aliassen::Verbinding);
    return resultaat;
}

} // namespace Opstart
