/*
 * Resolves paths below the source, build and test data directories, reads and writes whole files,
 * and runs other programs through shell pipes. runProgram() waits for the end of the output,
 * whereas BackgroundProgram collects it piecemeal whenever hasEnded() is called.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

QString sourcePath(const QString &relativePath)
{
    return SOURCE_DIR "/" + relativePath;
}

QString buildPath(const QString &relativePath)
{
    return BUILD_DIR "/" + relativePath;
}

bool hasTestData()
{
    // A variable that is set but empty counts as no data.
    return !qEnvironmentVariableIsEmpty("NIMBOR_TEST_DATA");
}

QString testDataPath(const QString &relativePath)
{
    return QDir(qEnvironmentVariable("NIMBOR_TEST_DATA")).absoluteFilePath(relativePath);
}

QString sitePath(const QString &site)
{
    return testDataPath("sites/" + site + ".o5m");
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
    }
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    }
}

namespace {

/** For the shell, which starts programs where qemu cannot. */
QByteArray commandLine(const QString &program, QStringList arguments)
{
    arguments.prepend(program);
    // Every word is put in single quotes, so the shell expands nothing. A quote inside closes the
    // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    return QFile::encodeName("'" + arguments.replaceInStrings("'", "'\\''").join("' '") + "'");
}

}

std::optional<QByteArray> runProgram(const QString &program, QStringList arguments)
{
    FILE *pipe = popen(commandLine(program, arguments).constData(), "r");
    QByteArray output;
    // Reads until the end of the output before pclose(), since a program that fills the pipe would
    // otherwise be stuck or cut off.
    for (std::array<char, 65536> chunk; const size_t size = std::fread(chunk.data(), 1, chunk.size(), pipe);) {
        output.append(chunk.data(), qsizetype(size));
    }
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// The emulator is put before the quoted command without quotes of its own, so the shell can split
// it into a program and its options.
BackgroundProgram::BackgroundProgram(const QString &program, QStringList arguments)
    : m_pipe(popen(
        commandLine(program, arguments).prepend(program.startsWith(BUILD_DIR) ? EMULATOR " " : "").constData(), "r"))
{
    if (!m_pipe) {
        qFatal("Cannot start %s", qPrintable(program));
    }
    // Lets hasEnded() return at once when there is no output yet, instead of stalling the event
    // loop of the test.
    fcntl(fileno(m_pipe), F_SETFL, O_NONBLOCK);
}

BackgroundProgram::~BackgroundProgram()
{
    // Waits for the program to exit, so destroying this object blocks while it still runs.
    pclose(m_pipe);
}

bool BackgroundProgram::hasEnded()
{
    std::array<char, 65536> chunk;
    ssize_t size = 0;
    // A size of zero means that the writing end is closed. After that, m_hasEnded keeps later
    // calls from reading again.
    while (!m_hasEnded && (size = read(fileno(m_pipe), chunk.data(), chunk.size())) != 0) {
        if (size < 0) {
            return false; // Nothing more for now.
        }
        m_output.append(chunk.data(), qsizetype(size));
    }
    m_hasEnded = true;
    return true;
}

}
