#pragma once

#include "core/Rij.h"

#include <QHash>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>

// `quira calc erfbelasting`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
bool CalcErfbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);

// The return of a `quira calc erfbelasting` input, checked against the schema.
struct ErfbelastingInvoer {
    Rij klant;
    QHash<QString, QList<Rij>> tabellen;
};
// Reads the input; keys in `ookToegestaan` are left for the caller. Answers false with a
// one-line reason for input it cannot take.
bool LeesErfbelastingInvoer(const QJsonObject &invoer, ErfbelastingInvoer &uit, QString &fout,
                            const QStringList &ookToegestaan = {});
// Stores it as one client's return; answers the client number. Throws DatabaseFout.
qint64 BewaarErfbelastingInvoer(QSqlDatabase db, const ErfbelastingInvoer &invoer);
