#include "app/windows_entry.h"

#include <cstdio>

#include "numbers/errors.h"
#include "platform/beside_program.h"

namespace kurvolat {

int RunWindows(int argc, char** argv, const CommandLine& command_line) {
    WindowsEntry entry = nullptr;
    try {
        // A library gives its functions as void*.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        entry = reinterpret_cast<WindowsEntry>(FunctionBesideProgram(KURVOLAT_WINDOWS_MODULE, kWindowsEntry));
    } catch (const Error& error) {
        std::fprintf(stderr, "Kurvolat: Die Fenster lassen sich nicht laden: %s\n", error.what());
        return 1;
    }
    return entry(argc, argv, &command_line);
}

}  // namespace kurvolat
