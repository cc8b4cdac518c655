/*
 * Creates a private folder: on Unix it makes the folder with mode 0700 and then checks what is
 * really at the path; elsewhere it only creates the path.
 */
#include "core/PriveMap.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#endif

namespace PriveMap {

bool maak(const QString &map)
{
#ifdef Q_OS_UNIX
    const QByteArray pad = QFile::encodeName(map);
    ::mkdir(pad.constData(), 0700);
    struct stat st {};
    // lstat does not follow a link, so a link at this path fails S_ISDIR; a folder owned by
    // another user fails the uid test.
    if (::lstat(pad.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(pad.constData(), 0700) == 0;
#else
    return QDir().mkpath(map);
#endif
}

} // namespace PriveMap
