#pragma once

namespace kurvolat {

// The windows live in a library of their own beside the program file, which
// loads it only when it opens them. This function of it runs the program
// with its windows, from the command line on, and returns the exit status.
using WindowModuleEntry = int (*)(int& argc, char** argv);
inline constexpr const char* kWindowModuleEntry = "KurvolatRunWindows";

}  // namespace kurvolat
