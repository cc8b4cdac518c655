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
