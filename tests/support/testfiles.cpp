#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstdio>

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

std::optional<QByteArray> runProgram(const QString &program, QStringList arguments)
{
    arguments.prepend(program);
    const QString command = "'" + arguments.replaceInStrings("'", "'\\''").join("' '") + "'";
    FILE *pipe = popen(qPrintable(command), "r");
    QByteArray output;
    for (std::array<char, 65536> chunk; const size_t size = std::fread(chunk.data(), 1, chunk.size(), pipe);) {
        output.append(chunk.data(), qsizetype(size));
    }
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

}
