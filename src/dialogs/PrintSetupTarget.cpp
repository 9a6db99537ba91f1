/*
 * Gives the abstract target its out-of-line, defaulted virtual destructor.
 */
#include "dialogs/PrintSetupTarget.h"

namespace quireline {

PrintSetupTarget::~PrintSetupTarget() = default;

} // namespace quireline
