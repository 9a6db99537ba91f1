/*
 * Reads a PDF back through the qpdf command-line tool's JSON output and keeps its objects, decoded
 * stream data, trailer, outline and pages for tests to query. The constructor runs qpdf twice,
 * once with streams decoded and once untouched, and merges the results: dictionaries and the
 * trailer come from the raw run so that /Filter survives, while stream data, outlines and pages
 * come from the decoded run. Lookups use references with the "obj:" prefix removed.
 */
#include "support/PdfReadBack.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Empty when qpdf is not on the PATH; available() tests exactly this.
QString qpdf()
{
    return QStandardPaths::findExecutable(QStringLiteral("qpdf"));
}
} // namespace

bool PdfReadBack::available()
{
    return !qpdf().isEmpty();
}

namespace {
// qpdf's JSON form of a file; `decoded`: streams' data decoded and inline (their dictionaries
// then lose /Filter), otherwise the dictionaries as the file has them and no data.
QJsonObject qpdfJson(const QString& path, bool decoded, QString* error)
{
    QProcess process;
    QStringList arguments{QStringLiteral("--json=2")};
    if (decoded)
        arguments << QStringLiteral("--json-stream-data=inline") << QStringLiteral("--decode-level=generalized");
    else
        arguments << QStringLiteral("--json-stream-data=none") << QStringLiteral("--decode-level=none");
    process.start(qpdf(), arguments << path);
    // Waits up to 60 seconds; on a timeout the caller gets an empty object and an error message.
    if (!process.waitForFinished(60000)) {
        *error = QStringLiteral("qpdf did not finish");
        return QJsonObject();
    }
    // Exit code 3 is "warnings": the JSON is there, and check() tells them.
    if (process.exitCode() != 0 && process.exitCode() != 3) {
        *error = QString::fromUtf8(process.readAllStandardError());
        return QJsonObject();
    }
    QJsonParseError parseError;
    // A parse failure still returns whatever object fromJson produced, with the error set for the
    // caller to check.
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput(), &parseError).object();
    if (parseError.error != QJsonParseError::NoError)
        *error = parseError.errorString();
    return root;
}

QJsonObject objectsOf(const QJsonObject& root)
{
    // qpdf's JSON keeps the objects in the second element of the "qpdf" array.
    return root.value(QStringLiteral("qpdf")).toArray().at(1).toObject();
}
} // namespace

PdfReadBack::PdfReadBack(const QString& path)
{
    // Both runs write into error_, so a failure in either leaves it non-empty and stops here with
    // ok_ false; a later successful run does not clear an earlier message.
    const QJsonObject decoded = qpdfJson(path, true, &error_);
    const QJsonObject raw = qpdfJson(path, false, &error_);
    if (!error_.isEmpty())
        return;
    const QJsonObject rawObjects = objectsOf(raw);
    for (auto it = rawObjects.begin(); it != rawObjects.end(); ++it) {
        // Keys are "trailer" or "obj:" plus a reference; mid(4) strips the prefix so that lookups
        // use the plain reference.
        if (it.key() == QLatin1String("trailer"))
            trailer_ = it.value().toObject().value(QStringLiteral("value")).toObject();
        else if (it.key().startsWith(QLatin1String("obj:")))
            objects_.insert(it.key().mid(4), it.value());
    }
    const QJsonObject decodedObjects = objectsOf(decoded);
    for (auto it = decodedObjects.begin(); it != decodedObjects.end(); ++it) {
        // Only objects whose decoded stream has inline data get an entry.
        const QJsonObject stream = it.value().toObject().value(QStringLiteral("stream")).toObject();
        if (it.key().startsWith(QLatin1String("obj:")) && stream.contains(QStringLiteral("data")))
            streamData_.insert(it.key().mid(4), stream.value(QStringLiteral("data")));
    }
    outlines_ = decoded.value(QStringLiteral("outlines")).toArray();
    pages_ = decoded.value(QStringLiteral("pages")).toArray();
    // The trailer decides success: JSON that parsed but held no trailer counts as unread.
    ok_ = !trailer_.isEmpty();
    if (!ok_)
        error_ = QStringLiteral("no trailer in qpdf's JSON");
}

bool PdfReadBack::check(const QString& path, QString* output)
{
    QProcess process;
    // Errors are merged into the output, so *output holds everything qpdf printed, in order.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(qpdf(), {QStringLiteral("--check"), path});
    process.waitForFinished(60000);
    *output = QString::fromUtf8(process.readAll());
    // Only a normal exit with code 0 counts as clean, so warnings (code 3) fail this check.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QJsonObject PdfReadBack::dictionary(const QString& reference) const
{
    // An unknown reference gives an empty object.
    const QJsonObject entry = objects_.value(reference).toObject();
    if (entry.contains(QStringLiteral("stream")))
        return entry.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict")).toObject();
    return entry.value(QStringLiteral("value")).toObject();
}

bool PdfReadBack::isStream(const QString& reference) const
{
    return objects_.value(reference).toObject().contains(QStringLiteral("stream"));
}

QByteArray PdfReadBack::streamData(const QString& reference) const
{
    // qpdf's JSON holds the data as base64; an unknown reference gives an empty array.
    return QByteArray::fromBase64(streamData_.value(reference).toString().toLatin1());
}

QStringList PdfReadBack::pages() const
{
    QStringList out;
    for (const QJsonValue& page : pages_)
        out << page.toObject().value(QStringLiteral("object")).toString();
    return out;
}

QString PdfReadBack::text(const QJsonValue& value)
{
    const QString s = value.toString();
    // Strings without the "u:" prefix come back unchanged.
    return s.startsWith(QLatin1String("u:")) ? s.mid(2) : s;
}
