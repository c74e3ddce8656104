#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace kurvolat {

// Writes `bytes` as the file at `path`, whole or not at all: every write and
// the flush to the disk are checked before the file is renamed over the old
// one, so that a full disk or any other failure keeps the old file as it was
// and leaves nothing new behind. Throws Error with the German message
//   "<heading>\rDatei: <path>\rGrund: <reason>"
// where the reason says in German why the file could not be written.
void WriteWholeFile(const QString& path, const QByteArray& bytes,
                    std::string_view heading = "Die Datei konnte nicht gespeichert werden.");

// "<heading>\rDatei: <path>\rGrund: <reason>", the message of every file
// the program cannot write or read.
std::string FileFailureText(std::string_view heading, const QString& path, const QString& reason);

}  // namespace kurvolat
