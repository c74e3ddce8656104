// The command line: the program's two options, Qt's options let through
// for QApplication, and a clear message with status 2 for anything else.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/command_line.h"

namespace kurvolat {
namespace {

// Runs a CommandLine over a table of argument lists and checks three things for each: the outcome,
// the exit status and the message. A row in kCases gives the arguments and what is expected of
// them, and the one parameterized test body serves them all. Adding a case therefore means adding
// a row, as long as its name is new and its text is filled in wherever a message is due.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program name "kurvolat"
    CommandLine::Outcome outcome;
    const char* text;  // a part of the text, or "" for none
};

// GoogleTest prints a parameter when it lists or reports a test. With this operator it shows the
// row's name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CommandLineCase& row) { return out << row.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, OutcomeTextAndStatus) {
    const CommandLineCase& row = GetParam();
    // The list has the shape of argv, with the program first, so a row's own arguments start at
    // index 1.
    QStringList arguments{QStringLiteral("/usr/bin/kurvolat")};
    for (const char* argument : row.arguments) arguments.append(QString::fromUtf8(argument));

    const CommandLine command_line(arguments);

    EXPECT_EQ(command_line.Result(), row.outcome);
    // Only Error ends with 2. Help and Version end with 0, just like Run and Export.
    EXPECT_EQ(command_line.ExitStatus(), row.outcome == CommandLine::Outcome::Error ? 2 : 0);
    // For Run and Export the text must be empty, and the row's own text is not looked at.
    if (row.outcome == CommandLine::Outcome::Run || row.outcome == CommandLine::Outcome::Export) {
        EXPECT_TRUE(command_line.Text().isEmpty()) << command_line.Text().toStdString();
    } else {
        // Every string contains "", so a row for Help, Version or Error checks its message only if
        // its text is not empty.
        EXPECT_TRUE(command_line.Text().contains(QString::fromUtf8(row.text)))
            << command_line.Text().toStdString();
        EXPECT_TRUE(command_line.Text().endsWith(QLatin1Char('\n')));
    }
}

using Outcome = CommandLine::Outcome;

// Some rows differ only in order or spelling. An unknown "-x" wins over a "--help" before it, and
// "-v" after "--" is a document, not the version option. "-style=Fusion" passes while
// "-platform=offscreen" is an error, because that value has to be an argument of its own.
const CommandLineCase kCases[] = {
    {"Nothing", {}, Outcome::Run, ""},
    {"QtPlatform", {"-platform", "offscreen"}, Outcome::Run, ""},
    {"QtPlatformTwoDashes", {"--platform", "xcb", "-display", ":1"}, Outcome::Run, ""},
    {"QtOptionsWithEqualsAndFlags", {"-style=Fusion", "-reverse", "-qwindowtitle", "T"}, Outcome::Run, ""},
    {"HelpLong", {"--help"}, Outcome::Help, "Aufruf: kurvolat [Option]"},
    {"HelpShort", {"-h"}, Outcome::Help, "-v, --version     zeigt die Versionsnummer"},
    {"HelpAfterQtOption", {"-platform", "offscreen", "--help"}, Outcome::Help, "Dezimaltrennzeichen"},
    {"VersionLong", {"--version"}, Outcome::Version, "Kurvolat 1.0\n"},
    {"VersionShort", {"-v"}, Outcome::Version, "Kurvolat 1.0\n"},
    {"VersionAfterQtOption", {"-display", ":0", "--version"}, Outcome::Version, "Kurvolat 1.0\n"},
    {"UnknownLong", {"--farbe"}, Outcome::Error, "kurvolat: Unbekannte Option \u201e--farbe\u201c."},
    {"UnknownSingleDash", {"-farbe=rot"}, Outcome::Error, "Unbekannte Option \u201e-farbe\u201c."},
    {"UnknownBesideHelp", {"--help", "-x"}, Outcome::Error, "Unbekannte Option \u201e-x\u201c."},
    {"Document", {"werte.kurvolat"}, Outcome::Run, ""},
    {"DocumentAfterDashes", {"--", "-v"}, Outcome::Run, ""},
    {"NewStart", {"--new"}, Outcome::Run, ""},
    {"TwoDocuments",
     {"a.kurvolat", "werte.txt"},
     Outcome::Error,
     "Unerwartetes Argument \u201ewerte.txt\u201c"},
    {"SecondAfterDashes", {"a.kurvolat", "--", "-v"}, Outcome::Error, "Unerwartetes Argument \u201e-v\u201c"},
    {"Export", {"--export", "a.png", "--export=b.svg", "a.kurvolat"}, Outcome::Export, ""},
    {"ExportWithoutDocument", {"--export", "a.png"}, Outcome::Error, "Zu --export fehlt das Dokument"},
    {"ExportWithoutPicture",
     {"a.kurvolat", "--export"},
     Outcome::Error,
     "Der Option \u201e--export\u201c fehlt ihr Wert."},
    {"QtOptionWithoutValue",
     {"-platform"},
     Outcome::Error,
     "Der Option \u201e-platform\u201c fehlt ihr Wert."},
    {"QtValueAfterEquals",
     {"-platform=offscreen"},
     Outcome::Error,
     "Qt nimmt den Wert der Option \u201e-platform\u201c nur als eigenes Argument: "
     "\u201e-platform offscreen\u201c."},
    {"ValueForAFlag", {"--version=2"}, Outcome::Error, "Die Option \u201e--version\u201c nimmt keinen Wert."},
    {"ErrorNamesTheHelp",
     {"--farbe"},
     Outcome::Error,
     "\u201ekurvolat --help\u201c zeigt die m\u00f6glichen"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& row) { return row.param.name; });

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
