#pragma once
#include <QByteArray>
#include <QStringView>

namespace quireline {

/// Turns text into RTF characters, and font sizes into RTF half points.
///
/// The output is plain ASCII: backslashes and braces are escaped, characters of Windows-1252
/// above 127 become \'hh, and every other character becomes \uN (N the signed UTF-16 unit)
/// followed by the fallback "?", which readers skip under \uc1. A character outside the
/// basic plane becomes its two surrogates, each with its fallback.
class RtfText {
public:
    enum Breaks {
        ParagraphBreaks,  ///< a line break (CR LF, CR or LF) becomes \par and CR LF; a tab \tab
        LineBreaks,       ///< a line break becomes "\line ", a tab "\tab "
        NoBreaks,         ///< line breaks and tabs are characters like the others
    };

    /// The RTF form of a text. Without windows1252 (a font whose character set is not
    /// Western), every character above 127 is written as \uN.
    static QByteArray encode(QStringView text, Breaks breaks, bool windows1252 = true);
    /// The Windows-1252 byte of a UTF-16 unit, or -1 when the code page has none.
    static int windows1252Byte(char16_t unit);
    /// A size in points on the half-point grid: a whole size stays; else the first digit after
    /// the decimal point decides: 0-4 the whole number below, 5 the half, 6-9 the one above.
    static double halfPointSize(float points);
    /// The \fs value of a size: twice its half-point size, limited to 1..32767 (a size that is
    /// not a number gives 10 points).
    static int fontSizeCode(float points);
};

} // namespace quireline
