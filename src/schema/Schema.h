#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The tables of the whole system, declared once. The database is created from this list, rows
// are read and written by it (text sizes, money as ten-thousandths), and the command line turns
// JSON into rows with it. Table names are the historic file names without extension.
namespace Schema {

constexpr int Versie = 1;

enum class Veldtype {
    AutoInc,  // INTEGER PRIMARY KEY AUTOINCREMENT, assigned on insert
    Integer,  // 32-bit signed
    Text,     // at most `grootte` characters; longer values are cut on store
    Currency, // INTEGER ten-thousandths
    Date,     // ISO "yyyy-MM-dd" text
    Boolean,  // INTEGER 0/1
    Memo,     // unbounded text
    Float,    // REAL
};

struct Veld {
    QString naam;
    Veldtype type;
    int grootte = 0; // text size in characters; 0 = unbounded
};

struct Index {
    QString naam;
    QStringList velden;
    bool uniek = false;
    bool hoofdletterongevoelig = false; // order without regard to case
    QString alleenWaar; // SQL condition: only rows meeting it are in the index (empty: all rows)
};

struct Tabel {
    QString naam;
    std::vector<Veld> velden;
    std::vector<Index> indexen; // secondary indexes; the AutoInc field is the primary key

    const Veld *veld(QStringView naam) const; // case-insensitive; nullptr if unknown
    int positie(QStringView naam) const;      // case-insensitive; -1 if unknown
    int positie(const QString &naam) const;   // the same; the declared spelling is one lookup
    const Index *index(QStringView naam) const;
};

// Every table, in creation order.
const std::vector<Tabel> &tabellen();
// A table by name (case-insensitive, with or without ".db"); nullptr if unknown.
const Tabel *tabel(QStringView naam);

// Per-area declarations, combined by tabellen().
std::vector<Tabel> tabellenKlanten();
std::vector<Tabel> tabellenSuccessie();
std::vector<Tabel> tabellenSchenking();
std::vector<Tabel> tabellenAdvies();

// Shorthands for declaring fields.
inline Veld autoInc(const QString &n) { return {n, Veldtype::AutoInc, 0}; }
inline Veld geheel(const QString &n) { return {n, Veldtype::Integer, 0}; }
inline Veld tekst(const QString &n, int size) { return {n, Veldtype::Text, size}; }
inline Veld bedrag(const QString &n) { return {n, Veldtype::Currency, 0}; }
inline Veld datum(const QString &n) { return {n, Veldtype::Date, 0}; }
inline Veld waarheid(const QString &n) { return {n, Veldtype::Boolean, 0}; }
inline Veld memo(const QString &n) { return {n, Veldtype::Memo, 0}; }
inline Veld getal(const QString &n) { return {n, Veldtype::Float, 0}; }
inline Index klantNrIndex() { return {QStringLiteral("KlantNr"), {QStringLiteral("KlantNr")}, false, false, {}}; }

} // namespace Schema
