// Stands in for libFuzzer in ordinary builds: feeds a fuzz target every file of a directory.

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    const auto cases = argc == 2 ? QDir(QFile::decodeName(argv[1])).entryInfoList(QDir::Files) : QFileInfoList();
    if (cases.isEmpty()) {
        std::fputs("Expected a directory of inputs.\n", stderr);
        return 1;
    }
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    for (const QFileInfo &info : cases) {
        std::fprintf(stderr, "%s\n", qPrintable(info.fileName()));
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return 1;
        }
        // Without the terminator of a QByteArray, so that AddressSanitizer sees a read past the end.
        const QByteArray content = file.readAll();
        const std::vector<uint8_t> input(content.begin(), content.end());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return 0;
}
