#pragma once
// ZIP packages made by hand for the tests: workbooks and KMZ files whose
// parts are written as given (a damaged XML part, an entry that unpacks to
// more than the bound of an input), without going through GDAL's writers.

#include <QByteArray>
#include <QString>

#include <vector>

namespace lignovar::testing {

struct ZipEntry {
    QString name;
    QByteArray bytes;     // stored as they are
    qint64 zeroBytes = 0; // or, when bytes is empty: that many zero bytes, deflated
};

// The bytes of a ZIP package holding the entries in order (each below
// 4 GiB unpacked).
QByteArray zipPackage(const std::vector<ZipEntry>& entries);

} // namespace lignovar::testing
