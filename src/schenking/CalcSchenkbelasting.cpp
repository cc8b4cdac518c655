#include "schenking/CalcSchenkbelasting.h"

bool CalcSchenkbelasting(const QJsonObject &, QJsonObject &, QString &fout)
{
    fout = QStringLiteral("quira calc schenkbelasting is nog niet beschikbaar");
    return false;
}
