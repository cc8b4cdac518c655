#include "core/ProgrammaBestanden.h"

#include "core/Register.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgrammaBestanden {

QString programmaMap()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString pad(const QString &naam) { return QDir(programmaMap()).filePath(naam); }

QString zoekHelp()
{
    const QString programma = Register::RegReadLM(Register::SleutelA2015, QStringLiteral("Programma"));
    QStringList mappen;
    if (!programma.isEmpty())
        mappen << QFileInfo(programma).path();
    else
        mappen << QDir::currentPath() << programmaMap();
    for (const QString &map : mappen) {
        const QFileInfo f(QDir(map).filePath(HelpIndex));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

} // namespace ProgrammaBestanden
