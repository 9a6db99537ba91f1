#pragma once
// Font lists for the RTF writer tests.
#include "files/rtfwriter/SystemFontList.h"
#include "fonts/FontCatalog.h"

#include <initializer_list>
#include <memory>

namespace quireline {

struct TestFont {
    const char* name;
    const char* family = "Swiss";
    int16_t pitch = 2;
    int32_t charset = 0;
};

/// A system font list that holds exactly these fonts.
inline std::shared_ptr<SystemFontList> systemFontsOf(std::initializer_list<TestFont> fonts)
{
    auto list = std::make_shared<SystemFontList>();
    for (const TestFont& f : fonts)
        list->AddFont(QString::fromUtf8(f.name), QString::fromUtf8(f.family), f.pitch, QStringLiteral("Regular"),
                      QStringLiteral("Western"), f.charset, false);
    return list;
}

/// The project's fonts with their usual names ("Times New Roman", "Arial", "Courier New",
/// "Symbol"), as the library sets them up for its hosts.
class RtfFontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace quireline
