#pragma once

#include <QJsonObject>
#include <QString>

// `quira calc fiscaal`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
bool CalcFiscaal(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);
