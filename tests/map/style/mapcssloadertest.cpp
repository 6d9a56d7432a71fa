#include <support/httpserver.h>
#include <support/mapcsshelpers.h>
#include <support/testfiles.h>

#include <nimbor/map/loader/networkaccess.h>
#include <nimbor/map/style/mapcssloader.h>

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** The rules that a load gives, or why it did not give any. */
QByteArray load(const QUrl &url)
{
    MapCSSLoader loader(url, defaultNetworkAccessManagerFactory);
    QSignalSpy finished(&loader, &MapCSSLoader::finished);
    loader.start();
    if (finished.isEmpty()) {
        finished.wait(30000);
    }
    QCoreApplication::processEvents();
    if (finished.size() != 1) {
        return "did not finish once";
    }
    return loader.hasError() && !loader.errorMessage().isEmpty() ? "error" : toText(loader.takeStyle()).simplified();
}

void setAge(const QUrl &url, int hours)
{
    QFile file(MapCSSLoader::toLocalFile(url));
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * hours), QFile::FileModificationTime));
}

}

class MapCSSLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolvesNames()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               + "/org.zarvo.nimborindoormap/assets/css/";
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "ombrel-dark.mapcss", "node {}");
        QGuiApplication::setPalette(QPalette(Qt::black));
        QCOMPARE(MapCSSLoader::resolve("default"), QUrl::fromLocalFile(folder + "ombrel-dark.mapcss"));
        QCOMPARE(MapCSSLoader::resolve("input-filter"),
                 QUrl("qrc:/org.zarvo.nimborindoormap/assets/css/input-filter.mapcss"));
        QCOMPARE(MapCSSLoader::resolve("http://localhost/a.mapcss"), QUrl());
        QCOMPARE(MapCSSLoader::resolve("unknown"), QUrl());
    }

    void downloadsImportsAndCachesThemForADay()
    {
        HttpServer server(
            [](const HttpRequest &request) {
                return HttpResponse{.body = request.url.path() == "/css/b.mapcss" ? "way {}"
                                                                                  : "@import url('b.mapcss'); node {}"};
            },
            HttpServer::Https);
        const QUrl url = server.url("/css/a.mapcss");
        QCOMPARE(load(url), "way { } node { }");
        QCOMPARE(load(url), "way { } node { }");
        QCOMPARE(server.requests().size(), 2);

        setAge(url, 1);
        setAge(server.url("/css/b.mapcss"), 48);
        MapCSSLoader::expire();
        QCOMPARE(load(url), "way { } node { }");
        QCOMPARE(server.requests().size(), 3);
    }

    void keepsNothingOfAFailedDownload()
    {
        for (const HttpResponse &response :
             {HttpResponse{.status = 404}, HttpResponse{.body = "node {} way {}  ", .cutMidway = true}}) {
            HttpServer server([&response](const HttpRequest &) { return response; }, HttpServer::Https);
            QCOMPARE(load(server.url("/failing")), "error");
            QVERIFY(!QFile::exists(MapCSSLoader::toLocalFile(server.url("/failing"))));
        }
    }

    void failsWhenTheCacheCannotBeWritten()
    {
        HttpServer server({}, HttpServer::Https);
        const QUrl url = server.url("/blocked");
        server.setHandler([&url](const HttpRequest &) {
            QDir().mkpath(MapCSSLoader::toLocalFile(url));
            return HttpResponse{.body = "node {}"};
        });
        QCOMPARE(load(url), "error");
    }
};

QTEST_MAIN(MapCSSLoaderTest)
#include "mapcssloadertest.moc"
