#pragma once

#include "core/Currency.h"

#include <QDate>
#include <QString>

// Dutch number formatting: '.' groups thousands, ',' separates decimals. The one place that
// turns amounts into text for windows, messages and reports.
namespace Opmaak {

// Display format "#,0": whole euros (halves away from zero), thousands grouped: "1.234", "-5".
QString bedrag(Currency c);
// Whole number grouped by thousands: 1234567 -> "1.234.567".
QString geheelGetal(qint64 n);
// Fixed decimals with Dutch separators: (1234.5, 2) -> "1.234,50".
QString decimaal(Currency c, int decimals);
// Format "0.####": up to four decimals, no grouping, Dutch comma: 1.5 -> "1,5".
QString percentage(Currency c);
// A date written out as letters date them: "1 juni 2015" (Dutch month names, day without a
// leading zero); empty for an invalid date.
QString langeDatum(const QDate &d);
// A Dutch postcode as it is written: four digits, a space, two capitals ("1234ab" -> "1234 AB").
// Anything else (a foreign postcode) stays as typed.
QString postcode(const QString &tekst);

} // namespace Opmaak
