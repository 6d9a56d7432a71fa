// Runs the dialog's test cases, which get elements from the context property "fixture" and see there what was opened.

#include <support/mapfixtures.h>

#include <nimbor/map-quick/osmelement.h>

#include <QDesktopServices>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Fixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString openedUrl MEMBER m_openedUrl)
public:
    /** Node 1 of a map that only the result keeps alive. */
    Q_INVOKABLE NimborIndoorMap::OSMElement element(const QVariantMap &tags) const
    {
        QString xml = R"(<node id="1" lat="50.1" lon="8.6">)";
        for (const auto &[key, value] : tags.asKeyValueRange()) {
            xml += QString(R"(<tag k="%1" v="%2"/>)").arg(key, value.toString().toHtmlEscaped());
        }
        const auto map = TestSupport::mapFromXml(xml.toUtf8() + "</node>");
        return {map.dataSet().node(1), map};
    }

public Q_SLOTS:
    void open(const QUrl &url) { m_openedUrl = url.toDisplayString(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty("fixture", this);
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

private:
    QString m_openedUrl;
};

QUICK_TEST_MAIN_WITH_SETUP(information, Fixture)

#include "informationdialogtest.moc"
