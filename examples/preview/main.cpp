// A host that shows its document in the preview window and hears the window's events.
#include <quireline/Preview.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // the preview window needs widgets and a display
    quireline::Preview preview;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            preview.NewPage();
        preview.setFontSize(18);
        preview.AddTextAt(QStringLiteral("Page %1 of the sample").arg(page), 1440, 1440);
        preview.setFontSize(11);
        preview.AddTextAt(QStringLiteral("Press F3 after a search to find the next hit."), 1440, 2160);
    }
    preview.setCaption(QStringLiteral("Sample"));
    preview.setShowCustomButton(true);
    preview.setZoom(quireline::prZMPageWidth);
    QObject::connect(&preview, &quireline::Preview::CustomButtonClick, [] { std::puts("custom button pressed"); });
    QObject::connect(&preview, &quireline::Preview::PrintComplete, [] { std::puts("printed"); });
    preview.EndDocument(quireline::prOTScreen);  // modal: returns when the window is closed
    return 0;
}
