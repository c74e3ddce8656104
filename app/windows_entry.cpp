/*
 * Hands the program's arguments to a function looked up by name in a library, and returns that
 * function's status as its own. Both ways in differ only in the library, the function, the message
 * and the status for a failed load.
 */
#include "app/windows_entry.h"

#include <cstdio>

#include "numbers/errors.h"
#include "platform/beside_program.h"

namespace kurvolat {
namespace {

int RunModule(const char* module, const char* function, const char* what, int failure, int argc, char** argv,
              const CommandLine& command_line) {
    ModuleEntry entry = nullptr;
    try {
        // A library gives its functions as void*.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        entry = reinterpret_cast<ModuleEntry>(FunctionBesideProgram(module, function));
    } catch (const Error& error) {
        // Only the lookup is inside the try: an Error thrown by the running module is not reported
        // as a failed load.
        std::fprintf(stderr, "Kurvolat: %s: %s\n", what, error.what());
        return failure;
    }
    return entry(argc, argv, &command_line);
}

}  // namespace

int RunWindows(int argc, char** argv, const CommandLine& command_line) {
    return RunModule(KURVOLAT_WINDOWS_MODULE, kWindowsEntry, "Die Fenster lassen sich nicht laden", 1, argc,
                     argv, command_line);
}

int ExportWithQt(int argc, char** argv, const CommandLine& command_line) {
    return RunModule(KURVOLAT_PICTURES_MODULE, kPicturesEntry, "Die Bildausgabe lässt sich nicht laden", 2,
                     argc, argv, command_line);
}

}  // namespace kurvolat
