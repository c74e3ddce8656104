#pragma once

// The program file links neither Qt Widgets nor Qt Gui. What needs them
// lives in libraries beside it, loaded only when asked for: the windows
// (windows_module.cpp) and the pictures that Qt paints (pictures_module.cpp),
// so that --help, --version and the PNG export link none of it.

namespace kurvolat {

class CommandLine;

// Each library's one function, called with the program's argc and argv and
// its command line, read already; it returns the exit status.
using ModuleEntry = int (*)(int argc, char** argv, const CommandLine* command_line);
inline constexpr char kWindowsEntry[] = "kurvolat_run_windows";
inline constexpr char kPicturesEntry[] = "kurvolat_export_pictures";

// Loads the windows and runs them. Where they cannot be loaded, says so in
// one line on standard error and returns 1.
int RunWindows(int argc, char** argv, const CommandLine& command_line);

// --export with Qt's painter and fonts. Where the library cannot be loaded,
// says so in one line and returns 2, as a picture that cannot be written.
int ExportWithQt(int argc, char** argv, const CommandLine& command_line);

}  // namespace kurvolat
