#pragma once

#include "db/Controle.h"

#include <QStringList>

class QTextStream;

// `quira backup --naar BESTAND`, `quira terugzetten BESTAND` and `quira controleer`: backing up,
// restoring and checking the configured database (the alias QuiraAdvies2015) without a window.
// Answers the exit code: 0 done, 1 refused or failed, 2 a wrong call.
namespace DatabaseOpdracht {

// True when `opdracht` is one of the three.
bool kent(const QString &opdracht);
// `args` starts with the command itself; `regels` are the check's rules beyond the store's own.
int voerUit(const QStringList &args, QTextStream &uit, QTextStream &fout, const QList<Controle::Regel> &regels = {});
QString hulp();

} // namespace DatabaseOpdracht
