// Preview members for the options of the preview window's page drawing.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"

namespace quireline {

bool Preview::ShowPrintable() const { return d->component.window.showPrintable; }
void Preview::setShowPrintable(bool value) { d->component.window.showPrintable = value; }
int32_t Preview::ShowPrintableColor() const { return d->component.window.showPrintableColor; }
void Preview::setShowPrintableColor(int32_t value) { d->component.window.showPrintableColor = value; }
bool Preview::RightToLeft() const { return d->component.window.rightToLeft; }
void Preview::setRightToLeft(bool value) { d->component.window.rightToLeft = value; }

} // namespace quireline
