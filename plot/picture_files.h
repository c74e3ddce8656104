#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/plot_inputs.h"

namespace kurvolat {

// The program and its version, as every saved picture names it.
extern const char* const kPlotProgram;

// What a saved picture says about itself: the PNG's text chunks and the
// PDF's title.
struct PlotDescription {
    // The keypad's display line, or "Wertetabelle".
    std::string title;
    // Key and text, in order. The keys are PNG keywords: Latin-1 without
    // blanks (Qt's PNG reader splits at them), the texts on one line.
    std::vector<std::pair<std::string, std::string>> fields;
};

// The description of the plot the inputs make now: program and version,
// the function's display line or the value table's pairs, captions, scales,
// layout and joining.
PlotDescription DescribePlot(const PlotInputs& inputs, std::string_view display_line,
                             std::string_view layout_name);

enum class PictureFormat { kPng, kSvg, kPdf };

// The format a file name asks for by its suffix, none for a suffix that
// names none of them.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// Writes the whole of `bytes` or nothing, with the picture's message; a
// power cut just after may leave the old picture, which is drawn again.
void WritePictureFile(const QString& path, const QByteArray& bytes);

// The message of a picture that cannot be written.
inline constexpr std::string_view kPictureNotSaved = "Das Bild konnte nicht gespeichert werden.";

}  // namespace kurvolat
