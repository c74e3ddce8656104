/*
 * Reads the argument list into one outcome with its text: run, export, help, version or error. The
 * constructor registers the program's options and those in kQtOptions with a QCommandLineParser,
 * parses once, checks the raw arguments for a form that Qt ignores, and then picks the outcome in
 * a fixed order. The functions before it build the German messages and find an option as it was
 * typed. Print sends the stored text to the fitting stream.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace kurvolat {

namespace {

// How Qt reads an option's value: not at all, from the next argument, or
// also after "=" in the same argument.
enum class QtValue { None, Next, NextOrEquals };

// The name has no dashes, which is how the parser wants it and how OptionName returns it.
struct QtOption {
    const char* name;
    QtValue value;
};

// The options that QGuiApplication, QApplication and the X11 platform take
// out of argv themselves (Qt accepts each with one or two dashes).
constexpr QtOption kQtOptions[] = {
    {"platform", QtValue::Next},
    {"platformpluginpath", QtValue::Next},
    {"platformtheme", QtValue::Next},
    {"plugin", QtValue::Next},
    {"qmljsdebugger", QtValue::NextOrEquals},
    {"qwindowgeometry", QtValue::Next},
    {"qwindowicon", QtValue::Next},
    {"qwindowtitle", QtValue::Next},
    {"reverse", QtValue::None},
    {"session", QtValue::Next},
    {"testability", QtValue::None},
    {"style", QtValue::NextOrEquals},
    {"stylesheet", QtValue::NextOrEquals},
    {"widgetcount", QtValue::None},
    {"display", QtValue::Next},
    {"geometry", QtValue::Next},
    {"title", QtValue::Next},
    {"icon", QtValue::Next},
    {"name", QtValue::Next},
    {"visual", QtValue::Next},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
};

QString Quoted(const QString& text) { return QStringLiteral("\u201e%1\u201c").arg(text); }

// Both %1 take the program's name, as arg() replaces every occurrence of the lowest marker. A
// further % before a digit in this text would be read as a marker too.
QString HelpText(const QString& program) {
    return QStringLiteral(
               "Aufruf: %1 [Option] [DATEI.kurvolat]\n"
               "       %1 --export BILD [--export BILD …] DATEI.kurvolat\n"
               "\n"
               "Kurvolat zeichnet den Graphen einer reellen Funktion einer Ver\u00e4nderlichen\n"
               "oder bis zu 13 Wertepaare in ein Koordinatensystem. Alles Weitere geschieht\n"
               "in seinen Fenstern. DATEI.kurvolat ist ein Kurvolat-Dokument, das beim Start\n"
               "geöffnet wird.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help        zeigt diese Hilfe und beendet das Programm\n"
               "  -v, --version     zeigt die Versionsnummer und beendet das Programm\n"
               "  --new             beginnt im Zustand beim Start statt mit der zuletzt\n"
               "                    hinterlassenen Arbeit\n"
               "  --export BILD     zeichnet das Dokument einmal in BILD (.png, .svg oder .pdf;\n"
               "                    - schreibt PNG auf die Standardausgabe) und endet, ohne\n"
               "                    Fenster; Status 0: alle gezeichnet, 1: der Durchlauf\n"
               "                    scheiterte, 2: falscher Aufruf, kein Dokument oder ein\n"
               "                    Bild nicht geschrieben\n"
               "\n"
               "Dazu nimmt Kurvolat die Optionen von Qt an, etwa:\n"
               "  -platform NAME    die Fensterplattform: xcb, wayland oder offscreen\n"
               "  -display ANZEIGE  der X-Server, etwa :0\n"
               "\n"
               "Zahlen schreibt und liest Kurvolat mit dem Dezimaltrennzeichen der\n"
               "eingestellten Sprache (LC_ALL, LC_NUMERIC, LANG): unter Deutsch 0,5.\n")
        .arg(program);
}

// The three values go in with one arg() call, so a "%1" inside an argument the user typed stays
// text and is not filled in.
QString ErrorText(const QString& program, const QString& problem) {
    return QStringLiteral("%1: %2\n%3 zeigt die m\u00f6glichen Optionen.\n")
        .arg(program, problem, Quoted(program + QStringLiteral(" --help")));
}

// An option argument without its dashes and without a value after "=".
QString OptionName(const QString& argument) {
    // "--style=fusion" gives "style" and "-platform" gives "platform". The argument must begin
    // with a dash, as those from OptionArguments do; otherwise its first letter would be lost.
    const QString typed = argument.section(QLatin1Char('='), 0, 0);
    return typed.mid(typed.startsWith(QStringLiteral("--")) ? 2 : 1);
}

// The option arguments, up to a "--" after which all are arguments.
QStringList OptionArguments(const QStringList& arguments) {
    QStringList options;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--")) break;
        // A lone "-" is no option: it is the value with which --export names the standard output.
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) options.append(argument);
    }
    return options;
}

// The option as it was typed, with its dashes and without a value after "=".
QString TypedOption(const QStringList& arguments, const QString& name) {
    // The parser reports names without dashes, so the first argument of that name is looked up:
    // for "foo" and a typed "-foo=3" this gives "-foo".
    for (const QString& argument : OptionArguments(arguments)) {
        if (OptionName(argument) == name) return argument.section(QLatin1Char('='), 0, 0);
    }
    return QStringLiteral("--") + name;
}

// Qt passes over "-platform=xcb" without a word and would start on another
// platform than the one asked for; such an argument is an error here.
QString QtValueAfterEquals(const QStringList& arguments) {
    for (const QString& argument : OptionArguments(arguments)) {
        if (!argument.contains(QLatin1Char('='))) continue;
        for (const QtOption& qt : kQtOptions) {
            // Options of kind NextOrEquals pass, such as "-style=fusion", and so do the program's
            // own, which are not in the table.
            if (qt.value == QtValue::Next && OptionName(argument) == QLatin1String(qt.name)) {
                const QString typed = argument.section(QLatin1Char('='), 0, 0);
                // The message offers the form that works: "-platform=xcb" becomes "-platform xcb".
                // Taking everything after the first "=" keeps a value whole that itself contains
                // one.
                return QStringLiteral("Qt nimmt den Wert der Option %1 nur als eigenes Argument: %2.")
                    .arg(Quoted(typed),
                         Quoted(typed + QLatin1Char(' ') + argument.section(QLatin1Char('='), 1)));
            }
        }
    }
    return {};
}

// QCommandLineParser's own messages are English; the two besides an unknown
// option name the option between single quotes.
QString ParserProblem(const QCommandLineParser& parser, const QStringList& arguments) {
    // Meant for a parser whose parse() has failed. Of several unknown options only the first is
    // named.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("Unbekannte Option %1.").arg(Quoted(TypedOption(arguments, unknown.first())));
    }
    QString error = parser.errorText();
    // Qt writes "Missing value after '--export'.", so the part between the first two quotes is the
    // option.
    const QString option = error.section(QLatin1Char('\''), 1, 1);
    if (error.startsWith(QStringLiteral("Missing value"))) {
        return QStringLiteral("Der Option %1 fehlt ihr Wert.").arg(Quoted(option));
    }
    if (error.startsWith(QStringLiteral("Unexpected value"))) {
        return QStringLiteral("Die Option %1 nimmt keinen Wert.").arg(Quoted(option));
    }
    return error;
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    // Only the file name is shown: "/usr/bin/kurvolat" appears as "kurvolat".
    const QString program =
        arguments.isEmpty() ? QStringLiteral("kurvolat") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    // Qt's options are single-dash words such as -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The value name is what makes the option take a value. It may be repeated, and values()
    // returns the pictures in the order typed.
    const QCommandLineOption export_picture(QStringLiteral("export"), QString(), QStringLiteral("BILD"));
    parser.addOption(export_picture);
    const QCommandLineOption fresh(QStringLiteral("new"));
    parser.addOption(fresh);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        // Without a value name the parser would take the "xcb" in "-platform xcb" for the
        // document. The word itself is not shown, as HelpText is a fixed text.
        if (qt.value != QtValue::None) option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }

    // parse() only reports, where process() would print a message and end the program itself.
    const bool parsed = parser.parse(arguments);
    const QString value_after_equals = QtValueAfterEquals(arguments);
    // The first matching branch wins: "--help --foo" is an error, "--help a b" still shows the
    // help, and --help goes before --version.
    if (!parsed) {
        outcome_ = Outcome::Error;
        text_ = ErrorText(program, ParserProblem(parser, arguments));
    } else if (!value_after_equals.isEmpty()) {
        outcome_ = Outcome::Error;
        text_ = ErrorText(program, value_after_equals);
    } else if (parser.isSet(help)) {
        outcome_ = Outcome::Help;
        text_ = HelpText(program);
    } else if (parser.isSet(version)) {
        outcome_ = Outcome::Version;
        // KURVOLAT_VERSION has to be a string literal, as it is joined with its neighbours at
        // compile time.
        text_ = QStringLiteral("Kurvolat " KURVOLAT_VERSION "\n");
    } else if (parser.positionalArguments().size() > 1) {
        outcome_ = Outcome::Error;
        text_ = ErrorText(program,
                          QStringLiteral("Unerwartetes Argument %1: Kurvolat öffnet ein Dokument auf einmal.")
                              .arg(Quoted(parser.positionalArguments().at(1))));
    } else {
        // value(0) is empty when no document is named. That is valid for a plain run, where
        // outcome_ keeps its initial Run, but not together with --export.
        document_ = parser.positionalArguments().value(0);
        exports_ = parser.values(export_picture);
        fresh_ = parser.isSet(fresh);
        if (!exports_.isEmpty() && document_.isEmpty()) {
            outcome_ = Outcome::Error;
            text_ = ErrorText(program,
                              QStringLiteral("Zu --export fehlt das Dokument, aus dem das Bild entsteht."));
        } else if (!exports_.isEmpty()) {
            outcome_ = Outcome::Export;
        }
    }
}

// Needs no application object, unlike QCoreApplication::arguments(), so main can call it first. An
// argc of 0 gives an empty list, which the constructor accepts.
QStringList CommandLine::FromArgv(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int CommandLine::Print() const {
    std::FILE* const stream = outcome_ == Outcome::Error ? stderr : stdout;
    // The text goes out in the local 8-bit encoding, the one FromArgv reads, so umlauts and typed
    // names match the terminal.
    std::fputs(text_.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return ExitStatus();
}

}  // namespace kurvolat
