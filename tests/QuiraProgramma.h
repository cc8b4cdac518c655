#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// Runs the built `quira` command line as a caller would: arguments, standard input in, exit
// code, standard output and standard error out.
struct QuiraUitkomst {
    int code = -1;
    QByteArray uit;
    QByteArray fout;

    QJsonObject json() const { return QJsonDocument::fromJson(uit).object(); }
};

inline QuiraUitkomst draaiQuira(const QStringList &args, const QByteArray &invoer = {})
{
    QProcess p;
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
