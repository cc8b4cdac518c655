/*
 * Finds a column by name regardless of case and reads one cell of a row, giving an invalid value
 * whenever the row or column is absent.
 */
#include "core/VreemdeTabel.h"

int VreemdeTabel::kolom(const QString &naam) const
{
    for (int i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].compare(naam, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant VreemdeTabel::waarde(int rij, const QString &naam) const
{
    const int k = kolom(naam);
    if (k < 0 || rij < 0 || rij >= rijen.size() || k >= rijen[rij].size())
        return {};
    const QVariant v = rijen[rij][k];
    return v.isNull() ? QVariant() : v;
}
