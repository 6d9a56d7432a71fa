pragma ComponentBehavior: Bound

import QtQuick
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.nimborindoormap

/** Finds a shop, a restaurant, a toilet or the like. While it is hidden it costs nothing. */
Lantaro.SearchDialog {
    id: root

    property AmenityModel amenityModel: null

    /** `amenity` has the members `element` and `level`, in tenths of a floor. */
    signal amenitySelected(var amenity)

    searchFieldPlaceholderText: Linvo.i18nd("nimborindoormap", "Search amenity…")

    model: AmenitySortFilterProxyModel {
        sourceModel: root.visible ? root.amenityModel : null
        filterCaseSensitivity: Qt.CaseInsensitive
        filterString: root.text
    }

    section.property: "groupName"

    delegate: AmenityListDelegate {
        required property var element
        required property int level

        onClicked: {
            root.amenitySelected({ element, level });
            root.accept();
        }
        Keys.onEnterPressed: clicked()
        Keys.onReturnPressed: clicked()
    }
}
