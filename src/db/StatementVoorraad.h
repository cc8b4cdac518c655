#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace Database {
// A query for a reader that is done with the answer when `per` returns: the statement is kept
// prepared on the connection and run again from there (on a server one round trip instead of
// three), and is finished when `per` returns. Throws DatabaseFout as Database::vraag does.
void doorloop(QSqlDatabase db, const QString &sql, const QVariantMap &parameters,
              const std::function<void(QSqlQuery &)> &per);
// Forgets the statements kept prepared on `db`: before the connection is closed or opened anew
// on the same driver (the server's prepared statements are gone with its session).
void vergeetStatements(const QSqlDatabase &db);
} // namespace Database

// Prepared statements kept per connection and reused, keyed by their text and the names of the
// parameters bound to them. Preparing costs a server a round trip and removing the statement
// another; kept, a statement that runs again costs only its execution. Only src/db uses it.
//
// The statements hang on the connection's driver, so they go with it; a connection opened anew on
// the same driver (the server's prepared statements are then gone) must be forgotten first.
class StatementVoorraad
{
public:
    struct Bewaard;

    // A statement lent out for one execution: prepared (from the store when it was there), its
    // parameters still to be bound. When it ends the statement is finished — no cursor or read
    // lock stays behind — and goes back to the store. A statement already lent out (a read
    // inside a read of the same statement) gets a fresh one that is not kept.
    class Lening
    {
    public:
        Lening(Lening &&) noexcept;
        Lening &operator=(Lening &&) = delete;
        Lening(const Lening &) = delete;
        ~Lening();
        QSqlQuery &query() { return *m_query; }
        // The execution failed: when the connection lost the statement, it is not kept.
        void mislukt();

    private:
        friend class StatementVoorraad;
        // A kept statement, lent from the store.
        Lening(std::shared_ptr<Bewaard> b, QSqlDatabase db, QString sleutel);
        // A statement of its own, not kept.
        explicit Lening(QSqlQuery q);
        // A query is not to be copied: a lent one is the store's, one of its own lives on the heap
        // so that the lending can move without moving the query.
        std::unique_ptr<QSqlQuery> m_eigen;
        QSqlQuery *m_query = nullptr;
        std::shared_ptr<Bewaard> m_bewaard;
        QSqlDatabase m_db;
        QString m_sleutel;
    };

    // `sql` prepared on `db` for the parameters `namen`. On failure to prepare the lent query is
    // not prepared and query().lastError() says why.
    static Lening leen(QSqlDatabase db, const QString &sql, const QStringList &namen, bool *voorbereid);
    // A query run without preparing, lent out the same way but not kept.
    static Lening los(QSqlQuery q);
    // Drops every statement kept for `db`: before it is closed or opened again.
    static void vergeet(const QSqlDatabase &db);
    // How many statements `db` keeps (for tests).
    static int aantal(const QSqlDatabase &db);
};
