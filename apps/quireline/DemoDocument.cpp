#include "DemoDocument.h"

#include <quireline/Preview.h>

using namespace quireline;

void DemoDocument::record(Preview& p)
{
    p.setPageMarginLeft(1440);
    p.setPageMarginRight(1440);
    p.setPageMarginTop(1440);

    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(18);
    p.setFontBold(true);
    p.AddTextAt(QStringLiteral("Quireline"), (p.PageInsideLeft() + p.PageInsideRight()) / 2, -1, prCenter);
    p.setCurrentX(p.PageInsideLeft());  // aligned text leaves X where it was given

    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(11);
    p.setFontBold(false);
    p.setText(QStringLiteral("Every call becomes a record of the document;"));
    p.setText(QStringLiteral("this listing shows the records as they were stored."));

    p.setFontItalic(true);
    p.setText(QStringLiteral("Two lines\r\nin one call."));
    p.setFontItalic(false);

    p.setWordWrap(true);
    p.setText(QStringLiteral("With word wrapping on, a paragraph longer than the space between the margins is cut "
                             "at the word that reaches the right margin and goes on below."));
    p.setWordWrap(false);

    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("right-aligned"), p.PageInsideRight(), -1, prRight);
}
