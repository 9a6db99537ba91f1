#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// One font of an RTF document's font table (or of the system's font list): face, size,
/// styles, and what the table needs to describe it (family, pitch, character set, id).
class RtfFont {
public:
    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    /// Size in points.
    float Size() const { return size_; }
    void setSize(float points) { size_ = points; }
    bool Bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool Italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    bool Underline() const { return underline_; }
    void setUnderline(bool on) { underline_ = on; }
    bool Strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool on) { strikethrough_ = on; }
    /// Follows Bold: 700 when bold, else 400. Setting a weight above 550 makes the font bold.
    int16_t Weight() const { return bold_ ? 700 : 400; }
    void setWeight(int16_t weight) { bold_ = weight > 550; }
    /// Character set number as RTF's \fcharset knows it (0 Western, 2 Symbol, 161 Greek, ...).
    int32_t Charset() const { return charset_; }
    void setCharset(int32_t charset) { charset_ = charset; }
    /// "Roman", "Swiss", "Modern", "Script", "Decorative" or "Dont Care".
    const QString& FontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family) { fontFamily_ = family; }
    /// 0 default, 1 fixed, 2 variable.
    int16_t Pitch() const { return pitch_; }
    void setPitch(int16_t pitch) { pitch_ = pitch; }
    /// The font's id in the document: "f" and a number, given by the table that holds it.
    const QString& RTFId() const { return rtfId_; }

    /// Bold, italic and underline off (strikethrough stays).
    void Reset();
    /// The \f control word argument: the family keyword of FontFamily ("fswiss" for "Swiss"),
    /// or empty for a family RTF has no keyword for.
    QString familyKeyword() const;

private:
    friend class RtfFontTable;
    friend class SystemFontList;

    QString fontName_;
    float size_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    int32_t charset_ = 0;
    QString fontFamily_ = QStringLiteral("Dont Care");
    int16_t pitch_ = 0;
    QString rtfId_;
};

} // namespace quireline
