/*
 * Runs the input as a stylesheet over a small fixed data set, and aborts if rule lookup through
 * the index gives another result than without it. Each element is evaluated both ways from the
 * same state, then the values of the resulting layers are read in order to exercise number
 * parsing, pen widths and expressions. The canvas rules and the conversion back to text come last.
 */
#include <support/mapcsshelpers.h>

#include <nimbor/map/style/penwidthutil.h>

#include <QLoggingCategory>

using namespace NimborIndoorMap;

namespace {

void fillDataSet(OSM::DataSet &dataSet)
{
    std::vector<OSM::Tag> tags;
    OSM::setTagValue(tags, dataSet.makeTagKey("a"), "1");
    OSM::setTagValue(tags, dataSet.makeTagKey("b"), "");
    OSM::setTagValue(tags, dataSet.makeTagKey("name"), "x @ (Mo-Fr); y");
    OSM::setTagValue(tags, dataSet.makeTagKey("width"), "2;30 cm");
    dataSet.addNode({1, {}, tags});
    // The way is closed but refers to a node 2 that the data set lacks.
    dataSet.addWay({1, {}, {1, 2, 1}, tags});
}

void readAll(const MapCSSResultLayer &layer, const MapCSSState &state)
{
    std::ignore = layer.resolvedTagValue("a", state);
    for (const MapCSSDeclaration *declaration : layer.declarations()) {
        Unit unit = Unit::Pixel;
        std::ignore = PenWidthUtil::penWidth(state.element, declaration, unit);
        std::ignore = declaration->intValue();
        if (declaration->hasExpression()) {
            std::ignore = declaration->evaluateExpression({state, layer});
        }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    MapCSSStyle style = parseText({reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)});
    OSM::DataSet dataSet;
    fillDataSet(dataSet);

    MapCSSResult indexed;
    MapCSSResult walked;
    for (const OSM::Element element : {OSM::Element(dataSet.node(1)), OSM::Element(dataSet.way(1))}) {
        MapCSSState state{element, element.node() ? 18.5 : 2.0, 10, element.node() ? MapCSSState::Hovered : 0};
        // Has to be repeated for each element, because the round before ended by dropping the
        // index.
        style.compile(dataSet);
        style.initializeState(state);
        style.evaluate(state, indexed);
        dropIndex(style);
        style.evaluate(state, walked);
        if (!isSameResult(indexed, walked)) {
            qFatal("the rule index changed a result");
        }
        for (const MapCSSResultLayer &layer : indexed.results()) {
            readAll(layer, state);
        }
    }
    style.evaluateCanvas({}, indexed);
    std::ignore = toText(style);
    return 0;
}
