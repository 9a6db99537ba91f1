/*
 * Holds one ComponentState per thread, reached through current(). The engine, the interface texts
 * and the report are created lazily the first time they are asked for, and each is owned by a
 * unique_ptr. The printer access always holds an object, falling back to NoPrinter.
 */
#include "recording/ComponentState.h"

#include "recording/clsvPreview.h"
#include "reports/ReportDefinition.h"
#include "window/InterfaceTexts.h"

namespace quireline {

ComponentState& ComponentState::current()
{
    // thread_local gives each thread its own instance, built on that thread's first call.
    static thread_local ComponentState state;
    return state;
}

ComponentState::ComponentState() : printer_(std::make_unique<NoPrinter>()) {}

ComponentState::~ComponentState() = default;

clsvPreview& ComponentState::engine()
{
    if (!engine_) {
        // ResetState runs only here, once, when the engine is first created.
        engine_ = std::make_unique<clsvPreview>(*this);
        engine_->ResetState();
    }
    return *engine_;
}

InterfaceTexts& ComponentState::interfaceTexts()
{
    if (!interfaceTexts_)
        interfaceTexts_ = std::make_unique<InterfaceTexts>();
    return *interfaceTexts_;
}

ReportDefinition& ComponentState::report()
{
    if (!report_)
        report_ = std::make_unique<ReportDefinition>();
    return *report_;
}

void ComponentState::setPrinter(std::unique_ptr<PrinterAccess> printer)
{
    // A null argument falls back to NoPrinter, so printer() can always dereference printer_.
    printer_ = printer ? std::move(printer) : std::make_unique<NoPrinter>();
}

} // namespace quireline
