#pragma once
// Process-wide shared state of the program (interface language, species
// table, clone table, custom equation store) and the small utilities that
// every window and reader uses. Everything is static; tests reset it through
// ResetSharedState().

#include "platform/OrderedMap.h"
#include "reference/Units.h"

#include <QString>

#include <optional>
#include <vector>

namespace lignovar {

// Names of one built-in species.
struct NoeudSppName {
    NoeudSppName(QString english, QString french, QString scientific)
            : EnglishSpp(std::move(english)), FrancaisSpp(std::move(french)), ScientificSpp(std::move(scientific))
    {
    }
    QString EnglishSpp;
    QString FrancaisSpp;
    QString ScientificSpp;
};

class BiomassUtilities {
public:
    BiomassUtilities() = delete;

    // Units a custom equation expects and gives.
    struct NouedUnits {
        NouedUnits(Units diam, Units heigth, Units biomas) : UnitsDiam(diam), UnitsHeigth(heigth), UnitsBiomas(biomas)
        {
        }
        Units UnitsDiam;   // mm or cm
        Units UnitsHeigth; // cm or m
        Units UnitsBiomas; // gr or kg
        bool operator==(const NouedUnits&) const = default;
    };

    using SppTable = OrderedMap<QString, NoeudSppName>;
    using CloneTable = OrderedMap<int, QString>;
    // species code -> (form number -> parameters a, b, ...); one form per code.
    using CustomParams = OrderedMap<QString, OrderedMap<int, std::vector<double>>>;
    using CustomUnits = OrderedMap<QString, NouedUnits>;

    static inline const QString English = QStringLiteral("English");
    static inline const QString Francais = QStringLiteral("Francais");

    static inline QString Lng = English;
    static inline std::optional<SppTable> sppDic;
    static inline std::optional<CloneTable> CloneDic;
    static inline std::optional<CustomParams> CustomParamsDic;
    static inline std::optional<CustomUnits> CustomUnitParmDic;

    // The text of the current language: english when Lng is "English",
    // french when it is "Francais", empty otherwise.
    static QString Choose(const QString& english, const QString& french);

    static void Filling_SppDic();
    static void Filling_CloneDic();
    // Names of a code of the species table (which must be filled and hold it).
    static QString SetsppEnglish(const QString& code);
    static QString setSppFrench(const QString& code);
    static QString SetsppScientific(const QString& code);

    // A line is a column heading when, after its leading blanks and tabs, it
    // does not begin with a decimal digit nor with a sign followed by one.
    static bool IsTitle(const QString& text);
    // Every character a Unicode letter or decimal digit (true for "").
    static bool IsOnlyLetterorDigit(const QString& text);
    // whole + 1 when value - whole >= 0.5, otherwise whole.
    static int RoundingToInt(double value, int whole);

    // Custom equation store. CustomParamsDic and CustomUnitParmDic always
    // change together, through these operations: every code of one has its
    // entry in the other.
    static void cleannigCustomDictonaries();
    // Creates both maps, empty, when there is no store yet.
    static void OpeningCustomStore();
    // Puts the equation of code (form id_Eq with its parameters, and the
    // units it expects and gives) in the store, opening it if needed; an
    // equation already saved under code is replaced in its place.
    static void SavingCustomEquation(const QString& code, int id_Eq, std::vector<double> parameters,
                                     const NouedUnits& units);
    // Takes the equation of code out of the store; false when it was not there.
    static bool RemovingCustomEquation(const QString& code);
    static bool ValidingNbParameterInFile(int NbParamInList, int id_Eq);
    // Number of parameters form id_Eq needs (0 for a form outside 1 to 19).
    static int NbParametersOfForm(int id_Eq);
    static bool IsInCustomStore(const QString& code);

    // How an import of the parameter file went. Whole when every line that
    // carries anything became an equation of the store.
    // A line of a parameter file passed over: its number (from 1) and why,
    // in the current language.
    struct SkippedLine {
        int line = 0;
        QString reason;
    };
    struct CustomParamsImport {
        bool stopped = false;                  // a fault stopped it: the store is unchanged
        std::vector<SkippedLine> skippedLines; // code, form, units or parameters
        bool whole() const { return !stopped && skippedLines.empty(); }
        // "line 2: the height unit 'M' is not cm or m", one a line.
        QString skippedText() const;
    };

    // Parameter file of the custom store.
    static void WrittingInFile_CustomParams(const QString& Filename);
    static CustomParamsImport ImportingTxtFile_CustomParams(const QString& Filename);

    // File choosers through the platform; nothing when cancelled. With a
    // folderKind they open in the folder that kind of window used last.
    static std::optional<QString> OpeningFileDialog(const QString& folderKind = QString());
    static std::optional<QString> SavingFileDialog(const QString& folderKind = QString());

    // Back to the state at program start (tests).
    static void ResetSharedState();
};

// BiomassUtilities::Choose for texts written side by side in the code, both
// languages as u"" literals.
inline QString choose(const char16_t* english, const char16_t* french)
{
    return BiomassUtilities::Choose(QString::fromUtf16(english), QString::fromUtf16(french));
}

} // namespace lignovar
