/*
 * Checks the component's named text styles: the six defaults, GetStyle's text form, redefinition
 * and lookup ignoring case, and ApplyStyle setting the font and colours. It also checks that the
 * style list is shared by Preview objects, reset when another object is created and emptied when
 * one is destroyed.
 */
#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QLocale>

using namespace quireline;

namespace {
class Styles : public ComponentTest {};
} // namespace

TEST_F(Styles, DefaultStylesAndTheirTexts)
{
    QLocale::setDefault(QLocale::c());
    Preview p;
    EXPECT_EQ(p.GetAllStyles(), QStringLiteral("Normal / Heading1 / Heading2 / Heading3 / Heading4 / Heading5"));
    EXPECT_EQ(p.GetStyle(QStringLiteral("Normal")),
              QStringLiteral("Style: Normal,Font: Times New Roman,Size: 10,Bold: False,Underline: False,Italic: False,"
                             "Fore: 0,Back: 16777215"));
    // Lookup ignores case: heading5 finds Heading5, and the text shows the stored spelling.
    EXPECT_EQ(p.GetStyle(QStringLiteral("heading5")),
              QStringLiteral("Style: Heading5,Font: Arial,Size: 11,Bold: True,Underline: True,Italic: False,"
                             "Fore: 0,Back: 16777215"));
    EXPECT_EQ(p.GetStyle(QStringLiteral("Title")), QStringLiteral("Non existing style : Title"));
}

TEST_F(Styles, RedefiningKeepsThePlaceAndTakesTheNewSpelling)
{
    Preview p;
    // Redefining in another case replaces the style in place and takes the new spelling; a new
    // name is appended at the end.
    p.AddStyle(QStringLiteral("normal"), QStringLiteral("Courier New"), 9);
    p.AddStyle(QStringLiteral("Total"), QStringLiteral("Arial"), 10.5f, true, false, false, 255, 0);
    EXPECT_EQ(p.GetAllStyles(), QStringLiteral("normal / Heading1 / Heading2 / Heading3 / Heading4 / Heading5 / Total"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(p.GetStyle(QStringLiteral("TOTAL")),
              QStringLiteral("Style: Total,Font: Arial,Size: 10.5,Bold: True,Underline: False,Italic: False,Fore: 255,Back: 0"));
    // The size follows the default locale: German prints 10,5 where C prints 10.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(p.GetStyle(QStringLiteral("Total")).contains(QStringLiteral("Size: 10,5,")));
    QLocale::setDefault(QLocale::c());
}

TEST_F(Styles, ApplyingSetsFontAndColoursButNotStrikethrough)
{
    Preview p;
    p.setFontStrikethru(true);
    // Applying sets name, size, bold, underline, italic and colours, but the strike-through set
    // before stays on.
    p.ApplyStyle(QStringLiteral("heading1"));
    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(p.FontSize(), 14);
    EXPECT_TRUE(p.FontBold());
    EXPECT_TRUE(p.FontUnderline());
    EXPECT_FALSE(p.FontItalic());
    EXPECT_TRUE(p.FontStrikethru());
    EXPECT_EQ(p.ForeColor(), 0);
    p.ApplyStyle(QStringLiteral("Title"));  // unknown: nothing changes
    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));

    // While the window is shown, ApplyStyle and AddStyle change nothing.
    component().window.visible = true;
    p.ApplyStyle(QStringLiteral("Normal"));
    p.AddStyle(QStringLiteral("Extra"), QStringLiteral("Arial"), 8);
    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(p.FontSize(), 14);
    EXPECT_FALSE(p.GetAllStyles().contains(QStringLiteral("Extra")));
}

TEST_F(Styles, StylesBelongToTheComponentAndGoWithAnyDestroyedObject)
{
    Preview first;
    first.AddStyle(QStringLiteral("Mine"), QStringLiteral("Arial"), 8);
    // KillDoc and EndDocument leave the styles alone.
    first.KillDoc();
    first.EndDocument();
    EXPECT_TRUE(first.GetAllStyles().endsWith(QStringLiteral("Mine")));
    {
        Preview second;  // a new object starts with the defaults again
        EXPECT_FALSE(first.GetAllStyles().contains(QStringLiteral("Mine")));
    }
    EXPECT_EQ(first.GetAllStyles(), QString());  // released with the second object
}
