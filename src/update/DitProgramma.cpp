/*
 * Builds the installed version as midnight on the date GetReleaseDate reports.
 */
#include "update/DitProgramma.h"

#include "shell/ReleaseDatum.h"

namespace DitProgramma {

QDateTime geinstalleerdeVersie()
{
    int jaar = 0, maand = 0, dag = 0;
    GetReleaseDate(&jaar, &maand, &dag);
    return QDateTime(QDate(jaar, maand, dag), QTime(0, 0));
}

} // namespace DitProgramma
