#pragma once

// Where a test keeps its data. A test registered for both back ends runs once as it is and once
// as <name>_pg with QUIRA_TEST_PG set to the maintenance database of the throwaway server that
// tests/pgserver.sh started; there every place is a fresh, empty database of its own on that
// server, so tests neither see each other's rows nor depend on their order.
//
// A test that asked for the server and cannot reach it aborts with the reason: a run meant for
// the server must fail, never quietly pass on the other back end.

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QtGlobal>

namespace TestOpslag {

// The maintenance database's URL when this run is for the server, otherwise empty.
inline QString server()
{
    return qEnvironmentVariable("QUIRA_TEST_PG");
}

inline bool opServer()
{
    return !server().isEmpty();
}

namespace detail {

inline QStringList &aangemaakt()
{
    static QStringList namen;
    return namen;
}

// A statement on the maintenance database over a connection of its own, opened and closed here.
inline QString beheer(const QString &sql)
{
    const QUrl url(server());
    const QString verbinding = QStringLiteral("testopslag-beheer");
    QString fout;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbinding);
        db.setDatabaseName(url.path().mid(1));
        if (!url.userName().isEmpty())
            db.setUserName(url.userName());
        const QString socket = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        db.setHostName(!socket.isEmpty() ? socket : url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        if (!db.open()) {
            fout = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                fout = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(verbinding);
    return fout;
}

// Drops this process's databases when the application ends (FORCE closes what the test left
// open); a process that crashed leaves them to the server's own removal at pg_stop.
inline void ruimOp()
{
    for (const QString &naam : aangemaakt())
        beheer(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(naam));
    aangemaakt().clear();
}

} // namespace detail

// `plaats` on SQLite (":memory:" or a folder the test made); on the server a fresh database,
// named uniquely per process and call, as a place URL.
inline QString nieuwePlaats(const QString &plaats = QStringLiteral(":memory:"))
{
    if (!opServer())
        return plaats;
    static int teller = 0;
    const QString naam = QStringLiteral("quira_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'))
                             .arg(++teller);
    const QString fout = detail::beheer(QStringLiteral("CREATE DATABASE \"%1\"").arg(naam));
    if (!fout.isEmpty())
        qFatal("The test server (QUIRA_TEST_PG=%s) cannot give a fresh database: %s",
               qPrintable(server()), qPrintable(fout));
    if (detail::aangemaakt().isEmpty())
        qAddPostRoutine(detail::ruimOp);
    detail::aangemaakt() << naam;
    QUrl url(server());
    url.setPath(u'/' + naam);
    return url.toString();
}

// Makes `tabel` refuse a change with `tekst`, so a test can show that a step that fails halfway
// stores nothing. `moment` is when, as in "BEFORE DELETE", "AFTER INSERT" or "BEFORE UPDATE OF
// \"Veld\""; `voorwaarde` limits it to some rows, over NEW or OLD with quoted names (it is used
// as it is on both back ends). Answers false with the reason in `fout`.
inline bool weiger(QSqlDatabase db, const QString &tabel, const QString &moment, const QString &voorwaarde = {},
                   const QString &tekst = QStringLiteral("geweigerd"), QString *fout = nullptr)
{
    static int teller = 0;
    const QString naam = QStringLiteral("weiger_%1").arg(++teller);
    const QString letterlijk = u'\'' + QString(tekst).replace(u'\'', QStringLiteral("''")) + u'\'';
    QStringList sql;
    if (db.driverName() == QStringLiteral("QPSQL")) {
        sql << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                              "$weiger$ BEGIN RAISE EXCEPTION %2; END $weiger$").arg(naam, letterlijk)
            << QStringLiteral("CREATE TRIGGER %1 %2 ON \"%3\" FOR EACH ROW %4 EXECUTE FUNCTION %1()")
                   .arg(naam, moment, tabel, voorwaarde.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(voorwaarde));
    } else {
        sql << QStringLiteral("CREATE TRIGGER %1 %2 ON \"%3\" %4 BEGIN SELECT RAISE(ABORT, %5); END")
                   .arg(naam, moment, tabel, voorwaarde.isEmpty() ? QString() : QStringLiteral("WHEN ") + voorwaarde, letterlijk);
    }
    for (const QString &s : sql) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            if (fout)
                *fout = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace TestOpslag
