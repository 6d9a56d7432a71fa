/*
 * Times work in this process, reads its peak memory, runs the programs it is compared with, and
 * prints each figure beside its baseline.
 */
#include "benchmark.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <limits>

#include <sys/resource.h>

namespace Benchmark {

double bestOf(int runs, const std::function<void()> &work)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Nanoseconds to milliseconds. Without any run the result stays infinite.
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in kilobytes.
    return double(usage.ru_maxrss) / 1024;
}

QByteArray runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits without a time limit. A program that cannot be started fails here too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    }
    return process.readAllStandardOutput();
}

void report(const QString &name, double ours, const QString &baselineName, double baseline, double targetRatio,
            const char *unit)
{
    const double ratio = ours / baseline;
    std::printf("%-46s %9.2f %-2s | %-24s %9.2f %-2s | ratio %6.3f, target %g%s\n", qPrintable(name), ours, unit,
                qPrintable(baselineName), baseline, unit, ratio, targetRatio, ratio <= targetRatio ? "" : " MISSED");
    // Shows each line at once even in a pipe, and keeps it if a later qFatal() aborts the process.
    std::fflush(stdout);
}

}
