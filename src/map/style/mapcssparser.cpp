/*
 * Reads stylesheets and runs the generated scanner and grammar over them, collecting the rules in
 * a MapCSSStylePrivate. Each import gets a nested MapCSSParserPrivate that fills the same style
 * and points back to its importer, which is how cycles and excessive imports are noticed. The
 * first error ends the parse and is copied from importer to importer up to the outermost parser.
 * MapCSSParser is the public face, which starts with fresh state for each sheet.
 */
#include "mapcssparser_p.h"

#include "mapcssgrammar_p.h"
#include "mapcssloader.h"
#include "mapcssscanner_p.h"

#include <nimbor/map/logging_p.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

// Without a cycle, sheets can still import each other endlessly (a server invents them) or exponentially often.
constexpr int MaxImportDepth = 32;
// Counted over the whole tree of imports, while the depth limits a single chain. If each sheet
// imports the next one twice, nine levels already make 2 + 4 + ... + 512 = 1022 imports.
constexpr int MaxImportCount = 1000;
// The scanner counts bytes in an int.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

// Resolves links and "..", so that two spellings of one file compare equal. It is empty for a file
// that does not exist, so a missing import matches none of its importers, whose files have been
// read.
QString canonicalPath(const QUrl &url)
{
    return QFileInfo(MapCSSLoader::toLocalFile(url)).canonicalFilePath();
}

}

bool MapCSSParserPrivate::parse(MapCSSStylePrivate &style, const QUrl &url, ClassSelectorKey importClass)
{
    m_style = &style;
    m_url = url;
    m_importClass = importClass;
    const std::optional<QByteArray> text = readFile();
    // If reading failed, the grammar must not run, since runGrammar() would overwrite the error
    // that readFile() has set.
    return text && runGrammar(T_MAPCSS_START, *text);
}

MapCSSExpression MapCSSParserPrivate::parseExpression(const QByteArray &text)
{
    return runGrammar(T_EVAL_EXPRESSION_START, text) ? std::move(m_expression) : MapCSSExpression();
}

// A missing file has to be told apart from an unreadable one, because MapCSSLoader downloads a
// sheet only on FileNotFoundError.
std::optional<QByteArray> MapCSSParserPrivate::readFile()
{
    QFile file(MapCSSLoader::toLocalFile(m_url));
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        // Reading a device or a pipe might never end.
        m_error = {MapCSSParserError::FileIOError, u"Not a regular file"_s};
    } else if (info.size() > MaxFileSize) {
        m_error = {MapCSSParserError::FileIOError, u"File too large"_s};
    } else if (!file.open(QIODevice::ReadOnly)) {
        m_error = {info.exists() ? MapCSSParserError::FileIOError : MapCSSParserError::FileNotFoundError,
                   file.errorString()};
    } else if (QByteArray text = file.readAll(); file.error() == QFile::NoError) {
        return text;
    } else {
        m_error = {MapCSSParserError::FileIOError, file.errorString()};
    }
    qCWarning(Log) << file.fileName() << m_error.message;
    return {};
}

bool MapCSSParserPrivate::runGrammar(int startToken, const QByteArray &text)
{
    // Set in advance, so that a failure which sets no code of its own still counts as an error.
    // Success clears it at the end.
    m_error.code = MapCSSParserError::SyntaxError;
    m_startToken = startToken;

    yyscan_t scanner = nullptr;
    if (mapcss_lex_init_extra(this, &scanner) != 0) {
        return false;
    }
    // Frees the scanner on each way out below, including a failed parse.
    const auto destroyScanner = qScopeGuard([scanner] { mapcss_lex_destroy(scanner); });
    // The size limit in readFile() is 268,435,456 bytes, which an int can hold, so the cast does
    // not change the size of a sheet.
    mapcss__scan_bytes(text.constData(), static_cast<int>(text.size()), scanner);
    if (mapcss_parse(*this, scanner) != 0) {
        return false;
    }
    m_error = {};
    return true;
}

// The message of a failed import becomes the first part of its importer's message, so the
// positions line up from the inside out. The one arg() call with four strings fills all places at
// once; in chained calls a "%20" in the URL could be taken for a place marker.
QString MapCSSParserPrivate::errorMessage() const
{
    if (m_error.code == MapCSSParserError::NoError) {
        return {};
    }
    return u"%1: %2:%3:%4"_s.arg(m_error.message, m_url.toString(), QString::number(m_error.line),
                                 QString::number(m_error.column));
}

// Gives the token once and then nullopt, so that one grammar can serve both whole sheets and
// single expressions, told apart by the first token.
std::optional<int> MapCSSParserPrivate::takeStartToken()
{
    return std::exchange(m_startToken, std::nullopt);
}

bool MapCSSParserPrivate::addImport(const QByteArray &name, ClassSelectorKey importClass)
{
    const QUrl url = MapCSSLoader::resolve(QString::fromUtf8(name), m_url);
    // Only the message is set; the code is still the SyntaxError from the start of runGrammar().
    if (const QString objection = checkImport(url); !objection.isEmpty()) {
        m_error.message = objection;
        qCWarning(Log) << objection;
        return false;
    }

    MapCSSParserPrivate nested;
    // Has to be set before parse(), as the checks of deeper imports follow this chain.
    nested.m_importer = this;
    if (nested.parse(*m_style, url, importClass)) {
        return true;
    }
    m_error.code = nested.error();
    m_error.message = nested.errorMessage();
    // Passes on the URL of the missing sheet. Each importer does the same, so it reaches
    // MapCSSParser::url(), where the loader picks it up.
    if (nested.error() == MapCSSParserError::FileNotFoundError) {
        m_url = nested.url();
    }
    return false;
}

QString MapCSSParserPrivate::checkImport(const QUrl &url)
{
    // A server decides what a downloaded sheet imports; a local file would come back in warnings and errors.
    if (m_url.scheme() == "https"_L1 && url.scheme() != "https"_L1 && url.scheme() != "qrc"_L1) {
        return u"the downloaded stylesheet %1 may import only https and built-in stylesheets, not %2"_s.arg(
            m_url.toString(), url.isEmpty() ? u"an unknown one"_s : url.toString());
    }
    const QString path = canonicalPath(url);
    MapCSSParserPrivate *outermost = this;
    int depth = 0;
    // Starts with the importing sheet itself, so a sheet that imports itself is refused too. The
    // walk ends at the outermost parser with the length of the chain in depth.
    for (MapCSSParserPrivate *parser = this; parser; parser = parser->m_importer, ++depth) {
        if (canonicalPath(parser->m_url) == path) {
            return u"circular import of "_s + url.toString();
        }
        outermost = parser;
    }
    // The count is kept in the outermost parser only, because the nested ones are discarded after
    // their sheet. The 1000th import is still accepted and the next one refused.
    if (depth > MaxImportDepth || ++outermost->m_importCount > MaxImportCount) {
        return u"too many imports at "_s + url.toString();
    }
    return {};
}

// In a sheet imported with a class, each rule also sets that class. The class does not carry over
// to sheets that this one imports; they get the class of their own import.
void MapCSSParserPrivate::addRule(MapCSSRule rule)
{
    if (!m_importClass.isNull()) {
        auto declaration = std::make_unique<MapCSSDeclaration>(MapCSSDeclaration::ClassDeclaration);
        declaration->setClassSelectorKey(m_importClass);
        rule.addDeclaration(std::move(declaration));
    }
    m_style->rules.push_back(std::move(rule));
}

void MapCSSParserPrivate::setExpression(MapCSSExpression expression)
{
    m_expression = std::move(expression);
}

void MapCSSParserPrivate::setError(const char *message, int line, int column)
{
    qWarning() << "PARSER ERROR:" << message << "in" << qUtf8Printable(m_url.toString()) << "line:" << line
               << "column:" << column;
    m_error = {MapCSSParserError::SyntaxError, QString::fromUtf8(message), line, column};
}

ClassSelectorKey MapCSSParserPrivate::makeClassSelectorKey(std::string_view name)
{
    return name.empty() ? ClassSelectorKey() : m_style->classKeys.makeKey(name, OSM::StringMemory::Transient);
}

LayerSelectorKey MapCSSParserPrivate::makeLayerSelectorKey(std::string_view name)
{
    // No name and "default" both give the null key, so they mean the same layer.
    const bool isDefault = name.empty() || name == "default";
    return isDefault ? LayerSelectorKey() : m_style->layerKeys.makeKey(name, OSM::StringMemory::Transient);
}

MapCSSParser::MapCSSParser()
    : d(std::make_unique<MapCSSParserPrivate>())
{
}

MapCSSParser::~MapCSSParser() = default;

MapCSSStyle MapCSSParser::parse(const QString &fileName)
{
    // A refused name resolves to an empty URL, which then fails as a file that is not found.
    return parse(MapCSSLoader::resolve(fileName));
}

// The private part is replaced first, so no error, URL or import count remains from an earlier
// parse. After a failure an empty style is returned, not the rules read up to the error.
MapCSSStyle MapCSSParser::parse(const QUrl &url)
{
    *d = {};
    MapCSSStyle style;
    if (!d->parse(MapCSSStylePrivate::get(style), url)) {
        return {};
    }
    return style;
}

bool MapCSSParser::hasError() const
{
    return error() != MapCSSParserError::NoError;
}

MapCSSParserError MapCSSParser::error() const
{
    return d->error();
}

QUrl MapCSSParser::url() const
{
    return d->url();
}

QString MapCSSParser::errorMessage() const
{
    return d->errorMessage();
}

}
