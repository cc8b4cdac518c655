#include "successie/CalcErfbelasting.h"

bool CalcErfbelasting(const QJsonObject &, QJsonObject &, QString &fout)
{
    fout = QStringLiteral("quira calc erfbelasting is nog niet beschikbaar");
    return false;
}
