#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// `quira calc advies`: the advice, quick and financial calculators, one JSON object in, one
// out. Answers false with a one-line reason for input it cannot take.
bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);

// The same calculation of a table-backed calculator (Middeling, Lijfrente), followed by `daarna`
// on the database the records were stored in, with the number of the client calculated: what
// is printed without a window is read back from there, as the window prints what it stored.
using NaBerekening = std::function<void(QSqlDatabase db, qint64 klantNr)>;
bool CalcAdvies(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout, const NaBerekening &daarna);
