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
    VeldRegel(QString v, std::function<bool(const Rij &)> a) : veld(std::move(v)), actief(std::move(a)) {}
    VeldRegel(const char *v, std::function<bool(const Rij &)> a) : VeldRegel(QString::fromUtf8(v), std::move(a)) {}
    // By key, so a misspelt field does not compile.
    VeldRegel(const Schema::VeldSleutel &v, std::function<bool(const Rij &)> a)
        : VeldRegel(QString::fromUtf8(v.naam), std::move(a))
    {
    }
    QString veld;
    std::function<bool(const Rij &)> actief;
};

// A failed check: the message for the user and the field to put the cursor in.
struct Controlefout {
    Controlefout(QString m, QString v) : melding(std::move(m)), veld(std::move(v)) {}
    Controlefout(QString m, const char *v) : Controlefout(std::move(m), QString::fromUtf8(v)) {}
    Controlefout(QString m, const Schema::VeldSleutel &v) : Controlefout(std::move(m), QString::fromUtf8(v.naam)) {}
    QString melding;
    QString veld;
};

using Controle = std::function<std::optional<Controlefout>(const Rij &)>;
