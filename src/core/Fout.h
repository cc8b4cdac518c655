#pragma once

#include <QString>
#include <stdexcept>

// The failures the program knows, one family so a window's edge can catch them all and show the
// text once. The text is always the Dutch message for the user.
class Fout : public std::runtime_error
{
public:
    explicit Fout(const QString &tekst) : std::runtime_error(tekst.toStdString()) {}
    QString tekst() const { return QString::fromStdString(what()); }
};

// What the user typed cannot be used (a value out of range, a missing answer); nothing is stored.
class InvoerFout : public Fout
{
    using Fout::Fout;
};

// A calculation cannot go on (a result out of range, a division by zero); the step stores nothing.
class BerekeningsFout : public Fout
{
    using Fout::Fout;
};

// The store refused or failed (disk full, locked, a broken file); the transaction is rolled back.
class DatabaseFout : public Fout
{
    using Fout::Fout;
};

// A row this workstation read was changed or removed by another one before this save: nothing of
// the save is stored, and the window shows the store's newest state.
class GewijzigdFout : public DatabaseFout
{
public:
    GewijzigdFout() : DatabaseFout(Tekst) {}
    static inline const QString Tekst = QStringLiteral(
        "Deze gegevens zijn intussen door een andere gebruiker gewijzigd. De nieuwste gegevens worden getoond.");
};

// The program asked something it should not (a field its table does not have, a row of another
// table): a fault of the program, never of the user's data.
class ProgrammaFout : public Fout
{
    using Fout::Fout;
};
