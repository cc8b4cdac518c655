/*
 * Keeps the backup folder and count as per-user Register values under SleutelA2015 and falls back
 * to defaults when they are missing or out of range.
 */
#include "core/ReservekopieInstellingen.h"

#include "core/Register.h"

#include <QDir>

namespace ReservekopieInstellingen {

QString standaardMap()
{
    // XDG_DATA_HOME is used when set; otherwise ~/.local/share.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    return QDir(data).filePath(QStringLiteral("QuiraAdvies2015/Reservekopieen"));
}

QString map()
{
    const QString m = Register::RegReadCU(Register::SleutelA2015, MapSleutel).trimmed();
    return m.isEmpty() ? standaardMap() : m;
}

int aantal()
{
    bool ok = false;
    const int n = Register::RegReadCU(Register::SleutelA2015, AantalSleutel).toInt(&ok);
    // Text that is not a number gives 10, and so do "0" or "400": out-of-range values fall back
    // and are not clamped.
    return ok && n >= 1 && n <= MaximumAantal ? n : StandaardAantal;
}

void zetMap(const QString &map)
{
    // A blank folder is stored as empty, which map() reads as the standard folder.
    Register::RegWriteCU(Register::SleutelA2015, MapSleutel, map.trimmed());
}

void zetAantal(int aantal)
{
    // Unlike reading, writing clamps: 0 is stored as 1 and 400 as 365.
    Register::RegWriteCU(Register::SleutelA2015, AantalSleutel, QString::number(qBound(1, aantal, MaximumAantal)));
}

} // namespace ReservekopieInstellingen
