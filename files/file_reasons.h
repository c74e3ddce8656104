#pragma once

#include <QString>

#include <sys/types.h>

namespace kurvolat {

// Why a file could not be read or written, in German whatever the locale:
// the error number of the call that failed, or the kind of file found where
// an ordinary one was expected.

// The reason for a failed read or open for reading.
QString ReadReason(int error);
// The reason for a failed write, creation or rename.
QString WriteReason(int error);
// "Die Datei ist eine benannte Pipe, keine gewöhnliche Datei." and the like;
// empty for an ordinary file.
QString KindReason(mode_t mode);
// A file larger than `largest` bytes, with the limit in whole megabytes.
QString TooLargeReason(qint64 largest);
// A link whose target does not exist.
QString DanglingLinkReason();

}  // namespace kurvolat
