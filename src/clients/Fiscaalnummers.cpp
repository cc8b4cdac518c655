#include "clients/Fiscaalnummers.h"

#include "core/Meldingen.h"

#include <optional>

namespace {

// The digits of `s`, or nothing when any character is not a plain ASCII digit.
std::optional<QList<int>> cijfers(QStringView s)
{
    QList<int> uit;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        uit.append(c.unicode() - u'0');
    }
    return uit;
}

} // namespace

bool IsGeldigSofinummer(const QString &s, Meldingen &meldingen)
{
    if (s.size() != 9) {
        meldingen.fout(QStringLiteral("Het opgegeven sofinummer is niet geldig (lengte verkeerd).\n"
                                      "Voeg eventueel voorloopnullen toe."));
        return false;
    }
    const QString conversieFout = QStringLiteral("Er is iets misgegaan tijdens het controleren van sofinummer: ") + s;
    // The leading three are read as one number first, so "000" is reported as such even when
    // a later character is not a digit.
    bool begin = false;
    const int eersteDrie = s.left(3).toInt(&begin);
    if (!begin) {
        meldingen.fout(conversieFout);
        return false;
    }
    if (eersteDrie == 0) {
        meldingen.fout(QStringLiteral("Het opgegeven sofinummer is niet geldig (begint met 000)."));
        return false;
    }
    const auto d = cijfers(s);
    if (!d) {
        meldingen.fout(conversieFout);
        return false;
    }
    int som = 0;
    for (int i = 0; i < 8; ++i)
        som += (9 - i) * (*d)[i];
    // A remainder of 10 can never equal a digit, so such numbers are refused.
    if (som % 11 == (*d)[8])
        return true;
    meldingen.fout(QStringLiteral("Het opgegeven sofinummer is niet geldig."));
    return false;
}

bool IsGeldigBeconnummer(const QString &s, Meldingen &meldingen)
{
    if (s.size() != 6) {
        meldingen.fout(QStringLiteral("Het opgegeven beconnummer is niet geldig (lengte verkeerd)."));
        return false;
    }
    if (s == QLatin1String("000000")) {
        meldingen.fout(QStringLiteral("Het opgegeven beconnummer is niet geldig."));
        return false;
    }
    const auto d = cijfers(s);
    if (!d) {
        meldingen.fout(QStringLiteral("Er is iets misgegaan tijdens het controleren van Beconnummer: ") + s);
        return false;
    }
    int som = 0;
    for (int i = 0; i < 5; ++i)
        som += (6 - i) * (*d)[i];
    const int r = som % 11;
    if ((r == 10 && (*d)[5] == 0) || r == (*d)[5])
        return true;
    meldingen.fout(QStringLiteral("Het opgegeven beconnummer is niet geldig."));
    return false;
}
