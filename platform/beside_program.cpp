#include "platform/beside_program.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "numbers/errors.h"

namespace kurvolat {
namespace {

// The loader's reason for the last failure; `what` where it gives none.
std::string LoaderReason(const std::string& what) {
    const char* reason = dlerror();
    return reason != nullptr ? reason : what;
}

}  // namespace

void* FunctionBesideProgram(const char* file_name, const char* entry) {
    // The file the kernel started, with every link resolved: bin/kurvolat
    // leads to the program file in libexec/kurvolat, where the libraries lie.
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) throw Error("/proc/self/exe: " + failure.message());
    const std::string path = (program.parent_path() / file_name).string();
    // Every symbol at once, so that a library that does not fit fails here
    // with its reason rather than at its first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw Error(LoaderReason(path));
    void* function = dlsym(library, entry);
    if (function == nullptr) throw Error(LoaderReason(path + ": " + entry));
    return function;
}

}  // namespace kurvolat
