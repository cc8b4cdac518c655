#pragma once

// The PostgreSQL server a benchmark measures against, next to the SQLite file: the one named by
// QUIRA_BENCH_PG (the URL of a maintenance database on a server of the office's own), otherwise
// a throwaway server started here with the tests' script and stopped when the program ends.
// Places on it come from TestOpslag::nieuwePlaats(), each a fresh database.
//
// A server that cannot be had stops the benchmark with the reason: a run that was meant to
// compare both back ends must not quietly report one.

#include "TestOpslag.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

class BenchServer
{
public:
    BenchServer()
    {
        QString url = qEnvironmentVariable("QUIRA_BENCH_PG");
        if (url.isEmpty()) {
            // A short folder: the socket path must fit a Unix socket address.
            m_map = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/quira-bench-XXXXXX"));
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QStringLiteral(QUIRA_SOURCE_DIR "/tests/pgserver.sh"), {QStringLiteral("start"), m_map->path()});
            p.waitForFinished(120000);
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                std::fprintf(stderr, "bench: no PostgreSQL server could be started; set QUIRA_BENCH_PG to "
                                     "the URL of a maintenance database to use your own\n");
                std::exit(1);
            }
            url = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        }
        qputenv("QUIRA_TEST_PG", url.toUtf8());
    }
    ~BenchServer()
    {
        TestOpslag::detail::ruimOp();
        if (m_map) {
            QProcess p;
            p.start(QStringLiteral(QUIRA_SOURCE_DIR "/tests/pgserver.sh"), {QStringLiteral("stop"), m_map->path()});
            p.waitForFinished(120000);
        }
    }
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_map;
};
