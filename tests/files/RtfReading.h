#pragma once
// Helpers for the tests of the RTF reader.
#include "files/rtfreader/RtfReader.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace quireline {

/// Reads RTF that must be accepted; a failure is reported and gives an empty document.
inline RtfDocument readRtf(const QByteArray& rtf)
{
    RtfDocument document;
    RtfReadError error;
    if (!RtfReader::readBytes(rtf, document, &error)) {
        ADD_FAILURE() << error.text.toStdString();
        document.text = std::make_unique<QTextDocument>();
    }
    return document;
}

/// The document's text, paragraphs joined by "\n" (table cells too).
inline QString plainText(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        paragraphs << b.text();
    return paragraphs.join(u'\n');
}

/// The format of the first character of the first occurrence of `text`.
inline QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "no \"" << text.toStdString() << "\" in the document";
        return QTextCharFormat();
    }
    found.setPosition(found.selectionStart() + 1);
    return found.charFormat();
}

/// The paragraph that holds `text`.
inline QTextBlock blockOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        ADD_FAILURE() << "no \"" << text.toStdString() << "\" in the document";
    return found.isNull() ? QTextBlock() : found.block();
}

} // namespace quireline
