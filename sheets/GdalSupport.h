#pragma once
// What the readers and writers of this folder share in calling GDAL.

#include <QString>

namespace lignovar::gdal {

// Registers GDAL's drivers, once per process.
void registeringDrivers();

// While it lives, GDAL's errors are kept instead of printed; the caller
// turns the last one into its own message.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

    // Whether GDAL reported a failure since construction.
    bool failed() const;
    QString reason() const;
};

} // namespace lignovar::gdal
