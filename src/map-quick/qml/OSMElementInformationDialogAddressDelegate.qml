import QtQuick
import QtQuick.Layouts
import org.zarvo.contacts
import org.zarvo.lantaro as Lantaro

/** A row of the information dialog: a postal address. */
RowLayout {
    id: root

    /** An OSMAddress. */
    required property var address

    Lantaro.Label {
        property address postal

        postal.country: root.address?.country ?? ""
        postal.region: root.address?.state ?? ""
        postal.locality: root.address?.city ?? ""
        postal.postalCode: root.address?.postalCode ?? ""
        postal.street: root.address?.street ?? ""
        postal.houseNumber: root.address?.houseNumber ?? ""

        Layout.fillWidth: true
        text: postal.formatted(Tessary.AddressFormatStyle.MultiLineInternational)
        wrapMode: Text.Wrap
    }
}
