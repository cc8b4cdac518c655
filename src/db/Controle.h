#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

// Checks the database without changing anything: the back end's own check of its storage (a
// file's integrity check; on a server every row of every table read back, and the indexes
// checked when the server offers that), then the rules of this system — no rows without their
// client or return, every key unique — and whatever rules the layers above add (the stored
// results of a return belonging to its input need the modules that calculate them).
namespace Controle {

struct Rapport {
    QStringList gedaan;  // what was checked and found in order
    QStringList fouten;  // what was found wrong, one Dutch sentence each
    bool gaaf() const { return fouten.isEmpty(); }
    // The whole report as the user reads it.
    QString tekst() const;
};

// A further rule: reads `db` and adds what it found to the report; changes nothing. A Fout it
// throws ends the check with its text.
using Regel = std::function<void(QSqlDatabase db, Rapport &rapport)>;

// Reads inside one read-only transaction, so the report describes one moment; `regels` run
// last, inside the same transaction.
Rapport controleer(QSqlDatabase db, const QList<Regel> &regels = {});

} // namespace Controle
