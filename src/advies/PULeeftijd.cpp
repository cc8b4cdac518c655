/*
 * Builds the note texts for an age correction and the printed word for the client's sex.
 */
#include "advies/PULeeftijd.h"

PULeeftijd PULeeftijd::toelichting(int code, const QString &geslacht, int leeftijdCorr)
{
    PULeeftijd t;
    const QString corr = QString::number(leeftijdCorr);
    switch (code) {
    // For these codes only a woman's age is corrected, so a man gets no notes. Codes other than 1,
    // 2, 4, 5, 6 and 7 get no notes at all.
    case 1: case 2: case 6: case 7:
        if (geslacht == QLatin1String("V")) {
            t.vrouw = QStringLiteral("( Vrouw )");
            t.leeftijd = QStringLiteral("- 5 = ") + corr;
        }
        break;
    case 4:
        t.jongste = QStringLiteral("- 10 = ") + corr;
        break;
    case 5:
        t.oudste = QStringLiteral("+ 5 = ") + corr;
        break;
    default:
        break;
    }
    return t;
}

QString PULeeftijd::geslachtTekst(const QString &geslacht)
{
    if (geslacht == QLatin1String("M"))
        return QStringLiteral("Man");
    if (geslacht == QLatin1String("V"))
        return QStringLiteral("Vrouw");
    // Any other letter is shown as stored.
    return geslacht;
}
