#include "preview/LoadFailures.h"

#include "common/UserMessages.h"

namespace quireline {

void LoadFailures::tellHost(const QString& text, int32_t number)
{
    UserMessages::notify(UserMessage{UserMessage::Kind::Error, QStringLiteral("Print Preview"), text, number});
}

} // namespace quireline
