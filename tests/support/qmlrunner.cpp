// Runs Qt Quick Test files. They reach files through the context property "testFiles".

#include "testfiles.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Forwards to the TestSupport functions, since QML can call invokable methods of an object but not
// free functions.
class TestFiles : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString sourcePath(const QString &relativePath) const { return TestSupport::sourcePath(relativePath); }
    Q_INVOKABLE bool hasTestData() const { return TestSupport::hasTestData(); }
    Q_INVOKABLE QString sitePath(const QString &site) const { return TestSupport::sitePath(site); }

public Q_SLOTS:
    // Quick Test finds this slot by its name, so renaming it would leave "testFiles" undefined in
    // QML without a build error.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->rootContext()->setContextProperty("testFiles", this); }
};

QUICK_TEST_MAIN_WITH_SETUP(nimbor, TestFiles)

#include "qmlrunner.moc"
