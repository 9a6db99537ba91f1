/*
 * Free functions that forward to the calling thread's InterfaceTexts instance.
 */
#include "texts/Translation.h"

#include "texts/InterfaceTexts.h"

namespace quireline {

QString TranslateText(const QString& text)
{
    return InterfaceTexts::current().translate(text);
}

void LoadInterfaceTexts()
{
    InterfaceTexts::current().load();
}

} // namespace quireline
