#pragma once

#include "mappointerevent.h"
#include "osmelement.h"

#include <nimbor/map/content/floorlevelmodel.h>
#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>
#include <nimbor/map/loader/maploader.h>
#include <nimbor/map/renderer/painterrenderer.h>
#include <nimbor/map/scene/scenecontroller.h>
#include <nimbor/map/scene/scenegraph.h>
#include <nimbor/map/scene/view.h>
#include <nimbor/map/style/mapcssstyle.h>

#include <QQuickPaintedItem>

#include <optional>

namespace NimborIndoorMap {

class MapCSSLoader;

/**
 * Shows one floor of a map, and owns everything that this takes. IndoorMap adds the gestures.
 *
 * The scene is rebuilt in the polish step, at most once a frame, so that overlays are only ever asked on the GUI
 * thread.
 */
class NIMBORINDOORMAPQUICK_EXPORT MapItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapItemImpl)
    Q_PROPERTY(NimborIndoorMap::MapLoader *loader READ loader CONSTANT)
    Q_PROPERTY(NimborIndoorMap::View *view READ view CONSTANT)
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet NOTIFY styleSheetChanged)
    Q_PROPERTY(bool darkPalette READ darkPalette WRITE setDarkPalette NOTIFY darkPaletteChanged)
    Q_PROPERTY(NimborIndoorMap::FloorLevelModel *floorLevels READ floorLevels CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData NOTIFY mapDataChanged)
    Q_PROPERTY(QVariant overlaySources READ overlaySources WRITE setOverlaySources NOTIFY overlaySourcesChanged)
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(QString timeZone READ timeZone WRITE setTimeZone NOTIFY timeZoneChanged)
    Q_PROPERTY(NimborIndoorMap::OSMElement hoveredElement READ hoveredElement WRITE setHoveredElement NOTIFY
                   hoveredElementChanged)

public:
    explicit MapItem(QQuickItem *parent = nullptr);
    ~MapItem() override;

    [[nodiscard]] MapLoader *loader() const { return m_loader; }
    [[nodiscard]] View *view() const { return m_view; }
    [[nodiscard]] FloorLevelModel *floorLevels() const { return m_floorLevels; }
    [[nodiscard]] MapData mapData() const { return m_data; }

    /** The URL that the name resolved to. */
    [[nodiscard]] QString styleSheet() const { return m_styleUrl.toString(); }
    /** @p name is anything that MapCSSLoader::resolve() understands. */
    void setStyleSheet(const QString &name);

    /**
     * Whether the map is shown with a dark palette, which picks the built-in style that the name "default" stands for.
     * IndoorMap takes it from the theme of its window, so that the map matches the dialogs. Until it is set, the
     * application palette decides, as MapCSSLoader::resolve() does.
     */
    [[nodiscard]] bool darkPalette() const;
    void setDarkPalette(bool isDark);

    [[nodiscard]] bool hasError() const;
    /** An error of the stylesheet comes before one of the loader. */
    [[nodiscard]] QString errorMessage() const;

    [[nodiscard]] QVariant overlaySources() const { return m_overlayValue; }
    /** An overlay source, an item model, or a list of them. None is owned. */
    void setOverlaySources(const QVariant &value);

    /** An ISO 3166 code. Loaded data that names its own region overrides it. */
    [[nodiscard]] QString region() const { return m_data.regionCode(); }
    void setRegion(const QString &region);
    /** An IANA id. */
    [[nodiscard]] QString timeZone() const { return m_data.timeZoneId(); }
    void setTimeZone(const QString &id);

    /** Becomes null with the next map, or when the element's overlay changes. */
    [[nodiscard]] OSMElement hoveredElement() const { return m_hovered; }
    void setHoveredElement(const OSMElement &element);

    /** In the item's pixels. */
    Q_INVOKABLE NimborIndoorMap::OSMElement elementAt(double x, double y) const;
    /** For IndoorMap: before Qt 6.5, QML cannot make a value type itself. */
    Q_INVOKABLE NimborIndoorMap::MapPointerEvent pointerEventAt(QPointF position, int button, int modifiers) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void mapDataChanged();
    void styleSheetChanged();
    void darkPaletteChanged();
    void errorChanged();
    void overlaySourcesChanged();
    void regionChanged();
    void timeZoneChanged();
    void hoveredElementChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void updatePolish() override;

private:
    void clearForLoading();
    void takeLoadedMap();
    void frameSite();
    void replaceMapData(const MapData &data);
    void takeLoadedStyle();
    [[nodiscard]] AbstractOverlaySource *overlaySourceFor(QObject *object);
    void overlayChanged();
    void dropStaleHover();
    void updateDeviceTransform();
    void updateScene();
    void repaint();

    MapLoader *m_loader;
    View *m_view;
    FloorLevelModel *m_floorLevels;
    MapData m_data;
    OSMElement m_hovered;

    QUrl m_styleUrl;
    bool m_styleFollowsPalette = false;
    std::optional<bool> m_darkPalette;
    MapCSSLoader *m_styleLoader = nullptr;
    MapCSSStyle m_style;
    bool m_styleNeedsCompiling = false;
    QString m_styleError;

    QVariant m_overlayValue;
    std::vector<std::unique_ptr<ModelOverlaySource>> m_overlayAdapters;

    SceneGraph m_scene;
    SceneController m_controller;
    PainterRenderer m_renderer;
};

}
