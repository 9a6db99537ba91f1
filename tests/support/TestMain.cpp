// Every test program runs headless, with only the project's fonts and a private settings folder.
// Programs that test widgets build this file with QUIRELINE_TEST_WIDGETS and get a QApplication.
#include "support/TestSupport.h"

#ifdef QUIRELINE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

// Fontconfig keeps the fonts it has seen until the process ends: not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    // Headless unless a test run asks for a real display (QUIRELINE_TEST_PLATFORM=xcb under Xvfb).
    const QByteArray platform = qgetenv("QUIRELINE_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform.isEmpty() ? "offscreen" : platform.constData(), 1);
    setenv("FONTCONFIG_FILE", QUIRELINE_TEST_FONTCONFIG, 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QTemporaryDir runtime;  // created 0700, as Qt wants its runtime folder
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    TestApplication app(argc, argv);
    // Results must not depend on the machine's printers: the component sees none, unless the
    // program tests printing on the project's test queues.
    if (!qEnvironmentVariableIsSet("QUIRELINE_TEST_PRINTERS"))
        quireline::ComponentState::setPrinterSource([](const QString&) { return std::make_unique<quireline::NoPrinter>(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
