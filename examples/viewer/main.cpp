/*
 * Shows an indoor map in a QML window or, with --screenshot, draws it off screen, saves it and
 * exits. main turns the command line into initial properties for Main.qml, whose root object must
 * be a window. That window then runs in the usual event loop or goes to saveScreenshot, which
 * pumps events itself and follows the window's "ready" and "failed" properties.
 */
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

/** "LAT,LON" in degrees, as a point whose x is the longitude. */
std::optional<QPointF> parsePosition(const QString &text)
{
    bool hasLatitude = false;
    bool hasLongitude = false;
    const double latitude = text.section(u',', 0, 0).toDouble(&hasLatitude);
    // This takes all that follows the first comma, so "1,2,3" leaves "2,3", which is no number and
    // fails the parse.
    const double longitude = text.section(u',', 1).toDouble(&hasLongitude);
    if (hasLatitude && hasLongitude && qAbs(latitude) <= 90 && qAbs(longitude) <= 180) {
        return QPointF(longitude, latitude);
    }
    return {};
}

/** Waits for the map, and returns the exit code. */
int saveScreenshot(QQuickWindow *window, const QString &fileName)
{
    while (!window->property("ready").toBool()) {
        // Waiting for events lets the process sleep between them instead of spinning on the
        // property.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Saved before "failed" is looked at, so that a failed load leaves a picture too.
    if (!window->grabWindow().save(fileName)) {
        qCritical("Cannot write %s", qUtf8Printable(fileName));
        return EXIT_FAILURE;
    }
    if (window->property("failed").toBool()) {
        qCritical("The map did not load: %s shows why", qUtf8Printable(fileName));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}

int main(int argc, char *argv[])
{
    // This has to be known before there is an application.
    if (QByteArrayList(argv, argv + argc).join(' ').contains(" --screenshot")) {
        // Qt reads this variable when the application object is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"nimbor-viewer"_s);
    QGuiApplication::setApplicationVersion(u"1.0"_s);

    const QCommandLineOption at(u"at"_s, u"Show this position, from tiles unless there is a file."_s, u"LAT,LON"_s);
    const QCommandLineOption screenshot(u"screenshot"_s, u"Save the window and exit. Needs no display."_s,
                                        u"OUT.png"_s);
    QCommandLineParser arguments;
    arguments.setApplicationDescription(u"Shows an indoor map."_s);
    arguments.addHelpOption();
    arguments.addOptions({at, screenshot});
    arguments.addPositionalArgument(u"FILE"_s, u"An .osm or .o5m file. The default is a sample station."_s,
                                    u"[FILE]"_s);
    arguments.process(app);

    QVariantMap properties;
    if (arguments.isSet(at)) {
        const std::optional<QPointF> position = parsePosition(arguments.value(at));
        if (!position) {
            qCritical("--at takes a position in degrees, such as 52.525,13.3695");
            return EXIT_FAILURE;
        }
        properties[u"position"_s] = *position;
    }
    // A file and --at can be combined. With --at alone "file" stays unset, and only without either
    // does the sample come in.
    if (!arguments.positionalArguments().isEmpty()) {
        properties[u"file"_s] = QFileInfo(arguments.positionalArguments().constFirst()).absoluteFilePath();
    } else if (!arguments.isSet(at)) {
        properties[u"file"_s] = u":/sample-station.osm"_s;
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(NIMBOR_QML_DIR));
    // Must precede load(), which creates the root object with these values.
    engine.setInitialProperties(properties);
    engine.load(QUrl(u"qrc:/Main.qml"_s));
    // If loading failed there is no root object; value(0) is then null, and so is the cast.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        return EXIT_FAILURE;
    }
    return arguments.isSet(screenshot) ? saveScreenshot(window, arguments.value(screenshot)) : app.exec();
}
