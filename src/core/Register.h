#pragma once

#include <QString>

// The few per-machine and per-user values the program keeps, addressed like registry keys
// ("Software\Quira\A2015\", "SorteerKlant"). Both stores are settings files under
// XDG_CONFIG_HOME, so a test or a user can isolate them.
namespace Register {

inline const QString SleutelA2015 = QStringLiteral("Software\\Quira\\A2015\\");

// The value under the per-machine store; empty when the key or the value is missing.
QString RegReadLM(const QString &sleutel, const QString &naam);
// The same under the per-user store.
QString RegReadCU(const QString &sleutel, const QString &naam);
// Writes a text value in the per-user store; silently does nothing when it cannot be written.
void RegWriteCU(const QString &sleutel, const QString &naam, const QString &waarde);

// Writes into the per-machine store (the installation's job; for tests and set-up scripts).
void RegWriteLM(const QString &sleutel, const QString &naam, const QString &waarde);

} // namespace Register
