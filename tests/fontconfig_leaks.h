#pragma once

// A text in another script makes Qt ask fontconfig for a fallback font, and
// fontconfig keeps some of what it found beyond every reference: once per
// lookup, however often the text is drawn again, so not a leak of ours.
// The sanitizer runtime asks for this function by name, so include this
// header in exactly one source file of a program.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks for this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
