#pragma once

#include <QDate>
#include <QString>

// Calendar-date helpers shared by every layer.
namespace Datum {

// The value an empty date field answers when it is read as a date: 30-12-1899, day zero of the
// table store this system grew up on. Ages computed from it are large; nothing divides by it.
QDate nulDatum();

// A stored date, or the zero date when the field is empty.
inline QDate ofNul(const QDate &d) { return d.isValid() ? d : nulDatum(); }

// Eight digits "ddmmyyyy" (day first, whatever the historic name says) into a date. `out` is
// the zero date unless the answer is true.
bool ConvertMmddyyyyStringToDateTime(const QString &digits, QDate &out);

// "dd/mm/yyyy" for display; empty for an invalid date.
QString toonDatum(const QDate &d);
// "dd-mm-yyyy", the form used in message texts.
QString toonDatumStreep(const QDate &d);

} // namespace Datum
