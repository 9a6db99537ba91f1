// The Preview members of the interface texts and languages. They are not guarded: the
// language and the texts may change while the preview window is shown, and reach it the next
// time it is activated.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "texts/InterfaceTexts.h"

namespace quireline {

void Preview::SetLanguage(int32_t Language)
{
    d->component.interfaceTexts().language = Language;
}

QString Preview::GetInterfaceText(int32_t ID) const
{
    return d->component.interfaceTexts().get(ID);
}

void Preview::SetInterfaceText(int32_t ID, const QString& Text)
{
    d->component.interfaceTexts().set(ID, Text);
}

} // namespace quireline
