/*
 * Checks how the Preview component reports messages: every object's MessageReported signal
 * receives each report, while what is shown to the user depends on the presenter and the shared
 * quiet setting. Listener records signal emissions, and StandardErrorCapture points the process's
 * error descriptor at a temporary file so the default presenter's text can be read back. The
 * fixture's messages list holds what was shown to the user and stays empty when nothing is shown.
 * Because the quiet setting is shared by a thread's objects, the fixture clears it on tear-down so
 * no test passes it to the next.
 */
#include "support/TestSupport.h"

#include "barcodes/BarcodeEncoder.h"
#include "dialogs/MessageBoxPresenter.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace quireline;

namespace {

// The fields are one emission's arguments, kept in arrival order by Listener.
struct HeardMessage {
    MessageKindType kind;
    QString title;
    QString text;
    int32_t number;
};

// The messages a Preview object's signal carries.
class Listener {
public:
    explicit Listener(Preview& p)
    {
        QObject::connect(&p, &Preview::MessageReported,
                         [this](MessageKindType kind, const QString& title, const QString& text, int32_t number) {
                             heard.push_back({kind, title, text, number});
                         });
    }
    std::vector<HeardMessage> heard;
};

// What the process writes to standard error while it lives.
class StandardErrorCapture {
public:
    // stderr is flushed before the swap so output buffered earlier goes to the real stream. dup
    // keeps the original descriptor, and dup2 then sends descriptor 2 to the temporary file.
    StandardErrorCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    // Restoring first flushes anything still buffered into the file before it is read, so text()
    // also ends the capture.
    QString text()
    {
        restore();
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private:
    // A negative saved_ means the descriptor is already back, so the destructor after text()
    // neither calls dup2 nor closes a second time.
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

class PreviewMessages : public ComponentTest {
protected:
    QTemporaryDir dir;
    // Resetting quiet here keeps a test that turned messages off from silencing the tests after
    // it.
    void TearDown() override
    {
        UserMessages::setQuiet(false);
        ComponentTest::TearDown();
    }
};

} // namespace

// Every message for the user reaches each Preview object's signal, shown or not.
TEST_F(PreviewMessages, UserMessagesReachTheSignalOfEveryObject)
{
    Preview p;
    Preview other;
    Listener first(p);
    Listener second(other);
    p.setText(QStringLiteral("x"));
    // With no output file set, ending the document fails with the invalid-file message.
    EXPECT_FALSE(p.EndDocument(prOTTextFile));  // no OutputFile
    ASSERT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(first.heard[0].kind, prMKError);
    EXPECT_EQ(first.heard[0].title, QStringLiteral("Print Preview"));
    EXPECT_EQ(first.heard[0].text, QStringLiteral("The output file is invalid"));
    EXPECT_EQ(first.heard[0].number, 0);
    // The other object hears the same message, because a report goes to every object's signal and
    // not only to the one that caused it.
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: The output file is invalid")});

    // A report made directly through the channel also reaches the signal, with Warning mapped to
    // prMKWarning and the number passed through unchanged.
    UserMessages::report(UserMessage{UserMessage::Kind::Warning, QStringLiteral("T"), QStringLiteral("part"), 28});
    ASSERT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(first.heard[1].kind, prMKWarning);
    EXPECT_EQ(first.heard[1].number, 28);
}

TEST_F(PreviewMessages, AQuietComponentShowsNothingButStillSignals)
{
    Preview p;
    Listener listener(p);
    EXPECT_TRUE(p.ShowMessages());
    p.setShowMessages(false);
    EXPECT_FALSE(p.ShowMessages());
    Preview other;
    EXPECT_FALSE(other.ShowMessages());  // one setting for the thread's objects
    p.setText(QStringLiteral("x"));
    EXPECT_FALSE(p.EndDocument(prOTHTMLFile));
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(messages, QStringList());
    p.setShowMessages(true);
    EXPECT_FALSE(p.EndDocument(prOTHTMLFile));
    EXPECT_EQ(messages.size(), 1);
}

// Without a presenter of its own, the channel shows messages the way the façade installed:
// on standard error where no display runs, and not at all when kept quiet.
TEST_F(PreviewMessages, TheDefaultPresenterWritesToStandardErrorWithoutADisplay)
{
    Preview p;
    // Removing the test's handler lets the installed default presenter act; the returned handler
    // is put back at the end so the fixture's capture works again.
    const UserMessages::Handler test = UserMessages::setHandler(nullptr);
    EXPECT_FALSE(MessageBoxPresenter::canShowBoxes());  // the offscreen platform
    QString written;
    {
        StandardErrorCapture capture;
        p.setText(QStringLiteral("x"));
        p.EndDocument(prOTRTFFile);
        // Once quiet, the later show writes nothing, so the captured text is the one line from
        // EndDocument.
        p.setShowMessages(false);
        UserMessages::show(QStringLiteral("Quiet"), QStringLiteral("not shown"));
        written = capture.text();
    }
    UserMessages::setHandler(test);
    EXPECT_EQ(written, QStringLiteral("Print Preview: The output file is invalid\n"));
}

// Where a display runs, the message is a modal box with the error or warning icon.
TEST_F(PreviewMessages, MessageBoxesShowTitleTextAndKind)
{
    for (const auto kind : {UserMessage::Kind::Error, UserMessage::Kind::Warning}) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The zero-delay timer fires inside the modal box's event loop. It reads the active box
        // and accepts it, which lets showBox return to the checks.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        MessageBoxPresenter::showBox(UserMessage{kind, QStringLiteral("Print Preview"), QStringLiteral("Disk full"), 61});
        EXPECT_EQ(title, QStringLiteral("Print Preview"));
        EXPECT_EQ(text, QStringLiteral("Disk full"));
        EXPECT_EQ(icon, kind == UserMessage::Kind::Error ? QMessageBox::Critical : QMessageBox::Warning);
    }
}

// The loaders tell the host why a file could not be loaded, with an error number, and show the
// user nothing, as before.
TEST_F(PreviewMessages, LoadersThatFailReturnFalseAndSayWhy)
{
    Preview p;
    Listener listener(p);
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such.txt"));
    // Each case expects its own error number, one per cause: missing file, a folder, a path
    // through a missing folder, or an empty name.
    const struct {
        const char* what;
        std::function<bool()> load;
        int32_t number;
    } cases[] = {
        {"LoadTextFile", [&] { return p.LoadTextFile(missing); }, 53},
        {"LoadTextFile folder", [&] { return p.LoadTextFile(dir.path()); }, 75},
        {"LoadTextFile path", [&] { return p.LoadTextFile(inMissingFolder); }, 76},
        {"LoadTextFileCharNewPage", [&] { return p.LoadTextFileCharNewPage(missing, QStringLiteral("#")); }, 53},
        {"LoadTextFileSpecialHandler", [&] { return p.LoadTextFileSpecialHandler(missing); }, 53},
        {"LoadTextFileSpecialHandler name", [&] { return p.LoadTextFileSpecialHandler(QString()); }, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        listener.heard.clear();
        EXPECT_FALSE(c.load());
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].kind, prMKError);
        EXPECT_EQ(listener.heard[0].number, c.number);
        EXPECT_TRUE(listener.heard[0].text.startsWith(QStringLiteral("Cannot read"))) << listener.heard[0].text.toStdString();
    }
    // None of the failures above was shown to the user; they only reached the signal.
    EXPECT_EQ(messages, QStringList());

    QFile file(dir.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one\ntwo\n");
    file.close();
    listener.heard.clear();
    EXPECT_TRUE(p.LoadTextFile(file.fileName()));
    EXPECT_TRUE(p.LoadString(QStringLiteral("three\nfour")));
    EXPECT_TRUE(p.LoadTextFileCharNewPage(file.fileName(), QStringLiteral("#")));
    EXPECT_TRUE(p.LoadTextFileSpecialHandler(file.fileName()));
    EXPECT_TRUE(listener.heard.empty());

    // While the window shows a document, loads are refused and give false, as EndDocument is.
    component().window.visible = true;
    EXPECT_FALSE(p.LoadString(QStringLiteral("held back")));
    EXPECT_FALSE(p.LoadTextFile(file.fileName()));
}

// A barcode that cannot be encoded records nothing, gives false and hands on the encoder's
// failure with its number and source.
TEST_F(PreviewMessages, BarcodeFailuresReachTheHost)
{
    Preview p;
    Listener listener(p);
    const struct {
        const char* data;
        int32_t type;
        bool drawn;
        int32_t number;
        const char* source;
    } cases[] = {
        {"123456789012", prEAN13, true, 0, ""},
        {"12345", prEAN13, false, BarcodeEncoder::kEncodeFailure, "class_BarCode.EAN13"},
        {"ABC", prUPCA, false, BarcodeEncoder::kEncodeFailure, "class_BarCode.UPCA"},
        {"123", prCodaBar, false, BarcodeEncoder::kEncodeFailure, "class_BarCode.CodaBar"},
        {"123", 42, false, 5, "Preview.AddBarCode"},
        {"123", -1, false, 5, "Preview.AddBarCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " " + std::to_string(c.type));
        // Clearing the document first makes Count reflect this case alone.
        p.KillDoc();
        listener.heard.clear();
        // Only the twelve-digit EAN13 case encodes; the other cases fail in the encoder or carry
        // an unknown type.
        EXPECT_EQ(p.AddBarCode(QString::fromLatin1(c.data), c.type, 1440, 1440, 2880, 720), c.drawn);
        if (c.drawn) {
            EXPECT_GT(p.Count(), 0);
            EXPECT_TRUE(listener.heard.empty());
            continue;
        }
        EXPECT_EQ(p.Count(), 0);
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].number, c.number);
        // The title carries the failure's source: the encoder's name for data it rejects, or
        // AddBarCode for a type number it does not know.
        EXPECT_EQ(listener.heard[0].title, QString::fromLatin1(c.source));
        EXPECT_FALSE(listener.heard[0].text.isEmpty());
    }
    EXPECT_EQ(messages, QStringList());  // the user is shown nothing, as before
}
