// Preview members that record shapes and pictures.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "preview/VariantArgument.h"
#include "fonts/TextMetrics.h"

#include <cmath>

namespace quireline {

void Preview::DrawLine(int32_t x1, int32_t y1, int32_t X2, int32_t Y2, const QVariant& Color, const QVariant& style)
{
    // Each drawing call here does nothing while the window shows the document; variant colours and
    // numbers are converted before they reach the engine.
    if (!d->visibleOrMinimized())
        d->engine().DrawLine(x1, y1, X2, Y2, VariantArgument::toColor(Color), VariantArgument::toSingle(style));
}

void Preview::DrawPSet(int32_t X, int32_t Y, const QVariant& Color)
{
    if (!d->visibleOrMinimized())
        d->engine().DrawPSet(X, Y, VariantArgument::toColor(Color));
}

void Preview::DrawCircle(int32_t X, int32_t Y, float Radius, const QVariant& Color, const QVariant& Start,
                         const QVariant& vEnd, const QVariant& Aspect)
{
    if (!d->visibleOrMinimized())
        d->engine().DrawCircle(X, Y, Radius, VariantArgument::toColor(Color), VariantArgument::toSingle(Start),
                               VariantArgument::toSingle(vEnd), VariantArgument::toSingle(Aspect));
}

void Preview::DrawPicture(const QString& PictureFile, int32_t X, int32_t Y, float width, float Height)
{
    if (d->visibleOrMinimized())
        return;
    d->engine().recordText(QString());  // an empty line first, as a picture starts a new line
    // DrawPictureMemory skips this empty line and goes straight to DrawPicture.
    d->engine().DrawPicture(PictureFile, X, Y, width, Height);
}

void Preview::DrawPictureMemory(const QImage& picture, int32_t X, int32_t Y, float width, float Height)
{
    if (d->visibleOrMinimized())
        return;
    // The image is saved by the engine's memory picture store, and the path it returns is drawn
    // exactly like a picture file.
    const QString path = d->engine().memoryPictures().save(picture, QStringLiteral("Preview.DrawPictureMemory"));
    d->engine().DrawPicture(path, X, Y, width, Height);
}

void Preview::DrawPictureMemory(const QPixmap& picture, int32_t X, int32_t Y, float width, float Height)
{
    // A pixmap is converted to an image and takes the same path as the QImage overload.
    DrawPictureMemory(picture.toImage(), X, Y, width, Height);
}

void Preview::DrawCircularText(const QString& Text, float TextStartAngle, float Radius, int32_t X, int32_t Y,
                               float AngularSector, bool ViewLines)
{
    if (!d->visibleOrMinimized())
        d->engine().DrawCircularText(Text, TextStartAngle, Radius, X, Y, AngularSector, ViewLines);
}

void Preview::DrawCheckBox(int32_t X, int32_t Y, int32_t width, int32_t Height, bool Value, bool Draw3D)
{
    if (!d->visibleOrMinimized())
        d->engine().DrawCheckBox(X, Y, width, Height, Value, Draw3D);
}

void Preview::DrawRadio(int32_t X, int32_t Y, double width, bool Value)
{
    if (!d->visibleOrMinimized())
        d->engine().DrawRadio(X, Y, width, Value);
}

void Preview::DrawBulletText(int32_t X, int32_t Y, const QString& Text, double width)
{
    if (d->visibleOrMinimized())
        return;
    DocumentEngine& engine = d->engine();
    const FontSpec& windowFont = d->component.window.font;
    TextMetrics& metrics = TextMetrics::instance();
    // A width of 0 means half the width of "KMO" in the window font.
    if (width == 0)
        width = metrics.width(windowFont, QStringLiteral("KMO")) / 2.0;
    const int32_t oldX = engine.state().nCurrentX;
    const int32_t oldY = engine.state().nCurrentY;
    // The bullet sits at Y plus the text's height; the sum is widened to 64 bits and saturated, so
    // a Y near the int32 limit cannot overflow.
    const int32_t t = metrics.height(windowFont, Text);
    engine.DrawBullet(X, saturated(int64_t(Y) + t), width);
    // The text starts at X plus the bullet width, rounded to the nearest twip; for example, X 1000
    // and width 150.4 give 1150.
    engine.state().nCurrentX = saturated(static_cast<int64_t>(std::nearbyint(X + width)));
    engine.state().nCurrentY = Y;
    // AddTextAt draws from the current position that was just set.
    AddTextAt(Text);
    // The saved position is restored, so the caller's current X and Y are the same after the call
    // as before it.
    engine.state().nCurrentX = oldX;
    engine.state().nCurrentY = oldY;
}

// Drawing a page border records nothing.
void Preview::DrawPageBorder() {}

} // namespace quireline
