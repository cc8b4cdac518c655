/*
 * Builds the version text from QUIRA_VERSIE, which the build must define, and adds the release
 * date written out in Dutch.
 */
#include "core/Versie.h"

#include "core/Opmaak.h"

#ifndef QUIRA_VERSIE
#error "QUIRA_VERSIE comes from the project's version in CMakeLists.txt"
#endif

namespace Versie {

QString nummer() { return QStringLiteral(QUIRA_VERSIE); }

QString regel(const QString &programma, const QDate &uitgave)
{
    QString r = programma + QStringLiteral(" (Quira Advies 2015) versie ") + nummer();
    // With an invalid date the line ends at the version number.
    if (uitgave.isValid())
        r += QStringLiteral(", uitgave ") + Opmaak::langeDatum(uitgave);
    return r;
}

} // namespace Versie
