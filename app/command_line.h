#pragma once

#include <QString>
#include <QStringList>

namespace kurvolat {

// The program's command line, read before QApplication exists so that
// --help and --version need no display. The program has four options of its
// own (--help, --version, --new, --export) and takes one document as argument; Qt's own options (-platform,
// -display, -style and the rest) are let through, and QApplication takes them out of argv.
class CommandLine {
public:
    enum class Outcome { Run, Help, Version, Error, Export };

    // `arguments` as in argv: the first is the name the program was called by.
    explicit CommandLine(const QStringList& arguments);

    static QStringList FromArgv(int argc, const char* const* argv);

    Outcome Result() const noexcept { return outcome_; }
    // The help or the version for standard output, or the error for
    // standard error; empty for Run.
    const QString& Text() const noexcept { return text_; }
    // The exit status when the program ends without a window: 0 after help
    // or version, 2 after a wrong command line.
    int ExitStatus() const noexcept { return outcome_ == Outcome::Error ? 2 : 0; }

    // The document named on the command line, or empty.
    const QString& DocumentPath() const noexcept { return document_; }
    // The pictures --export asks for, in order.
    const QStringList& ExportPaths() const noexcept { return exports_; }

    // --new: the start state rather than the work left last time.
    bool FreshStart() const noexcept { return fresh_; }

    // Writes the text where it belongs and returns the exit status.
    int Print() const;

private:
    Outcome outcome_ = Outcome::Run;
    QString text_;
    QString document_;
    QStringList exports_;
    bool fresh_ = false;
};

}  // namespace kurvolat
