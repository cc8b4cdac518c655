/*
 * Gives the update check its temporary folder, and passes the per-user values through to
 * `Register`.
 */
#include "update/TUpdateUtils.h"

#include "core/PriveMap.h"
#include "core/Register.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif


QString TUpdateUtils::GetTempFilesPath()
{
    QString map = QDir::tempPath();
#ifdef Q_OS_UNIX
    // On Unix: a per-user folder named after the user id. If `PriveMap::maak` does not report
    // success, a folder in the user's cache location is created and used instead.
    const QString eigen = map + QStringLiteral("/quira-%1").arg(::getuid());
    if (PriveMap::maak(eigen))
        map = eigen;
    else {
        map = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/QuiraAdvies2015");
        QDir().mkpath(map);
    }
#endif
    // Cleaned and ending in one native separator, so callers can append a file name directly.
    return QDir::toNativeSeparators(QDir::cleanPath(map)) + QDir::separator();
}

QString TUpdateUtils::MyRegCU_ReadString(const QString &sleutel, const QString &naam)
{
    return Register::RegReadCU(sleutel, naam);
}

void TUpdateUtils::MyRegCU_WriteString(const QString &sleutel, const QString &naam, const QString &waarde)
{
    Register::RegWriteCU(sleutel, naam, waarde);
}
