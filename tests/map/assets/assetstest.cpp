#include <nimbor/map/scene/iconcache.h>
#include <nimbor/map/scene/texturecache.h>
#include <nimbor/map/style/mapcssparser.h>
#include <nimbor/map/style/mapcssstyle.h>
#include <nimbor/osm/dataset.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(u":/org.zarvo.nimborindoormap/assets/"_s + folder).entryList(QDir::Files);
}

QString textOfSheet(const QString &name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MapCSSParser().parse(name).write(&buffer);
    return QString::fromUtf8(buffer.data());
}

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList result;
    for (const auto &match : QRegularExpression(pattern).globalMatch(text)) {
        result.push_back(match.captured(1));
    }
    return result;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 32 ? 1 : 0;
        }
    }
    return count;
}

QImage paintIcon(const QString &name, const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    IconCache().lookup({name, QSizeF(-1, -1), color}).paint(&painter, image.rect());
    return image;
}

}

class AssetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void sheetsParseAndCompileWithoutWarning()
    {
        for (const auto name : {"ombrel-light", "ombrel-dark", "ombrel-common", "platform-overlay", "diagnostic"}) {
            MapCSSParser parser;
            auto style = parser.parse(QString::fromLatin1(name));
            QVERIFY2(!parser.hasError(), qPrintable(parser.errorMessage()));
            OSM::DataSet dataSet;
            style.compile(dataSet);
        }
    }

    void themesNameOnlyArtworkThatExists()
    {
        const auto text = textOfSheet(u"ombrel-light"_s) + textOfSheet(u"ombrel-dark"_s);
        auto icons = captures(text, u"icon-image: \"(.*)\""_s);
        // An icon named by a tag is safe only if each selector of its rule fixes the value of that tag.
        for (const auto &rule : text.split(u"}\n"_s)) {
            for (const auto &key : captures(rule, u"icon-image: ([\\w:]+);"_s)) {
                for (const auto &selector : rule.section(u'{', 0, 0).split(u',')) {
                    const auto values = captures(selector, u"\\[%1=\"?(\\w+)"_s.arg(key));
                    QVERIFY2(!values.isEmpty(), qPrintable(selector));
                    icons += values;
                }
            }
        }
        QVERIFY(!icons.isEmpty());
        const auto iconFiles = filesIn(u"icons"_s);
        for (const auto &icon : std::as_const(icons)) {
            QVERIFY2(iconFiles.contains(icon + u".svg"_s), qPrintable(icon));
        }

        auto textures = captures(text, u"fill-image: \"(.*)\""_s);
        textures.removeDuplicates();
        textures.sort();
        QCOMPARE(textures, filesIn(u"textures"_s));
    }

    void iconsAreVisibleRecolouredAndDistinct()
    {
        QList<QImage> seen;
        for (const auto &file : filesIn(u"icons"_s)) {
            const auto image = paintIcon(file.chopped(4), Qt::red);
            QVERIFY2(inkedPixels(image) > 30, qPrintable(file));
            for (int i = 0; i < 16 * 16; ++i) {
                const auto pixel = image.pixel(i % 16, i / 16);
                QVERIFY2(qAlpha(pixel) < 128 || qRed(pixel) > 240, qPrintable(file));
            }
            QVERIFY2(!seen.contains(image), qPrintable(file));
            seen.push_back(image);
        }
        QCOMPARE(seen.size(), 186);
    }

    void texturesAreVisibleButSparse()
    {
        for (const auto &file : filesIn(u"textures"_s)) {
            const auto image = TextureCache().lookup(file);
            const auto inked = inkedPixels(image);
            QVERIFY2(inked > 0 && inked < image.width() * image.height() / 4, qPrintable(file));
        }
    }
};

QTEST_MAIN(AssetsTest)

#include "assetstest.moc"
