#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// One named style: a font and two colours that ApplyStyle writes into the drawing state.
struct TextStyle {
    QString sStyle;  ///< the name as the host spelt it
    QString sFontName;
    float dFontSize = 0;
    bool bFontBold = false;
    bool bFontUnderline = false;
    bool bFontItalic = false;
    int32_t nForeColor = 0;
    int32_t nBackColor = 0xFFFFFF;
};

} // namespace quireline
