#pragma once

#include <QJsonObject>
#include <QString>

// `quira calc erfbelasting`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
bool CalcErfbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);
