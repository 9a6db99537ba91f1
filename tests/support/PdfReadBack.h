#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

/// A PDF file as qpdf reads it back (its JSON form): objects with their dictionaries as the file
/// has them, streams' data decoded, the trailer, the outline.
/// Tests of the PDF writer check what a reader other than ours finds in the file.
class PdfReadBack {
public:
    /// Whether qpdf is installed.
    static bool available();

    explicit PdfReadBack(const QString& path);
    /// Whether qpdf read the file; otherwise error() says why.
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    /// What `qpdf --check` says of the file, and whether it found nothing wrong.
    static bool check(const QString& path, QString* output);

    const QJsonObject& trailer() const { return trailer_; }
    /// The object a reference ("12 0 R") names: its value, or a stream's dictionary.
    QJsonObject dictionary(const QString& reference) const;
    QJsonObject dictionary(const QJsonValue& reference) const { return dictionary(reference.toString()); }
    /// The decoded data of a stream object.
    QByteArray streamData(const QString& reference) const;
    /// Whether the reference names a stream.
    bool isStream(const QString& reference) const;
    /// Every object's reference.
    QStringList references() const { return objects_.keys(); }
    QJsonObject catalog() const { return dictionary(trailer_.value(QStringLiteral("/Root"))); }
    QJsonObject info() const { return dictionary(trailer_.value(QStringLiteral("/Info"))); }
    /// The top entries of the outline as qpdf gives them (title, kids, destpageposfrom1 ...).
    const QJsonArray& outlines() const { return outlines_; }
    /// The references of the pages, in order.
    QStringList pages() const;

    /// A text string as qpdf's JSON writes it ("u:text"), back to the text.
    static QString text(const QJsonValue& value);

private:
    bool ok_ = false;
    QString error_;
    QJsonObject objects_;     // "N 0 R" -> qpdf's entry ({"value": ...} or {"stream": {"dict": ...}})
    QJsonObject streamData_;  // "N 0 R" -> the decoded data in base64
    QJsonObject trailer_;
    QJsonArray outlines_;
    QJsonArray pages_;
};
