#pragma once

#include "core/Meldingen.h"
#include "core/Rij.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// Rows to and from the JSON of the `quira calc` command, typed by the schema: money as a JSON
// number in euros with at most four decimals, dates "YYYY-MM-DD", truth values true/false,
// empty fields null.
namespace JsonRij {

// A JSON object into a row of `tabel`. Unknown fields or values of the wrong kind are refused
// with a one-line reason in `fout`.
bool naarRij(const QString &tabel, const QJsonObject &obj, Rij &rij, QString *fout);
// The row `tabel` of a `quira calc` input: in[tabel] as an object. Absent or null leaves `rij`
// empty, which is refused only when the row is `verplicht`.
bool leesRij(const QJsonObject &in, const QString &tabel, Rij &rij, QString &fout, bool verplicht = false);
// The rows of `tabel` of a `quira calc` input: in[tabel] as a list of objects, a single object
// counting as a list of one; absent or null is no rows.
bool leesRijen(const QJsonObject &in, const QString &tabel, QList<Rij> &rijen, QString &fout);
// Refuses an input key that is not in `bekend`: a misspelt table name would otherwise
// silently calculate a return without those rows.
bool alleenBekendeSleutels(const QJsonObject &in, const QStringList &bekend, QString &fout);
// The recorded messages as [{"soort": "fout"|..., "tekst": ...}], in the order they were shown.
QJsonArray meldingen(const OpnameMeldingen &opname);

// Every field of `tabel` from `rij`, in the table's order, null where empty.
QJsonObject vanRij(const QString &tabel, const Rij &rij);

// Money as a JSON number. QJsonDocument writes the shortest text that reads back as the same
// double, and for every amount below 10^11 euros with at most four decimals that text is the
// exact decimal: 1.9804 is written as 1.9804.
QJsonValue bedragWaarde(Currency c);
// Compact JSON text in which every number is written positionally (0.0001, never 1e-04), so a
// reader that compares text sees the stored value as it is.
QByteArray schrijf(const QJsonObject &obj);

// A JSON number in euros into Currency; nothing when it has more than four decimals.
std::optional<Currency> bedragUit(const QJsonValue &v);

} // namespace JsonRij
