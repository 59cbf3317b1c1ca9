// Placeholder until the parameter file reader and writer land.
#include "reference/BiomassUtilities.h"

namespace lignovar {
void BiomassUtilities::WrittingInFile_CustomParams(const QString&) {}
void BiomassUtilities::ImportingTxtFile_CustomParams(const QString&) {}
std::optional<QString> BiomassUtilities::OpeningFileDialog() { return std::nullopt; }
std::optional<QString> BiomassUtilities::SavingFileDialog() { return std::nullopt; }
} // namespace lignovar
