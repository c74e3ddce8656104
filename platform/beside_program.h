#pragma once

namespace kurvolat {

// The function `entry` of the library `file_name` that lies beside the
// program file (of the test program, in a test), loaded at the first call
// and never unloaded, since what it makes lives until the program ends.
// Needs no Qt application object. Throws Error with the system loader's
// own reason when the library or its function cannot be loaded.
void* FunctionBesideProgram(const char* file_name, const char* entry);

}  // namespace kurvolat
