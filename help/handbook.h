#pragma once

#include <string>
#include <string_view>

namespace kurvolat {

// The German handbook as HTML: what each window does, the function language
// with examples, documents and pictures, the command line (`command_line_help`,
// the text of --help), every key from the list of commands and where the
// program keeps its files. Chapters are anchored by the names below.
std::string HandbookHtml(std::string_view command_line_help);

inline constexpr std::string_view kShortcutsAnchor = "tastenkuerzel";

// The list of keys as the README and the manual pages carry it, made from
// the list of commands: a Markdown table, and a roff list with the keys in
// German (Strg) or in English (Ctrl) notation.
std::string ShortcutTableMarkdown();
std::string ShortcutTableRoff(bool german);

}  // namespace kurvolat
