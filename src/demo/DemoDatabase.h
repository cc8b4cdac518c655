#pragma once

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The demo database: a few invented clients with complete returns, each calculated by its
// module so that every stored result is there. One function per area fills its own part; a
// new area (gift returns, advice) adds its own function and one call in vulDemo.
namespace Demo {

// Fills a database that holds no clients yet, in one transaction: a failure leaves it empty.
// Answers false with a Dutch reason.
bool vulDemo(QSqlDatabase db, QString *fout);

// The intermediary record, so the program does not open its intermediary window at start.
void voegIntermediairToe(QSqlDatabase db);

// The inheritance returns below, each stored as a client of its own and calculated through the
// module. False, with the refusing step's messages in `fout`, when one does not calculate.
// The new clients' numbers go to `klantNrs` when given.
bool voegSuccessieVoorbeeldenToe(QSqlDatabase db, QString *fout, QList<qint64> *klantNrs = nullptr);
// The sample inheritance returns in the input form of `quira calc erfbelasting`.
QList<QJsonObject> successieVoorbeelden();

// The gift returns below, each stored as a client of its own (the donor) and calculated through
// the gift module. False, with the refusing step's messages in `fout`, when one does not calculate.
bool voegSchenkingVoorbeeldenToe(QSqlDatabase db, QString *fout);
// The sample gift returns in the input form of `quira calc schenkbelasting`.
QList<QJsonObject> schenkingVoorbeelden();

} // namespace Demo
