/*
 * Both functions forward to the interface texts held by the current thread's ComponentState, so
 * they act on that thread's language.
 */
#include "window/Translation.h"

#include "recording/ComponentState.h"
#include "window/InterfaceTexts.h"

namespace quireline {

QString TranslateText(const QString& text)
{
    return ComponentState::current().interfaceTexts().translate(text);
}

void LoadInterfaceTexts()
{
    ComponentState::current().interfaceTexts().load();
}

} // namespace quireline
