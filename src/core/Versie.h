#pragma once

#include <QDate>
#include <QString>

// The program's version as the command lines, the "Over" window and the package show it.
namespace Versie {

// "1.15.0.4": the version the program has always shown in its Info box.
QString nummer();
// One line for `--version`: "quira (Quira Advies 2015) versie 1.15.0.4, uitgave 31 mei 2016".
QString regel(const QString &programma, const QDate &uitgave);

} // namespace Versie
