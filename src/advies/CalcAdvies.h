#pragma once

#include <QJsonObject>
#include <QString>

// `quira calc advies`: the advice, quick and financial calculators, one JSON object in, one
// out; "calculator" names one of the calculator list. Answers false with a one-line reason for
// input it cannot take.
bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);
