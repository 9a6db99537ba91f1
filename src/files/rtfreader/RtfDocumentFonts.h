#pragma once
#include <QByteArray>
#include <QString>
#include <unordered_map>

namespace quireline {

class CodePageDecoder;

/// The fonts of an RTF document's font table, by number.
///
/// An entry is filled while the table is read (\fN starts it, the family and character set
/// words describe it, its text up to ";" names it). The face used for layout is the named one
/// when the machine knows it (directly or as one of the library's metric faces); otherwise one
/// of the metric faces that fits the entry's family, so layout never depends on whatever other
/// fonts a machine happens to have.
class RtfDocumentFonts {
public:
    enum class Family { Unknown, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

    struct Font {
        QString name;         ///< as the document names it
        QString layoutFace;   ///< the face text is measured and drawn in
        Family family = Family::Unknown;
        bool fixedPitch = false;
        int charset = -1;     ///< \fcharsetN; -1 when not given
        int codePage = -1;    ///< from \cpgN or the character set; -1 for the document's
    };

    /// Starts (or restarts) the entry of font `number`.
    void beginEntry(int number);
    void setFamily(Family family);
    void setFixedPitch(bool fixed);
    void setCharset(int charset);
    void setCodePage(int codePage);
    /// Bytes of the entry's name; ";" ends the entry.
    void addNameBytes(QByteArrayView bytes, CodePageDecoder& decoder, int documentCodePage);
    /// Ends the open entry (also at the end of its group).
    void endEntry(CodePageDecoder& decoder, int documentCodePage);

    /// The font of a number, or nullptr when the table has none.
    const Font* find(int number) const;
    int count() const { return int(fonts_.size()); }

    /// The face used for a font name and family (see the class comment).
    static QString layoutFaceFor(const QString& name, Family family, bool fixedPitch);

private:
    std::unordered_map<int, Font> fonts_;
    int open_ = -1;  ///< the number of the entry being read, -1 for none
    QByteArray nameBytes_;
};

} // namespace quireline
