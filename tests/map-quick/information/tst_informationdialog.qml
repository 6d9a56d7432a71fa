import QtQuick
import QtTest
import org.zarvo.nimborindoormap

Item {
    id: root
    width: 360
    height: 640

    OSMElementInformationDialog {
        id: dialog
        model: OSMElementInformationModel {}
        regionCode: "DE-HE"
        timeZone: "UTC"
    }
    Component {
        id: imageComponent
        OSMElementInformationDialogImageDelegate {
            width: 100
            url: "https://example.org/page"
        }
    }

    TestCase {
        name: "InformationDialog"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
        }
        function cleanup() {
            keyClick(Qt.Key_Escape);
            tryVerify(() => !dialog.visible && dialog.model.element.isNull);
            dialog.model.debug = false;
        }
        function show(tags) {
            dialog.model.element = fixture.element(tags);
            dialog.open();
            tryVerify(() => dialog.opened);
        }
        function shown(item, matches) {
            const found = item.visible && matches(item) ? [item] : [];
            for (let i = 0; item.visible && i < item.children.length; ++i)
                found.push(...shown(item.children[i], matches));
            return found;
        }
        function labels(part) {
            return shown(dialog.contentItem.parent, item => item instanceof Text && item.text.includes(part));
        }
        function named(name) {
            return shown(dialog.contentItem, item => item.objectName === name);
        }

        // Each heading stands right above the first row of its section; the next element reuses the headings.
        function test_sectionHeadings() {
            const headings = () => {
                const list = dialog.contentItem;
                list.forceLayout();
                waitForItemPolished(list);
                const found = [];
                for (let i = 0; i < list.contentItem.children.length; ++i) {
                    const child = list.contentItem.children[i];
                    if (child.objectName === "sectionHeading" && child.visible && child.text)
                        found.push({y: child.y + child.height, text: child.text});
                }
                const starts = [];
                for (let i = 0, previous = ""; i < list.count; ++i) {
                    const row = list.itemAtIndex(i);
                    if (row.model.categoryLabel !== previous)
                        starts.push({y: row.y, text: row.model.categoryLabel});
                    previous = row.model.categoryLabel;
                }
                const texts = entries => entries.sort((a, b) => a.y - b.y).map(entry => `${entry.text} at ${entry.y}`);
                compare(texts(found), texts(starts));
                return found.map(heading => heading.text);
            };
            show({phone: "1", "payment:cash": "yes", wheelchair: "yes", amenity: "cafe"});
            compare(headings(), ["Contact", "Payment", "Accessibility"]);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !dialog.visible);
            show({"payment:cash": "yes", wheelchair: "yes", amenity: "cafe"});
            compare(headings(), ["Payment", "Accessibility"]);
            dialog.model.element = fixture.element({wheelchair: "yes", website: "example.org", amenity: "cafe"});
            compare(headings(), ["Contact", "Accessibility"]);
        }
        function test_tagsAreNotMarkup() {
            show({
                name: "<b>Kiosk",
                description: "<img src='süß'>",
                website: "a.example/\"><a href='https://b.example'>"
            });
            compare(labels("<b>Kiosk")[0].textFormat, Text.PlainText);
            compare(labels("<img src='süß'>")[0].textFormat, Text.PlainText);
            const link = labels("a.example")[0];
            compare(link.text.match(/</g).length, 2);
            mouseClick(link, 20, 6);
            verify(fixture.openedUrl.startsWith("https://a.example/"), fixture.openedUrl);
        }
        function test_address() {
            show({"addr:street": "Poststraße", "addr:housenumber": "3", "addr:city": "Frankfurt"});
            compare(labels("Poststraße")[0].text, "Poststraße 3\nFrankfurt\nGermany");
        }
        function test_emptyAndCloseButton() {
            show({name: "Hall"});
            compare(labels("No information available").length, 1);
            mouseClick(findChild(dialog.header, "closeButton"));
            tryVerify(() => !dialog.visible);
        }
        function test_weekChart() {
            show({opening_hours: "06:00-18:00"});
            const chart = named("weekChart")[0];
            compare(named("currentState").length, 1);
            compare(named("nowMarker").length, 1);
            const days = named("bars");
            compare(days.length, 7);
            for (const day of days)
                fuzzyCompare(day.width, chart.barsWidth, 1);
            const bars = days[2].children;
            fuzzyCompare(bars[1].x, chart.barsWidth / 4, 1);
            fuzzyCompare(bars[1].width, chart.barsWidth / 2, 1);
            verify(bars[1].color.g > bars[1].color.r && bars[0].color.r > bars[0].color.g);
        }
        function test_brokenOpeningHours() {
            show({opening_hours: "ask us;  or ((("});
            compare(named("weekChart").length, 0);
            compare(named("expression")[0].text, "ask us\nor (((");
        }
        function test_scrolling() {
            const tags = {opening_hours: "24/7"};
            for (let i = 0; i < 60; ++i)
                tags["key" + i] = "value";
            dialog.model.debug = true;
            show(tags);
            const list = dialog.contentItem;
            keyClick(Qt.Key_Down);
            verify(!list.atYBeginning);
            keyClick(Qt.Key_Up);
            verify(list.atYBeginning);
            // A drag that starts on the chart moves the list.
            mouseDrag(named("weekChart")[0], 150, 150, 0, -120);
            verify(!list.atYBeginning);
        }
        function test_image() {
            const image = createTemporaryObject(imageComponent, root);
            compare(image.height, 0);
            image.source = "data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'/>";
            tryCompare(image, "height", 50, 60000);
            mouseClick(image);
            compare(fixture.openedUrl, image.url);
        }
        // A server that goes silent or crawls is given up at the bound, and its row stays hidden; the next image
        // still shows. The bound is set only where it ends the download: under emulation an answer can take longer.
        function test_stalledImage_data() {
            const noAnswer = /^127\.0\.0\.1 did not answer within 0\.2 s, or answered too slowly; the download was given up$/;
            return [
                {tag: "silent before the answer", path: "/held", bound: 200, warning: noAnswer},
                {tag: "silent within the body", path: "/stalled", bound: 200,
                 warning: /^No data came from 127\.0\.0\.1 for 0\.2 s; the download was given up$/},
                {tag: "trickled headers", path: "/trickled-headers", bound: 200, warning: noAnswer},
                {tag: "trickled body", path: "/trickled-body", bound: 200,
                 warning: /^Data came from 127\.0\.0\.1 too slowly, less than 1 KiB in 0\.2 s; the download was given up$/},
                {tag: "reset", path: "/reset", bound: 0, warning: /^127\.0\.0\.1: Connection closed$/},
            ];
        }
        function test_stalledImage(data) {
            fixture.boundOnRequest = data.bound;
            ignoreWarning(data.warning);
            const requests = fixture.requestCount();
            const ended = fixture.endedDownloads();
            const row = createTemporaryObject(imageComponent, root, {source: fixture.serverUrl(data.path)});
            const image = Array.from(row.children).find(child => child instanceof Image);
            // Until the client has seen the end, the server's side says nothing of what the row will say.
            tryVerify(() => fixture.endedDownloads() > ended, 60000);
            verify(fixture.requestCount() > requests);
            if (data.bound > 0)
                compare(dialog.model.transferTimeout, data.bound);
            tryVerify(() => fixture.openConnections() === 0, 60000);
            compare(image.status, Image.Null);
            compare(row.height, 0);

            fixture.boundOnRequest = 0;
            fixture.resetBound();
            row.source = fixture.serverUrl("/image");
            tryCompare(row, "height", 50, 60000);
            compare(image.status, Image.Ready);
        }
    }
}
