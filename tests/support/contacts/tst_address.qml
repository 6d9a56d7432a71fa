import QtQuick
import QtTest
import org.zarvo.contacts

TestCase {
    name: "Address"

    property address place

    function test_formatted_data() {
        return [
            {tag: "number after street", fields: ["DE", "HE", "Frankfurt", "60329", "Poststraße", "3"], lines: ["Poststraße 3", "60329 Frankfurt", "Germany"]},
            {tag: "region in the city line", fields: ["us", "NY", "New York", "10017", "42nd Street", "89"], lines: ["89 42nd Street", "New York NY 10017", "United States"]},
            {tag: "gaps", fields: ["GB", "", "York", "", "", "7"], lines: ["York", "United Kingdom"]},
            {tag: "country by name", fields: ["Atlantis", "North", "", " ", "Quay", ""], lines: ["Quay", "North", "Atlantis"]},
            {tag: "empty", fields: ["", "", "", "", "", ""], lines: [""]}
        ];
    }
    function test_formatted(row) {
        ["country", "region", "locality", "postalCode", "street", "houseNumber"].forEach((name, i) => place[name] = row.fields[i]);
        compare(place.formatted(Tessary.AddressFormatStyle.MultiLineInternational).split("\n"), row.lines);
    }
}
