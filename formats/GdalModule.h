#pragma once
// The seam between the program and liblignovar-gdal.so, the plugin module
// that holds every call of GDAL. GDAL and the ~120 libraries it needs cost
// tens of milliseconds and megabytes at each start, so they are loaded only
// when a workbook, a headed CSV file or a GIS file is read or written.
//
// The module is built from formats/gdal/ with the same compiler and headers
// as the program, and links GDAL and QtCore only: its calls of this
// program's functions (the language, the area types) reach the one copy in
// the executable, which exports its symbols for it.

#include "platform/InputFile.h"
#include "platform/Progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

namespace gdal {

// What the module and the program must agree on; raised whenever a type or
// function of this header changes.
inline constexpr int ModuleInterfaceVersion = 3;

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
    // Writes the outline at path in the format; nothing when written, else
    // why not, in the current language.
    QString (*writingOutline)(const QString& path, const OutlineSaveFormat& format, const OutlineToSave& outline);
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
