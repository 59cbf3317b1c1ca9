#pragma once
// The seam between the program and liblignovar-gdal.so, the plugin module
// that holds every call of GDAL. GDAL and the ~120 libraries it needs cost
// tens of milliseconds and megabytes at each start, so they are loaded only
// when a workbook, a headed CSV file or a GIS file is read or written.
//
// The module is built from formats/gdal/ with the same compiler and headers
// as the program, and links GDAL and QtCore only. It calls none of this
// program's functions: it takes paths, values and vertices, and gives back
// data and the kind of each failure with GDAL's own reason; the program
// words every message in the user's language.

#include "platform/InputFile.h"
#include "platform/Progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lignovar {

struct SheetRow;
struct SheetTable;
enum class SheetFileFormat;
struct OutlineFileContents;
struct OutlineToSave;
struct OutlineSaveFormat;
struct Ellipsoid;

namespace gdal {

// What the module and the program must agree on; raised whenever a type or
// function of this header changes.
inline constexpr int ModuleInterfaceVersion = 5;

// The module's file name. Without a folder: the dynamic loader looks for it
// in the folders the executable's RUNPATH names (the module's build folder,
// or the private library folder of the installed program).
inline constexpr char ModuleFileName[] = "liblignovar-gdal.so";

// A workbook or headed CSV file the module opened.
class OpenedWorkbook {
public:
    virtual ~OpenedWorkbook() = default;
    virtual QStringList sheetNames() const = 0;
    // Calls each(row) for every row of the sheet at index, in order, until
    // it returns false; false with GDAL's reason when the sheet cannot be
    // read to its end.
    virtual bool readingRows(int index, const std::function<bool(const SheetRow&)>& each, QString& failure) const = 0;
};

// How the opening of a workbook went.
enum class WorkbookOpening {
    Opened,
    Unreadable, // not a workbook GDAL reads
    Damaged,    // GDAL reported a failure while opening it: a driver that met
                // a damaged part opens what it could read of the rest
    Protected,  // a package whose parts are encrypted with a password
    TooLarge,   // a package whose parts unpack to more than 1 GiB
    TooWide,    // a sheet of more columns than GDAL's drivers read (2000)
};

// Why the module read no outline from a GIS file.
struct OutlineFileRefusal {
    enum class Kind {
        None,
        TooLargeUnpacked,    // a ZIP file (KMZ) that unpacks to more than 1 GiB
        Damaged,             // GDAL reported a failure: reason
        GridOutsideProjData, // the coordinate system of layer names grid, outside PROJ's data folders
        NoGisFileInArchive,  // a .zip archive holding no GIS file that gives outlines
    };
    Kind kind = Kind::None;
    QString reason;
    QString layer;
    QString grid;
};

// Why a layer of a GIS file gives no outline.
struct OutlineLayerRefusal {
    enum class Kind {
        None,
        SystemNotConvertible,         // no conversion from its coordinate system to WGS 84
        NoSystemNotLongitudeLatitude, // no coordinate system, and values out of the degrees' ranges
        VerticesNotConvertible,       // a vertex the conversion from its coordinate system fails on
        OutsideRanges,                // longitude and latitude outside their ranges: the vertex outside
    };
    Kind kind = Kind::None;
    // The name of the layer's coordinate system; empty when it has none.
    QString systemName;
    std::array<double, 2> outside{};
};

// How a write of an outline failed.
struct OutlineWriteFailure {
    enum class Kind {
        None,
        NoDriver,            // GDAL has no driver of the format
        MetresWithoutSystem, // metres of no known coordinate system for a WGS 84 only format
        Failed,              // GDAL failed: reason, empty when it gave none
        NotReadBack,         // what GDAL wrote does not read back as the outline
    };
    Kind kind = Kind::None;
    QString reason;
};

// The module's functions.
struct Module {
    // The workbook (package: a ZIP package; else a CSV file), or nothing
    // with the reason in opening and GDAL's own in failure, when it gives
    // one.
    std::unique_ptr<OpenedWorkbook> (*openingWorkbook)(const QString& path, bool package, QString& failure,
                                                       WorkbookOpening& opening);
    // The bytes of a workbook (XLSX or ODS) holding the tables; throws
    // std::runtime_error when GDAL cannot build it.
    QByteArray (*writingWorkbook)(SheetFileFormat format, const std::vector<SheetTable>& tables);
    // Fills contents with every outline of the existing file at path (see
    // ReadingOutlineFile); namedAsGisFile: its extension names a GIS format.
    void (*readingOutlineFile)(const QString& path, bool namedAsGisFile, const ProgressReport& progress,
                               OutlineFileContents& contents);
    // Writes the outline at path in the format; ellipsoid: the one of its
    // longitude and latitude, for those on no named datum.
    OutlineWriteFailure (*writingOutline)(const QString& path, const OutlineSaveFormat& format,
                                          const OutlineToSave& outline, const Ellipsoid& ellipsoid);
};

// Why the module cannot be used: what() is the message in the current
// language (UTF-8).
class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

// The module, loaded on the first call (once per process, safe from any
// thread) and kept to the end. Throws ModuleError when it is missing, of
// another version, or cannot be loaded; every later call throws the same.
const Module& module();

// A load of the module of that file name, without the once-per-process
// memory of module(): the module, or why not (in the current language).
struct ModuleLoad {
    const Module* module = nullptr;
    QString problem;
};
ModuleLoad loadingModule(const char* fileName);

} // namespace gdal
} // namespace lignovar

// What the module exports, C names for dlsym. The host checks both versions
// before it asks for the functions.
extern "C" {
int lignovar_gdal_module_interface();
const char* lignovar_gdal_module_program_version();
const lignovar::gdal::Module* lignovar_gdal_module();
}
