#pragma once

#include "core/Rij.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Which rows of a table a list shows: only the fields it needs, in the order of a named index
// (empty: by the table's key), optionally only the rows of one parent record.
struct Selectie {
    QStringList velden;
    QString index;
    QString filterVeld; // empty: every row
    QVariant filterWaarde;
};

// Rows of one table for a list in a window: counted, read a page at a time. Every call is one
// complete read that leaves nothing open behind it, so another workstation can write between
// two pages. A store fault is thrown as an exception.
class RijBron
{
public:
    virtual ~RijBron() = default;

    virtual QString tabel() const = 0;
    // The number field of the table (empty when it has none). Every row read carries its key
    // as rowid(): that number, or the store's own row id.
    virtual QString sleutelVeld() const = 0;
    // True when `index` names an index of the table (the empty name always does).
    virtual bool kentIndex(const QString &index) const = 0;

    virtual int aantal(const Selectie &s) = 0;
    virtual QList<Rij> pagina(const Selectie &s, int vanaf, int aantal) = 0;
    // The position of the row with key `sleutel` in the selection's order; -1 when absent.
    virtual int positie(const Selectie &s, qint64 sleutel) = 0;
};
