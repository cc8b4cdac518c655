#pragma once

#include <QJsonObject>
#include <QString>

// `quira calc schenkbelasting`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
bool CalcSchenkbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);
