#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The contents of the system's tables as a whole, the same on both back ends: what a backup, a
// restore and a move between a file and a server share. Every row keeps its row id and its row
// version, so keys and the versions other workstations compare against survive the trip.
namespace TabelInhoud {

// How many rows a table holds and a fingerprint of all of them (row id, row version and every
// field, in row id order), computed from the values as the store gives them back, so a file and
// a server with the same rows give the same fingerprint.
struct Telling {
    QString tabel;
    qint64 aantal = 0;
    QByteArray controlegetal; // hexadecimal SHA-256
    bool operator==(const Telling &) const = default;
};

// The tables this namespace walks: every table of the schema in schema order, then the
// calculation stamps (which carry neither a row id nor a row version, and are copied and counted
// by their own columns).
QStringList namen();

// The count and fingerprint of every table of namen(), in that order. Reads inside the
// caller's transaction, if any. Throws DatabaseFout.
QList<Telling> tel(QSqlDatabase db);

// The first table where `a` and `b` differ, as a Dutch sentence; empty when they are equal.
QString verschil(const QList<Telling> &a, const QList<Telling> &b);

// True when no table of namen() holds any row.
bool leeg(QSqlDatabase db);

// Copies every row of every table from `bron` into `doel`, row ids and versions kept, inside
// the caller's transaction on `doel`. The target's tables must be empty (or emptied first).
// Afterwards new rows on `doel` are numbered past every copied one. Throws DatabaseFout.
void kopieerAlles(QSqlDatabase bron, QSqlDatabase doel);

// Deletes every row of every table of `doel`, inside the caller's transaction. Throws.
void leegAlles(QSqlDatabase doel);

// On a server: holds every table of `db` against other workstations' writes until the
// caller's transaction ends (they may still read the old rows). A file's write transaction
// already does so. Throws DatabaseFout (BezetTekst when another holds a lock too long).
void houdVast(QSqlDatabase db);

} // namespace TabelInhoud
