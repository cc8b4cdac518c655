#pragma once

#include "core/VreemdeTabel.h"

#include <QSqlDatabase>
#include <QString>

// Another database reached through its alias (last year's database of this program, the
// income-tax program's database of a year), opened read-only: an import never writes there.
// The connection lives as long as this object.
class ImportDatabase
{
public:
    explicit ImportDatabase(const QString &alias);
    ~ImportDatabase();
    ImportDatabase(const ImportDatabase &) = delete;
    ImportDatabase &operator=(const ImportDatabase &) = delete;

    // False when the alias is unknown or its file is missing or no readable database.
    bool isOpen() const { return m_open; }
    // Every row of `tabel`, ordered by `sorteerKolom` when it is given. The order is taken only
    // when it is one of the table's own columns; any other name is refused (false). False also
    // when the table is missing or cannot be read.
    bool lees(const QString &tabel, VreemdeTabel &uit, const QString &sorteerKolom = {}) const;
    // The reason of the last failure, for a test or a log; the user sees the window's message.
    QString fout() const { return m_fout; }

    // Creates `naam` in `db` with the columns (as text) and rows of `tabel`, values bound:
    // another program's table made up for a demonstration or a test. Throws DatabaseFout.
    static void schrijfTabel(QSqlDatabase db, const QString &naam, const VreemdeTabel &tabel);

private:
    QString m_verbinding;
    bool m_open = false;
    mutable QString m_fout;
};
