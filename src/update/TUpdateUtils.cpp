#include "update/TUpdateUtils.h"

#include "core/Register.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Ours alone: a real folder (not a link), owned by us, closed to others.
bool eigenMap(const QString &map)
{
    const QByteArray pad = QFile::encodeName(map);
    ::mkdir(pad.constData(), 0700);
    struct stat st {};
    if (::lstat(pad.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(pad.constData(), 0700) == 0;
}
#endif

} // namespace

QString TUpdateUtils::GetTempFilesPath()
{
    QString map = QDir::tempPath();
#ifdef Q_OS_UNIX
    const QString eigen = map + QStringLiteral("/quira-%1").arg(::getuid());
    if (eigenMap(eigen))
        map = eigen;
    else {
        map = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/QuiraAdvies2015");
        QDir().mkpath(map);
    }
#endif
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
