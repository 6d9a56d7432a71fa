#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Benchmark {

/** The shortest of @p runs runs, in milliseconds: the figure that other load on the machine disturbs least. */
[[nodiscard]] double bestOf(int runs, const std::function<void()> &work);

/** The most memory that this process has held so far, in megabytes. */
[[nodiscard]] double peakMegabytes();

/** Runs another program to its end and returns its output. Ends this one if it fails. */
QByteArray runProgram(const QString &program, const QStringList &arguments);

/** Prints one line: our figure, the baseline's, their ratio, and whether that stays within @p targetRatio. */
void report(const QString &name, double ours, const QString &baselineName, double baseline, double targetRatio,
            const char *unit = "ms");

}
