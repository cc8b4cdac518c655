#pragma once

#include <QString>

// Renders every window of the program to PNG files in `map`, on a private in-memory database
// with a few sample clients, so the windows can be looked at without a display. Answers the
// number of files written, or -1 when something failed.
namespace Schermafdrukken {

int maak(const QString &map);

} // namespace Schermafdrukken
