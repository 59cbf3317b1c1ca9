#pragma once
// The one writer of every file the program writes (result exports, detail
// files, the custom equation parameter file): a write either replaces the
// whole file or leaves the old one byte for byte and says why.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace lignovar {

// Why a write failed: what() is the message in the current language (UTF-8),
// naming the path and the system's reason.
class FileWriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Replaces the whole content of the file at path by bytes, or leaves the old
// file byte for byte and throws FileWriteError: every write, the final flush
// and the commit are checked; no temporary file remains; a target that
// exists and is not a regular file (device, FIFO, directory) is refused; a
// symbolic link to a regular file replaces the link's target.
void writeFileSafely(const QString& path, const QByteArray& bytes);

// Replaces several files that belong together (a shapefile and its
// companions) as one: every new content, and the old content of every file
// that exists, is written and flushed beside its target first; the new ones
// then take their places in list order. When one cannot, those already
// replaced get their old content back (or go again when they did not exist)
// and FileWriteError says why, and whether every file is as it was.
void writeFilesSafely(const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace lignovar
