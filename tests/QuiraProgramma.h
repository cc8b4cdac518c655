#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "VolleSchijf.h"

// Runs the built `quira` command line as a caller would: arguments, standard input in, exit
// code, standard output and standard error out. In a test's run against the server (QUIRA_TEST_PG
// set) the command line does its scratch work on that server, so the same answers are checked
// on both back ends; it leaves nothing behind there.
struct QuiraUitkomst {
    int code = -1;
    QByteArray uit;
    QByteArray fout;

    QJsonObject json() const { return QJsonDocument::fromJson(uit).object(); }
};

// `schijfruimte` (bytes), when given, makes every file the program writes fail past that size,
// as on a full disk.
inline QuiraUitkomst draaiQuira(const QStringList &args, const QByteArray &invoer = {}, qint64 schijfruimte = 0)
{
    QProcess p;
    if (schijfruimte > 0)
        p.setChildProcessModifier([schijfruimte] { VolleSchijf::beperk(rlim_t(schijfruimte)); });
    if (const QString server = qEnvironmentVariable("QUIRA_TEST_PG");
        !server.isEmpty() && qEnvironmentVariableIsEmpty("QUIRA_REKENPLAATS")) {
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QStringLiteral("QUIRA_REKENPLAATS"), server);
        p.setProcessEnvironment(omgeving);
    }
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"), args);
    p.write(invoer);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {-1, {}, "timeout"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// `quira calc <naam>`: the JSON answer already parsed.
struct CalcUitkomst {
    int code = -1;
    QJsonObject uit;
    QByteArray fout;
};

inline CalcUitkomst draaiCalc(const QString &naam, const QByteArray &invoer)
{
    const QuiraUitkomst u = draaiQuira({QStringLiteral("calc"), naam}, invoer);
    return {u.code, u.json(), u.fout};
}
