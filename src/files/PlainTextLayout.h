#pragma once
#include "files/FileProblem.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

namespace quireline {

class DocumentEngine;

/// Lays a text file out on pages as a printed listing, the way the command-line tool converts
/// text: the lines one under the other in the current font, inside the margins on all four
/// sides (a page ends when the next line would pass the inside bottom, or after a number of
/// lines); a line wider than the space between the margins folds onto the lines below it, at
/// any character; tabs stop every eight columns; a form feed ends its page, so that what
/// follows starts a new one. With a page marker instead, a line that begins with the marker
/// starts a page (the marker is cut from it) and form feeds are ordinary characters.
///
/// A page break only ends a page that holds lines: a form feed at the start of the file or
/// right after another one makes no empty page.
class PlainTextLayout {
public:
    static constexpr int kTabStop = 8;

    struct Options {
        int32_t maxLinesPerPage = -1;   ///< -1: as many as fit
        std::optional<QString> marker;  ///< none: form feeds start pages
    };

    /// Adds the file's lines to the engine's document through ordinary text recording (see
    /// TextLineLoader: the inside rectangle comes from the margins in force). False, with the
    /// problem, when the file cannot be read.
    static bool load(DocumentEngine& engine, const QString& path, const Options& options, FileProblem* problem);

    /// The pieces a line folds into, none wider than `width` as `measure` gives widths, each of
    /// at least one character (a surrogate pair is never cut); an empty line is one empty piece.
    static QStringList fold(const QString& line, int64_t width, const std::function<int64_t(const QString&)>& measure);
    /// The line with each tab replaced by the spaces up to the next tab stop.
    static QString expandTabs(const QString& line);
};

} // namespace quireline
