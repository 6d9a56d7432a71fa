/*
 * Forwards three calls from QML to static functions of EditorController, and offers the choice of
 * editor as a QML enumeration. The object keeps no state, so the calls need no particular order.
 */
#pragma once

#include <nimbor/editor/editorcontroller.h>

#include <QtQml/qqmlregistration.h>

namespace Nimbor {

/** EditorController as a typed QML singleton, so that tools can check the calls to it. */
class EditorControllerSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(EditorController)
    QML_SINGLETON
public:
    Q_INVOKABLE bool hasEditor(Nimbor::EditorController::Editor editor) const
    {
        return EditorController::hasEditor(editor);
    }

    Q_INVOKABLE void editElement(OSM::Element element, Nimbor::EditorController::Editor editor) const
    {
        EditorController::editElement(element, editor);
    }

    Q_INVOKABLE void editBoundingBox(OSM::BoundingBox box, Nimbor::EditorController::Editor editor) const
    {
        EditorController::editBoundingBox(box, editor);
    }
};

namespace EditorValues {
/* Each enumerator takes its number from EditorController, so a value picked in QML names the same
   editor when it is passed to the calls above. */
Q_NAMESPACE
QML_NAMED_ELEMENT(Editor)

enum Value { ID = EditorController::ID, JOSM = EditorController::JOSM, Vespucci = EditorController::Vespucci };
Q_ENUM_NS(Value)
}

}
