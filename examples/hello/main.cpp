// The smallest host: record two lines and list the document's records.
#include <quireline/Preview.h>

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    quireline::Preview preview;
    preview.setFontSize(14);
    preview.setText(QStringLiteral("Hello from a host program."));
    preview.AddTextAt(QStringLiteral("Right-aligned at 6 inches"), 6 * 1440, -1, quireline::prRight);
    std::printf("%d records, text height %d twips\n", preview.Count(), preview.TextHeight(QStringLiteral("A")));
    return 0;
}
