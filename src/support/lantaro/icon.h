#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace LantaroQuick {

class Theme;

/** An icon, painted at the item's size. It needs neither shaders nor an icon theme, and never uses the network. */
class Icon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /** An icon name, or the path or URL of a resource or local file. */
    Q_PROPERTY(QString source MEMBER m_source NOTIFY appearanceChanged)
    /** Whether only the icon's shape is used, filled with the theme's text colour. */
    Q_PROPERTY(bool isMask MEMBER m_isMask NOTIFY appearanceChanged)
public:
    explicit Icon(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void appearanceChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    QString m_source;
    bool m_isMask = false;
    Theme *m_theme = nullptr;
    QImage m_image; ///< made on the GUI thread, painted on the render thread
};

}
