/*
 * Evaluates a built-in stylesheet for single elements and picks those that it makes opaque. load()
 * has to parse the sheet and compile() has to bind it to a data set before select() can evaluate
 * it. State and result stay in members, which the returned layer points into.
 */
#include "elementselector_p.h"

#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/map/style/mapcssparser.h>

#include <QDebug>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

ElementSelector::ElementSelector(const QString &fileName)
    : m_fileName(fileName)
{
}

bool ElementSelector::load()
{
    if (!m_style.isEmpty()) {
        return true;
    }
    MapCSSParser parser;
    m_style = parser.parse(u":/org.zarvo.nimborindoormap/assets/quick/"_s + m_fileName);
    if (parser.hasError()) {
        qWarning() << parser.errorMessage();
    }
    return !parser.hasError();
}

void ElementSelector::compile(MapData &data)
{
    if (!data.isEmpty()) {
        m_style.compile(data.dataSet());
    }
}

const MapCSSResultLayer *ElementSelector::select(OSM::Element element, OpeningHoursCache *openingHours)
{
    m_state = {.element = element, .openingHours = openingHours};
    m_style.initializeState(m_state);
    m_style.evaluate(m_state, m_result);

    const MapCSSResultLayer &layer = std::as_const(m_result)[{}];
    const MapCSSDeclaration *opacity = layer.declaration(MapCSSProperty::Opacity);
    // An element without an opacity declaration is not selected, nor is one with 0.5.
    return opacity && opacity->doubleValue() >= 1.0 ? &layer : nullptr;
}

}
