#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

#include "document/document.h"

namespace kurvolat {

// The document as a file: JSON in UTF-8 with the format's name and version.
//   {"format": "kurvolat", "version": 1, "decimal_separator": ",",
//    "table": {"x": ["1", ...], "fx": ["2,5", ...]},
//    "x_caption": "Zeit", "y_caption": "Weg", "x_scale": "1", "y_scale": "0,5",
//    "layout": 3, "layout_text": "4 Quadranten", "join_points": true,
//    "source": "function",
//    "function": {"keys": ["sin", "(", "x", ")", "+", "Zahl:2,5"],
//                 "display": "f(x)=sin(x)+2,5", "handed_over": "f(x)=sin(x)+2,5"}}
// "layout" is null when no layout is chosen. "keys" are the keypad's keys
// by their captions, a number as "Zahl:" and its text; "display" is there
// for the reader of the file, the keys are what counts.
class DocumentFile {
public:
    static constexpr std::string_view kFormat = "kurvolat";
    // Version 2 added the model of the fitted curve, version 3 the keys
    // "e", "e^", "ln" and "|" of the function text.
    static constexpr int kVersion = 3;
    // Room for captions and table texts of some megabytes each, which are
    // kept whole; anything larger is not one of ours.
    static constexpr qsizetype kLargest = qsizetype{64} << 20;

    static QByteArray Write(const Document& document);
    // Reads a document, its number texts converted to `decimal_separator`
    // where it differs from the one recorded. Throws Error with the German
    // reason when the bytes are not a document this program can read.
    static Document Read(const QByteArray& bytes, char decimal_separator);

    // The file at `path`, written whole or not at all, or read; both throw
    // Error with the German message that names the file and the reason.
    static void Save(const QString& path, const Document& document);
    static Document Open(const QString& path, char decimal_separator);
};

}  // namespace kurvolat
