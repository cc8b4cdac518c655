#pragma once

#include "db/Controle.h"

#include <QSqlDatabase>

// The database check's rule that stored results belong to their input: every inheritance and
// gift return that carries a calculation stamp is read as a print would read it and compared
// with the stamp. A return whose input changed after its last calculation is a fault, named by
// its client; a return the check cannot judge (no stamp: never calculated, or calculated by a
// version that kept none) and one whose last calculation was stopped by a check are counted in
// the report, not as faults. Nothing is changed.
namespace ResultatenControle {

// A Controle::Regel: runs inside the check's read transaction.
void controleer(QSqlDatabase db, Controle::Rapport &rapport);

} // namespace ResultatenControle
