#pragma once
// Input files (data files, vertex lists, the custom equation file, standard
// input) are read whole into memory; past 1 GiB one is refused before it
// fills the memory, as /dev/zero or a wrong file would.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class QIODevice;

namespace lignovar {

inline constexpr qint64 MaximumInputBytes = qint64{1} << 30; // 1 GiB

// Why an input could not be read: what() is the reason alone, in the current
// language (UTF-8): "the file is larger than 1 GiB" or the system's reason.
class FileReadError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole content of an open device (a file, standard input), read in
// chunks; throws FileReadError when the device fails or holds more than
// MaximumInputBytes (a regular file is refused by its size, before reading).
QByteArray readingWholeInput(QIODevice& device);

} // namespace lignovar
