#include "core/ProgrammaBestanden.h"

#include "core/Register.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgrammaBestanden {

namespace {

// The installation's folder of shared files, relative to bin/ (GNU layout: PREFIX/bin beside
// PREFIX/share).
const QString GedeeldeMap = QStringLiteral("../share/quira-advies");

// A folder holds the shipped files when the list of tax offices or the manual is in it.
bool heeftBestanden(const QDir &map)
{
    return QFileInfo(map.filePath(QStringLiteral("Inspecties.csv"))).isFile() || QFileInfo(map.filePath(HelpIndex)).isFile();
}

} // namespace

QString programmaMap()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString dataMap()
{
    const QDir eigen(programmaMap());
    if (heeftBestanden(eigen))
        return eigen.absolutePath();
    const QDir gedeeld(QDir::cleanPath(eigen.absoluteFilePath(GedeeldeMap)));
    if (heeftBestanden(gedeeld))
        return gedeeld.absolutePath();
    return eigen.absolutePath();
}

QString pad(const QString &naam) { return QDir(dataMap()).filePath(naam); }

QString zoekHelp()
{
    const QString programma = Register::RegReadLM(Register::SleutelA2015, QStringLiteral("Programma"));
    QStringList mappen;
    if (!programma.isEmpty())
        mappen << QFileInfo(programma).path();
    else
        mappen << QDir::currentPath() << dataMap();
    for (const QString &map : mappen) {
        const QFileInfo f(QDir(map).filePath(HelpIndex));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

} // namespace ProgrammaBestanden
