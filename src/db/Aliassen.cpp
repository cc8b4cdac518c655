#include "db/Aliassen.h"

#include <QDir>
#include <QSettings>

namespace Aliassen {

namespace {
QSettings opslag()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quira"),
                     QStringLiteral("Aliassen"));
}
QString sleutel(const QString &alias)
{
    return alias + QStringLiteral("/PATH");
}
} // namespace

bool bestaat(const QString &alias)
{
    return opslag().contains(sleutel(alias));
}

QString pad(const QString &alias)
{
    return opslag().value(sleutel(alias)).toString();
}

QString databaseBestand(const QString &alias)
{
    const QString map = pad(alias);
    return map.isEmpty() ? QString() : QDir(map).filePath(alias + QStringLiteral(".sqlite"));
}

void zetPad(const QString &alias, const QString &map)
{
    QSettings s = opslag();
    s.setValue(sleutel(alias), map);
    s.sync();
}

void verwijder(const QString &alias)
{
    QSettings s = opslag();
    s.remove(alias);
    s.sync();
}

QString bestand()
{
    return opslag().fileName();
}

} // namespace Aliassen
