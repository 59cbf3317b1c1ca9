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

// Contents of a file under the repository (e.g. "examples/x.txt"), as bytes.
QByteArray readSourceFile(const QString& relativePath);
QString sourcePath(const QString& relativePath);
// Text of an example file of examples/ (UTF-8), e.g. "plantation-simple.txt".
QString exampleText(const char* name);
// Contents of any file (one a test wrote), as bytes; "<missing>" when it
// cannot be read, so that a comparison shows why it fails.
QByteArray fileBytes(const QString& path);

} // namespace lignovar::testing
