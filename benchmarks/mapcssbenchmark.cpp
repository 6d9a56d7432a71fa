// Shows that evaluating an element costs only the rules that can apply to it, and allocates nothing.

#include <support/benchmark.h>
#include <support/mapcsshelpers.h>
#include <support/testfiles.h>

#include <nimbor/map/loader/maploader.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <span>

using namespace NimborIndoorMap;

namespace {

constexpr int Runs = 30;
constexpr int FurtherRules = 2000;
constexpr int ClassRules = 4000;
[[maybe_unused]] thread_local std::size_t allocationCount = 0;

/** A sheet like a map style: a rule for each kind of thing on the site, with classes, layers and zoom ranges. */
QByteArray siteRules(const std::vector<OSM::Element> &elements)
{
    QByteArrayList rules;
    for (const char *key : {"amenity", "shop", "highway", "railway", "indoor", "building", "barrier", "room"}) {
        for (const OSM::Element element : elements) {
            const QByteArray rule =
                "*|z17-[" + QByteArray(key) + "='" + element.tagValue(key) + "'] { width: 1; set .c; }";
            if (!element.tagValue(key).isEmpty() && !rules.contains(rule)) {
                rules << rule;
            }
        }
    }
    return rules.join('\n')
           + "*.c[name] { text: name; } area[layer>0] { set layer=0; } line[highway]::road { color: #123; }";
}

/** The data set knows their keys, so that compiling cannot simply drop them. */
QByteArray furtherRules(OSM::DataSet &dataSet)
{
    QByteArray rules;
    for (int i = 0; i < FurtherRules; ++i) {
        const QByteArray key = "unused" + QByteArray::number(i);
        dataSet.makeTagKey(key.constData());
        rules += (i % 2 ? "way[level][" : "*|z18-[") + key + (i % 3 ? "]" : "=yes]") + " { width: 2; }\n";
    }
    return rules;
}

/** Every element gets @p count classes, as from a sheet that names a class for each kind of shop, or as many widths. */
QByteArray classRules(int count, bool setsClasses)
{
    QByteArray rules;
    for (int i = 0; i < count; ++i) {
        rules += setsClasses ? "* { set .k" + QByteArray::number(i) + "; }\n" : "* { width: 1; }\n";
    }
    return rules + "*.k" + QByteArray::number(count - 1) + " { width: 2; }\n";
}

void evaluate(const MapCSSStyle &style, OSM::Element element, MapCSSResult &result)
{
    MapCSSState state{element, 20.0};
    style.initializeState(state);
    style.evaluate(state, result);
}

}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__clang__)
#define COUNTS_ALLOCATIONS
// Qt's containers bypass operator new, so allocations are counted one level below it.
extern "C" void *__libc_malloc(std::size_t size);
extern "C" Q_DECL_EXPORT void *malloc(std::size_t size) noexcept
{
    ++allocationCount;
    return __libc_malloc(size);
}
#endif

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    MapLoader loader;
    QEventLoop loop;
    QObject::connect(&loader, &MapLoader::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loader.loadFromFile(TestSupport::sitePath("frankfurt-hbf"));
    loop.exec();
    MapData data = loader.takeData();
    std::vector<OSM::Element> elements;
    for (const auto &level : data.levelMap()) {
        elements.insert(elements.end(), level.second.begin(), level.second.end());
    }

    MapCSSResult result;
    const auto time = [&](MapCSSStyle &style) {
        return Benchmark::bestOf(
            Runs, [&] { std::ranges::for_each(elements, [&](auto element) { evaluate(style, element, result); }); });
    };
    const QByteArray rules = siteRules(elements);
    MapCSSStyle plain = parseText(rules);
    MapCSSStyle padded = parseText(furtherRules(data.dataSet()) + rules);
    if (elements.empty() || plain.isEmpty() || padded.isEmpty()) {
        qFatal("nothing to evaluate");
    }
    plain.compile(data.dataSet());
    padded.compile(data.dataSet());
    const double plainTime = time(plain);
    Benchmark::report("MapCSS, 2000 further rules", time(padded), "without them", plainTime, 1.5);

    // Setting a class costs about as much as setting a width, however many classes the element has already.
    const std::span<const OSM::Element> someElements(elements.data(), std::min<std::size_t>(elements.size(), 200));
    const auto timeRules = [&](bool setsClasses) {
        MapCSSStyle style = parseText(classRules(ClassRules, setsClasses));
        style.compile(data.dataSet());
        return Benchmark::bestOf(
            3, [&] { std::ranges::for_each(someElements, [&](auto element) { evaluate(style, element, result); }); });
    };
    Benchmark::report("MapCSS, 4000 rules that set classes", timeRules(true), "that set widths", timeRules(false), 3.0);

#ifdef COUNTS_ALLOCATIONS
    allocationCount = 0;
    std::ranges::for_each(elements, [&](auto element) { evaluate(padded, element, result); });
    std::printf("MapCSS, allocations for %zu elements: %zu\n", elements.size(), allocationCount);
#endif

    std::vector<MapCSSResult> indexed(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        evaluate(padded, elements[i], indexed[i]);
    }
    dropIndex(padded);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        evaluate(padded, elements[i], result);
        if (!isSameResult(indexed[i], result)) {
            qFatal("the rule index changed a result");
        }
    }
}
