#include "core/Tekst.h"

#include <QTextBoundaryFinder>

namespace Tekst {

QString afgekapt(const QString &s, qsizetype maxEenheden)
{
    qsizetype eind = s.size();
    if (maxEenheden > 0 && s.size() > maxEenheden) {
        // The last boundary between user-perceived characters at or before the limit.
        QTextBoundaryFinder grens(QTextBoundaryFinder::Grapheme, s);
        grens.setPosition(maxEenheden);
        eind = grens.isAtBoundary() ? maxEenheden : qMax<qsizetype>(0, grens.toPreviousBoundary());
    }
    // An unpaired high surrogate is not a character; stored it would read back as U+FFFD.
    if (eind > 0 && s.at(eind - 1).isHighSurrogate())
        --eind;
    return eind == s.size() ? s : s.left(eind);
}

QString metDetail(const QString &zin, const QString &bron, const QString &detail)
{
    // Drivers end their words with a newline or run several lines together; one line reads best
    // under the sentence.
    const QString d = detail.simplified();
    if (d.isEmpty())
        return zin;
    return zin + QStringLiteral("\nMelding van ") + bron + QStringLiteral(": ") + d;
}

} // namespace Tekst
