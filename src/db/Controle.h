#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Checks the database without changing anything: the back end's own check of its storage (a
// file's integrity check; on a server every row of every table read back, and the indexes
// checked when the server offers that), then the rules of this system — no rows without their
// client or return, every key unique.
namespace Controle {

struct Rapport {
    QStringList gedaan;  // what was checked and found in order
    QStringList fouten;  // what was found wrong, one Dutch sentence each
    bool gaaf() const { return fouten.isEmpty(); }
    // The whole report as the user reads it.
    QString tekst() const;
};

// Reads inside one read-only transaction, so the report describes one moment.
Rapport controleer(QSqlDatabase db);

} // namespace Controle
