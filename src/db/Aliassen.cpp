/*
 * Keeps each alias as one group in a per-user INI settings file, holding either a PATH key (a
 * directory) or a SERVER key (an address). The setters remove the other key before writing theirs,
 * so an alias normally names one place; when both are present, the readers prefer the server. Each
 * write is synced and then read back through a fresh settings object, and a write error or a
 * mismatch leaves the caller a Dutch message naming the file.
 */
#include "db/Aliassen.h"

#include "db/ServerDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace Aliassen {

namespace {
QSettings opslag()
{
    // Format, scope and the two names fix which file every function here reads and writes;
    // bestand() reports that same file.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quira"),
                     QStringLiteral("Aliassen"));
}
QString sleutel(const QString &alias)
{
    return alias + QStringLiteral("/PATH");
}
QString serverSleutel(const QString &alias)
{
    return alias + QStringLiteral("/SERVER");
}
} // namespace

bool bestaat(const QString &alias)
{
    const QSettings s = opslag();
    return s.contains(sleutel(alias)) || s.contains(serverSleutel(alias));
}

QString pad(const QString &alias)
{
    const QSettings s = opslag();
    const QString server = s.value(serverSleutel(alias)).toString();
    return server.isEmpty() ? s.value(sleutel(alias)).toString() : server;
}

bool isServer(const QString &alias)
{
    return !opslag().value(serverSleutel(alias)).toString().isEmpty();
}

QString databaseBestand(const QString &alias)
{
    if (isServer(alias))
        return {};
    const QString map = pad(alias);
    // For alias "QUIRA15" pointing at directory /data this gives /data/QUIRA15.sqlite.
    return map.isEmpty() ? QString() : QDir(map).filePath(alias + QStringLiteral(".sqlite"));
}

namespace {
QString nietOpgeslagen(const QString &alias, const QString &bestand)
{
    return QStringLiteral("De instelling \"%1\" kan niet opgeslagen worden in %2. Controleer of die map "
                          "beschrijfbaar is; de instelling is niet veranderd.")
        .arg(alias, bestand);
}
} // namespace

bool zetPad(const QString &alias, const QString &map, QString *fout)
{
    QSettings s = opslag();
    s.remove(serverSleutel(alias));
    s.setValue(sleutel(alias), map);
    s.sync();
    // The settings object answers what it was told even when its file could not be written.
    if (s.status() != QSettings::NoError || opslag().value(sleutel(alias)).toString() != map) {
        if (fout)
            *fout = nietOpgeslagen(alias, s.fileName());
        return false;
    }
    return true;
}

bool schrijfbaar(QString *fout)
{
    const QString pad = bestand();
    const QFileInfo info(pad);
    // The settings are replaced as a whole through a new file beside the old one: the folder
    // must take a new file, and the old name must not be something else than a file.
    bool ok = QDir().mkpath(info.absolutePath()) && !info.isDir();
    if (ok) {
        // Opening a temporary file proves the folder takes new files; the file is removed again
        // when proef goes out of scope.
        QTemporaryFile proef(info.absolutePath() + QStringLiteral("/.Aliassen-XXXXXX"));
        ok = proef.open();
    }
    if (!ok && fout)
        *fout = nietOpgeslagen(Huidig, pad);
    return ok;
}

bool zetServer(const QString &alias, const QString &adres, QString *fout)
{
    // The address is checked before the settings are touched, so a refused address leaves the
    // alias as it was.
    if (const QString probleem = ServerDatabase::probleem(adres); !probleem.isEmpty()) {
        if (fout)
            *fout = probleem;
        return false;
    }
    QSettings s = opslag();
    s.remove(sleutel(alias));
    s.setValue(serverSleutel(alias), adres);
    s.sync();
    if (s.status() != QSettings::NoError || opslag().value(serverSleutel(alias)).toString() != adres) {
        if (fout)
            *fout = nietOpgeslagen(alias, s.fileName());
        return false;
    }
    return true;
}

void verwijder(const QString &alias)
{
    QSettings s = opslag();
    // Removing the alias as a group drops both its PATH and its SERVER key.
    s.remove(alias);
    s.sync();
}

QString bestand()
{
    return opslag().fileName();
}

} // namespace Aliassen
