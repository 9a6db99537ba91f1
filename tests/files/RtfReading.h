#pragma once
// Helpers for the tests of the RTF reader.
#include "files/rtfreader/RtfReader.h"
#include "rendering/LaidOutTextPages.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

/// A document of `body` in Times New Roman (font 0), the default font.
inline QByteArray timesDocument(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n" + body + "}";
}

/// The document laid out on the sheet and inside the margins it was written for, with its
/// headers, footers and notes.
inline std::unique_ptr<LaidOutTextPages> pagesOf(RtfDocument d)
{
    const RtfPageGeometry& g = d.page;
    const QSizeF paper(g.paperWidthOr(), g.paperHeightOr());
    const QRectF inside(g.marginLeftOr(), g.marginTopOr(), paper.width() - g.marginLeftOr() - g.marginRightOr(),
                        paper.height() - g.marginTopOr() - g.marginBottomOr());
    return std::make_unique<LaidOutTextPages>(std::move(d.text), std::move(d.furniture), paper, inside);
}

/// Each page's words, pages joined by " | ".
inline QString pageWords(const LaidOutTextPages& pages)
{
    QStringList texts;
    for (int32_t p = 0; p < pages.pageCount(); ++p)
        texts << pages.pageText(p).simplified();
    return texts.join(QStringLiteral(" | "));
}

/// The tables directly inside `frame`.
inline QList<QTextTable*> tablesIn(QTextFrame* frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
    return tables;
}

/// The pictures of a document, in order.
inline std::vector<QTextImageFormat> picturesOf(const QTextDocument& d)
{
    std::vector<QTextImageFormat> found;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found.push_back(it.fragment().charFormat().toImageFormat());
    return found;
}

} // namespace quireline
