#include "fiscal/CalcFiscaal.h"

bool CalcFiscaal(const QJsonObject &, QJsonObject &, QString &fout)
{
    fout = QStringLiteral("quira calc fiscaal is nog niet beschikbaar");
    return false;
}
