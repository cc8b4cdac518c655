#pragma once

#include <QSqlError>
#include <QString>

// The one place where a failure of the database driver becomes a message for the user: a Dutch
// sentence that says what happened and what to do, with the driver's own words on a line of
// their own after it for the office's administrator. Nothing outside src/db shows a QSqlError.
// (A connection to a server that could not be made is told by ServerDatabase::verbindingsFout:
// the client library gives no code for it, only words.)
namespace DatabaseMelding {

// A statement that failed on a database file (`opServer` false) or on the server. A lock held
// elsewhere is the busy message without detail, as before.
QString uitleg(const QSqlError &e, bool opServer);

// A database file that could not be opened or read at all, at `pad`.
QString bestandNietOpen(const QSqlError &e, const QString &pad);

// True when the file's failure means that it can be read but not written.
bool isAlleenLezen(const QSqlError &e);

} // namespace DatabaseMelding
