// The tool's command line read into a value: what each argument list asks for, and what is
// wrong with it, without a file, a printer or a window being touched.
#include "ToolArguments.h"

#include <quireline/Enums.h>

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Action = ToolArguments::Action;

// Puts "quireline" in front as the program name, so each case lists only the arguments after it.
ToolArguments parse(const QStringList& arguments)
{
    return ToolArguments::parse(QStringList{QStringLiteral("quireline")} + arguments);
}

// One row: the arguments, the action expected, the command the parser must report, and, for a
// usage error, a part of the message.
struct UsageCase {
    QStringList arguments;
    Action action;
    QString command;
    QString error;  // for a usage error: a part of the message
};

class ToolArgumentsActions : public ::testing::TestWithParam<UsageCase> {};

// A usage error must carry the expected fragment in its message, and any other action must leave
// the error empty.
TEST_P(ToolArgumentsActions, EachArgumentListNamesWhatItAsksFor)
{
    const UsageCase& c = GetParam();
    const ToolArguments args = parse(c.arguments);
    EXPECT_EQ(args.action, c.action) << qPrintable(c.arguments.join(u' ')) << " error: " << qPrintable(args.error);
    EXPECT_EQ(args.command, c.command);
    if (c.action == Action::UsageError)
        EXPECT_TRUE(args.error.contains(c.error)) << qPrintable(args.error);
    else
        EXPECT_TRUE(args.error.isEmpty()) << qPrintable(args.error);
}

const QString kConvert = QStringLiteral("convert");
const QString kPrint = QStringLiteral("print");

// Notes on the table: "help nothing" is plain Help because "nothing" is not a command. An unknown
// word becomes the command of UnknownCommand. With "--wait x --copies 0" only the first problem,
// --wait, is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolArgumentsActions,
    ::testing::Values(
        UsageCase{{}, Action::Usage, QString(), QString()},
        UsageCase{{"--help"}, Action::Help, "--help", QString()},
        UsageCase{{"help", "nothing"}, Action::Help, "help", QString()},
        UsageCase{{"help", "convert"}, Action::CommandHelp, kConvert, QString()},
        UsageCase{{"convert", "-h"}, Action::CommandHelp, kConvert, QString()},
        UsageCase{{"--version"}, Action::Version, "--version", QString()},
        UsageCase{{"frobnicate", "a"}, Action::UnknownCommand, "frobnicate", QString()},
        UsageCase{{"convert", "a.txt", "b.pdf"}, Action::Run, kConvert, QString()},
        UsageCase{{"convert"}, Action::UsageError, kConvert, "no input given"},
        UsageCase{{"convert", "a.txt"}, Action::UsageError, kConvert, "no output given"},
        UsageCase{{"convert", "a.txt", "b.pdf", "-o", "c.pdf"}, Action::UsageError, kConvert, "one output only (got b.pdf c.pdf)"},
        UsageCase{{"convert", "a.txt", "b.png", "--dpi", "0"}, Action::UsageError, kConvert, "--dpi needs"},
        UsageCase{{"convert", "a.txt", "-", "--to", "doc"}, Action::UsageError, kConvert, "--to needs"},
        UsageCase{{"convert", "a.txt", "b.pdf", "--lines", "5", "--pcl"}, Action::UsageError, kConvert, "cannot be combined"},
        UsageCase{{"convert", "a.txt", "b.pdf", "--lines", "40000"}, Action::UsageError, kConvert, "--lines needs"},
        UsageCase{{"convert", "a.rtf", "b.pdf", "--paper", "B52"}, Action::UsageError, kConvert, "(got B52)"},
        UsageCase{{"convert", "a.rtf", "b.pdf", "--landscape"}, Action::UsageError, kConvert, "--landscape needs --paper"},
        UsageCase{{"convert", "a.rtf", "b.pdf", "--margins", "-1"}, Action::UsageError, kConvert, "--margins needs"},
        UsageCase{{"convert", "a.rtf", "b.pdf", "--bogus"}, Action::UsageError, kConvert, "bogus"},
        // The first problem in the order the tool has always told them: the output before --dpi.
        UsageCase{{"convert", "a.txt", "--dpi", "0"}, Action::UsageError, kConvert, "no output given"},
        UsageCase{{"dump", "a.str", "b.str"}, Action::UsageError, "dump", "one input only"},
        UsageCase{{"preview", "a.str", "--zoom", "5"}, Action::UsageError, "preview", "--zoom needs"},
        UsageCase{{"preview", "a.str", "--language", "he"}, Action::UsageError, "preview", "--language needs"},
        UsageCase{{"demo", "-", "--dump"}, Action::UsageError, "demo", "--dump and - both"},
        UsageCase{{"printers", "x"}, Action::UsageError, "printers", "takes no arguments"},
        UsageCase{{"printers", "--timeout", "0"}, Action::UsageError, "printers", "--timeout needs"},
        UsageCase{{"print", "a.str", "--wait", "-1"}, Action::UsageError, kPrint, "--wait needs"},
        UsageCase{{"print", "a.str", "--copies", "0"}, Action::UsageError, kPrint, "--copies needs"},
        UsageCase{{"print", "a.str", "--wait", "x", "--copies", "0"}, Action::UsageError, kPrint, "--wait needs"},
        // Checked against the printer later, where a setting it lacks is told too.
        UsageCase{{"print", "a.str", "-o", "Duplex"}, Action::Run, kPrint, QString()}));

// "--to RTF" is lower-cased to "rtf", and "--paper a5" becomes prPSA5. Without --to the kind
// follows the output's extension, here "pdf", and dpi defaults to 96. "-o -" gives "-" as the only
// output.
TEST(ToolArguments, ConvertTakesItsValues)
{
    const ToolArguments args =
        parse({"convert", "in.rtf", "--to", "RTF", "--dpi", "150", "-q", "--paper", "a5", "--landscape", "--margins", "720", "-o", "-"});
    ASSERT_EQ(args.action, Action::Run) << qPrintable(args.error);
    EXPECT_EQ(args.files, QStringList{"in.rtf"});
    EXPECT_EQ(args.outputs, QStringList{"-"});
    EXPECT_EQ(args.toKind, "rtf");
    EXPECT_EQ(args.dpi, 150);
    EXPECT_TRUE(args.quiet);
    EXPECT_EQ(args.text.paperSize, std::optional<int32_t>(quireline::prPSA5));
    EXPECT_TRUE(args.text.landscape);
    EXPECT_EQ(args.text.margins, std::optional<int32_t>(720));

    const ToolArguments text = parse({"convert", "in.txt", "out.pdf", "--marker", "PAGE"});
    ASSERT_EQ(text.action, Action::Run) << qPrintable(text.error);
    EXPECT_EQ(text.text.marker, std::optional<QString>("PAGE"));
    EXPECT_EQ(text.dpi, 96);
    EXPECT_EQ(text.toKind, "pdf");
    EXPECT_FALSE(text.quiet);
}

TEST(ToolArguments, PrintTakesItsValuesAndKeepsSettingsInOrder)
{
    const ToolArguments args = parse({"print", "in.str", "--printer", "Office", "--pages", "1-3", "--copies", "2",
                                      "--bin", "Tray2", "--sides", "one-sided", "-o", "Resolution=1200dpi", "-o",
                                      "Duplex=A=B", "--wait", "1.5", "--timeout", "3"});
    ASSERT_EQ(args.action, Action::Run) << qPrintable(args.error);
    EXPECT_EQ(args.printer, "Office");
    EXPECT_TRUE(args.printerNamed);
    EXPECT_EQ(args.pages, "1-3");
    EXPECT_EQ(args.copies, std::optional<int>(2));
    EXPECT_EQ(args.bin, std::optional<QString>("Tray2"));
    const QList<std::pair<QString, QString>> settings{
        {"sides", "one-sided"}, {"Resolution", "1200dpi"}, {"Duplex", "A=B"}};
    EXPECT_EQ(args.settings, settings);
    EXPECT_TRUE(args.settingsProblem.isEmpty());
    EXPECT_EQ(args.wait.count(), 1500);
    ASSERT_TRUE(args.timeout);
    EXPECT_EQ(args.timeout->count(), 3000);

    const ToolArguments plain = parse({"print", "in.str", "-o", "=x"});
    EXPECT_FALSE(plain.printerNamed);
    EXPECT_EQ(plain.wait.count(), 120000);
    EXPECT_FALSE(plain.timeout);
    EXPECT_EQ(plain.settingsProblem, "-o needs NAME=VALUE, not \"=x\"");
}

// The help of a command lists its own options, so print's help has --paper and --quiet but not
// convert's --dpi.
TEST(ToolArguments, CommandHelpNamesTheCommandAndItsOptions)
{
    const ToolArguments help = parse({"print", "--help"});
    ASSERT_EQ(help.action, Action::CommandHelp);
    EXPECT_TRUE(help.helpText.startsWith("Usage: quireline print [options] IN\n")) << qPrintable(help.helpText);
    for (const char* option : {"--printer", "--copies", "--sides", "--wait", "--timeout", "--paper", "--quiet"})
        EXPECT_TRUE(help.helpText.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(help.helpText.contains("--dpi"));
}

// Without an output, demo writes "demo.pdf". With one, a positional file comes before the "-o"
// output in the outputs list.
TEST(ToolArguments, DemoWritesDemoPdfWhenNoOutputIsGiven)
{
    const ToolArguments none = parse({"demo", "--report"});
    ASSERT_EQ(none.action, Action::Run);
    EXPECT_EQ(none.outputs, QStringList{"demo.pdf"});
    EXPECT_TRUE(none.report);
    const ToolArguments two = parse({"demo", "a.str", "-o", "b.pdf", "--dump"});
    ASSERT_EQ(two.action, Action::Run);
    EXPECT_EQ(two.outputs, (QStringList{"a.str", "b.pdf"}));
    EXPECT_TRUE(two.dump);
}

} // namespace
