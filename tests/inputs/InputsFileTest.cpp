/*
 * Turns window inputs into the bytes of an inputs file and back, and checks that altered bytes are
 * refused with an exact message. The builder functions give filled inputs for the window kinds;
 * these pass as WindowInputs through WritingInputsFile and ReadingInputsFile, which answers with
 * either inputs or a problem text. Refusal cases edit the written text itself, so they depend on
 * the writer's spacing and number format. The last tests leave the file format for the custom
 * equations, kept in static dictionaries of BiomassUtilities that must be filled before they are
 * looked up, and for the values of text boxes.
 */
#include "inputs/InputsFile.h"
#include "inputs/InputsRequests.h"
#include "tests/support/LignovarTest.h"

#include <QFile>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

class InputsFileTest : public LignovarTest {};

// Filled to strain the format: accents and quotation marks in the location, tabs and line breaks
// in the data, an absent feature number. The refusal tests edit the text written from these
// values, so changing one here can change what they search for.
BushlandInputs bushland()
{
    BushlandInputs in;
    in.location = QStringLiteral("Lot 14 — « nord »");
    // The flag beside an area tells its unit: true is square metres, false is hectares. 125000
    // with true is therefore 12.5 ha.
    in.landArea = {125000, true};
    in.plotArea = {0.01, false};
    in.diameterUnits = Units::mm;
    in.heightUnits = Units::cm;
    in.dataText = QStringLiteral("Plot\tSpecies\n1\tABC\t1\tDBH\t12.5\t3.1\n1,PIGL,2,DRC,8,2\n");
    in.source = {QStringLiteral("/data/inventaire.xlsx"), QStringLiteral("Feuille 2"), QString(), std::nullopt};
    // Form 2 takes three parameters. The last, 1e-7, is written as 1e-07, the text that the case
    // with one parameter too many looks for.
    in.customEquations = {{QStringLiteral("ABC"), 2, {Units::cm, Units::m, Units::kg}, {0.1, 2.5, 1e-7}}};
    return in;
}

// Fills either the strata or the single tree count with its mortality, leaving the other side at
// its defaults, as the two designs use different entries.
PlantationInputs plantation(bool stratified)
{
    PlantationInputs in;
    in.clone = 12;
    in.location = QStringLiteral("Ferme");
    in.area = {2.5, false};
    in.stratified = stratified;
    if (stratified)
        in.strata = {{1200, 5}, {std::nullopt, 0}, {800, 2.5}};
    else
        in.trees = 10000, in.mortality = 2.25;
    in.cmDiameters = true;
    in.dataText = QStringLiteral("1\t2\t10\t150\t9\t140\n");
    return in;
}

// The mean may be given because otherMean is true; with false, the reader expects null there.
WindowInputs simpleSampleSize()
{
    SimpleSampleSizeInputs in;
    in.clone = 6;
    in.precision = 20;
    in.otherMean = true;
    in.mean = 4199.5;
    in.populationGiven = true;
    in.population = 100;
    in.mortality = 25;
    return in;
}

WindowInputs stratifiedSampleSize()
{
    StratifiedSampleSizeInputs in;
    in.precision = 10;
    // The third stratum leaves two values empty, so nulls inside a list make the round trip beside
    // whole and decimal numbers.
    in.strata = {{1000, 0, 1500, 2000000}, {500, 10, 2500, 4000000}, {std::nullopt, 0, std::nullopt, 3.25}};
    return in;
}

WindowInputs area()
{
    AreaInputs in;
    in.units = CoordinateUnits::LongitudeLatitude;
    in.coordinateSystem = CoordinateSystem::NAD27;
    // The two vertices are written in different ways, one with a comma and one with a tab. The
    // text must come back character for character, not as parsed coordinates.
    in.vertexText = QStringLiteral("-71 17.100,46 46.740\n-71.284996\t46.779001\n");
    in.source = {QStringLiteral("stands.kml"), QString(), QStringLiteral("Stands"), 2};
    return in;
}

struct RoundTripCase {
    const char* name;
    WindowInputs inputs;
};

TEST_F(InputsFileTest, EveryKindReadsBackAsWrittenWhateverTheRegionalSettings)
{
    // Keeps the default units and coordinate system, and like the empty bushland inputs below
    // shows that untouched fields survive the round trip.
    AreaInputs noSystem;
    noSystem.vertexText = QStringLiteral("0 0\n100 0\n100 100\n");
    BushlandInputs empty;
    BushlandInputs estimated = bushland();
    estimated.missingHeights = MissingHeights::Estimate;
    const RoundTripCase cases[] = {
        {"bushland", bushland()},
        {"bushland left empty", empty},
        {"bushland estimating missing heights", estimated},
        {"plantation, simple", plantation(false)},
        {"plantation, stratified", plantation(true)},
        {"simple sample size", simpleSampleSize()},
        {"stratified sample size", stratifiedSampleSize()},
        {"area", area()},
        {"area without coordinate system", noSystem},
    };
    // Set before anything is written, so a number that followed the regional settings would get a
    // decimal comma and fail to read back as the same value.
    useFrenchRegionalSettings();
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray written = WritingInputsFile(c.inputs);
        EXPECT_FALSE(written.contains("0,5")) << written.constData();
        const InputsReading read = ReadingInputsFile(written);
        EXPECT_EQ(read.problem, QString());
        // Stops the test before the optional is dereferenced; the problem text checked just above
        // tells why reading failed.
        ASSERT_TRUE(read.inputs.has_value());
        EXPECT_TRUE(*read.inputs == c.inputs) << written.constData();
        EXPECT_EQ(kindOf(*read.inputs), kindOf(c.inputs));
    }
}

TEST_F(InputsFileTest, TheHeightChoicesAreWrittenWhenTheyEstimateAndEveryModelReadsBack)
{
    // bushland() leaves the choice for missing heights at its default, which is to stop. In that
    // state neither height entry is written, and the reader refuses a height model on its own.
    const QByteArray stopping = WritingInputsFile(bushland());
    EXPECT_FALSE(stopping.contains("missingHeights")) << stopping.constData();
    EXPECT_FALSE(stopping.contains("heightModel")) << stopping.constData();
    // Runs over AllModels, so a model added to that list is covered here without a change to the
    // test.
    for (const HeightModels::HeightModel model : HeightModels::AllModels) {
        BushlandInputs in = bushland();
        in.missingHeights = MissingHeights::Estimate;
        in.heightModel = model;
        const QByteArray written = WritingInputsFile(in);
        SCOPED_TRACE(written.constData());
        EXPECT_TRUE(written.contains("\"missingHeights\": \"estimate\""));
        EXPECT_TRUE(written.contains(("\"heightModel\": \"" + HeightModels::typedModelName(model) + "\"").toUtf8()));
        const InputsReading read = ReadingInputsFile(written);
        ASSERT_TRUE(read.inputs.has_value()) << read.problem.toStdString();
        // The reader returns the general WindowInputs, so the bushland inputs are wrapped in it
        // before the two are compared.
        EXPECT_TRUE(*read.inputs == WindowInputs(in));
    }
}

TEST_F(InputsFileTest, NumbersAreWrittenWithTheDecimalPointAndTheFileNamesItsFormatAndKind)
{
    useFrenchRegionalSettings();
    const QByteArray written = WritingInputsFile(plantation(false));
    // The expected texts include the single blank after the colon; bushlandWith searches for the
    // same layout.
    EXPECT_TRUE(written.contains("\"mortality\": 2.25")) << written.constData();
    EXPECT_TRUE(written.contains("\"area\": 2.5")) << written.constData();
    EXPECT_TRUE(written.contains("\"format\": \"lignovar-inputs\"")) << written.constData();
    EXPECT_TRUE(written.contains("\"version\": 1")) << written.constData();
    EXPECT_TRUE(written.contains("\"window\": \"plantation\"")) << written.constData();
}

// A valid bushland file with one entry replaced (or removed when value is
// empty) by the raw JSON text given.
QByteArray bushlandWith(const char* entry, const char* value)
{
    const QByteArray valid = WritingInputsFile(bushland());
    // Takes the first entry of that name at whatever depth, which is how "code" and "form" inside
    // customEquations are reached. start is the opening quote of the name.
    const qsizetype start = valid.indexOf(QByteArray("\"") + entry + "\": ");
    EXPECT_GE(start, 0) << entry;
    qsizetype end = start;
    int depth = 0;
    bool inText = false;
    // Walks from the first character of the value to the end of the entry, which is a comma or
    // closing bracket outside any nested list or object. In "[0.1, 2.5]," the inner comma is at
    // depth 1 and is passed over; the one after the bracket ends the value.
    for (qsizetype i = valid.indexOf(": ", start) + 2; i < valid.size(); ++i) {
        const char c = valid[i];
        // Commas and brackets inside a JSON string do not count. A backslash skips the character
        // after it, so an escaped quote does not end the string.
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the enclosing object, so this entry is its
            // last one and has no comma after it.
            if (depth == 0) {
                end = i;
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            end = i;
            break;
        }
    }
    QByteArray changed = valid;
    if (*value == '\0') {
        // Drops the entry and its comma.
        const bool lastEntry = changed[end] != ',';
        changed.remove(start, end - start + (lastEntry ? 0 : 1));
        // With the last entry gone, the comma before it would stand in front of the closing
        // bracket and make the JSON invalid. The case would then be refused for its syntax and not
        // for the missing entry.
        if (lastEntry) {
            const qsizetype comma = changed.lastIndexOf(',', start);
            changed.remove(comma, 1);
        }
        return changed;
    }
    const qsizetype valueStart = valid.indexOf(": ", start) + 2;
    // The value goes in as raw text, so it can bring entries of its own: "x", "colour": "red"
    // given for location adds an unknown entry named colour.
    return changed.replace(valueStart, end - valueStart, value);
}

// The bytes are complete before the reader sees them, and english is the whole problem text
// expected, not a part of it.
struct RefusalCase {
    const char* name;
    QByteArray bytes;
    const char* english;
};

// Takes the array by reference so that its length is deduced and the range loop works. The checks
// do not stop the loop, so a failing case leaves the others to be tried.
template <size_t N>
void expectRefused(const RefusalCase (&cases)[N])
{
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InputsReading read = ReadingInputsFile(c.bytes);
        EXPECT_FALSE(read.inputs.has_value());
        EXPECT_EQ(read.problem, QString::fromUtf8(c.english)) << c.bytes.constData();
    }
}

TEST_F(InputsFileTest, ABadFileIsRefusedWholeNamingItsFirstBadEntry)
{
    const QByteArray valid = WritingInputsFile(bushland());
    QByteArray newer = valid;
    // Version 1 is the one read here, so 2 is the smallest number that counts as newer.
    newer.replace("\"version\": 1", "\"version\": 2");
    QByteArray otherFormat = valid;
    otherFormat.replace("\"lignovar-inputs\"", "\"lignovar-outputs\"");
    QByteArray badParameters = valid;
    // Adds a fourth item after the last parameter. Form 2 has three, hence the message about a
    // list of 3 items.
    badParameters.replace("1e-07\n", "1e-07,\n 4\n");
    // The byte positions 375 and 24 in the first two messages are counted in the text written from
    // bushland(). A longer location, another data text or a different layout moves them, and the
    // messages must then follow.
    const RefusalCase cases[] = {
        {"truncated", valid.left(valid.size() / 2),
         "it is not a JSON document, damaged or cut short (unterminated string at byte 375)"},
        {"damaged", QByteArray(valid).replace(":", "="),
         "it is not a JSON document, damaged or cut short (missing name separator at byte 24)"},
        {"a list, not an object", "[1, 2]", "it holds no JSON object"},
        {"another format", otherFormat,
         "it is not an inputs file of LIGNOVAR (entry \"format\" is not \"lignovar-inputs\")"},
        {"newer version", newer,
         "it was written by a newer version of LIGNOVAR (file version 2; this version reads version 1)"},
        {"version not whole", QByteArray(valid).replace("\"version\": 1", "\"version\": 0.5"),
         "entry \"version\": a whole number from 1 is expected"},
        {"unknown kind", bushlandWith("window", "\"forest\""),
         "entry \"window\": one of \"bushland\", \"plantation\", \"simple-sample-size\", \"stratified-sample-size\", "
         "\"area\" is expected"},
        {"area as text", bushlandWith("landArea", "\"12,5\""), "entry \"landArea\": a number or null is expected"},
        {"unit word", bushlandWith("plotAreaUnit", "\"acre\""),
         "entry \"plotAreaUnit\": one of \"ha\", \"m2\" is expected"},
        {"missing data", bushlandWith("data", ""), "entry \"data\": is missing"},
        {"unknown entry", bushlandWith("location", "\"x\", \"colour\": \"red\""),
         "entry \"colour\": is not an entry of this file"},
        {"equation parameters", badParameters,
         "entry \"customEquations[1].parameters\": a list of 3 items is expected"},
        {"equation code", bushlandWith("code", "\"abc\""),
         "entry \"customEquations[1].code\": a species code in capitals and digits is expected"},
        {"equation form", bushlandWith("form", "20"),
         "entry \"customEquations[1].form\": a whole number from 1 to 19 is expected"},
        {"missing heights", bushlandWith("location", "\"x\", \"missingHeights\": \"guess\""),
         "entry \"missingHeights\": one of \"stop\", \"estimate\" is expected"},
        {"height model",
         bushlandWith("location", "\"x\", \"missingHeights\": \"estimate\", \"heightModel\": \"weibull\""),
         "entry \"heightModel\": one of \"log-log\", \"log-log-2\", \"michaelis-menten\", \"naslund\", "
         "\"chapman-richards\" is expected"},
        {"height model while stopping", bushlandWith("location", "\"x\", \"heightModel\": \"naslund\""),
         "entry \"heightModel\": goes with \"missingHeights\": \"estimate\""},
    };
    expectRefused(cases);
}

TEST_F(InputsFileTest, RowsAndChoicesOfTheOtherKindsAreChecked)
{
    // replace does nothing when the text is not found, which would leave a valid file in the case,
    // so the presence of the text is checked first.
    const auto withReplaced = [](const WindowInputs& inputs, const char* from, const char* to) {
        QByteArray bytes = WritingInputsFile(inputs);
        EXPECT_TRUE(bytes.contains(from)) << from;
        return bytes.replace(from, to);
    };
    // Several values lie just past a limit: mortality 41 against 40, clone 19 against 18, one
    // stratum against 2, a third decimal in 2.255. Items are counted from 1 in the messages, so
    // the 2.5 of the last of three strata is reported as strata[3]. The top of the tree count,
    // 9007199254740992, is 2 to the power 53, up to which a double holds whole numbers exactly.
    const RefusalCase cases[] = {
        {"mortality of a stratum", withReplaced(plantation(true), "\"mortality\": 2.5", "\"mortality\": 41"),
         "entry \"strata[3].mortality\": a number from 0 to 40 with at most two decimals is expected"},
        {"three decimals", withReplaced(plantation(false), "\"mortality\": 2.25", "\"mortality\": 2.255"),
         "entry \"mortality\": a number from 0 to 40 with at most two decimals is expected"},
        {"one stratum", WritingInputsFile(StratifiedSampleSizeInputs{5, {{1000, 0, 1500, 2000000}}}),
         "entry \"strata\": a list of 2 to 10 items is expected"},
        {"trees not whole", withReplaced(stratifiedSampleSize(), "\"trees\": 1000", "\"trees\": 1000.5"),
         "entry \"strata[1].trees\": a whole number from 0 to 9007199254740992 or null is expected"},
        {"clone out of range", withReplaced(simpleSampleSize(), "\"clone\": 6", "\"clone\": 19"),
         "entry \"clone\": a whole number from 1 to 18 is expected"},
        {"own mean without its check", withReplaced(simpleSampleSize(), "\"otherMean\": true", "\"otherMean\": false"),
         "entry \"mean\": null is expected while \"otherMean\" is false"},
        {"coordinate system", withReplaced(area(), "\"NAD 27\"", "\"ED 50\""),
         "entry \"coordinateSystem\": one of \"No GPS\", \"WGS 84\", \"NAD 27\" is expected"},
        {"feature", withReplaced(area(), "\"feature\": 2", "\"feature\": 0"),
         "entry \"dataSource.feature\": a whole number from 1 to 2147483647 is expected"},
    };
    expectRefused(cases);
}

TEST_F(InputsFileTest, RefusalsSpeakFrenchAndNameTheFile)
{
    // The language is chosen before reading, since the problem text is put into words by the
    // reader and then set into the sentence of refusedInputsFile.
    useFrench();
    QByteArray newer = WritingInputsFile(area());
    newer.replace("\"version\": 1", "\"version\": 3");
    const InputsReading read = ReadingInputsFile(newer);
    // The sentence shows the file name without its folder, and the problem follows the colon.
    EXPECT_EQ(refusedInputsFile(QStringLiteral("/tmp/x/lot.lignovar"), read.problem),
              QStringLiteral("Le fichier de données lot.lignovar ne peut pas être ouvert : il a été écrit par une "
                             "version plus récente de SYLVANOR (version de fichier 3 ; cette version lit la version "
                             "1)."));
    // Entry names and unit words stay as they stand in the file; the words around them are
    // translated. The land area is in m2, so "ha" is found in plotAreaUnit alone.
    EXPECT_EQ(ReadingInputsFile(WritingInputsFile(bushland()).replace("\"ha\"", "\"acre\"")).problem,
              QStringLiteral("entrée \"plotAreaUnit\" : une des valeurs \"ha\", \"m2\" est attendue"));
    EXPECT_EQ(otherKindOfInputs(QStringLiteral("lot.lignovar"), InputsKind::Plantation),
              QStringLiteral("Le fichier de données lot.lignovar contient les données d'une autre fenêtre "
                             "(plantation) : il ne peut pas remplir celle-ci."));
}

TEST_F(InputsFileTest, SavedFileReadsBackAndAMissingFileGivesTheSystemReason)
{
    const QString path = scratchDirectory() + QStringLiteral("/lot.lignovar");
    SavingInputsFile(path, area());
    const InputsReading read = ReadingInputsFileAt(path);
    ASSERT_TRUE(read.inputs.has_value()) << read.problem.toStdString();
    EXPECT_TRUE(*read.inputs == area());
    // A path that does not exist takes the same way as a bad file: no inputs, and a problem text,
    // here the reason given by the operating system.
    const InputsReading missing = ReadingInputsFileAt(path + QStringLiteral(".gone"));
    EXPECT_FALSE(missing.inputs.has_value());
    EXPECT_EQ(missing.problem, QStringLiteral("No such file or directory"));
}

TEST_F(InputsFileTest, TheEquationsKeptAreThoseOfTheSpeciesCodesTheDataName)
{
    const BiomassUtilities::NouedUnits units(Units::cm, Units::m, Units::kg);
    // Four equations are defined, but the data text names two of the codes as species, so the
    // result shows the selection as well as the lookup.
    BiomassUtilities::SavingCustomEquation(QStringLiteral("ZZZ"), 1, {1, 2}, units);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("ABC"), 2, {0.1, 2.5, 1e-7}, units);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("DBH"), 1, {3, 4}, units);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("XY"), 1, {5, 6}, units);
    // ZZZ only in a heading, DBH only as a diameter code: not species codes.
    const std::vector<CustomEquation> used = CustomEquationsUsedBy(
        QStringLiteral("Plot Species ZZZ\n1\tabc\t1\tDBH\t12\t3\r\n2,xy,1,DBH,3,4\n3 ABC 2 DRC 5 6"));
    // The data mix tabs, commas and blanks, both kinds of line end and both letter cases. ABC
    // occurs as "abc" and as "ABC" and is returned once; "xy" finds the equation saved as XY.
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0], (CustomEquation{QStringLiteral("ABC"), 2, units, {0.1, 2.5, 1e-7}}));
    EXPECT_EQ(used[1].code, QStringLiteral("XY"));
}

TEST_F(InputsFileTest, EquationsOfAFileAreAddedAndADifferentOneIsAskedAbout)
{
    const BiomassUtilities::NouedUnits units(Units::cm, Units::m, Units::kg);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("SAME"), 1, {1, 2}, units);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("KEEP"), 1, {1, 2}, units);
    BiomassUtilities::SavingCustomEquation(QStringLiteral("TAKE"), 1, {1, 2}, units);
    // Answers are used up in the order of the questions: No for KEEP, then Yes for TAKE.
    platform().answers = {false, true};
    // SAME equals the equation defined here and NEW has no counterpart, so neither asks. KEEP
    // differs in its second parameter, 3 against 2. TAKE has equal parameters and differs in the
    // diameter unit, which is enough for a question.
    AddingCustomEquations({{QStringLiteral("SAME"), 1, units, {1, 2}},
                           {QStringLiteral("NEW"), 2, units, {1, 2, 3}},
                           {QStringLiteral("KEEP"), 1, units, {1, 3}},
                           {QStringLiteral("TAKE"), 1, {Units::mm, Units::m, Units::kg}, {1, 2}}});
    // Four equations lead to two questions. The test stops on another count, as both messages are
    // read by index below.
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0].text,
              QStringLiteral("The inputs file holds another custom equation for the species code KEEP than the one "
                             "defined here.\nUse the equation of the file? (No keeps the one defined here.)"));
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Custom equation"));
    EXPECT_EQ(platform().messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(platform().messages[1].text.contains(QStringLiteral("species code TAKE than")));
    const auto& params = *BiomassUtilities::CustomParamsDic;
    // Parameters are found by species code and then by form number, here form 2.
    EXPECT_EQ(params.at(QStringLiteral("NEW")).at(2), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(params.at(QStringLiteral("KEEP")).at(1), (std::vector<double>{1, 2}));
    // The parameters of TAKE are the same on both sides, so the unit is what shows that the file's
    // equation replaced the earlier one.
    EXPECT_EQ(BiomassUtilities::CustomUnitParmDic->at(QStringLiteral("TAKE")).UnitsDiam, Units::mm);
}

TEST_F(InputsFileTest, BoxValuesGoThroughTheirTextAsTheWindowsReadThem)
{
    // With these settings the boxes use a decimal comma, both when a value is shown and when it is
    // read.
    useFrenchRegionalSettings();
    EXPECT_EQ(boxTextOf(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(boxTextOf(std::nullopt), QString());
    EXPECT_EQ(boxValueOf(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(boxValueOf(QStringLiteral("abc")), std::nullopt);
    // Typed with 17 digits: the box gets them all back.
    const double typed = *boxValueOf(QStringLiteral("0,12345678901234567"));
    EXPECT_EQ(boxValueOf(boxTextOf(typed)), typed) << boxTextOf(typed).toStdString();
    // 125000 square metres divided by 10000 gives 12.5 ha. An area left empty counts as 0.
    EXPECT_EQ(hectaresOf({125000, true}), 12.5);
    EXPECT_EQ(hectaresOf({std::nullopt, false}), 0);
    // Blanks around the digits are accepted; an empty box or a letter gives no value. The limit is
    // 2 to the power 53: that number is read, and the next one, which a double cannot hold
    // exactly, is not.
    const std::pair<const char*, std::optional<qint64>> digits[] = {{"1200", 1200},
                                                                    {" 7 ", 7},
                                                                    {"", std::nullopt},
                                                                    {"12a", std::nullopt},
                                                                    {"9007199254740992", qint64{1} << 53},
                                                                    {"9007199254740993", std::nullopt}};
    for (const auto& [text, value] : digits)
        EXPECT_EQ(digitsValueOf(QString::fromLatin1(text)), value) << text;
}

} // namespace
