/*
 * Turns a failed statement or a file that would not open into a Dutch message for the user.
 * sqliteCode reduces the driver's native code to SQLite's primary result code, and uitleg and
 * bestandNietOpen both choose their sentence from it. Both first ask isAlleenLezen, because that
 * answer can be found even when the code is missing. Server failures never reach the switch: they
 * are sent to Dialect. Each sentence except the busy one is handed, with the driver's own text, to
 * Tekst::metDetail.
 */
#include "db/DatabaseMelding.h"

#include "core/Tekst.h"
#include "db/Database.h"
#include "db/Dialect.h"


namespace DatabaseMelding {

namespace {

// SQLite's primary result codes (the extended codes keep them in their low byte).
enum SqliteCode {
    // Only the primary codes that the switches below tell apart are listed; any other code goes to
    // the default sentence.
    Fout = 1,
    Geweigerd = 3,
    Bezet = 5,
    Vergrendeld = 6,
    GeenGeheugen = 7,
    AlleenLezen = 8,
    Schijffout = 10,
    Beschadigd = 11,
    Vol = 13,
    NietTeOpenen = 14,
    Voorwaarde = 19,
    Toegang = 23,
    GeenDatabase = 26,
};

// The mask keeps the primary code of an extended one: 2067 & 0xff is 19, which is Voorwaarde. A
// native code that is empty or not a number gives -1, which matches no case and so gives the
// general sentence.
int sqliteCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Joins the database's text and the driver's text; trimming removes the extra space when one of
// them is empty.
QString detailVan(const QSqlError &e)
{
    return (e.databaseText() + u' ' + e.driverText()).trimmed();
}

QString vanDeDatabase(const QString &zin, const QSqlError &e)
{
    return Tekst::metDetail(zin, QStringLiteral("de database"), detailVan(e));
}

QString vanDeServer(const QString &zin, const QSqlError &e)
{
    return Tekst::metDetail(zin, QStringLiteral("de server"), detailVan(e));
}

const QString AlleenLezenZin = QStringLiteral(
    "De database kan alleen gelezen worden, niet beschreven; er is niets opgeslagen. Geef schrijfrechten op de "
    "map en het bestand van de database, of zet de database in een andere map (QuiraAdviesAlias --dir).");
const QString SchijfVolZin = QStringLiteral(
    "De schijf waarop de database staat, is vol; er is niets opgeslagen. Maak ruimte vrij en probeer het nog eens.");
const QString SchijffoutZin = QStringLiteral(
    "Het lezen of schrijven van de database op de schijf is mislukt; er is niets opgeslagen. Controleer de schijf "
    "of de netwerkverbinding met de map van de database en probeer het nog eens.");
const QString BeschadigdZin = QStringLiteral(
    "Het databasebestand is beschadigd. Laat de beheerder de database controleren (quira controleer) en zo nodig "
    "een reservekopie terugzetten (quira terugzetten).");
const QString NietTeOpenenZin = QStringLiteral(
    "Het databasebestand kan niet geopend of aangemaakt worden. Controleer of de map van de database bestaat en "
    "of u daar mag lezen en schrijven.");
const QString GeenGeheugenZin = QStringLiteral(
    "Er is te weinig geheugen vrij voor deze handeling; er is niets opgeslagen. Sluit andere programma's en "
    "probeer het nog eens.");
const QString GeweigerdZin = QStringLiteral(
    "U hebt geen toestemming om de database te gebruiken. Vraag de beheerder om u lees- en schrijfrechten te "
    "geven op de map en het bestand van de database.");
const QString VoorwaardeZin = QStringLiteral(
    "De database weigert deze gegevens omdat ze niet passen bij wat er al is vastgelegd (bijvoorbeeld gegevens "
    "van een klant die niet meer bestaat); er is niets opgeslagen. Vernieuw het scherm en probeer het nog eens.");
const QString AlgemeenZin = QStringLiteral(
    "De database heeft een opdracht van het programma geweigerd; er is niets opgeslagen. Probeer het nog eens; "
    "gebeurt het opnieuw, geef de melding hieronder dan door aan de beheerder.");
const QString ServerAlgemeenZin = QStringLiteral(
    "De databaseserver heeft een opdracht van het programma geweigerd; er is niets opgeslagen. Probeer het nog "
    "eens; gebeurt het opnieuw, geef de melding hieronder dan door aan de beheerder van de database.");

} // namespace

bool isAlleenLezen(const QSqlError &e)
{
    // The driver does not always pass the code on (a failed PRAGMA); its words are then the sign.
    const QString tekst = detailVan(e);
    // The code and both spellings are each enough on their own, so a read-only failure is
    // recognised whether or not the driver passed on a number.
    return sqliteCode(e) == AlleenLezen || tekst.contains(QLatin1String("readonly"), Qt::CaseInsensitive)
           || tekst.contains(QLatin1String("read-only"), Qt::CaseInsensitive);
}

QString uitleg(const QSqlError &e, bool opServer)
{
    // A server's codes are not SQLite codes, so they must not reach the switch below. When Dialect
    // recognises none of them, the general server sentence is used with the detail.
    if (opServer) {
        if (const auto bekend = Dialect::bekendeFout(e))
            return *bekend;
        return vanDeServer(ServerAlgemeenZin, e);
    }
    // This is checked before the switch because a read-only failure without a code would otherwise
    // fall through to the general sentence.
    if (isAlleenLezen(e))
        return vanDeDatabase(AlleenLezenZin, e);
    switch (sqliteCode(e)) {
    // A lock held by another workstation is answered with the fixed busy text and no driver
    // detail. Waiting and trying again is enough, so there is nothing for the administrator to
    // read.
    case Bezet:
    case Vergrendeld: return Database::BezetTekst;
    case Vol: return vanDeDatabase(SchijfVolZin, e);
    case Schijffout: return vanDeDatabase(SchijffoutZin, e);
    case Beschadigd:
    // A damaged file and a file that is no database get the same sentence, since for the user both
    // call for a check or a restore.
    case GeenDatabase: return vanDeDatabase(BeschadigdZin, e);
    case NietTeOpenen: return vanDeDatabase(NietTeOpenenZin, e);
    case GeenGeheugen: return vanDeDatabase(GeenGeheugenZin, e);
    case Geweigerd:
    case Toegang: return vanDeDatabase(GeweigerdZin, e);
    case Voorwaarde: return vanDeDatabase(VoorwaardeZin, e);
    default: return vanDeDatabase(AlgemeenZin, e);
    }
}

// Uses the same order as uitleg, read-only first and then the code, but each sentence names the
// file at `pad`. It handles files only and has no server branch.
QString bestandNietOpen(const QSqlError &e, const QString &pad)
{
    if (isAlleenLezen(e))
        return vanDeDatabase(QStringLiteral("De database \"%1\" kan alleen gelezen worden, niet beschreven (een map "
                                            "of schijf zonder schrijfrechten, of een bestand dat alleen gelezen mag "
                                            "worden). Quira Advies 2015 moet in de database kunnen schrijven: geef "
                                            "schrijfrechten of zet de database in een andere map.").arg(pad), e);
    switch (sqliteCode(e)) {
    case Bezet:
    case Vergrendeld:
        return Database::BezetTekst;
    case GeenDatabase:
    case Beschadigd:
        return vanDeDatabase(QStringLiteral("Het bestand \"%1\" is geen database van Quira Advies 2015 of is "
                                            "beschadigd. Kies de juiste map (QuiraAdviesAlias --dir) of zet een "
                                            "reservekopie terug (quira terugzetten).").arg(pad), e);
    case Geweigerd:
    case Toegang:
    // Refused permission, refused access and a file that cannot be opened all lead to one advice:
    // check the folder and the rights on it.
    case NietTeOpenen:
        return vanDeDatabase(QStringLiteral("De database \"%1\" kan niet geopend worden. Controleer of de map "
                                            "bestaat en of u daar mag lezen en schrijven.").arg(pad), e);
    case Schijffout:
        return vanDeDatabase(QStringLiteral("De database \"%1\" kan niet van de schijf gelezen worden. Controleer "
                                            "de schijf of de netwerkverbinding met de map.").arg(pad), e);
    case Vol:
        return vanDeDatabase(QStringLiteral("De database \"%1\" kan niet geopend worden: de schijf is vol. Maak "
                                            "ruimte vrij en probeer het nog eens.").arg(pad), e);
    default:
        return vanDeDatabase(QStringLiteral("De database \"%1\" kan niet geopend worden. Controleer of het bestand "
                                            "een database van Quira Advies 2015 is en of u het mag lezen en "
                                            "schrijven.").arg(pad), e);
    }
}

} // namespace DatabaseMelding
