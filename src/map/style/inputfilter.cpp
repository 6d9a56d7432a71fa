/*
 * Judges map elements by running the built-in stylesheet over each of them. The constructor parses
 * the style and compiles it once against the data set; judge() then reuses it, together with one
 * result object, for each element it is given.
 */
#include "mapcssdeclaration.h"
#include "mapcssparser.h"

#include <nimbor/map/loader/inputfilter_p.h>

#include <QDebug>

#include <utility>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

/** Reads its verdicts from the opacity that the built-in filter stylesheet gives to the default layer. */
class StyleInputFilter final : public InputFilter
{
public:
    explicit StyleInputFilter(OSM::DataSet &dataSet)
    {
        MapCSSParser parser;
        m_style = parser.parse(u":/org.zarvo.nimborindoormap/assets/css/input-filter.mapcss"_s);
        // An error is only logged; the filter goes on with whatever style the parser returned.
        if (parser.hasError()) {
            qWarning() << parser.errorMessage();
        }
        m_style.compile(dataSet);
    }

    Verdict judge(OSM::Element element) override
    {
        MapCSSState state{.element = element};
        m_style.initializeState(state);
        m_style.evaluate(state, m_result);

        const auto *opacity = std::as_const(m_result)[LayerSelectorKey()].declaration(MapCSSProperty::Opacity);
        if (!opacity) {
            return Verdict::Normal;
        }
        // An opacity of 0 drops the element, 0.5 makes it dependent and 1 leaves it normal. A NaN
        // fails both comparisons and so ends as normal too.
        if (opacity->doubleValue() == 0.0) {
            return Verdict::Dropped;
        }
        return opacity->doubleValue() < 1.0 ? Verdict::Dependent : Verdict::Normal;
    }

private:
    MapCSSStyle m_style;
    MapCSSResult m_result;
};

}

std::unique_ptr<InputFilter> InputFilter::create(OSM::DataSet &dataSet)
{
    return std::make_unique<StyleInputFilter>(dataSet);
}

}
