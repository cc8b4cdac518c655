#pragma once

#include <QString>

// Looks at the database file in a folder before anything writes to it. Opening a file for use
// changes it (the journal mode is stored in its header, tables get added), so the setup program
// and the start-up first ask whose file it is and whether it can be used at all, and then name
// the real cause to the user instead of a general "cannot be read".
namespace DatabaseBestand {

enum class Staat {
    Ontbreekt,     // no file (or no folder)
    Leeg,          // a 0-byte file, or a database without any table
    Eigen,         // a database of this system (possibly with tables still missing)
    Vreemd,        // a database of another program
    GeenDatabase,  // a file that is no database at all (damaged, or another kind of file)
    InGebruik,     // another program holds the database locked
    SchijfVol,     // the disk is too full even to look
    Onleesbaar,    // no permission to read it, or a read error
};

struct Onderzoek {
    Staat staat = Staat::Ontbreekt;
    QString pad;      // the database file
    QString melding;  // what is wrong, in Dutch; empty for Ontbreekt, Leeg and Eigen
};

// Reads the file in `map` without changing it: only its first bytes and, through a read-only
// connection, the list of its tables.
Onderzoek onderzoek(const QString &map);

// Why the database in `map` cannot be written, when that shows before trying: no write
// permission for the folder or the file (or a read-only disk). Empty when nothing shows.
QString schrijfProbleem(const QString &map);

enum class Oorzaak { Onbekend, SchijfVol, InGebruik };
// Why opening the database in `map` for use failed, looked for after the fact: a full disk
// (`vrijeRuimte` is the disk's free space in bytes; -1 asks the disk) or the write lock held by
// another program.
Oorzaak oorzaakVanFout(const QString &map, qint64 vrijeRuimte = -1);
// The cause as a Dutch sentence; empty for Onbekend.
QString tekst(Oorzaak oorzaak, const QString &map);

} // namespace DatabaseBestand
