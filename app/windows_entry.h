#pragma once

// The windows as a library of their own (windows_module.cpp): it links Qt
// Widgets, Qt Print Support and libxcb, and the program file loads it only
// to open the windows, so that --help, --version and --export link none of it.

namespace kurvolat {

class CommandLine;

// The name of the library's one function: the windows' start with the
// program's argc and argv and its command line, read already, which asks
// for the windows. Returns the exit status.
inline constexpr char kWindowsEntry[] = "kurvolat_run_windows";
using WindowsEntry = int (*)(int argc, char** argv, const CommandLine* command_line);

// Loads the library beside the program file and runs its function. Where it
// cannot be loaded, says so in one line on standard error and returns 1.
int RunWindows(int argc, char** argv, const CommandLine& command_line);

}  // namespace kurvolat
