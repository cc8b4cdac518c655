#pragma once

#include "core/Rij.h"

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// `quira calc schenkbelasting`: one JSON object in, one out. Answers false with a one-line reason for
// input it cannot take.
bool CalcSchenkbelasting(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout);

// The gift return of a `quira calc schenkbelasting` input, checked against the schema.
struct SchenkbelastingInvoer {
    Rij klant;
    Rij algemeen;
    QList<Rij> woningen, eerdere, gegevens;
    bool bevestig = false; // the answer to the one confirmation the checks may ask
    bool toelichting = false; // also write how the tax was reached
};
// Reads the input; keys in `ookToegestaan` are left for the caller. Answers false with a
// one-line reason for input it cannot take.
bool LeesSchenkbelastingInvoer(const QJsonObject &invoer, SchenkbelastingInvoer &uit, QString &fout,
                               const QStringList &ookToegestaan = {});
// Stores it as one client's return; answers the client number and sets `nr` to the return's
// number. Throws DatabaseFout.
qint64 BewaarSchenkbelastingInvoer(QSqlDatabase db, const SchenkbelastingInvoer &invoer, qint64 &nr);
