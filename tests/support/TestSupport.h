#pragma once
// Helpers shared by the test programs.
#include "preview/ComponentState.h"
#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"

#include <quireline/AutomationError.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for Qt strings (gtest looks them up in the type's namespace).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& s : list)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}


namespace quireline {

/// Runs f and checks that it raises an AutomationError with this number and source.
inline ::testing::AssertionResult raisesAutomationError(const std::function<void()>& f, int32_t number,
                                                        const QString& source)
{
    try {
        f();
    } catch (const AutomationError& e) {
        if (e.number() == number && e.source() == source)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised " << e.number() << " from " << e.source().toStdString()
                                             << " (" << e.description().toStdString() << ")";
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

/// The thread's engine and state, reset around each test so that tests do not see each other's
/// window flags. Messages meant for the user are collected in `messages` ("title: text").
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetWindow();
        previousHandler_ = UserMessages::setHandler(
            [this](const UserMessage& m) { messages << m.title + QStringLiteral(": ") + m.text; });
    }
    void TearDown() override
    {
        resetWindow();
        UserMessages::setHandler(previousHandler_);
    }
    QStringList messages;
    static void resetWindow() { ComponentState::current().window = PreviewWindowStatus(); }
    static ComponentState& component() { return ComponentState::current(); }
    static DocumentEngine& engine() { return ComponentState::current().engine(); }
    static DrawingRecord record(int32_t position) { return engine().document().store().at(position); }

private:
    UserMessages::Handler previousHandler_;
};

} // namespace quireline

namespace quireline {

/// A printer that answers with fixed values.
class FakePrinter : public PrinterAccess {
public:
    std::optional<FontSpec> font = FontSpec{QStringLiteral("Courier New"), 12};
    std::optional<int32_t> paper = 1;
    std::optional<PrintableArea> area = PrintableArea{360, 240, 11520, 15360};
    std::optional<std::pair<double, double>> tpp = std::pair<double, double>{2.4, 2.5};

    std::optional<FontSpec> currentFont() const override { return font; }
    std::optional<int32_t> paperSize() const override { return paper; }
    std::optional<PrintableArea> printableArea() const override { return area; }
    std::optional<std::pair<double, double>> twipsPerPixel() const override { return tpp; }
};

/// Installs a printer for the scope of a test, and "no printer" again afterwards.
class PrinterScope {
public:
    explicit PrinterScope(std::unique_ptr<PrinterAccess> printer)
    {
        ComponentState::current().setPrinter(std::move(printer));
    }
    ~PrinterScope()
    {
        ComponentState::current().setPrinter(nullptr);
        ComponentState::current().printableArea = PrintableArea();
    }
};

} // namespace quireline
