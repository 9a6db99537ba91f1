#pragma once
// Interface texts in the current language of this thread's component.
#include <QString>

namespace quireline {

/// The text to show for a tagged text such as "Page@5" or "Find &Next@66", in the current
/// language; a text without "@" or without a number after it comes back unchanged.
QString TranslateText(const QString& text);

/// Fills the table of replaceable interface texts once; every Preview object calls it at start.
void LoadInterfaceTexts();

} // namespace quireline
