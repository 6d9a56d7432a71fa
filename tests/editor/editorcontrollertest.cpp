/*
 * Checks which links the editors are opened with, for elements, for areas and from QML, without
 * starting a browser or another program. Handlers for https and josm stay in place for the whole
 * run and pass links to catchLink, which appends them to m_links. The tests compare that list as a
 * whole, so a missing, extra or misplaced link fails, and it has to be emptied before each of
 * them.
 */
#include <nimbor/addresses_p.h>
#include <nimbor/editor/editorcontroller.h>
#include <support/osmfixtures.h>

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using Nimbor::EditorController;

namespace {

const QString WebEditor = "https://" + Nimbor::Addresses::osmHost + "/edit?editor=id&";

}

class EditorControllerTest : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // Qt finds this by the name given to setUrlHandler, so a rename that misses the strings still
    // compiles but catches nothing.
    void catchLink(const QUrl &url) { m_links.append(url.toString()); }

private Q_SLOTS:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler("https", this, "catchLink");
        QDesktopServices::setUrlHandler("josm", this, "catchLink");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("josm");
    }

    void init() { m_links.clear(); }

    void opensElements()
    {
        for (const OSM::Element element : {OSM::Element(m_map.node(42)), OSM::Element(m_map.way(-3)), OSM::Element()}) {
            for (const auto editor : {EditorController::ID, EditorController::JOSM, EditorController::Vespucci}) {
                EditorController::editElement(element, editor);
            }
        }
        // Nine calls give four links, since Vespucci and the empty element open nothing here. JOSM
        // gets the bounding box widened by 0.0001 degrees on each side: 11.5 becomes 11.4999 to
        // 11.5001. The way goes by its qv:oid tag, not by its id of -3.
        QCOMPARE(
            m_links,
            QStringList({
                WebEditor + "node=42",
                "josm:/load_and_zoom?left=11.4999&bottom=48.0999&right=11.5001&top=48.1001&select=node42",
                WebEditor + "way=12345678901",
                "josm:/load_and_zoom?left=139.7669&bottom=35.6809&right=139.7673&top=35.6813&select=way12345678901",
            }));
    }

    void opensAreas()
    {
        for (const OSM::BoundingBox box :
             {OSM::BoundingBox({48.1, 11.5}, {48.2, 11.6}), {{37.6, -122.3902}, {37.6, -122.39}}, {}}) {
            for (const auto editor : {EditorController::ID, EditorController::JOSM, EditorController::Vespucci}) {
                EditorController::editBoundingBox(box, editor);
            }
        }
        // The web editor gets the middle of the box, JOSM its widened edges. Widening gives the
        // second box, which has no height, a range from 37.5999 to 37.6001. The empty third box
        // opens nothing.
        QCOMPARE(m_links, QStringList({
                              WebEditor + "lat=48.15&lon=11.55&zoom=17",
                              "josm:/load_and_zoom?left=11.4999&bottom=48.0999&right=11.6001&top=48.2001&select=0",
                              WebEditor + "lat=37.6&lon=-122.3901&zoom=17",
                              "josm:/load_and_zoom?left=-122.3903&bottom=37.5999&right=-122.3899&top=37.6001&select=0",
                          }));
    }

    void worksFromQml()
    {
        QQmlEngine engine;
        QQmlComponent host(&engine);
        host.setData(R"(
            import QtQml
            import org.zarvo.osm.editorcontroller 1.0
            QtObject {
                property var element
                property var box
                property var available: [Editor.ID, Editor.JOSM, Editor.Vespucci].map(e => EditorController.hasEditor(e))
                Component.onCompleted: {
                    EditorController.editElement(element, Editor.ID)
                    EditorController.editBoundingBox(box, Editor.ID)
                }
            })",
                     {});
        const OSM::Element node = m_map.node(42);
        // The initial properties are in place before Component.onCompleted runs, so both calls in
        // it see the node and its box.
        const std::unique_ptr<QObject> object(host.createWithInitialProperties(
            {{"element", QVariant::fromValue(node)}, {"box", QVariant::fromValue(node.boundingBox())}}));
        QVERIFY2(object, qPrintable(host.errorString()));
        QCOMPARE(object->property("available").toList(), QVariantList({true, false, false}));
        QCOMPARE(m_links, QStringList({WebEditor + "node=42", WebEditor + "lat=48.1&lon=11.5&zoom=17"}));

        // Editor serves QML for its enum values only, so creating one must be an error.
        QQmlComponent values(&engine);
        values.setData("import org.zarvo.osm.editorcontroller\nEditor {}", {});
        QVERIFY(values.isError());
    }

private:
    const OSM::DataSet m_map = TestSupport::dataSetFromXml(R"(
        <node id='42' lat='48.1' lon='11.5'/>
        <way id='-3'><tag k='qv:oid' v='12345678901'/><tag k='bBox' v='139.767,35.681,139.7672,35.6812'/></way>)");
    QStringList m_links;
};

QTEST_MAIN(EditorControllerTest)
#include "editorcontrollertest.moc"
