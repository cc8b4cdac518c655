#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The work of ResultatenControle, apart from the check's own types: the modules it reads the
// returns through declare a field check that shares the check's name.
namespace ResultatenOnderzoek {

struct Bevindingen {
    QStringList gedaan; // what was found in order
    QStringList fouten; // one Dutch sentence per return whose results no longer belong to its input
};

// Reads every inheritance and gift return; changes nothing. Throws DatabaseFout.
Bevindingen onderzoek(QSqlDatabase db);

} // namespace ResultatenOnderzoek
