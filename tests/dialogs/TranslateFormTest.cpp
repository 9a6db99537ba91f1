// Translating a window: which widgets change, and translating again after a language change.
#include "support/TestSupport.h"
#include "texts/InterfaceTexts.h"
#include "dialogs/TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quireline;

namespace {

// Fixture that sets the component's interface language to English before and after each test, so a
// language chosen inside one test never carries over into the next.
class TranslateFormTest : public ComponentTest {
protected:
    void SetUp() override { setLanguage(prEnglish); }
    void TearDown() override { setLanguage(prEnglish); }
    // Writes the language straight into the component's shared interface texts; TranslateForm
    // reads it at call time, so a test can switch languages between two calls on the same window.
    static void setLanguage(int32_t language) { component().interfaceTexts().language = language; }
};

/// A find dialog in the shape of the component's own, with a few widgets that must be left alone.
struct FindDialogLookalike {
    // Declared first so it exists before the members below are initialised; each widget has the
    // window or the scope frame as Qt parent, so destroying the struct destroys them all.
    QDialog window;
    // The caption is the design text, then '@' and a number; the design part keeps its trailing
    // space, which the unknown-language case below shows untouched.
    QLabel* what = new QLabel(QStringLiteral("&Find What : @60"), &window);
    // A text box holding a tagged-looking text, which must survive because text boxes are not
    // translated.
    QLineEdit* input = new QLineEdit(QStringLiteral("Page@5"), &window);
    QGroupBox* scope = new QGroupBox(QStringLiteral("Search@61"), &window);
    // Parented to the group box, so the radio buttons are grandchildren of the window and show
    // that translation reaches nested widgets.
    QRadioButton* currentPage = new QRadioButton(QStringLiteral("Current &Page@62"), scope);
    QRadioButton* allPages = new QRadioButton(QStringLiteral("&All pages@63"), scope);
    QCheckBox* matchCase = new QCheckBox(QStringLiteral("Match Ca&se@65"), &window);
    QPushButton* findNext = new QPushButton(QStringLiteral("Find &Next@66"), &window);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel@46"), &window);
    // Contains '@' but no number after it, so it counts as untagged and stays as it is.
    QLabel* plain = new QLabel(QStringLiteral("user@example.com"), &window);
    QComboBox* list = new QComboBox(&window);
    QToolButton* tool = new QToolButton(&window);

    FindDialogLookalike()
    {
        window.setWindowTitle(QStringLiteral("Find@59"));
        auto* layout = new QVBoxLayout(scope);
        layout->addWidget(currentPage);
        layout->addWidget(allPages);
        // The combo box item and the tool button text are tagged too, yet both are expected
        // unchanged after translation.
        list->addItem(QStringLiteral("Page Width@54"));
        tool->setText(QStringLiteral("Zoom In@42"));
    }
};

} // namespace

TEST_F(TranslateFormTest, CaptionsOfLabelsButtonsFramesAndTheTitleAreTranslated)
{
    FindDialogLookalike d;
    setLanguage(prGerman);
    TranslateForm(&d.window);
    EXPECT_EQ(d.window.windowTitle(), QStringLiteral("Suchen"));
    EXPECT_EQ(d.what->text(), QStringLiteral("&Suchen nach:"));
    EXPECT_EQ(d.scope->title(), QStringLiteral("Suchbereich"));
    EXPECT_EQ(d.currentPage->text(), QStringLiteral("&Aktuelle Seite"));
    EXPECT_EQ(d.allPages->text(), QStringLiteral("A&lle Seiten"));
    EXPECT_EQ(d.matchCase->text(), QStringLiteral("Groß-/&Kleinschreibung beachten"));
    EXPECT_EQ(d.findNext->text(), QStringLiteral("&Weitersuchen"));
    // The German Cancel has no '&' at all, and other captions move theirs: the translation
    // replaces the whole caption, mnemonic included.
    EXPECT_EQ(d.cancel->text(), QStringLiteral("Abbruch"));
    // Left alone: text boxes, lists, tool buttons, and captions that are not tagged.
    EXPECT_EQ(d.input->text(), QStringLiteral("Page@5"));
    EXPECT_EQ(d.list->itemText(0), QStringLiteral("Page Width@54"));
    EXPECT_EQ(d.tool->text(), QStringLiteral("Zoom In@42"));
    EXPECT_EQ(d.plain->text(), QStringLiteral("user@example.com"));
}

TEST_F(TranslateFormTest, TranslatingAgainFollowsTheLanguage)
{
    FindDialogLookalike d;
    setLanguage(prGerman);
    TranslateForm(&d.window);
    // A second call in the same language gives the same result, although the translated caption
    // carries no tag; the tag is therefore remembered from the first call.
    TranslateForm(&d.window);  // twice in a row changes nothing
    EXPECT_EQ(d.findNext->text(), QStringLiteral("&Weitersuchen"));

    setLanguage(prFrench);
    TranslateForm(&d.window);
    EXPECT_EQ(d.window.windowTitle(), QStringLiteral("Rechercher"));
    EXPECT_EQ(d.findNext->text(), QStringLiteral("&Suivant"));
    EXPECT_EQ(d.cancel->text(), QStringLiteral("&Annuler"));

    // A language with no block of texts falls back to the part of the caption before '@',
    // untrimmed: "&Find What : " keeps its trailing space.
    setLanguage(123);  // no block: the design parts
    TranslateForm(&d.window);
    EXPECT_EQ(d.what->text(), QStringLiteral("&Find What : "));
    EXPECT_EQ(d.findNext->text(), QStringLiteral("Find &Next"));

    // Back in English the caption comes from the English block, which is trimmed ("&Find What :"),
    // unlike the design part above.
    setLanguage(prEnglish);
    TranslateForm(&d.window);
    EXPECT_EQ(d.what->text(), QStringLiteral("&Find What :"));
    EXPECT_EQ(d.cancel->text(), QStringLiteral("&Cancel"));
}

TEST_F(TranslateFormTest, ACaptionSetByTheWindowAfterwardsIsTheOneTranslatedNext)
{
    FindDialogLookalike d;
    setLanguage(prGerman);
    TranslateForm(&d.window);
    // A tagged caption set between calls replaces the remembered one; the plain label, untagged at
    // first, is translated once it carries a tag.
    d.what->setText(QStringLiteral("Two Pages@56"));
    d.plain->setText(QStringLiteral("Whole Page@55"));
    TranslateForm(&d.window);
    EXPECT_EQ(d.what->text(), QStringLiteral("Zwei Seiten"));
    EXPECT_EQ(d.plain->text(), QStringLiteral("Ganze Seite"));
    // An untagged caption set later wins over the tag remembered before, so the English pass
    // leaves it as it is.
    d.what->setText(QStringLiteral("untagged"));
    setLanguage(prEnglish);
    TranslateForm(&d.window);
    EXPECT_EQ(d.what->text(), QStringLiteral("untagged"));
}

TEST_F(TranslateFormTest, MenuItemsAreTranslatedButToolBarsStatusBarsAndChildWindowsAreNot)
{
    // A main window with nested menus, a two-level central widget, a tool bar, a status bar and a
    // child dialog, to show where translation stops.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Print Preview@0"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Print@3"));
    QAction* next = file->addAction(QStringLiteral("Find &Next@66"));
    file->addSeparator();
    QMenu* zoom = file->addMenu(QStringLiteral("&Zoom In@2"));
    QAction* out = zoom->addAction(QStringLiteral("Zoom &Out@1"));

    auto* central = new QWidget(&window);
    // The label sits two levels below the central widget, so translation follows the whole widget
    // tree of the window.
    auto* nested = new QWidget(central);
    auto* label = new QLabel(QStringLiteral("Page@5"), nested);
    window.setCentralWidget(central);

    QToolBar* tools = window.addToolBar(QStringLiteral("tools"));
    QAction* toolAction = tools->addAction(QStringLiteral("Zoom In@42"));
    auto* toolLabel = new QLabel(QStringLiteral("Page@5"), tools);
    tools->addWidget(toolLabel);
    auto* panel = new QLabel(QStringLiteral("Page@5"), window.statusBar());
    window.statusBar()->addWidget(panel);

    // A dialog parented to the main window is a window of its own: neither its title nor its label
    // is translated by the main window's call.
    auto* childWindow = new QDialog(&window);
    childWindow->setWindowTitle(QStringLiteral("Find@59"));
    auto* childLabel = new QLabel(QStringLiteral("Page@5"), childWindow);

    setLanguage(prSpanish);
    TranslateForm(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Presentación Preliminar"));
    EXPECT_EQ(file->title(), QStringLiteral("&Imprimir"));
    EXPECT_EQ(next->text(), QStringLiteral("Buscar &siguiente"));
    EXPECT_EQ(zoom->title(), QStringLiteral("A&cercar"));
    EXPECT_EQ(out->text(), QStringLiteral("&Alejar"));
    EXPECT_EQ(label->text(), QStringLiteral("Página"));

    EXPECT_EQ(toolAction->text(), QStringLiteral("Zoom In@42"));
    EXPECT_EQ(toolLabel->text(), QStringLiteral("Page@5"));
    EXPECT_EQ(panel->text(), QStringLiteral("Page@5"));
    EXPECT_EQ(childWindow->windowTitle(), QStringLiteral("Find@59"));
    EXPECT_EQ(childLabel->text(), QStringLiteral("Page@5"));

    setLanguage(prHebrew);
    TranslateForm(&window);
    EXPECT_EQ(out->text(), QStringLiteral("&הקטן"));
    EXPECT_EQ(label->text(), QStringLiteral("עמוד"));
}

TEST_F(TranslateFormTest, NoWindowIsNoOperation)
{
    // A null window returns without doing anything; the test passes if the call does not crash.
    TranslateForm(nullptr);
    SUCCEED();
}
