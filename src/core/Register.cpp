/*
 * Maps registry-style keys and names onto two INI settings files, "LocalMachine" and
 * "CurrentUser", both in the user scope under the organisation "Quira". Each read or write opens
 * its own QSettings on that file, and each write is synced at once.
 */
#include "core/Register.h"

#include <QSettings>

namespace Register {

namespace {

QSettings winkel(const QString &bestand)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quira"), bestand);
}

// "Software\Quira\A2015\" + "SorteerKlant" -> "Software/Quira/A2015/SorteerKlant".
QString pad(const QString &sleutel, const QString &naam)
{
    QString s = sleutel;
    // QSettings separates groups with '/', so registry backslashes are turned into slashes.
    s.replace(u'\\', u'/');
    // Trimming separators at both ends keeps "Software\Quira\A2015\" from giving a double or
    // leading slash; an all-separator key leaves the name at the top level.
    while (s.endsWith(u'/'))
        s.chop(1);
    while (s.startsWith(u'/'))
        s.remove(0, 1);
    return s.isEmpty() ? naam : s + u'/' + naam;
}

QString lees(const QString &bestand, const QString &sleutel, const QString &naam)
{
    // An empty name reads as an empty string and writes nothing.
    if (naam.isEmpty())
        return {};
    return winkel(bestand).value(pad(sleutel, naam)).toString();
}

void schrijf(const QString &bestand, const QString &sleutel, const QString &naam, const QString &waarde)
{
    if (naam.isEmpty())
        return;
    QSettings s = winkel(bestand);
    // A store that cannot be written is skipped without any report.
    if (!s.isWritable())
        return;
    s.setValue(pad(sleutel, naam), waarde);
    // Syncing writes the file now, so a QSettings opened by a later call reads the new value.
    s.sync();
}

const QString Machine = QStringLiteral("LocalMachine");
const QString Gebruiker = QStringLiteral("CurrentUser");

} // namespace

QString RegReadLM(const QString &sleutel, const QString &naam) { return lees(Machine, sleutel, naam); }
QString RegReadCU(const QString &sleutel, const QString &naam) { return lees(Gebruiker, sleutel, naam); }
void RegWriteCU(const QString &sleutel, const QString &naam, const QString &waarde)
{
    schrijf(Gebruiker, sleutel, naam, waarde);
}
void RegWriteLM(const QString &sleutel, const QString &naam, const QString &waarde)
{
    schrijf(Machine, sleutel, naam, waarde);
}

} // namespace Register
