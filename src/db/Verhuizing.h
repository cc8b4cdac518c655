#pragma once

#include "db/TabelInhoud.h"

#include <QList>
#include <QString>

// Moving the whole database from one place to another: from the folder of a single workstation
// to an empty database on a server when an office grows, or back. Every table row for row, with
// row numbers and row versions kept, in one transaction on the target that compares each
// table's count and fingerprint with the source before it commits. The source is held against
// writes meanwhile, so nothing can be stored there that the target would miss; it is left as it
// was.
namespace Verhuizing {

struct Uitkomst {
    bool gelukt = false;
    QString melding;                    // why not, in Dutch
    QList<TabelInhoud::Telling> tabellen; // what was moved, as compared
};

// Moves the database at `van` (a folder or a server address) to `naar` (the other kind, or the
// same). Refuses a target that holds another program's tables or already holds rows of ours,
// with nothing changed there.
Uitkomst verhuis(const QString &van, const QString &naar);

} // namespace Verhuizing
