/*
 * Passes load failures to UserMessages::notify as errors or warnings titled Print Preview; a
 * warning always carries error number 0.
 */
#include "preview/LoadFailures.h"

#include "common/UserMessages.h"

namespace quireline {

void LoadFailures::tellHost(const QString& text, int32_t number)
{
    UserMessages::notify(UserMessage{UserMessage::Kind::Error, QStringLiteral("Print Preview"), text, number});
}

void LoadFailures::warnHost(const QString& text)
{
    UserMessages::notify(UserMessage{UserMessage::Kind::Warning, QStringLiteral("Print Preview"), text, 0});
}

} // namespace quireline
