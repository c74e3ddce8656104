#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace kurvolat {

// The one reader and the one writer of every file the program touches.
// Both refuse what is not an ordinary file (a folder, a device, a named
// pipe, a socket) with a German reason naming its kind, so that no path a
// user types can block the program, make it read without end or replace a
// device by a file. Both throw Error with the German message
//   "<heading>\rDatei: <path>\rGrund: <reason>".

// What the writer does when the path is a symbolic link.
enum class LinkRule {
    // The file the link points to is replaced, with its own permissions,
    // and the link stays, as editors do.
    kFollow,
    // Refused: a file the program keeps by itself is never written through
    // a link someone else put in its place.
    kRefuse,
};

// What a power cut just after the writer returned may leave at the path.
enum class Lasting {
    // The new file: the rename reaches the disk with its folder before the
    // writer returns. For the work the user keeps.
    kNewFile,
    // The new file or the old one, each whole, without that second sync:
    // for pictures, which the program draws again at any time.
    kNewOrOld,
};

// The whole of the ordinary file at `path` (after following links), at most
// `largest` bytes: it is opened without blocking and the limit is checked
// while reading, so a file that grows or lies about its size is refused
// too.
QByteArray ReadWholeFile(const QString& path, qint64 largest, std::string_view heading);

// Writes `bytes` as the file at `path`, whole or not at all: every write and
// the flush to the disk are checked before the new file is renamed over the
// old one, so that a full disk or any other failure keeps the old file as it
// was and leaves nothing new behind. Only an ordinary file or a new name is
// written.
void WriteWholeFile(const QString& path, const QByteArray& bytes,
                    std::string_view heading = "Die Datei konnte nicht gespeichert werden.",
                    LinkRule links = LinkRule::kFollow, Lasting lasting = Lasting::kNewFile);

// Why a file could not be written at `path`, judged from the place alone
// (what stands there, its permissions, its folder), for files written by
// others such as Qt's settings; empty when nothing there stands in the way.
QString WriteObstacle(const QString& path);

// Writes all of `bytes` to standard output, for a picture sent down a pipe.
void WriteStandardOutput(const QByteArray& bytes, std::string_view heading);

// "<heading>\rDatei: <path>\rGrund: <reason>", the message of every file
// the program cannot write or read.
std::string FileFailureText(std::string_view heading, const QString& path, const QString& reason);

}  // namespace kurvolat
