/*
 * Finds the link receiver by casting the painter's device; gives nullptr for any other device.
 */
#include "rendering/LinkAreaReceiver.h"

#include <QPaintDevice>
#include <QPainter>

namespace quireline {

LinkAreaReceiver* LinkAreaReceiver::of(const QPainter& painter)
{
    return dynamic_cast<LinkAreaReceiver*>(painter.device());
}

} // namespace quireline
