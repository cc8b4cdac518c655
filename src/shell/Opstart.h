#pragma once

#include <QString>

// The program's entry: one running copy, the database entry, the database itself, then every
// window and data module in a fixed order, and the event loop until the main window closes.
namespace Opstart {

int start(int argc, char *argv[]);

// The program's icon on its windows and in the task bar (the picture of the desktop's menu entry).
void zetPictogram();

// Opens the database at `plaats` — a folder, or a server address — as the connection every
// module uses. When it cannot be used, answers false with the whole message for the user: the
// real cause (missing, empty, another program's, damaged, in use elsewhere, no write permission,
// disk full; for a server also: not reachable, no such database, login refused, each naming the
// server without password) and what to do. Looks before it opens, so a file it rejects is left
// unchanged, and writes nothing to a server either.
bool openDatabase(const QString &plaats, QString *melding);

// The error text when the database entry is missing; `programmaMap` ends in a separator.
QString aliasOntbreekt(const QString &programmaMap);
// The folder that holds the setup program (beside this program, or in the build tree beside
// this program's own folder), ending in a separator.
QString aliasProgrammaMap();

} // namespace Opstart
