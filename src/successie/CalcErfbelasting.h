#pragma once

#include "core/Rij.h"

#include <QHash>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>

// `quira calc erfbelasting`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
// With "toelichting": true the output also holds, per recipient, the lines that explain how its
// assessment was reached ("toelichting": null when the calculation did not run to the end).
bool CalcErfbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);

class TDataModuleSuccessie;
// The explanation of the module's current client as `quira calc` writes it: an array of
// {"Nr", "Naam", "regels"}, or null when the stored results do not belong to the input.
QJsonValue ToelichtingErfbelastingJson(const TDataModuleSuccessie &module);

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
