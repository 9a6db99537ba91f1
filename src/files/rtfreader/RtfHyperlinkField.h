#pragma once
#include <QString>

namespace quireline {

/// The target of a hyperlink field ({\field{\*\fldinst HYPERLINK "http://..." \o "tip"}{\fldrslt
/// text}}): the address, or "#name" for a bookmark of the document (\l "name"), or both
/// ("address#name").
class RtfHyperlinkField {
public:
    /// The target `instruction` names; empty when it is no hyperlink or names nothing.
    static QString target(const QString& instruction);
};

} // namespace quireline
