#pragma once

#include <QDateTime>
#include <QString>

// This program as the update list knows it.
namespace DitProgramma {

inline const QString Produkt = QStringLiteral("Advies");
inline constexpr quint16 Belastingjaar = 2015;
inline const QString Module = QStringLiteral("QuiraAdvies2015.exe");

// The release date of the installed program (the one the exported release date answers).
QDateTime geinstalleerdeVersie();

} // namespace DitProgramma
