#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace TestSupport {

/** A path below the top of the source tree. */
[[nodiscard]] QString sourcePath(const QString &relativePath);
/** A path below the build directory. */
[[nodiscard]] QString buildPath(const QString &relativePath);

/** Whether NIMBOR_TEST_DATA names a directory of real sites and tiles. */
[[nodiscard]] bool hasTestData();
/** A path below that directory. */
[[nodiscard]] QString testDataPath(const QString &relativePath);
/** The o5m file of a real site such as "berlin-hbf". */
[[nodiscard]] QString sitePath(const QString &site);

/** These end the program if the file cannot be used. */
[[nodiscard]] QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &content);

/** Its output, or nothing if it fails. Unlike QProcess, this works under qemu. */
[[nodiscard]] std::optional<QByteArray> runProgram(const QString &program, QStringList arguments);

/**
 * A program that runs beside the test, which goes on with its event loop. Unlike QProcess, this works under qemu; a
 * program of this build, such as the test itself, is started through the build's emulator where it has one.
 */
class BackgroundProgram
{
public:
    BackgroundProgram(const QString &program, QStringList arguments);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram &) = delete;
    BackgroundProgram &operator=(const BackgroundProgram &) = delete;

    /** Takes what the program has written so far; true once it has closed its output. */
    [[nodiscard]] bool hasEnded();
    [[nodiscard]] QByteArray output() const { return m_output; }

private:
    FILE *m_pipe;
    QByteArray m_output;
    bool m_hasEnded = false;
};

}

#define SKIP_WITHOUT_TEST_DATA()                                                                                       \
    do {                                                                                                               \
        if (!TestSupport::hasTestData()) {                                                                             \
            QSKIP("NIMBOR_TEST_DATA is not set");                                                                      \
        }                                                                                                              \
    } while (false)
