#pragma once

#include "core/Rij.h"

#include <QString>
#include <functional>
#include <optional>

// What a module declares about the fields of its windows, without knowing any window: when a
// field may be filled in, and the checks a record must pass before it is stored.

// "This field is active when ...": an inactive field is shown silver and empty, and is stored
// empty, so nothing hides in a field the user can no longer see.
struct VeldRegel {
    QString veld;
    std::function<bool(const Rij &)> actief;
};

// A failed check: the message for the user and the field to put the cursor in.
struct Controlefout {
    QString melding;
    QString veld;
};

using Controle = std::function<std::optional<Controlefout>(const Rij &)>;
