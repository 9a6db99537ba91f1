// Takes screenshots of the print setup dialog and the output file dialog on a real display
// (scripts/dialog-screenshots.sh runs it under Xvfb): the print setup dialog as it opens, with
// printing to a file chosen, and the output file dialog over a folder of sample files.
//
//   dialog_screenshots OUTPUT_FOLDER [LANGUAGE]   (LANGUAGE: a LanguageType number, 0 English)
#include "dialogs/OutputFileDialog.h"
#include "files/OutputKinds.h"
#include "dialogs/PrintSetupDialog.h"
#include "dialogs/PrinterSettingsDialog.h"
#include "printing/PrinterQueue.h"
#include "preview/ComponentPrintTarget.h"
#include "preview/ComponentState.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace quireline;

namespace {

void settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The dialog with its frame, as the screen shows it.
bool shoot(QWidget* dialog, const QDir& folder, const QString& name)
{
    settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = dialog->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialog_screenshots OUTPUT_FOLDER [LANGUAGE]\n");
        return 2;
    }
    setenv("FONTCONFIG_FILE", QUIRELINE_TEST_FONTCONFIG, 1);
    QTemporaryDir config;  // the last folder is kept here, not in the user's settings
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "dialog_screenshots needs a display\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const int language = argc > 2 ? std::atoi(argv[2]) : 0;
    const QString suffix = language == 0 ? QStringLiteral("en") : QString::number(language);

    Preview preview;
    preview.SetLanguage(language);
    preview.setPrintCopies(2);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            preview.NewPage();
        preview.AddTextAt(QStringLiteral("Page %1").arg(page), 1440, 1440);
    }
    ComponentState& component = ComponentState::current();
    bool ok = true;
    {
        PrintSetupOptions options = ComponentPrintTarget::currentOptions(component);
        options.printCopies = preview.PrintCopies();  // as EndDocument would hand it on
        ComponentPrintTarget target(component, options);
        PrintSetupDialog dialog(target);
        dialog.show();
        ok = shoot(&dialog, folder, QStringLiteral("print-setup-") + suffix) && ok;
        dialog.landscapeOption()->click();
        dialog.toFileBox()->click();
        dialog.fileKindList()->setCurrentIndex(2);
        dialog.fileBox()->setText(QStringLiteral("/home/user/report.pdf"));
        dialog.pageListOption()->click();
        dialog.pagesBox()->setText(QStringLiteral("1,3-5"));
        ok = shoot(&dialog, folder, QStringLiteral("print-setup-file-") + suffix) && ok;
        // A printer with paper sources, and its settings as the Setup button shows them.
        const int trays = dialog.printerList()->findText(QStringLiteral("Quireline_Trays"));
        if (trays >= 0) {
            dialog.printerList()->setCurrentIndex(trays);
            ok = shoot(&dialog, folder, QStringLiteral("print-setup-trays-") + suffix) && ok;
            if (const PrinterQueue* queue = target.currentQueue()) {
                PrinterSettingsDialog settings(*queue, target.jobOptions(), &dialog);
                settings.show();
                ok = shoot(&settings, folder, QStringLiteral("printer-settings-") + suffix) && ok;
            }
        }
        dialog.hide();
    }
    {
        QTemporaryDir samples;
        QDir dir(samples.path());
        for (const char* name : {"invoice-2026-11.htm", "invoice-2026-12.htm", "orders.htm", "readme.txt"})
            QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
        for (const char* name : {"archive", "drafts", "reports"})
            dir.mkdir(QString::fromLatin1(name));
        QSettings(QStringLiteral("Quireline"), QStringLiteral("Quireline"))
            .setValue(QStringLiteral("LastFolder/Folder"), samples.path());
        OutputFileDialog dialog(OutputKind::HtmlFileKeeping);
        dialog.show();
        ok = shoot(&dialog, folder, QStringLiteral("output-file-") + suffix) && ok;
    }
    return ok ? 0 : 1;
}
