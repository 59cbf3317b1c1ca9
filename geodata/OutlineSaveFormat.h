#pragma once
// A file format SavingOutline writes, as the GDAL module is given it.

namespace lignovar {

struct OutlineSaveFormat {
    const char* extension; // without the dot, lower case
    const char* driver;    // GDAL's name of the driver
    bool wgs84Only;        // the format holds WGS 84 longitude/latitude and nothing else
};

} // namespace lignovar
