#pragma once

#include <nimbor/editor/export.h>
#include <nimbor/osm/element.h>

#include <QObject>

namespace Nimbor {

/** Opens elements and areas in external OSM editors, through the desktop's URL handling. For the GUI thread. */
class NIMBOREDITORCONTROLLER_EXPORT EditorController
{
    Q_GADGET
public:
    enum Editor {
        ID,       ///< The editor of the OSM web site.
        JOSM,     ///< Never available.
        Vespucci, ///< Available on Android, if that app is installed.
    };
    Q_ENUM(Editor)

    Q_INVOKABLE static bool hasEditor(Nimbor::EditorController::Editor editor);
    /** A synthetic element opens the OSM element that it stands for. */
    Q_INVOKABLE static void editElement(OSM::Element element, Nimbor::EditorController::Editor editor);
    Q_INVOKABLE static void editBoundingBox(OSM::BoundingBox box, Nimbor::EditorController::Editor editor);
};

}
