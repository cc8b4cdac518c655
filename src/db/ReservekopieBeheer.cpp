/*
 * Keeps the program's automatic backups in one folder: it finds them by file name, writes at most
 * one a day through Reservekopie::maak, removes the oldest only after a new one exists, and names
 * the file that holds the current data before a restore. Every choice rests on the name pattern
 * from Reservekopie::bestandsnaam with the marker automatisch, so files without that marker never
 * match and are never removed.
 */
#include "db/ReservekopieBeheer.h"

#include "db/Reservekopie.h"

#include <QDir>
#include <QFileInfo>

namespace ReservekopieBeheer {

namespace {

// The marker must be the same in the pattern of automatische and in the name given to
// bestandsnaam; otherwise new backups would not be found or pruned.
const QString Automatisch = QStringLiteral("automatisch");

} // namespace

QStringList automatische(const QString &map)
{
    // The date and time in the name sort as the moments do.
    const QStringList namen = QDir(map).entryList({QStringLiteral("QuiraAdvies2015-*-%1.%2").arg(Automatisch, Reservekopie::Extensie)},
                                                  QDir::Files, QDir::Name);
    QStringList paden;
    for (const QString &n : namen)
        paden << QDir(map).filePath(n);
    return paden;
}

Uitkomst dagelijks(QSqlDatabase db, const QString &map, int bewaren, const QDateTime &nu, QString *fout)
{
    // Every backup name of the day of nu starts with this, whatever its time, so any automatic
    // backup of that day counts as done.
    const QString vandaag = QStringLiteral("QuiraAdvies2015-%1-").arg(nu.toString(QStringLiteral("yyyy-MM-dd")));
    for (const QString &pad : automatische(map))
        if (QFileInfo(pad).fileName().startsWith(vandaag))
            return Uitkomst::AlGedaan;
    if (!QDir().mkpath(map)) {
        if (fout)
            *fout = QStringLiteral("De map \"%1\" voor de reservekopieën kan niet aangemaakt worden.")
                        .arg(QDir::toNativeSeparators(map));
        return Uitkomst::Mislukt;
    }
    if (!Reservekopie::maak(db, QDir(map).filePath(Reservekopie::bestandsnaam(nu, Automatisch)), fout))
        return Uitkomst::Mislukt;
    // Only after a new one is safely there does the oldest go.
    QStringList oud = automatische(map);
    // qMax always keeps the one just written, even when bewaren is zero or negative; with bewaren
    // 3 and five files, the two oldest go.
    while (oud.size() > qMax(1, bewaren))
        QFile::remove(oud.takeFirst());
    return Uitkomst::Gemaakt;
}

QString voorTerugzetten(const QString &map, const QDateTime &nu)
{
    QDir().mkpath(map);
    return QDir(map).filePath(Reservekopie::bestandsnaam(nu, QStringLiteral("voor-terugzetten")));
}

} // namespace ReservekopieBeheer
