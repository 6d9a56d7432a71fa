/*
 * Checks an overlay source that reads its elements from the rows of an item model. The source
 * finds the roles by their names, walks the rows to show or hide elements, and answers changes of
 * the model with signals. It does not own the model and may outlive it.
 */
#include <nimbor/map/content/overlaysource.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace NimborIndoorMap;
using Ids = QList<OSM::Id>;

namespace {

enum Role { ElementRole = Qt::UserRole, LevelRole, HiddenRole };

QStandardItem *addRow(QStandardItem *parent, int level, const OSM::Node *node)
{
    // The parent owns the item once the row is appended; the returned pointer serves for adding
    // children.
    auto *item = new QStandardItem;
    item->setData(level, LevelRole);
    if (node) {
        item->setData(QVariant::fromValue(OSM::Element(node)), ElementRole);
        item->setData(QVariant::fromValue(OSM::Element(node)), HiddenRole);
    }
    parent->appendRow(item);
    return item;
}

Ids idsOn(const AbstractOverlaySource &source, int level)
{
    Ids ids;
    source.forEach(level, [&ids](OSM::Element element, int) { ids.append(element.id()); });
    return ids;
}

}

class OverlaySourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsItsModel()
    {
        const OSM::Node nodes[] = {{1}, {2}, {3}, {4}};
        auto model = std::make_unique<QStandardItemModel>();
        model->setItemRoleNames({{ElementRole, "osmElement"}, {LevelRole, "level"}, {HiddenRole, "hiddenElement"}});
        // Node 2 sits under node 1, both on 10. Node 4 is on 10 as well, but under node 3 on 0.
        addRow(addRow(model->invisibleRootItem(), 10, &nodes[0]), 10, &nodes[1]);
        addRow(addRow(model->invisibleRootItem(), 0, &nodes[2]), 10, &nodes[3]);

        ModelOverlaySource source(model.get());
        QByteArrayList emitted;
        connect(&source, &AbstractOverlaySource::update, this, [&] { emitted.append("update"); });
        connect(&source, &AbstractOverlaySource::reset, this, [&] { emitted.append("reset"); });
        addRow(model->invisibleRootItem(), 10, nullptr);
        // Children come before their parent. Node 4 is left out since its parent is on another
        // level, and the row without an element still comes through, with id 0.
        QCOMPARE(idsOn(source, 10), (Ids{2, 1, 0}));
        QCOMPARE(idsOn(source, 0), Ids{3});

        // What the list already holds must stay. Top rows add to it, but their children and the
        // row without an element do not.
        std::vector<OSM::Element> hidden{&nodes[3]};
        source.hiddenElements(hidden);
        QVERIFY((hidden == std::vector<OSM::Element>{&nodes[3], &nodes[0], &nodes[2]}));

        model->clear();
        // The model goes before the source, which must then find no rows instead of following a
        // dead pointer.
        model.reset();
        QCOMPARE(emitted.join(' '), "update update reset update");
        QCOMPARE(idsOn(source, 10), Ids{});
    }

    void modelWithoutTheRolesIsIgnored()
    {
        QStandardItemModel model;
        model.setItemRoleNames({{ElementRole, "osmElement"}});
        // The constructor gives the warning, so it has to be announced first. The test also fails
        // if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not provide the required roles"));
        ModelOverlaySource source(&model);
        QSignalSpy updated(&source, &AbstractOverlaySource::update);
        addRow(model.invisibleRootItem(), 0, nullptr);
        QCOMPARE(updated.size(), 0);
        QCOMPARE(idsOn(source, 0), Ids{});
    }
};

QTEST_GUILESS_MAIN(OverlaySourceTest)
#include "overlaysourcetest.moc"
