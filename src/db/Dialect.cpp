#include "db/Dialect.h"

#include "db/Database.h"
#include "db/DatabaseMelding.h"
#include "db/ServerDatabase.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <vector>

namespace Database {

bool isServer(const QString &plaats)
{
    return ServerDatabase::isAdres(plaats);
}

bool opServer(const QSqlDatabase &db)
{
    return db.driverName() == QStringLiteral("QPSQL");
}

} // namespace Database

namespace Dialect {

namespace {

// SQLSTATEs of the server that mean another workstation was in the way.
const QString LockNietVrij = QStringLiteral("55P03");
const QString SerialisatieFout = QStringLiteral("40001");
const QString Deadlock = QStringLiteral("40P01");
// SQLSTATEs that each have a sentence of their own for the user.
const QString GeenRecht = QStringLiteral("42501");
const QString AlleenLezen = QStringLiteral("25006");
const QString SchijfVol = QStringLiteral("53100");
const QString TeVeelVerbindingen = QStringLiteral("53300");
const QString TeLang = QStringLiteral("57014");

// Connection settings a place URL may carry besides user, host, port and database; anything
// else (a password above all) does not belong in a place that is stored in the settings.
const QStringList Verbindingsopties{QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                    QStringLiteral("sslcert"), QStringLiteral("sslkey"),
                                    QStringLiteral("connect_timeout"), QStringLiteral("application_name"),
                                    QStringLiteral("passfile")};

bool veiligeOptiewaarde(const QString &w)
{
    for (QChar c : w)
        if (c.isSpace() || c == u';' || c == u'\'' || c == u'\\' || c == u'"')
            return false;
    return !w.isEmpty();
}

// The settings every server connection works with; an invalid error when they were taken.
QSqlError sessieFout(QSqlDatabase db)
{
    QSqlQuery q(db);
    // A lock another workstation holds is waited for as long as on a database file, then reported
    // in the same words. The notices of CREATE ... IF NOT EXISTS are of no use to anyone.
    for (const QString &sql : {QStringLiteral("SET lock_timeout = '5s'"),
                               QStringLiteral("SET client_min_messages = warning")})
        if (!q.exec(sql))
            return q.lastError();
    return {};
}

} // namespace

bool openServer(const QString &verbinding, const QString &plaats, QString *fout)
{
    const auto meld = [&](const QString &tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };
    // A password in the address is refused before anything else, so it is never used or shown.
    if (const QString probleem = ServerDatabase::probleem(plaats); !probleem.isEmpty())
        return meld(probleem);
    const QUrl url(plaats, QUrl::StrictMode);
    const QString naam = ServerDatabase::databaseNaam(plaats);
    const QUrlQuery query(url);
    QString host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (host.isEmpty())
        host = url.host(QUrl::FullyDecoded);
    QStringList opties;
    bool wachttijd = false;
    for (const auto &[sleutel, waarde] : query.queryItems(QUrl::FullyDecoded)) {
        if (sleutel == QStringLiteral("host"))
            continue;
        if (!Verbindingsopties.contains(sleutel) || !veiligeOptiewaarde(waarde))
            return meld(QStringLiteral("De instelling \"%1\" in het adres van de serverdatabase wordt niet "
                                       "ondersteund.").arg(sleutel));
        opties << sleutel + u'=' + waarde;
        wachttijd = wachttijd || sleutel == QStringLiteral("connect_timeout");
    }
    // An unreachable server answers in seconds, not after the system's TCP time-out.
    if (!wachttijd)
        opties << QStringLiteral("connect_timeout=10");

    if (QSqlDatabase::contains(verbinding))
        QSqlDatabase::removeDatabase(verbinding);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbinding);
    if (!db.isValid())
        return meld(QStringLiteral("Het stuurprogramma voor PostgreSQL-databases (QPSQL) is niet geïnstalleerd."));
    db.setDatabaseName(naam);
    if (!url.userName().isEmpty())
        db.setUserName(url.userName(QUrl::FullyDecoded));
    if (!host.isEmpty())
        db.setHostName(host);
    if (url.port() > 0)
        db.setPort(url.port());
    db.setConnectOptions(opties.join(u';'));
    if (!db.open())
        return meld(ServerDatabase::verbindingsFout(plaats, db.lastError().text()));
    if (const QSqlError e = sessieFout(db); e.isValid()) {
        db.close();
        return meld(DatabaseMelding::uitleg(e, true));
    }
    return true;
}

bool zetSessie(QSqlDatabase db, QString *fout)
{
    const QSqlError e = sessieFout(db);
    if (e.isValid() && fout)
        *fout = e.text();
    return !e.isValid();
}

bool heropenServer(QSqlDatabase db, QString *fout)
{
    db.close();
    if (!db.open()) {
        if (fout)
            *fout = db.lastError().text();
        return false;
    }
    if (!zetSessie(db, fout)) {
        db.close();
        return false;
    }
    return true;
}

QString kolomType(const QSqlDatabase &db, const Schema::Veld &veld)
{
    using Schema::Veldtype;
    if (!Database::opServer(db)) {
        switch (veld.type) {
        case Veldtype::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case Veldtype::Integer:
        case Veldtype::Currency:
        case Veldtype::Boolean: return QStringLiteral("INTEGER");
        case Veldtype::Float: return QStringLiteral("REAL");
        case Veldtype::Text:
        case Veldtype::Date:
        case Veldtype::Memo: return QStringLiteral("TEXT");
        }
        return QStringLiteral("TEXT");
    }
    switch (veld.type) {
    // Equal to the row id by construction, exactly as the file's INTEGER PRIMARY KEY is.
    case Veldtype::AutoInc: return QStringLiteral("bigint GENERATED ALWAYS AS (rowid) STORED");
    case Veldtype::Integer:
    case Veldtype::Currency:
    case Veldtype::Boolean: return QStringLiteral("bigint");
    case Veldtype::Float: return QStringLiteral("double precision");
    case Veldtype::Text:
        return veld.grootte > 0 ? QStringLiteral("varchar(%1)").arg(veld.grootte) : QStringLiteral("text");
    case Veldtype::Memo: return QStringLiteral("text");
    case Veldtype::Date: return QStringLiteral("date");
    }
    return QStringLiteral("text");
}

QString indexDeel(const QSqlDatabase &db, const QString &veld, bool hoofdletterongevoelig)
{
    const QString naam = Database::aanhalen(veld);
    if (!hoofdletterongevoelig)
        return naam;
    return Database::opServer(db) ? QStringLiteral("lower(%1)").arg(naam) : naam + QStringLiteral(" COLLATE NOCASE");
}

QStringList tabellen(const QSqlDatabase &db)
{
    if (!Database::opServer(db))
        return db.tables();
    QStringList namen;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT c.relname FROM pg_class c WHERE c.relkind IN ('r', 'p') "
                              "AND c.relnamespace = CAST(current_schema() AS regnamespace)")))
        while (q.next())
            namen << q.value(0).toString();
    return namen;
}

QStringList kolommen(const QSqlDatabase &db, const QString &tabel)
{
    QStringList namen;
    if (!Database::opServer(db)) {
        const QSqlRecord rec = db.record(tabel);
        for (int i = 0; i < rec.count(); ++i)
            namen << rec.fieldName(i);
        return namen;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(:t) "
                             "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"));
    q.bindValue(QStringLiteral(":t"), Database::aanhalen(tabel));
    if (q.exec())
        while (q.next())
            namen << q.value(0).toString();
    return namen;
}

std::optional<QString> bekendeFout(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    if (code == LockNietVrij)
        return Database::BezetTekst;
    if (code == SerialisatieFout)
        return Database::GelijktijdigTekst;
    if (code == Deadlock)
        return Database::WachtenOpElkaarTekst;
    // The server's own words follow on a line of their own, for the office's administrator.
    const auto metDetail = [&e](const QString &tekst) {
        const QString detail = e.databaseText().trimmed();
        return detail.isEmpty() ? tekst : tekst + QStringLiteral("\nMelding van de server: ") + detail;
    };
    if (code == GeenRecht)
        return metDetail(Database::GeenRechtTekst);
    if (isVerbindingWeg(e))
        return metDetail(Database::VerbindingWegTekst);
    if (code == AlleenLezen)
        return metDetail(Database::AlleenLezenTekst);
    if (code == SchijfVol)
        return metDetail(Database::ServerVolTekst);
    if (code == TeVeelVerbindingen)
        return metDetail(Database::TeVeelVerbindingenTekst);
    if (code == TeLang)
        return metDetail(Database::TeLangTekst);
    return std::nullopt;
}

bool isVerbindingWeg(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    // Connection exceptions, and the server shutting down or restarting under the connection.
    if (code.startsWith(QStringLiteral("08")) || code == QStringLiteral("57P01") || code == QStringLiteral("57P02")
        || code == QStringLiteral("57P03"))
        return true;
    if (!code.isEmpty() || e.type() == QSqlError::NoError)
        return false;
    // What the client library says without a code when the other end is gone.
    static const QStringList tekens{
        QStringLiteral("server closed the connection"), QStringLiteral("no connection to the server"),
        QStringLiteral("terminating connection"),       QStringLiteral("could not receive data"),
        QStringLiteral("could not send data"),          QStringLiteral("connection to server"),
        QStringLiteral("SSL SYSCALL"),                  QStringLiteral("database not open"),
        QStringLiteral("Connection refused"),
    };
    const QString tekst = e.databaseText() + u' ' + e.driverText();
    for (const QString &t : tekens)
        if (tekst.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isAfgebroken(const QSqlError &e)
{
    return e.nativeErrorCode() == QStringLiteral("25P02");
}

bool isDubbel(const QSqlError &e)
{
    if (e.nativeErrorCode() == QStringLiteral("23505"))
        return true;
    // SQLite reports every constraint as one code; only its text tells a unique index apart.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 19 && e.databaseText().contains(QStringLiteral("UNIQUE constraint failed"));
}

bool isBotsing(const QSqlError &e)
{
    return e.nativeErrorCode() == SerialisatieFout || e.nativeErrorCode() == Deadlock;
}

// ---- Translating statements written for the file back end ----

namespace {

struct Stuk {
    enum Soort { Spatie, Woord, Aangehaald, Letterlijk, Parameter, Overig } soort;
    QString tekst;
};

bool woordTeken(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

std::vector<Stuk> inStukken(const QString &sql)
{
    std::vector<Stuk> stukken;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto tot = [&](qsizetype eind, Stuk::Soort soort) {
        stukken.push_back({soort, sql.mid(i, eind - i)});
        i = eind;
    };
    // A quoted run up to its closing quote; a doubled quote stays inside.
    const auto aangehaald = [&](QChar q) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == q) {
                if (j + 1 < n && sql[j + 1] == q) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            tot(j, Stuk::Spatie);
        } else if (c == u'-' && j < n && sql[j] == u'-') {
            while (j < n && sql[j] != u'\n')
                ++j;
            tot(j, Stuk::Spatie);
        } else if (c == u'/' && j < n && sql[j] == u'*') {
            const qsizetype eind = sql.indexOf(QStringLiteral("*/"), j + 1);
            tot(eind < 0 ? n : eind + 2, Stuk::Spatie);
        } else if (c == u'\'') {
            tot(aangehaald(c), Stuk::Letterlijk);
        } else if (c == u'"') {
            tot(aangehaald(c), Stuk::Aangehaald);
        } else if (c == u':' && j < n && sql[j] == u':') {
            tot(j + 1, Stuk::Overig); // a cast, not a parameter
        } else if (c == u':' && j < n && woordTeken(sql[j])) {
            while (j < n && woordTeken(sql[j]))
                ++j;
            tot(j, Stuk::Parameter);
        } else if (c.isDigit()) {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.'))
                ++j;
            tot(j, Stuk::Letterlijk);
        } else if (woordTeken(c)) {
            while (j < n && woordTeken(sql[j]))
                ++j;
            tot(j, Stuk::Woord);
        } else {
            tot(j, Stuk::Overig);
        }
    }
    return stukken;
}

QString zonderAanhalingstekens(const Stuk &s)
{
    if (s.soort != Stuk::Aangehaald)
        return s.tekst;
    return s.tekst.mid(1, s.tekst.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// Every declared field name, by its lower case, in the spelling of the first table that has it.
const QHash<QString, QString> &alleVelden()
{
    static const QHash<QString, QString> velden = [] {
        QHash<QString, QString> h;
        for (const auto &t : Schema::tabellen())
            for (const auto &v : t.velden)
                if (!h.contains(v.naam.toLower()))
                    h.insert(v.naam.toLower(), v.naam);
        return h;
    }();
    return velden;
}

// The declared spelling of a table or field name, or empty when it names neither.
QString gedeclareerd(const QString &naam, const std::vector<const Schema::Tabel *> &context)
{
    if (const Schema::Tabel *t = Schema::tabel(naam); t && t->naam.compare(naam, Qt::CaseInsensitive) == 0)
        return t->naam;
    // A name spelt exactly as one of the statement's tables declares it means that field, even
    // when a table named earlier has one that differs only in case ("Klantnr" of the clients in
    // a subquery of a statement on a return's table, which has "KlantNr"): the server would
    // otherwise take the other spelling from the outer table and answer for the wrong column.
    for (const Schema::Tabel *t : context)
        if (const Schema::Veld *v = t->veld(naam); v && v->naam == naam)
            return v->naam;
    for (const Schema::Tabel *t : context)
        if (const Schema::Veld *v = t->veld(naam))
            return v->naam;
    return alleVelden().value(naam.toLower());
}

qsizetype volgende(const std::vector<Stuk> &stukken, qsizetype i)
{
    ++i;
    while (i < qsizetype(stukken.size()) && stukken[i].soort == Stuk::Spatie)
        ++i;
    return i;
}

bool isWoord(const std::vector<Stuk> &stukken, qsizetype i, const char *woord)
{
    return i < qsizetype(stukken.size()) && stukken[i].soort == Stuk::Woord
        && stukken[i].tekst.compare(QLatin1String(woord), Qt::CaseInsensitive) == 0;
}

// The start of the operand that ends at the last piece of `uit`: a name (qualified or not), a
// literal, a parameter, or a parenthesised expression with the function name before it.
qsizetype operandBegin(const std::vector<Stuk> &uit)
{
    qsizetype i = qsizetype(uit.size()) - 1;
    if (i < 0)
        return 0;
    if (uit[i].tekst == QStringLiteral(")")) {
        int diepte = 0;
        for (; i >= 0; --i) {
            if (uit[i].tekst == QStringLiteral(")"))
                ++diepte;
            else if (uit[i].tekst == QStringLiteral("(") && --diepte == 0)
                break;
        }
        if (i > 0 && uit[i - 1].soort == Stuk::Woord)
            --i;
        return std::max<qsizetype>(i, 0);
    }
    while (i >= 2 && uit[i - 1].tekst == QStringLiteral(".")
           && (uit[i - 2].soort == Stuk::Woord || uit[i - 2].soort == Stuk::Aangehaald))
        i -= 2;
    return i;
}

} // namespace

QString vertaal(const QString &sql, const Schema::Tabel *tabel)
{
    const std::vector<Stuk> stukken = inStukken(sql);
    std::vector<const Schema::Tabel *> context;
    if (tabel)
        context.push_back(tabel);
    for (const Stuk &s : stukken)
        if (s.soort == Stuk::Woord || s.soort == Stuk::Aangehaald)
            if (const Schema::Tabel *t = Schema::tabel(zonderAanhalingstekens(s));
                t && t->naam.compare(zonderAanhalingstekens(s), Qt::CaseInsensitive) == 0
                && std::find(context.begin(), context.end(), t) == context.end())
                context.push_back(t);

    std::vector<Stuk> uit;
    for (qsizetype i = 0; i < qsizetype(stukken.size()); ++i) {
        Stuk s = stukken[i];
        if (s.soort == Stuk::Woord && isWoord(stukken, i, "COLLATE") && isWoord(stukken, volgende(stukken, i), "NOCASE")) {
            while (!uit.empty() && uit.back().soort == Stuk::Spatie)
                uit.pop_back();
            const qsizetype begin = operandBegin(uit);
            QString operand;
            for (qsizetype k = begin; k < qsizetype(uit.size()); ++k)
                operand += uit[k].tekst;
            uit.resize(begin);
            uit.push_back({Stuk::Overig, QStringLiteral("lower(%1)").arg(operand)});
            i = volgende(stukken, i);
            continue;
        }
        if (s.soort == Stuk::Woord) {
            const qsizetype na = volgende(stukken, i);
            const bool functie = na < qsizetype(stukken.size()) && stukken[na].tekst == QStringLiteral("(");
            // A declared name stays a name before a parenthesis too: "INSERT INTO Tabel (Veld, ...)"
            // names a table, not a function (no field or table is named after an SQL function).
            if (isWoord(stukken, i, "LIKE")) {
                s.tekst = QStringLiteral("ILIKE");
            } else if (const QString naam = gedeclareerd(s.tekst, context); !naam.isEmpty()) {
                s = {Stuk::Aangehaald, Database::aanhalen(naam)};
            } else if (functie) {
                if (isWoord(stukken, i, "ifnull"))
                    s.tekst = QStringLiteral("coalesce");
            }
        } else if (s.soort == Stuk::Aangehaald) {
            if (const QString naam = gedeclareerd(zonderAanhalingstekens(s), context); !naam.isEmpty())
                s.tekst = Database::aanhalen(naam);
        }
        uit.push_back(s);
    }
    QString resultaat;
    resultaat.reserve(sql.size() + 16);
    for (const Stuk &s : uit)
        resultaat += s.tekst;
    return resultaat;
}

QString voor(const QSqlDatabase &db, const QString &sql, const Schema::Tabel *tabel)
{
    if (sql.isEmpty() || !Database::opServer(db))
        return sql;
    // The same few statements run over and over; a connection lives in one thread.
    thread_local QHash<QString, QString> onthouden;
    const QString sleutel = (tabel ? tabel->naam : QString()) + u'\x1f' + sql;
    if (auto it = onthouden.constFind(sleutel); it != onthouden.cend())
        return it.value();
    if (onthouden.size() > 4000)
        onthouden.clear();
    const QString v = vertaal(sql, tabel);
    onthouden.insert(sleutel, v);
    return v;
}

} // namespace Dialect
