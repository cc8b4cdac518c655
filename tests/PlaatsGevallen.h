#pragma once

// What the tests of start-up and of the set-up program both do with a database place, outside
// the program: look at its tables, change it, and make the server addresses of their cases.

#include "TestOpslag.h"
#include "db/Database.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QUrl>

namespace PlaatsGevallen {

// The tables at `plaats` (a folder or a server address), sorted; none when it cannot be opened.
inline QStringList tabellen(const QString &plaats)
{
    QStringList t;
    QString fout;
    if (Database::open(QStringLiteral("kijk"), plaats, false, &fout))
        t = QSqlDatabase::database(QStringLiteral("kijk")).tables();
    Database::sluit(QStringLiteral("kijk"));
    t.sort();
    return t;
}

// A statement on the database at `plaats`; the reason when it failed, otherwise empty.
inline QString voerUit(const QString &plaats, const QString &sql)
{
    QString fout;
    if (Database::open(QStringLiteral("wijzig"), plaats, false, &fout)) {
        try {
            Database::voerUit(QSqlDatabase::database(QStringLiteral("wijzig")), sql);
        } catch (const DatabaseFout &e) {
            fout = e.tekst();
        }
    }
    Database::sluit(QStringLiteral("wijzig"));
    return fout;
}

// The address a server case starts from: one with a password, one where no server listens (in
// the empty folder `zonderServer`), or a fresh database of the test server; "ontbreekt" names a
// database that does not exist there, "gebruiker" a user the server does not know.
inline QString serverAdres(const QString &soort, const QString &zonderServer)
{
    if (soort == QLatin1String("wachtwoord"))
        return QStringLiteral("postgresql://quira:geheim@localhost/quira?host=") + zonderServer;
    if (soort == QLatin1String("geenServer"))
        return QStringLiteral("postgresql://quira@localhost/quira?host=") + zonderServer;
    const QString plaats = TestOpslag::nieuwePlaats();
    if (soort != QLatin1String("ontbreekt") && soort != QLatin1String("gebruiker"))
        return plaats;
    QUrl url(plaats);
    if (soort == QLatin1String("ontbreekt"))
        url.setPath(url.path() + QStringLiteral("_weg"));
    else
        url.setUserName(QStringLiteral("niemand"));
    return url.toString();
}

} // namespace PlaatsGevallen
