#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of a table of another database, with that database's own columns and raw values.
struct VreemdeTabel
{
    QStringList kolommen;
    QList<QVariantList> rijen;

    // The index of column `naam` (case-insensitive), -1 when the table has no such column.
    int kolom(const QString &naam) const;
    // The value of column `naam` in row `rij` (case-insensitive name); invalid when absent.
    QVariant waarde(int rij, const QString &naam) const;
    // The value as text; empty for a missing column or a null value.
    QString tekst(int rij, const QString &naam) const { return waarde(rij, naam).toString(); }
};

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

private:
    QString m_verbinding;
    bool m_open = false;
    mutable QString m_fout;
};
