#pragma once

#include "iconcache.h"

#include <QIconEngine>
#include <QImage>

class QIODevice;

namespace NimborIndoorMap {

/**
 * An SVG icon in one colour. The colour reaches the shapes of the class "ColorScheme-Text" through the style element
 * with the id "current-color-scheme"; an SVG without that element keeps its own colours.
 *
 * It holds a raster at the requested size, drawn when it is first painted, and a second one once it has been painted
 * clearly larger. Most icons of a scene are never on the screen.
 */
class NIMBORINDOORMAP_EXPORT IconEngine final : public QIconEngine
{
public:
    /** Reads @p svg to its end and does not keep it. */
    IconEngine(QIODevice *svg, const IconRequest &request);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QIconEngine *clone() const override;
    [[nodiscard]] QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    [[nodiscard]] const QImage &imageFor(QSize pixels);

    QByteArray m_recoloredSvg;
    /** In logical pixels. */
    QSize m_size;
    QImage m_image;
    QImage m_enlargedImage;
    bool m_hasImage = false;
};

}
