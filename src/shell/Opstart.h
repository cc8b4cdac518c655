#pragma once

#include <QString>

// The program's entry: one running copy, the database entry, the database itself, then every
// window and data module in a fixed order, and the event loop until the main window closes.
namespace Opstart {

int start(int argc, char *argv[]);

// The error text when the database entry is missing; `programmaMap` ends in a separator.
QString aliasOntbreekt(const QString &programmaMap);
// The folder that holds the setup program (beside this program, or in the build tree beside
// this program's own folder), ending in a separator.
QString aliasProgrammaMap();

} // namespace Opstart
