#pragma once

#include "schema/Schema.h"

// Compile-time names of tables and fields. The generated header schema/Velden.h declares one
// constant per table (Tabellen::X) and per field (Veld::X::Y); a field key carries its table, its
// position in the table and its type, so a misspelt field does not compile, an amount cannot be
// read from a text field, and reading a field by key is an index instead of a search.
namespace Schema {

struct TabelSleutel {
    int nr;           // position in tabellen()
    const char *naam; // as declared
};

struct VeldSleutel {
    int tabel;        // position of its table in tabellen()
    int positie;      // position of the field in its table
    const char *naam; // as declared
};

// One key type per kind of value, so the accessor that fits is the only one that compiles.
struct TekstVeld : VeldSleutel {};    // Text and Memo
struct GeheelVeld : VeldSleutel {};   // Integer and AutoInc
struct BedragVeld : VeldSleutel {};   // Currency
struct DatumVeld : VeldSleutel {};    // Date
struct WaarheidVeld : VeldSleutel {}; // Boolean
struct GetalVeld : VeldSleutel {};    // Float

// The declaration behind a key.
inline const Tabel &tabelVan(TabelSleutel t) { return tabellen()[std::size_t(t.nr)]; }
inline const Tabel &tabelVan(const VeldSleutel &v) { return tabellen()[std::size_t(v.tabel)]; }

} // namespace Schema
