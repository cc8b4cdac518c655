#pragma once

#include <QString>

// A folder of this user alone in a place every user can write to (the system's temporary
// folder): another user must not be able to put a link or a folder of his own there first and
// so read or redirect what the program writes in it.
namespace PriveMap {

// Creates `map` when missing and answers true only when it is a real folder (not a link), owned
// by this user and closed to others (made so when it was merely open).
bool maak(const QString &map);

} // namespace PriveMap
