/*
 * Makes, parses and prints dates. The parser leaves the zero date in its output whenever it fails,
 * and both display forms turn an invalid date into empty text.
 */
#include "core/Datum.h"

namespace Datum {

QDate nulDatum()
{
    return QDate(1899, 12, 30);
}

bool ConvertMmddyyyyStringToDateTime(const QString &digits, QDate &out)
{
    out = nulDatum();
    // Only the first eight characters are read, so any text after them is ignored.
    if (digits.size() < 8)
        return false;
    bool okD = false, okM = false, okY = false;
    const int day = digits.mid(0, 2).toInt(&okD);
    const int month = digits.mid(2, 2).toInt(&okM);
    const int year = digits.mid(4, 4).toInt(&okY);
    if (!okD || !okM || !okY || !QDate::isValid(year, month, day) || year < 1)
        return false;
    out = QDate(year, month, day);
    return true;
}

QString toonDatum(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString toonDatumStreep(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace Datum
