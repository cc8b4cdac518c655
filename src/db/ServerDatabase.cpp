/*
 * Checks, shows and examines PostgreSQL server addresses without letting a password into a
 * message. isAdres looks only at the prefix. heeftWachtwoord and toonbaar take the address apart
 * with QUrl and fall back to searching the plain text when it cannot be parsed. probleem combines
 * these checks with databaseNaam. onderzoek connects under a name of its own and sorts the
 * database by its tables and their columns against Schema. verbindingsFout turns the client
 * library's English wording into Dutch advice by matching phrases in a fixed order.
 */
#include "db/ServerDatabase.h"

#include "core/Tekst.h"
#include "db/Database.h"
#include "schema/Schema.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace ServerDatabase {

namespace {

const QString Voorvoegsel = QStringLiteral("postgresql://");
// Shown in messages as the form to type; it holds no password, as probleem requires.
const QString Voorbeeld = QStringLiteral("postgresql://gebruiker@server:5432/quira");

bool wachtwoordIn(const QUrl &url)
{
    return !url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
}

// A table of this system with only fields of ours: one of the declared tables (besides the row
// id and row version every table has on a server).
bool eigenTabel(QSqlDatabase db, const QString &naam)
{
    const Schema::Tabel *t = Schema::tabel(naam);
    // A table counts as found only when Schema::tabel returns one whose name equals naam apart
    // from case.
    if (!t || t->naam.compare(naam, Qt::CaseInsensitive) != 0)
        return false;
    const QSqlRecord velden = db.record(naam);
    for (int i = 0; i < velden.count(); ++i) {
        const QString veld = velden.fieldName(i);
        // Any column that is neither declared nor one of the two server columns makes the table
        // foreign, even when its name is ours.
        if (!t->veld(veld) && veld.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0
            && veld.compare(QStringLiteral("rijversie"), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// True when any piece occurs anywhere in tekst, ignoring case; an empty list gives false.
bool bevat(const QString &tekst, std::initializer_list<const char *> stukken)
{
    for (const char *s : stukken)
        if (tekst.contains(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool heeftWachtwoord(const QString &adres)
{
    // Anything that is not a server address is a folder, and a folder carries no password.
    if (!isAdres(adres))
        return false;
    const QUrl url(adres);
    // A parsable address is judged by its parts: a password in the user part, or a query item
    // named password.
    if (url.isValid())
        return wachtwoordIn(url);
    // Cannot be taken apart: a colon in the user part, or a password parameter.
    const qsizetype apenstaart = adres.lastIndexOf(u'@');
    // The user part is the text between the prefix and the last '@'; any colon in it is taken as
    // the mark of a password.
    return adres.contains(QLatin1String("password"), Qt::CaseInsensitive)
           || (apenstaart >= 0 && adres.mid(Voorvoegsel.size(), apenstaart - Voorvoegsel.size()).contains(u':'));
}

bool isAdres(const QString &plaats)
{
    return plaats.startsWith(Voorvoegsel);
}

QString probleem(const QString &adres)
{
    // StrictMode makes this parse refuse malformed characters that the tolerant parses elsewhere
    // accept, so such an address is refused below.
    const QUrl url(adres, QUrl::StrictMode);
    // The password check comes first and never quotes the address: it would show the password.
    if (heeftWachtwoord(adres))
        return QStringLiteral("Het adres van de server bevat een wachtwoord. Quira Advies 2015 bewaart geen "
                              "wachtwoorden: zet het wachtwoord in het bestand ~/.pgpass van deze gebruiker (of in "
                              "de omgevingsvariabele PGPASSWORD) en geef het adres zonder wachtwoord, bijvoorbeeld "
                              "%1.").arg(Voorbeeld);
    if (!isAdres(adres) || !url.isValid() || url.scheme() != QLatin1String("postgresql"))
        return QStringLiteral("\"%1\" is geen adres van een PostgreSQL-database. Geef het adres in de vorm %2.")
            .arg(toonbaar(adres), Voorbeeld);
    // An address without a path, or with more than one path level, has no name here.
    if (databaseNaam(adres).isEmpty())
        return QStringLiteral("In het adres \"%1\" ontbreekt de naam van de database. Geef het adres in de vorm %2.")
            .arg(toonbaar(adres), Voorbeeld);
    return {};
}

QString toonbaar(const QString &plaats)
{
    if (!isAdres(plaats))
        return plaats;
    QUrl url(plaats);
    if (!url.isValid()) {
        // Cannot be taken apart: leave out the user part and a query that names a password.
        const qsizetype apenstaart = plaats.lastIndexOf(u'@');
        QString rest = apenstaart < 0 ? plaats.mid(Voorvoegsel.size()) : plaats.mid(apenstaart);
        if (rest.contains(QLatin1String("password"), Qt::CaseInsensitive))
            rest.truncate(rest.indexOf(u'?'));
        return Voorvoegsel + (apenstaart < 0 ? QString() : QStringLiteral("…")) + rest;
    }
    url.setPassword({});
    // Only the password item is removed; other items, such as host for a socket folder, stay.
    if (QUrlQuery(url).hasQueryItem(QStringLiteral("password"))) {
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query);
    }
    return url.toString();
}

QString databaseNaam(const QString &adres)
{
    if (!isAdres(adres))
        return {};
    const QUrl url(adres);
    QString pad = url.path();
    if (pad.startsWith(u'/'))
        pad.remove(0, 1);
    return pad.contains(u'/') ? QString() : pad;
}

Onderzoek onderzoek(const QString &adres)
{
    Onderzoek o;
    if (const QString p = probleem(adres); !p.isEmpty()) {
        o.melding = p;
        return o;
    }
    // Each call gets its own connection name, so calls never share or close each other's
    // connection; the atomic keeps the count whole across threads.
    static std::atomic<int> volgnummer{0};
    const QString verbinding = QStringLiteral("ServerDatabase%1").arg(++volgnummer);
    QString reden;
    if (!Database::open(verbinding, adres, false, &reden)) {
        // Closed on failure too, so nothing stays registered under the name, whatever open did
        // before it failed.
        Database::sluit(verbinding);
        o.melding = reden;
        return o;
    }
    // The database is fetched without opening it again, and the connection is closed only after
    // the result is in o.
    o = onderzoek(QSqlDatabase::database(verbinding, false), adres);
    Database::sluit(verbinding);
    return o;
}

Onderzoek onderzoek(QSqlDatabase db, const QString &adres)
{
    Onderzoek o;
    const QStringList tabellen = db.tables();
    // No tables at all is Leeg, checked before any stamp or column is looked at.
    if (tabellen.isEmpty()) {
        o.staat = Staat::Leeg;
        return o;
    }
    // The schema stamp makes it ours whatever else it holds, as for a file.
    if (tabellen.contains(QStringLiteral("SchemaVersie"), Qt::CaseInsensitive)) {
        o.staat = Staat::Eigen;
        return o;
    }
    // The first table that fails, in the order db.tables() gives, is the one named in the message;
    // one such table makes the whole database Vreemd.
    for (const QString &t : tabellen)
        if (!eigenTabel(db, t)) {
            o.staat = Staat::Vreemd;
            o.melding = QStringLiteral("De database \"%1\" op de server (%2) bevat tabellen van een ander programma "
                                       "(zoals \"%3\"); het is geen database van Quira Advies 2015.")
                            .arg(databaseNaam(adres), toonbaar(adres), t);
            return o;
        }
    o.staat = Staat::Eigen;
    return o;
}

QString verbindingsFout(const QString &adres, const QString &reden)
{
    // The client library gives no code for a connection it could not make; its words tell the
    // cases apart, and each case tells the user what to do about it.
    const QString server = toonbaar(adres);
    // Only the user name is read from the address, so no password reaches the message; with no
    // user the phrase is left out.
    const QString gebruiker = QUrl(adres).userName();
    const QString als = gebruiker.isEmpty() ? QString() : QStringLiteral(" als \"%1\"").arg(gebruiker);
    QString tekst;
    // The branches are tried in order and the first match wins, so the more specific wording must
    // come before the general.
    if (bevat(reden, {"no password supplied", "fe_sendauth"})) {
        tekst = QStringLiteral("De server %1 vraagt een wachtwoord voor de aanmelding%2, maar er is er geen "
                               "ingesteld. Zet het wachtwoord in het bestand ~/.pgpass van deze gebruiker (of in "
                               "PGPASSWORD), of vraag de beheerder van de database dat te doen.").arg(server, als);
    } else if (bevat(reden, {"password authentication failed", "authentication failed"})) {
        tekst = QStringLiteral("De server %1 weigert de aanmelding%2: de gebruikersnaam of het wachtwoord klopt niet. "
                               "Controleer de gebruikersnaam in het adres en het wachtwoord in ~/.pgpass van deze "
                               "gebruiker (of in PGPASSWORD).").arg(server, als);
    } else if (bevat(reden, {"pg_hba.conf"})) {
        tekst = QStringLiteral("De server %1 weigert de aanmelding%2 vanaf deze computer. Vraag de beheerder van de "
                               "database deze computer toegang te geven.").arg(server, als);
    } else if (bevat(reden, {"role \""}) && bevat(reden, {"does not exist"})) {
        tekst = QStringLiteral("De server %1 weigert de aanmelding%2: die gebruiker bestaat niet op de server. "
                               "Controleer de gebruikersnaam in het adres, of vraag de beheerder van de database de "
                               "gebruiker aan te maken.").arg(server, als);
    } else if (bevat(reden, {"does not exist"})) {
        // Reached only when the role branch did not match, so a reason such as role "x" does not
        // exist is never read as a missing database.
        tekst = QStringLiteral("De database \"%1\" bestaat niet op de server %2. Controleer de naam in het adres, of "
                               "laat de systeembeheerder de database aanmaken.").arg(databaseNaam(adres), server);
    } else if (bevat(reden, {"too many clients", "too many connections", "remaining connection slots"})) {
        tekst = QStringLiteral("De server %1 neemt op dit moment geen verbindingen meer aan (te veel werkplekken "
                               "tegelijk). Probeer het zo nog eens.").arg(server);
    } else if (bevat(reden, {"starting up", "shutting down", "in recovery mode"})) {
        tekst = QStringLiteral("De server %1 start op of stopt juist. Probeer het over een minuut nog eens.").arg(server);
    } else if (bevat(reden, {"could not connect", "connection refused", "no such file or directory",
                             "could not translate host name", "timeout expired", "is the server running",
                             "network is unreachable", "no route to host", "server closed the connection"})) {
        // The broad list of unreachable-server phrases comes after the more specific causes, so a
        // message that also names one of those causes reports that cause.
        tekst = QStringLiteral("De server %1 is niet bereikbaar. Controleer of de server aanstaat en of deze computer "
                               "hem via het netwerk kan bereiken.").arg(server);
    } else {
        // Any wording not matched above gets a general sentence; the library's own words follow it
        // for the administrator.
        tekst = QStringLiteral("Er kan geen verbinding gemaakt worden met de database op de server %1. Geef de "
                               "melding hieronder door aan de beheerder van de database.").arg(server);
    }
    return Tekst::metDetail(tekst, QStringLiteral("de server"), reden);
}

} // namespace ServerDatabase
