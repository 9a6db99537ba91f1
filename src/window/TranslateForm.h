#pragma once
#include <Qt>

class QWidget;

namespace quireline {

/// The direction the windows are laid out in for the current language: right to left for
/// Hebrew, left to right otherwise.
Qt::LayoutDirection InterfaceDirection();

/// Shows a window in the current language: its title and the captions of its labels, push
/// buttons, check boxes, radio buttons, group boxes and menu items become TranslateText of
/// their tagged captions. Other widgets, the tool bars and the status bar are left to the
/// window's own code, and so are child windows, which translate themselves when loaded.
///
/// The window is also laid out in the language's direction (InterfaceDirection); widgets that
/// set their own direction (page numbers) keep it.
///
/// Each translated widget keeps its tagged caption, so the window can be translated again after
/// a language change; a caption the window's code sets later replaces the kept one.
void TranslateForm(QWidget* window);

} // namespace quireline
