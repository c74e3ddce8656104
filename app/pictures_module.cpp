// The library the program file loads for the pictures that Qt paints: SVG,
// PDF, and a PNG whose texts the plot's face does not cover, drawn with
// Qt's fonts as the window draws them. Qt Gui, no widgets.

#include <QByteArray>
#include <QGuiApplication>

#include <type_traits>

#include "app/command_line.h"
#include "app/picture_export.h"
#include "app/windows_entry.h"
#include "platform/system_locale.h"

extern "C" __attribute__((visibility("default"))) int kurvolat_export_pictures(
    int argc, char** argv, const kurvolat::CommandLine* command_line) {
    const char decimal_separator = kurvolat::SystemDecimalSeparator();
    kurvolat::ReadOnlyThePlotFacesWhereTheySuffice(command_line->DocumentPath(), decimal_separator);
    // Pictures need fonts and a painter, but no screen: no X server either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication qt(argc, argv);
    return kurvolat::ExportPictures(command_line->DocumentPath(), command_line->ExportPaths(),
                                    decimal_separator);
}
static_assert(std::is_same_v<decltype(&kurvolat_export_pictures), kurvolat::ModuleEntry>);
