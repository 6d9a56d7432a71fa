/*
 * Turns an element or an area into a URL for an external editor and hands it to the desktop. ID
 * gets a page of the OSM web site with a query, Vespucci a josm: URL with a box to load, and both
 * end in open(). JOSM matches no branch, so a request for it is logged at most and opens nothing.
 */
#include "editorcontroller.h"

#include <nimbor/addresses_p.h>

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

#ifdef Q_OS_ANDROID
#include <QCoreApplication>
#include <QJniObject>
#endif

#include <cmath>

using namespace Qt::StringLiterals;

namespace Nimbor {

namespace {

Q_LOGGING_CATEGORY(Log, "org.zarvo.osm.editorcontroller", QtInfoMsg)

bool isVespucciInstalled()
{
#ifdef Q_OS_ANDROID
    // QJniObject answers false, and clears the exception, if the class is missing or throws.
    const QJniObject context(QNativeInterface::QAndroidApplication::context());
    return QJniObject::callStaticMethod<jboolean>("org/zarvo/osm/editorcontroller/EditorController", "hasVespucci",
                                                  "(Landroid/content/Context;)Z", context.object());
#else
    return false;
#endif
}

/** With at least four decimals, which is some ten metres. */
QString formatDegrees(double degrees)
{
    // The format 'g' counts significant digits, not decimals: 52.525123 becomes 52.5251 with six,
    // and 113.369512 becomes 113.3695 with seven.
    return QString::number(degrees, 'g', std::abs(degrees) < 100 ? 6 : 7);
}

void open(QUrl url, const QUrlQuery &query)
{
    url.setQuery(query);
    qCDebug(Log) << url;
    QDesktopServices::openUrl(url);
}

void openWebEditor(const QUrlQuery &query)
{
    open(QUrl(u"https://%1/edit"_s.arg(Addresses::osmHost)), query);
}

void openLoadAndZoom(OSM::BoundingBox box, OSM::Element selection)
{
    // In degrees, added on each side, so that the box of a single point still has an area:
    // latitude 52.5 becomes 52.4999 to 52.5001. A smaller margin could vanish in the four decimals
    // of formatDegrees.
    constexpr double Margin = 0.0001;
    if (!box.isValid()) {
        return;
    }
    open(QUrl(u"josm:/load_and_zoom"_s),
         {
             {u"left"_s, formatDegrees(box.min.lonF() - Margin)},
             {u"bottom"_s, formatDegrees(box.min.latF() - Margin)},
             {u"right"_s, formatDegrees(box.max.lonF() + Margin)},
             {u"top"_s, formatDegrees(box.max.latF() + Margin)},
             {u"select"_s, QLatin1StringView(OSM::typeName(selection.type())) + QString::number(selection.sourceId())},
         });
}

}

bool EditorController::hasEditor(Editor editor)
{
    return editor == ID || (editor == Vespucci && isVespucciInstalled());
}

void EditorController::editElement(OSM::Element element, Editor editor)
{
    if (element.isNull()) {
        return;
    }
    qCDebug(Log) << element.url() << editor;
    if (editor == ID) {
        // The second parameter has the element's type as its name and the id as its value.
        openWebEditor({
            {u"editor"_s, u"id"_s},
            {QLatin1StringView(OSM::typeName(element.type())), QString::number(element.sourceId())},
        });
    } else if (editor == Vespucci) {
        openLoadAndZoom(element.boundingBox(), element);
    }
}

void EditorController::editBoundingBox(OSM::BoundingBox box, Editor editor)
{
    qCDebug(Log) << box << editor;
    // The box is checked here for ID only; for Vespucci openLoadAndZoom does it.
    if (editor == ID && box.isValid()) {
        openWebEditor({
            {u"editor"_s, u"id"_s},
            {u"lat"_s, formatDegrees(box.center().latF())},
            {u"lon"_s, formatDegrees(box.center().lonF())},
            {u"zoom"_s, u"17"_s},
        });
    } else if (editor == Vespucci) {
        openLoadAndZoom(box, {});
    }
}

}
