#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TUpdateLijst;

// The text forms of the update list and of the stored check times.
namespace UpdateFormaat {

// A date text read by fixed positions: characters 1-4 year, 6-7 month, 9-10 day and, when the
// text is longer than 10 characters, 12-13 hour, 15-16 minute, 18-19 second. Anything that is not
// a real date and time there answers a null date-time, never a made-up one.
QDateTime leesDatumTijd(const QString &tekst);
// "yyyy-mm-ddThh:nn:ss", the form of the stored check times.
QString schrijfDatumTijd(const QDateTime &moment);
// "yyyy-mm-dd".
QString schrijfDatum(const QDate &datum);

// Reads a whole update list. Every child element of the root `quiraUpdateInfo` is one entry.
// A list that is not well-formed, has another root, or has an entry the check cannot judge
// (no product or module, a missing or impossible release date, an unreadable year, threshold
// or size) is refused as a whole with `reden` saying where: a broken list must never pass for
// "no update". `lijst` may be null to check only.
bool lees(const QByteArray &inhoud, TUpdateLijst *lijst, QString &reden);

} // namespace UpdateFormaat
