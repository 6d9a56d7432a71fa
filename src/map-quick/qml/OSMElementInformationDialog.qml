// Nested components use outer ids. They cannot be bound: Qt 6.4 then fails to create them in loaders and list sections.
// qmllint disable unqualified

import QtQuick
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.nimborindoormap

/** Shows the rows of an OSMElementInformationModel, and clears the model when it closes. */
Lantaro.Dialog {
    id: root

    required property var model
    /** ISO 3166-1 or 3166-2 code, for opening hours. */
    required property string regionCode
    /** IANA id, for opening hours. */
    required property string timeZone

    width: Math.min(windowSize.width, 24 * Lantaro.Units.gridUnit)
    height: Math.min(windowSize.height, 32 * Lantaro.Units.gridUnit)

    onClosed: model?.clear()

    header: Lantaro.DialogHeader {
        title: root.model?.name ?? ""
        subtitle: root.model?.category ?? ""
        showCloseButton: root.showCloseButton
        closeText: Linvo.i18ndc("nimborindoormap", "@action:button close dialog", "Close")
        onCloseRequested: root.reject()
    }

    contentItem: Lantaro.DialogListView {
        function scrollBy(distance: real) {
            contentY = Math.max(originY, Math.min(contentY + distance, originY + contentHeight - height));
        }

        implicitWidth: 25 * Lantaro.Units.gridUnit
        model: root.model
        placeholderText: Linvo.i18ndc("nimborindoormap", "@info", "No information available")
        focus: true
        keyNavigationEnabled: false
        highlight: null
        // Rows differ widely in height; with all of them made, the scroll bar need not guess.
        cacheBuffer: 100 * Lantaro.Units.gridUnit

        Keys.onUpPressed: scrollBy(-2 * Lantaro.Units.gridUnit)
        Keys.onDownPressed: scrollBy(2 * Lantaro.Units.gridUnit)

        section.property: "categoryLabel"
        // The text comes as the context property "section": Qt 6.4 sets a required property only on a new heading,
        // not on one that it reuses for another section when the element changes.
        section.delegate: Lantaro.Heading {
            objectName: "sectionHeading"
            x: Lantaro.Units.largeSpacing
            height: implicitHeight + Lantaro.Units.largeSpacing
            level: 4
            text: section
            color: section === "Debug" ? Lantaro.Theme.disabledTextColor : Lantaro.Theme.textColor
            verticalAlignment: Text.AlignBottom
        }

        delegate: Item {
            id: entry

            required property var model
            required property int index
            readonly property var row: model
            readonly property bool isImage: row?.type === OSMElementInformationModel.ImageType
            readonly property bool isLogo: row?.key === OSMElementInformationModel.Logo
            readonly property bool startsList: index === 0 && !row?.categoryLabel

            width: ListView.view?.width ?? 0
            height: loader.y + loader.height

            Loader {
                id: loader
                x: entry.isImage && !entry.isLogo ? 0 : Lantaro.Units.largeSpacing
                y: entry.isImage ? 0 : entry.startsList ? Lantaro.Units.largeSpacing : 1.5 * Lantaro.Units.smallSpacing
                width: entry.width - 2 * x
                height: entry.isImage ? (item as OSMElementInformationDialogImageDelegate)?.shownHeight ?? 0 : implicitHeight
                sourceComponent: {
                    switch (entry.row?.type) {
                    case OSMElementInformationModel.Link:
                        return linkRow;
                    case OSMElementInformationModel.PostalAddress:
                        return addressRow;
                    case OSMElementInformationModel.OpeningHoursType:
                        return openingHoursRow;
                    case OSMElementInformationModel.ImageType:
                        return imageRow;
                    default:
                        return stringRow;
                    }
                }
            }
            Component {
                id: stringRow
                OSMElementInformationDialogStringDelegate {
                    keyLabel: entry.row?.keyLabel ?? ""
                    value: String(entry.row?.value ?? "")
                    category: entry.row?.category ?? -1
                }
            }
            Component {
                id: linkRow
                OSMElementInformationDialogLinkDelegate {
                    keyLabel: entry.row?.keyLabel ?? ""
                    value: entry.row?.value ?? ""
                    url: entry.row?.url ?? ""
                    category: entry.row?.category ?? -1
                }
            }
            Component {
                id: addressRow
                OSMElementInformationDialogAddressDelegate {
                    address: entry.row?.value
                }
            }
            Component {
                id: openingHoursRow
                OSMElementInformationDialogOpeningHoursDelegate {
                    readonly property bool hasElement: root.model?.element.isNull === false

                    openingHours: entry.row?.value ?? ""
                    regionCode: root.regionCode
                    timeZoneId: root.timeZone
                    latitude: hasElement ? root.model.element.center.y : NaN
                    longitude: hasElement ? root.model.element.center.x : NaN
                }
            }
            Component {
                id: imageRow
                OSMElementInformationDialogImageDelegate {
                    source: entry.row?.value ?? ""
                    url: entry.row?.url ?? ""
                    maximumHeight: entry.isLogo ? 6 * Lantaro.Units.gridUnit : implicitHeight
                    topMargin: loader.x
                    bottomMargin: loader.x
                }
            }
        }
    }
}
