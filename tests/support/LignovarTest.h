#pragma once
// Base fixture of every test: installs a fresh scripted platform and resets
// the shared state of BiomassUtilities before and after each test, and
// checks that every scripted answer was used.

#include "tests/support/Printers.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <QString>

namespace lignovar::testing {

class LignovarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedPlatform& platform() { return *scripted_; }
    // Sets Lng to "English" or "Francais".
    static void useFrench();
    static void useEnglish();
    // Regional settings with the decimal comma (French, France).
    void useFrenchRegionalSettings();

    // A fresh empty folder for files this test writes.
    QString scratchDirectory();

private:
    ScriptedPlatform* scripted_ = nullptr;
    std::unique_ptr<PlatformServices> previous_;
    QString scratch_;
};

// Compares actual, byte for byte, with the golden file at relativePath
// (from the repository root, e.g. "tests/cli/golden/bushland-en.txt").
// After a deliberate change of a report, run the tests once with
// LIGNOVAR_UPDATE_GOLDEN=1 in the environment: each golden file is then
// rewritten with what the code now gives (and the check is noted as a
// failure, so such a run never passes unnoticed); review the diff before
// committing it.
void expectGolden(const QByteArray& actual, const QString& relativePath);

// Contents of a file under the repository (e.g. "examples/x.txt"), as bytes.
QByteArray readSourceFile(const QString& relativePath);
QString sourcePath(const QString& relativePath);
// Text of an example file of examples/ (UTF-8), e.g. "plantation-simple.txt".
QString exampleText(const char* name);
// Contents of any file (one a test wrote), as bytes; "<missing>" when it
// cannot be read, so that a comparison shows why it fails.
QByteArray fileBytes(const QString& path);
// Makes the file at path one byte longer than 1 GiB, sparse (no disk used),
// for the refusal of inputs past that bound; gives path.
QString writingFileLargerThan1GiB(const QString& path);

} // namespace lignovar::testing
