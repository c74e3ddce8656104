#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/picture_export.h"
#include "app/window_module.h"

namespace {

// Loads the windows' library from the program file's folder and runs it.
int RunWindows(int& argc, char** argv) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string module = (program.parent_path() / KURVOLAT_WINDOW_MODULE).string();
    void* const library = error ? nullptr : ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* const entry = library != nullptr ? ::dlsym(library, kurvolat::kWindowModuleEntry) : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "Kurvolat: Die Fenster lassen sich nicht laden: %s\n",
                     error ? error.message().c_str() : ::dlerror());
        return 1;
    }
    // The library stays loaded until the process ends: Qt's objects of it
    // are torn down only then.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives functions as void*.
    return reinterpret_cast<kurvolat::WindowModuleEntry>(entry)(argc, argv);
}

}  // namespace

// The program file links no window library: what it does without a window
// (help, version, an error in the command line, pictures) loads none.
int main(int argc, char* argv[]) {
    const kurvolat::CommandLine command_line(kurvolat::CommandLine::FromArgv(argc, argv));
    switch (command_line.Result()) {
        case kurvolat::CommandLine::Outcome::Run: return RunWindows(argc, argv);
        case kurvolat::CommandLine::Outcome::Export:
            kurvolat::ExportWithoutWindow(argc, argv, command_line.DocumentPath(),
                                          command_line.ExportPaths());
        default: return command_line.Print();
    }
}
