/*
 * Formats numbers, amounts, percentages, dates and postcodes as Dutch display text. Dots group
 * thousands, a comma separates decimals, and display rounding goes half away from zero.
 */
#include "core/Opmaak.h"

#include <QRegularExpression>

namespace Opmaak {

QString geheelGetal(qint64 n)
{
    const bool negative = n < 0;
    // Negating through unsigned keeps the magnitude even for the smallest qint64.
    QString digits = QString::number(negative ? -static_cast<quint64>(n) : static_cast<quint64>(n));
    // Inserting from the right every three digits turns "1234567" into "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return negative ? u'-' + digits : digits;
}

QString bedrag(Currency c)
{
    return geheelGetal(c.euros(Rounding::HalfUpEuro));
}

QString decimaal(Currency c, int decimals)
{
    decimals = qBound(0, decimals, 4);
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // Halves away from zero, as a display format does.
    std::int64_t raw = c.raw();
    // The rest has the sign of raw, so a negative half rounds down. With 2 decimals the step is
    // 100: raw 12345 gives rest 45, and 90 < 100, so 12300, shown as "1,23".
    const std::int64_t rest = raw % step;
    raw -= rest;
    if (rest * 2 >= step)
        raw += step;
    else if (rest * 2 <= -step)
        raw -= step;
    const bool negative = raw < 0;
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString text = geheelGetal(static_cast<qint64>(mag / Currency::Scale));
    if (decimals > 0) {
        const QString frac = QString::number(mag % Currency::Scale).rightJustified(4, u'0');
        // The digits are already rounded, so cutting them to the shown count loses nothing.
        text += u',' + frac.left(decimals);
    }
    return negative ? u'-' + text : text;
}

QString percentage(Currency c)
{
    QString text = c.toDecimalString();
    text.replace(u'.', u',');
    return text;
}

QString langeDatum(const QDate &d)
{
    static const char *const maanden[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                          "juli",    "augustus", "september", "oktober", "november", "december"};
    if (!d.isValid())
        return {};
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(maanden[d.month() - 1])).arg(d.year());
}

QString postcode(const QString &tekst)
{
    // Four digits not starting with 0 and two letters, with optional spaces: "1234ab" becomes
    // "1234 AB"; any other text comes back unchanged.
    static const QRegularExpression nl(QStringLiteral("^\\s*([1-9][0-9]{3})\\s*([A-Za-z]{2})\\s*$"));
    const QRegularExpressionMatch m = nl.match(tekst);
    return m.hasMatch() ? m.captured(1) + u' ' + m.captured(2).toUpper() : tekst;
}

} // namespace Opmaak
