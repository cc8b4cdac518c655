#pragma once

#include <QStringList>

class QTextStream;

// `quira backup --naar BESTAND`, `quira terugzetten BESTAND` and `quira controleer`: backing up,
// restoring and checking the configured database (the alias QuiraAdvies2015) without a window.
// Answers the exit code: 0 done, 1 refused or failed, 2 a wrong call.
namespace DatabaseOpdracht {

// True when `opdracht` is one of the three.
bool kent(const QString &opdracht);
// `args` starts with the command itself.
int voerUit(const QStringList &args, QTextStream &uit, QTextStream &fout);
QString hulp();

} // namespace DatabaseOpdracht
