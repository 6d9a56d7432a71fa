// Runs before main() in every test program: no display, no proxy, and a home of its own that starts out empty.

#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void setDefault(const char *variable, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, value);
    }
}

void enterSandbox()
{
    static const QTemporaryDir home;
    if (!home.isValid()) {
        qFatal("Cannot create a temporary directory: %s", qPrintable(home.errorString()));
    }
    for (const char *variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        qputenv(variable, QFile::encodeName(home.path()));
    }
    for (const char *variable : {"NIMBORINDOORMAP_CACHE_PATH", "NIMBORINDOORMAP_TILESERVER", "LANGUAGE"}) {
        qunsetenv(variable);
    }
    qputenv("no_proxy", "localhost,127.0.0.1");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("NIMBOR_TEST_PLATFORM", "offscreen").toLocal8Bit());
    qputenv("QML_IMPORT_PATH", QFile::encodeName(TestSupport::buildPath("qml")));
    setDefault("QT_QUICK_BACKEND", "software");
}

}

Q_CONSTRUCTOR_FUNCTION(enterSandbox)

// LeakSanitizer asks for this.
extern "C" Q_DECL_EXPORT const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"      // Links its records by offsets, which makes them look lost.
           "leak:libcrypto\n"          // Keeps state for Qt's network threads, which may end after it has shut down.
           "leak:libqopensslbackend\n" // Its ciphers of a network thread that ends late go with that state.
           "leak:QSGTexture::QSGTexture\n"; // Qt Quick leaves the textures of cached images behind at exit.
}

// ThreadSanitizer asks for this. It cannot see the locks inside Qt, so it must not watch Qt's allocations either.
extern "C" Q_DECL_EXPORT const char *__tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Test.so.6\n";
}
