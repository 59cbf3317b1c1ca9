/*
 * Exercises the custom equation store of BiomassUtilities together with the text file that carries
 * it. The store is a pair of optional maps, CustomParamsDic for forms and parameters and
 * CustomUnitParmDic for units, shared across the tests. A case usually fills it with defineStore,
 * calls the writer, the importer or both, then reads the two maps back as Entry values through
 * storeEntries. User messages are compared as complete texts from the fixture's recording
 * platform, so table cases clear them between rounds. The last tests turn to the file choosers,
 * first with scripted answers and then with choosers that throw.
 */
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>

#include <ostream>
#include <stdexcept>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

using BU = BiomassUtilities;

// The two prefixes differ in their capital and in trailing blanks, and messages are compared
// whole, so both must be kept to the letter.
const QString importPrefix = QStringLiteral("error: BiomassUtilities::ImportingTxtFile_CustomParams():   ");
const QString writePrefix = QStringLiteral("Error: WrittingInFile_CustomParams():    ");
const QString nothingEnglish = QStringLiteral(" Nothing was imported: the custom equations are unchanged.");
const QString nothingFrench =
    QString::fromUtf8(" Rien n'a été importé : les équations personnalisées sont inchangées.");

// One code of the custom store, as both maps hold it.
struct Entry {
    QString code;
    int form;
    Units diameter;
    Units height;
    Units biomass;
    std::vector<double> parameters;
    // Parameters compare as exact doubles, with no tolerance, so a value such as 1.0 / 3.0 passes
    // a round trip only if the file holds enough digits to restore it.
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of entries fails, so it has
// to stay in the namespace of Entry. The stream keeps its default six significant digits: two
// parameters that differ further along print alike although the comparison tells them apart.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << e.code.toStdString() << " form " << e.form << " " << unitName(e.diameter).toStdString() << "/"
        << unitName(e.height).toStdString() << "/" << unitName(e.biomass).toStdString() << " {";
    for (double p : e.parameters)
        *os << " " << p;
    *os << " }";
}

void defineStore(const std::vector<Entry>& entries)
{
    BU::OpeningCustomStore();
    for (const Entry& e : entries)
        BU::SavingCustomEquation(e.code, e.form, e.parameters, BU::NouedUnits(e.diameter, e.height, e.biomass));
}

// The store in its order; fails the test when the two maps disagree.
std::vector<Entry> storeEntries()
{
    std::vector<Entry> entries;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void; the code
    // below therefore goes on after a failure and has to guard its own dereferences.
    EXPECT_EQ(BU::CustomParamsDic.has_value(), BU::CustomUnitParmDic.has_value());
    // An absent store and one without codes both come back as an empty vector. Tests that must
    // tell them apart look at has_value() as well.
    if (!BU::CustomParamsDic || !BU::CustomUnitParmDic)
        return entries;
    EXPECT_EQ(BU::CustomParamsDic->size(), BU::CustomUnitParmDic->size());
    // Both maps are walked in step, so the n-th code of one has to be the n-th code of the other;
    // a differing order fails on the key comparison even when the contents match.
    auto units = BU::CustomUnitParmDic->begin();
    for (const auto& [code, equation] : *BU::CustomParamsDic) {
        EXPECT_EQ(equation.size(), 1u) << code.toStdString();
        // Stops before reading past the end of a shorter units map or taking the first form of a
        // code that has none. The entries gathered so far are still returned.
        if (units == BU::CustomUnitParmDic->end() || equation.empty())
            break;
        EXPECT_EQ(units->first, code);
        entries.push_back({code, equation.begin()->first, units->second.UnitsDiam, units->second.UnitsHeigth,
                           units->second.UnitsBiomas, equation.begin()->second});
        ++units;
    }
    return entries;
}

// What the store holds before an import. OLD occurs in none of the files imported over it, and SAB
// stands here with form 16 where the valid import lines give it form 8, so a leftover or merged
// entry would show in the comparison.
const std::vector<Entry> earlierStore = {
    {QStringLiteral("OLD"), 3, Units::mm, Units::cm, Units::gr, {1.25, 2}},
    {QStringLiteral("SAB"), 16, Units::cm, Units::m, Units::kg, {7}},
};

class CustomParamsFileTest : public LignovarTest {
protected:
    QString path(const QString& name) { return scratchDirectory() + QLatin1Char('/') + name; }

    // Write-only mode truncates, so the table loops can reuse one name for case after case. No
    // text mode is set: carriage returns and byte order marks reach the disk as given. The local
    // QFile closes on return, so the bytes are written out before the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    static QByteArray readFile(const QString& file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return in.readAll();
    }

    void setRegion(QLocale::Language language, QLocale::Country country)
    {
        platform().regional = QLocale(language, country);
    }

    // A new case: no messages yet, the given language.
    void startCase(bool french)
    {
        // The comparisons take the complete message list, so texts left from the previous case
        // would fail this one. The debug lines are not cleared here, which is why expectReported
        // reads only the last of them.
        platform().messages.clear();
        if (french)
            useFrench();
        else
            useEnglish();
    }

    // The one fault report, shown and written to the debug output.
    void expectReported(const QString& message, const char* name)
    {
        EXPECT_EQ(platform().texts(), QStringList{message}) << name;
        EXPECT_EQ(platform().debugLines.last(), message) << name;
    }
};

// XYZ stands before SAB, so the comparisons require the order of definition and would fail on an
// alphabetical one. The parameters cover a negative value, exponents in both directions and 1.0 /
// 3.0, which needs sixteen digits to come back unchanged.
const std::vector<Entry> twoCodes = {
    {QStringLiteral("XYZ"), 7, Units::mm, Units::cm, Units::gr, {1, -2.5, 1e-07, 1.0 / 3.0, 3.25e21}},
    {QStringLiteral("SAB"), 8, Units::cm, Units::m, Units::kg, {0.1, 2.4}},
};
// Each number is a short decimal that reads back as the same double: 1 has no decimal point, a
// third takes sixteen digits and 3.25e21 gets a signed exponent. The tab after the last parameter
// is part of the format, so a line ends in tab and line feed.
const QByteArray twoCodesText = "XYZ\t7\tmm\tcm\tgr\t1\t-2.5\t1e-07\t0.3333333333333333\t3.25e+21\t\n"
                                "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n";

// French and German use a comma as decimal sign, which the importer takes for a field separator:
// 0.1 written as 0,1 would come back as 0 and 1. Hence the same bytes are expected in each region.
TEST_F(CustomParamsFileTest, WritesEveryFieldFollowedByATabWithTheDecimalPoint)
{
    const struct {
        const char* name;
        QLocale::Language language;
        QLocale::Country country;
    } regions[] = {
        {"English", QLocale::English, QLocale::UnitedStates},
        {"French", QLocale::French, QLocale::France},
        {"German", QLocale::German, QLocale::Germany},
    };
    for (const auto& region : regions) {
        setRegion(region.language, region.country);
        defineStore(twoCodes);
        const QString file = path(QStringLiteral("params.txt"));
        BU::WrittingInFile_CustomParams(file);
        EXPECT_EQ(readFile(file), twoCodesText) << region.name;
        EXPECT_TRUE(platform().messages.empty()) << region.name;
    }
}

TEST_F(CustomParamsFileTest, WrittenFileReadsBackUnderEveryRegionalSetting)
{
    const struct {
        const char* name;
        QLocale writer;
        QLocale reader;
    } cases[] = {
        {"English to English", QLocale(QLocale::English, QLocale::UnitedStates),
         QLocale(QLocale::English, QLocale::UnitedStates)},
        {"French to French", QLocale(QLocale::French, QLocale::France), QLocale(QLocale::French, QLocale::France)},
        {"English to French", QLocale(QLocale::English, QLocale::UnitedStates),
         QLocale(QLocale::French, QLocale::France)},
        {"French to English", QLocale(QLocale::French, QLocale::France),
         QLocale(QLocale::English, QLocale::UnitedStates)},
        {"German to German", QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Germany)},
    };
    for (const auto& c : cases) {
        platform().regional = c.writer;
        defineStore(twoCodes);
        const QString file = path(QStringLiteral("roundtrip.txt"));
        BU::WrittingInFile_CustomParams(file);
        // Empties both maps first, so the entries compared below can only come from the file.
        BU::cleannigCustomDictonaries();
        platform().regional = c.reader;
        BU::ImportingTxtFile_CustomParams(file);
        EXPECT_EQ(storeEntries(), twoCodes) << c.name;
        EXPECT_TRUE(platform().messages.empty()) << c.name;
    }
}

TEST_F(CustomParamsFileTest, WritingAnAbsentStoreEmptiesTheFile)
{
    const QString file = writeFile(QStringLiteral("old.txt"), "OLD\t3\tmm\tcm\tgr\t1\t2\t\n");
    // An absent store counts as one without codes: the old line goes and a file of zero bytes
    // stays, with no message.
    BU::WrittingInFile_CustomParams(file);
    EXPECT_EQ(readFile(file), QByteArray());
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(CustomParamsFileTest, FailedWriteReportsAndLeavesTheOldFile)
{
    const QByteArray oldText = "OLD\t3\tmm\tcm\tgr\t1\t2\t\n";
    const QString folderTarget = path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folderTarget));
    // A file inside the target folder makes it visible if the failed write removes or replaces the
    // folder.
    writeFile(QStringLiteral("folder/inside.txt"), oldText);
    const QString missingFolder = path(QStringLiteral("missing/params.txt"));

    struct Case {
        const char* name;
        bool french;
        QString target;
        QString message;
    };
    const Case cases[] = {
        {"missing folder", false, missingFolder,
         writePrefix + QStringLiteral("the file cannot be created: ") + missingFolder
             + QStringLiteral(" (No such file or directory)")},
        {"target is a folder", false, folderTarget,
         writePrefix + QStringLiteral("the file cannot be created: ") + folderTarget
             + QStringLiteral(" (it is a folder, not a regular file)")},
        {"target is a folder, French", true, folderTarget,
         writePrefix + QString::fromUtf8("le fichier ne peut pas être créé : ") + folderTarget
             + QString::fromUtf8(" (c'est un dossier, pas un fichier ordinaire)")},
    };
    for (const Case& c : cases) {
        startCase(c.french);
        defineStore(twoCodes);
        BU::WrittingInFile_CustomParams(c.target);
        expectReported(c.message, c.name);
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_EQ(readFile(path(QStringLiteral("folder/inside.txt"))), oldText);
    EXPECT_EQ(QDir(folderTarget).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("inside.txt")});
}

TEST_F(CustomParamsFileTest, FaultWhileBuildingTheTextLeavesTheOldFileUnchanged)
{
    const QByteArray oldText = "OLD\t3\tmm\tcm\tgr\t1\t2\t\n";
    const QString file = writeFile(QStringLiteral("params.txt"), oldText);
    defineStore(twoCodes);
    (*BU::CustomParamsDic)[QStringLiteral("NOU")].emplace(8, std::vector<double>{1, 2});
    // The line above puts NOU into the equation map only, past SavingCustomEquation, so the units
    // map has no entry for it. The writer has to notice this before it touches the target, since
    // the file must keep its old bytes although XYZ and SAB are in order.
    BU::WrittingInFile_CustomParams(file);
    EXPECT_EQ(platform().texts(), QStringList{writePrefix + QStringLiteral("the species code NOU has no units")});
    EXPECT_EQ(readFile(file), oldText);
    EXPECT_EQ(QDir(scratchDirectory()).entryList(QDir::Files), QStringList{QStringLiteral("params.txt")})
        << "no temporary file left behind";
}

// One import: store and messages are what must be found afterwards, not what is there before, and
// messages lists every text shown, in order.
struct ImportCase {
    const char* name;
    bool french;
    QByteArray file;
    std::vector<Entry> store;
    QStringList messages;
};

TEST_F(CustomParamsFileTest, ImportReplacesTheStoreWithTheValidLines)
{
    // Appended after a bad line, this good one proves that the import goes on past a line it
    // skips.
    const QByteArray xyzLine = "XYZ\t8\tcm\tm\tkg\t1\t2\t\n";
    const Entry xyz{QStringLiteral("XYZ"), 8, Units::cm, Units::m, Units::kg, {1, 2}};
    // Several spellings lead to this entry: 24E-1 for 2.4, +8 for the form, a lower-case code, or
    // nan and 1e999 among the parameters, which are passed over so that 0.1 and 2.4 remain.
    const Entry sab{QStringLiteral("SAB"), 8, Units::cm, Units::m, Units::kg, {0.1, 2.4}};
    // A bad species code or a parameter count that does not suit the form gives a message, while a
    // wrong unit or a form that is no integer gives none. Commas separate fields, so 0,1 and 2,4
    // make four parameters where form 8 takes two. Separators in a row yield empty fields: they
    // are passed over between parameters, but in "SAB, 8" the empty field lands in the place of
    // the form and the line is skipped. Codes are stored in upper case, yet messages quote them as
    // typed, as with sab in the French case.
    const ImportCase cases[] = {
        {"semicolons",
         false,
         "abc;15;mm;cm;gr;1.5;2;0.5\n",
         {{QStringLiteral("ABC"), 15, Units::mm, Units::cm, Units::gr, {1.5, 2, 0.5}}},
         {}},
        {"form 16 with two parameters",
         false,
         "SAB\t16\tcm\tm\tkg\t0.1\t2.4\t\n" + xyzLine,
         {xyz},
         {QStringLiteral("The code Species : SAB. The Equation number 16 and parameters list are  not valid ")}},
        {"form 16 with two parameters, French",
         true,
         "sab\t16\tcm\tm\tkg\t0.1\t2.4\t\n" + xyzLine,
         {xyz},
         {QString::fromUtf8(
             "Code de la spècie : sab. L'equation numéro: 16 et la liste de paramètres ne sont pas valides ")}},
        {"form outside 1 to 19",
         false,
         "SAB\t20\tcm\tm\tkg\t0.1\t2.4\t\n" + xyzLine,
         {xyz},
         {QStringLiteral("The code Species : SAB. The Equation number 20 and parameters list are  not valid ")}},
        {"decimal commas split the parameters",
         false,
         "SAB\t8\tcm\tm\tkg\t0,1\t2,4\t\n",
         {},
         {QStringLiteral("The code Species : SAB. The Equation number 8 and parameters list are  not valid ")}},
        {"height unit M skipped silently", false, "SAB\t8\tcm\tM\tkg\t0.1\t2.4\t\n" + xyzLine, {xyz}, {}},
        {"unit in the wrong place skipped silently",
         false,
         "A\t8\tm\tm\tkg\t1\t2\t\nB\t8\tcm\tmm\tkg\t1\t2\t\nC\t8\tcm\tm\tKG\t1\t2\t\nD\t8\tcm\tm\tcm\t1\t2\t\n"
             + xyzLine,
         {xyz},
         {}},
        {"form not an integer skipped silently",
         false,
         "A\t8.0\tcm\tm\tkg\t1\t2\t\nB\tx\tcm\tm\tkg\t1\t2\t\nC\t\tcm\tm\tkg\t1\t2\t\n" + xyzLine,
         {xyz},
         {}},
        {"empty line in the middle skipped",
         false,
         "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n\n\n" + xyzLine + "\n",
         {sab, xyz},
         {}},
        {"line of blanks and tabs skipped", false, "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n \t \n" + xyzLine, {sab, xyz}, {}},
        {"bad species code",
         false,
         "AB-C\t8\tcm\tm\tkg\t1\t2\t\n" + xyzLine,
         {xyz},
         {QStringLiteral("AB-C  :Species code format is not correct!.It must made up of letters")}},
        {"bad species code, French",
         true,
         "AB_C\t8\tcm\tm\tkg\t1\t2\t\n" + xyzLine,
         {xyz},
         {QString::fromUtf8(
             "AB_C  :Le format du code de la espèce n'est pas correct. Il doit se composer de lettres !")}},
        {"empty species code",
         false,
         "\t8\tcm\tm\tkg\t1\t2\t\n" + xyzLine,
         {xyz},
         {QStringLiteral("  :Species code format is not correct!.It must made up of letters")}},
        {"code whose upper case is not only letters",
         false,
         "\xc7\xb0\t8\tcm\tm\tkg\t1\t2\t\n" + xyzLine,
         {xyz},
         {QString::fromUtf8("\xc7\xb0  :Species code format is not correct!.It must made up of letters")}},
        {"code stored in upper case",
         false,
         "\xc3\xa9rable2\t8\tcm\tm\tkg\t1\t2\t\n",
         {{QString::fromUtf8("ÉRABLE2"), 8, Units::cm, Units::m, Units::kg, {1, 2}}},
         {}},
        {"every separator on its own", false, "sab,8 cm;m\tkg 0.1,,;2.4\n", {sab}, {}},
        {"separators in a row make an empty form field", false, "SAB, 8\tcm\tm\tkg\t0.1\t2.4\t\n", {}, {}},
        {"carriage returns", false, "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\r\nXYZ\t8\tcm\tm\tkg\t1\t2\r\n", {sab, xyz}, {}},
        {"byte order mark", false, "\xef\xbb\xbfSAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n", {sab}, {}},
        {"non-finite parameters passed over",
         false,
         "SAB\t8\tcm\tm\tkg\tnan\t0.1\tinf\t2.4\t1e999\t-inf\t\n",
         {sab},
         {}},
        {"signed form and exponents", false, "SAB\t+8\tcm\tm\tkg\t1e-1\t24E-1\t\n", {sab}, {}},
        {"only skipped lines give an empty store", false, "SAB\t8\tcm\tM\tkg\t0.1\t2.4\t\n", {}, {}},
        {"empty file gives an empty store", false, "", {}, {}},
    };
    for (const ImportCase& c : cases) {
        startCase(c.french);
        defineStore(earlierStore);
        BU::ImportingTxtFile_CustomParams(writeFile(QStringLiteral("import.txt"), c.file));
        // An import that finds no valid line still leaves a store, present but empty; storeEntries
        // alone could not show the difference from an absent one.
        EXPECT_TRUE(BU::CustomParamsDic.has_value()) << c.name;
        EXPECT_EQ(storeEntries(), c.store) << c.name;
        EXPECT_EQ(platform().texts(), c.messages) << c.name;
    }
}

// Every line passed over is known by its number and why, for the window's
// message and lignovar-cli.
TEST_F(CustomParamsFileTest, LinesPassedOverSayWhy)
{
    const QByteArray xyzLine = "XYZ\t8\tcm\tm\tkg\t1\t2\t\n";
    const struct {
        const char* name;
        bool french;
        QByteArray file;
        std::vector<std::pair<int, QString>> skipped;
    } cases[] = {
        {"code",
         false,
         xyzLine + "AB-C\t8\tcm\tm\tkg\t1\t2\t\n",
         {{2, QStringLiteral("the species code 'AB-C' is not made of letters and digits")}}},
        {"form number",
         false,
         "A\t8.0\tcm\tm\tkg\t1\t2\t\n" + xyzLine + "\nB\tx\tcm\tm\tkg\t1\t2\t\n",
         {{1, QStringLiteral("the form number '8.0' is not a whole number")},
          {4, QStringLiteral("the form number 'x' is not a whole number")}}},
        {"units, each in its place",
         false,
         "A\t8\tin\tm\tkg\t1\t2\t\nB\t8\tcm\tM\tkg\t1\t2\t\nC\t8\tcm\tm\tlb\t1\t2\t\n",
         {{1, QStringLiteral("the diameter unit 'in' is not mm or cm")},
          {2, QStringLiteral("the height unit 'M' is not cm or m")},
          {3, QStringLiteral("the biomass unit 'lb' is not g, gr or kg")}}},
        {"parameters",
         false,
         "SAB\t16\tcm\tm\tkg\t0.1\t2.4\t\nSAB\t20\tcm\tm\tkg\t0.1\t2.4\t\n",
         {{1, QStringLiteral("form 16 takes 1 parameter, the line gives 2")},
          {2, QStringLiteral("there is no form 20 (the forms are 1 to 19)")}}},
        {"French",
         true,
         "A\t8\tcm\tm\tKG\t1\t2\t\nSAB\t8\tcm\tm\tkg\t0,1\t2,4\t\n",
         {{1, QStringLiteral("l'unité de la biomasse 'KG' n'est pas g, gr ou kg")},
          {2, QStringLiteral("la forme 8 prend 2 paramètres, la ligne en donne 4")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCase(c.french);
        const BU::CustomParamsImport imported =
            BU::ImportingTxtFile_CustomParams(writeFile(QStringLiteral("import.txt"), c.file));
        std::vector<std::pair<int, QString>> skipped;
        for (const BU::SkippedLine& line : imported.skippedLines)
            skipped.emplace_back(line.line, line.reason);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_FALSE(imported.whole());
    }
    startCase(false);
    const BU::CustomParamsImport imported = BU::ImportingTxtFile_CustomParams(
        writeFile(QStringLiteral("import.txt"), "A\t8.0\tcm\tm\tkg\t1\t2\t\nB\t8\tcm\tM\tkg\t1\t2\t\n"));
    EXPECT_EQ(imported.skippedText(), QStringLiteral("line 1: the form number '8.0' is not a whole number\n"
                                                     "line 2: the height unit 'M' is not cm or m"));
}

// The editor's button shows the gram as g: a hand-made file may write it so.
TEST_F(CustomParamsFileTest, BiomassUnitGIsTheGram)
{
    startCase(false);
    const BU::CustomParamsImport imported =
        BU::ImportingTxtFile_CustomParams(writeFile(QStringLiteral("import.txt"), "SAB\t8\tcm\tm\tg\t0.1\t2.4\t\n"));
    EXPECT_TRUE(imported.whole());
    EXPECT_EQ(storeEntries(),
              (std::vector<Entry>{{QStringLiteral("SAB"), 8, Units::cm, Units::m, Units::gr, {0.1, 2.4}}}));
    const QString written = writeFile(QStringLiteral("written.txt"), {});
    BU::WrittingInFile_CustomParams(written);
    // The store keeps the unit as Units::gr, not its spelling, so a file that said g is written
    // back with gr.
    EXPECT_EQ(lignovar::testing::fileBytes(written), QByteArray("SAB\t8\tcm\tm\tgr\t0.1\t2.4\t\n"));
}

TEST_F(CustomParamsFileTest, ImportReadsRegionalAndPointDecimalsUnderFrenchSettings)
{
    useFrenchRegionalSettings();
    // Under a region with a decimal comma the point must still mark decimals: 1.234 is to become
    // 1.234 and not 1234.
    BU::ImportingTxtFile_CustomParams(writeFile(QStringLiteral("import.txt"), "SAB\t8\tcm\tm\tkg\t0.1\t1.234\t\n"));
    EXPECT_EQ(storeEntries(),
              (std::vector<Entry>{{QStringLiteral("SAB"), 8, Units::cm, Units::m, Units::kg, {0.1, 1.234}}}));
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(CustomParamsFileTest, StoppedImportKeepsTheStoreExactlyAsItWas)
{
    // Placed before the faulty line, it would turn up in the store if the importer filled the maps
    // while still reading.
    const QByteArray good = "XYZ\t8\tcm\tm\tkg\t1\t2\t\n";
    const struct {
        const char* name;
        bool french;
        // Whether a store exists before the import. A stopped import has to leave an absent store
        // absent, not create an empty one.
        bool storeBefore;
        QByteArray file;
        QStringList messages;
    } cases[] = {
        {"first line with four fields",
         false,
         true,
         "SAB\t8\tcm\tm\n" + good,
         {importPrefix + QStringLiteral("line 1 has fewer than five fields.") + nothingEnglish}},
        {"first line with four fields, no store before",
         false,
         false,
         "SAB\t8\tcm\tm\n",
         {importPrefix + QStringLiteral("line 1 has fewer than five fields.") + nothingEnglish}},
        {"short line after good ones",
         false,
         true,
         good + "\nSAB\n",
         {importPrefix + QStringLiteral("line 3 has fewer than five fields.") + nothingEnglish}},
        {"short line, French",
         true,
         true,
         good + "SAB 8\n",
         {importPrefix + QString::fromUtf8("la ligne 2 a moins de cinq champs.") + nothingFrench}},
        {"duplicate code",
         false,
         true,
         good + "SAB\t8\tcm\tm\tkg\t1\t2\t\nxyz;16;mm;cm;gr;3\n",
         {importPrefix + QStringLiteral("the species code XYZ occurs a second time on line 3.") + nothingEnglish}},
        {"duplicate code, French",
         true,
         true,
         good + good,
         {importPrefix + QString::fromUtf8("le code d'espèce XYZ apparaît une deuxième fois à la ligne 2.")
          + nothingFrench}},
        {"messages before the stop are kept",
         false,
         true,
         "A-B\t8\tcm\tm\tkg\t1\t2\t\n" + good + "SAB\t8\tcm\n",
         {QStringLiteral("A-B  :Species code format is not correct!.It must made up of letters"),
          importPrefix + QStringLiteral("line 3 has fewer than five fields.") + nothingEnglish}},
    };
    for (const auto& c : cases) {
        startCase(c.french);
        // Removes what the previous case left, since a case without storeBefore needs both maps
        // absent and not just empty.
        BU::cleannigCustomDictonaries();
        if (c.storeBefore)
            defineStore(earlierStore);
        BU::ImportingTxtFile_CustomParams(writeFile(QStringLiteral("import.txt"), c.file));
        EXPECT_EQ(platform().texts(), c.messages) << c.name;
        EXPECT_EQ(BU::CustomParamsDic.has_value(), c.storeBefore) << c.name;
        EXPECT_EQ(storeEntries(), c.storeBefore ? earlierStore : std::vector<Entry>{}) << c.name;
    }
}

TEST_F(CustomParamsFileTest, FileThatCannotBeOpenedKeepsTheStore)
{
    const QString missing = path(QStringLiteral("absent.txt"));
    const QString folder = scratchDirectory();
    const QString big = lignovar::testing::writingFileLargerThan1GiB(path(QStringLiteral("big.txt")));
    const struct {
        const char* name;
        bool french;
        QString file;
        QString message;
    } cases[] = {
        {"missing file", false, missing,
         importPrefix + QStringLiteral("the file cannot be opened: ") + missing
             + QStringLiteral(" (No such file or directory).") + nothingEnglish},
        {"folder, French", true, folder,
         importPrefix + QString::fromUtf8("le fichier ne peut pas être ouvert : ") + folder
             + QStringLiteral(" (file to open is a directory).") + nothingFrench},
        {"larger than 1 GiB", false, big,
         importPrefix + QStringLiteral("the file cannot be read: ") + big
             + QStringLiteral(" (the file is larger than 1 GiB).") + nothingEnglish},
        {"larger than 1 GiB, French", true, big,
         importPrefix + QString::fromUtf8("le fichier ne peut pas être lu : ") + big
             + QString::fromUtf8(" (le fichier dépasse 1 Gio).") + nothingFrench},
    };
    for (const auto& c : cases) {
        startCase(c.french);
        defineStore(earlierStore);
        BU::ImportingTxtFile_CustomParams(c.file);
        expectReported(c.message, c.name);
        EXPECT_EQ(storeEntries(), earlierStore) << c.name;
    }
}

TEST_F(CustomParamsFileTest, FileChoosersAskWithTheirTitlesAndFilters)
{
    const QString openFilter = QStringLiteral("txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|All Files (*.*)|*.*");
    const QString saveFilter = QStringLiteral("txt files(*.txt)| *.txt");
    const struct {
        const char* name;
        bool french;
        bool save;
        // What the chooser gives back. Nothing stands for a cancelled dialog; an empty path has to
        // be treated likewise, so result is empty for both.
        std::optional<QString> answer;
        std::optional<QString> result;
        const char* title;
        QString filter;
    } cases[] = {
        {"open", false, false, QStringLiteral("/data/a.txt"), QStringLiteral("/data/a.txt"), "File Browser",
         openFilter},
        {"open, French", true, false, QStringLiteral("/data/b.csv"), QStringLiteral("/data/b.csv"),
         "Choisez le fichier d'entrée", openFilter},
        {"open cancelled", false, false, std::nullopt, std::nullopt, "File Browser", openFilter},
        {"open with an empty path", false, false, QString(), std::nullopt, "File Browser", openFilter},
        {"save", false, true, QStringLiteral("/out/r.txt"), QStringLiteral("/out/r.txt"), "Export Text", saveFilter},
        {"save, French", true, true, QStringLiteral("/out/r.txt"), QStringLiteral("/out/r.txt"), "Exporter Texte ",
         saveFilter},
        {"save cancelled, French", true, true, std::nullopt, std::nullopt, "Exporter Texte ", saveFilter},
    };
    for (const auto& c : cases) {
        startCase(c.french);
        // startCase clears the messages only, and requests left from earlier rounds would spoil
        // the count of one below.
        platform().openRequests.clear();
        platform().saveRequests.clear();
        (c.save ? platform().saveAnswers : platform().openAnswers).push_back(c.answer);
        EXPECT_EQ(c.save ? BU::SavingFileDialog() : BU::OpeningFileDialog(), c.result) << c.name;
        const auto& requests = c.save ? platform().saveRequests : platform().openRequests;
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(requests[0].filter, c.filter) << c.name;
        EXPECT_EQ((c.save ? platform().openRequests : platform().saveRequests).size(), 0u) << c.name;
    }
    EXPECT_TRUE(platform().messages.empty());
}

// Choosers that fail, to reach the fault reports of the two dialogs.
class FailingChoosers final : public PlatformServices {
public:
    // Only a reference is kept, so the recorder has to outlive this object. Everything but the
    // choosers is passed on to it, which is how the fault reports reach the list the test reads.
    explicit FailingChoosers(PlatformServices& recorder) : recorder_(recorder) {}
    void show(const MessageRecord& message) override { recorder_.show(message); }
    bool ask(const MessageRecord& message) override { return recorder_.ask(message); }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override
    {
        // The text of the exception comes back in the report, after the prefix that names the
        // dialog method.
        throw std::runtime_error("no display");
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override
    {
        throw std::runtime_error("no display");
    }
    const QLocale& locale() const override { return recorder_.locale(); }
    void debug(const QString& line) override { recorder_.debug(line); }

private:
    PlatformServices& recorder_;
};

TEST_F(CustomParamsFileTest, FailingChooserReportsAndGivesNothing)
{
    // install hands back the services it replaces. Holding them in scripted keeps the recorder
    // alive while FailingChoosers refers to it, and lets the test put it back.
    auto scripted = Platform::install(std::make_unique<FailingChoosers>(platform()));
    const std::optional<QString> opened = BU::OpeningFileDialog();
    const std::optional<QString> saved = BU::SavingFileDialog();
    // The recorder goes back in before anything is checked; the throwing choosers are not kept, as
    // the return value is dropped.
    Platform::install(std::move(scripted));
    EXPECT_EQ(opened, std::nullopt);
    EXPECT_EQ(saved, std::nullopt);
    EXPECT_EQ(platform().texts(),
              (QStringList{QStringLiteral("error: BiomassUtilities::OpeningFileDialog():   no display"),
                           QStringLiteral("error: BiomassUtilities::SavingFileDialog():   no display")}));
}

} // namespace
