// Reading an inventory text into the tree table: the heading, the line and
// field rules, the messages of every malformed line and the unknown-code
// question with its editor.

#include "tests/bushland/BushlandTestSupport.h"

#include <stdexcept>

namespace lignovar::testing {
namespace {

// Ends in a line break so that data lines can be appended directly. Its first field is no whole
// number, unlike the plot number that opens a data line.
const QString heading = QStringLiteral("Plot\tSpecies\tTree\tType\tDiameter\tHeight\n");

// Expected texts of the loader messages, in both languages.
struct Bilingual {
    MessageRecord english;
    MessageRecord french;
};

// The argument is the fields of the refused line put together with " - ". An empty field therefore
// leaves two separators side by side: "1  SAB 1 DBH 12 9" must be quoted as "1 -  - SAB - 1 - DBH
// - 12 - 9".
Bilingual incomplete(const QString& joined)
{
    return {warningBox(QStringLiteral("Data is not complete and / or valid : \n"
                                      "Plot # - Species code - Tree # - Diameter code - Diameter - Height\n")
                           + joined + QLatin1Char('\n'),
                       QStringLiteral("Data not complete")),
            warningBox(QStringLiteral("Les données suivants sont incomplètes et/ou invalides : \n"
                                      "Parcelle - Code de l'espèce - Arbre - Code du diamètre - Diamètre - Hauteur\n")
                           + joined + QLatin1Char('\n'),
                       QStringLiteral("Données incomplètes"))};
}

// The two "error in data entered" messages, which differ in their blanks.
Bilingual dataError(const QString& englishStart, const QString& frenchSpecies, const QString& frenchTree,
                    const QString& f1, const QString& f2, const QString& f3)
{
    // The three fields are quoted as raw text because they may be the very ones that failed to
    // convert, such as "1a" or an empty string. The blanks inside the literals count, since the
    // boxes are compared as whole texts.
    return {warningBox(englishStart + "\nPlot: " + f1 + "  , Species code: " + f2 + " , Tree number:  " + f3
                           + "\nLoading of data has stopped",
                       QStringLiteral("Error in data entered")),
            warningBox("Erreur dans les données entrées \nParcelle: " + f1 + frenchSpecies + f2 + frenchTree + f3
                           + "\nLe téléchargement des données est arreté",
                       QStringLiteral("Erreur dans les données entrées"))};
}

// Expected when the plot, the species code or the tree number is refused.
Bilingual badKeys(const QString& f1, const QString& f2, const QString& f3)
{
    return dataError("Error in data entered ", ", espèce : ", ", arbre numéro : ", f1, f2, f3);
}

// Expected when the diameter code, the diameter or the height is refused. The box still names the
// tree by plot, species and number, so the refused value itself does not appear in it.
Bilingual badMeasures(const QString& f1, const QString& f2, const QString& f3)
{
    return dataError(" Error in data entered ", "  , espèce: ", ", arbre numéro:  ", f1, f2, f3);
}

// The species code is passed as it was typed on the repeated line, not upper-cased: "1 SAB 1"
// followed by "1 sab 1" is reported with "sab".
Bilingual duplicate(const QString& f1, const QString& f2, const QString& f3)
{
    return {plainBox(QStringLiteral("Data of tree on plot: ") + f1 + QStringLiteral(" Specie:  ") + f2
                     + QStringLiteral(" Tree:  ") + f3 + QStringLiteral(" already were loaded ")),
            plainBox(QStringLiteral("Les données de l'arbre de la parcelle: ") + f1 + QStringLiteral(" Espèce:  ") + f2
                     + QStringLiteral(" Arbre: ") + f3 + QStringLiteral(" ont déjà été chargées"))};
}

// Callers pass the code upper-cased, because the question names it that way even when the
// inventory has "xyz".
Bilingual unknownCode(const QString& code)
{
    return {questionBox(QStringLiteral("Species code: ") + code
                            + QStringLiteral(" is not in the database. Do you want to customize an equation for this "
                                             "species code?"),
                        QStringLiteral("Invalid species code")),
            questionBox(QStringLiteral("Le code de l'espèce: ") + code
                            + QStringLiteral(" n'est pas dans la base de données. Voulez-vous personnaliser une "
                                             "équation pour ce code d'espèce?"),
                        QStringLiteral("Code de l'espèce invalide"))};
}

// The closing message for an unknown code, shown after a No to the question, or without any
// question when the data set has no editor.
Bilingual refusedCode(const QString& code)
{
    return {warningBox(QStringLiteral("Species code: ") + code
                           + QStringLiteral("  does not exist.\nThe calculation can not be executed. It is possible to "
                                            "change the code or eliminate these data"),
                       QStringLiteral("Species code does not exist")),
            warningBox(QStringLiteral("Le code de l'espèce: ") + code
                           + QStringLiteral("  n'existe pas.\nLes calculs ne peuvent pas être effectués.Il est "
                                            "possible de changer le code ou d'éliminer ces données."),
                       QStringLiteral("Code de l'espèce n'existe pas."))};
}

// One malformed text with the single message it must produce. The message is held in both
// languages so that one table serves both passes of the test.
struct BadInput {
    const char* name;
    QString lines; // after the heading
    Bilingual message;
};

const std::vector<BadInput>& badInputs()
{
    // The field count is tested before the contents. Five fields or seven are incomplete, while
    // six and eight go on to be read. So "1  SAB 1 DBH 12 9" with its seven fields is incomplete,
    // but "1  SAB  1 DBH 12 9" splits into 1, empty, SAB, empty, 1, DBH, 12, 9 and fails later, on
    // the empty species code. A duplicate is reported ahead of a bad diameter on the same line.
    static const std::vector<BadInput> rows = {
        {"five fields", "1\tSAB\t1\tDBH\t12", incomplete("1 - SAB - 1 - DBH - 12")},
        {"one trailing blank gives seven fields", "1 SAB 1 DBH 12 9 ", incomplete("1 - SAB - 1 - DBH - 12 - 9 - ")},
        {"semicolons are no separator", "1;SAB;1;DBH;12;9", incomplete("1;SAB;1;DBH;12;9")},
        {"decimal comma splits the number", "1,SAB,1,DBH,12,5,9", incomplete("1 - SAB - 1 - DBH - 12 - 5 - 9")},
        {"double blank shifts one column", "1  SAB 1 DBH 12 9", incomplete("1 -  - SAB - 1 - DBH - 12 - 9")},
        {"three blanks", "1 SAB 1 DBH 12 9\n   ", incomplete(" -  -  - ")},
        {"tab only", "1 SAB 1 DBH 12 9\n\t", incomplete(" - ")},
        {"five blanks give six empty fields", "1 SAB 1 DBH 12 9\n     ", badKeys("", "", "")},
        {"plot with a letter", "1a SAB 1 DBH 12 9", badKeys("1a", "SAB", "1")},
        {"plot beyond 32 bits", "2147483648 SAB 1 DBH 12 9", badKeys("2147483648", "SAB", "1")},
        {"decimal plot", "1.0 SAB 1 DBH 12 9", badKeys("1.0", "SAB", "1")},
        {"empty species code", "1,,1,DBH,12,9", badKeys("1", "", "1")},
        {"two double blanks shift the columns", "1  SAB  1 DBH 12 9", badKeys("1", "", "SAB")},
        {"tree with a letter", "1 sab t1 DBH 12 9", badKeys("1", "sab", "t1")},
        {"tree below 32 bits", "1 SAB -2147483649 DBH 12 9", badKeys("1", "SAB", "-2147483649")},
        {"same plot, species and tree", "1 SAB 1 DBH 12 9\n1 sab 1 DBH 14 10", duplicate("1", "sab", "1")},
        {"duplicate after another plot", "1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9\n1 sab 1 DBH 14 10",
         duplicate("1", "sab", "1")},
        {"duplicate reported before its bad diameter", "4 SAB 7 DBH 12 9\n4 SAB 7 DBH -3 9",
         duplicate("4", "SAB", "7")},
        {"unknown diameter code", "1 SAB 1 DBHX 12 9", badMeasures("1", "SAB", "1")},
        {"diameter zero", "1 SAB 1 DBH 0 9", badMeasures("1", "SAB", "1")},
        {"diameter negative", "2 SAB 3 DBH -2 9", badMeasures("2", "SAB", "3")},
        {"diameter not a number", "1 SAB 1 DBH abc 9", badMeasures("1", "SAB", "1")},
        {"height with a unit", "1 SAB 1 DBH 12 9m", badMeasures("1", "SAB", "1")},
        {"diameter overflows", "1 SAB 1 DBH 1e400 9", badMeasures("1", "SAB", "1")},
        {"diameter nan", "1 SAB 1 DBH nan 9", badMeasures("1", "SAB", "1")},
        {"height infinite", "1 SAB 1 DBH 12 inf", badMeasures("1", "SAB", "1")},
        {"height minus infinity", "1 SAB 1 DBH 12 -inf", badMeasures("1", "SAB", "1")},
        {"two double blanks leave the diameter empty", "1 SAB 1 DBH  12  9", badMeasures("1", "SAB", "1")},
    };
    return rows;
}

// Every malformed line stops a Compute with its one message, and nothing is
// computed: no report, no tables, no question.
TEST_F(BushlandTest, MalformedLinesStopWithTheirMessageInBothLanguages)
{
    for (const bool french : {false, true}) {
        for (const BadInput& row : badInputs()) {
            SCOPED_TRACE(std::string(row.name) + (french ? " (French)" : " (English)"));
            // The record of messages outlives a row, so it is emptied here; otherwise the
            // comparison at the end of the loop would also see the boxes of earlier rows.
            platform().messages.clear();
            // The message language is a global setting, so it has to be in place before the
            // computation runs.
            BiomassUtilities::Lng = french ? BiomassUtilities::Francais : BiomassUtilities::English;
            DataStrctUnCultived data;
            BushlandRequest request;
            // The areas are the same for every row, which leaves the text and the language as the
            // only things that vary.
            request.landArea = 10;
            request.plotArea = 0.01;
            request.dataText = heading + row.lines;
            const BushlandResult result = ComputingBushlandReport(data, request);
            EXPECT_EQ(result.result, TreatCase::Stopped);
            EXPECT_TRUE(result.report.isEmpty());
            // The table is absent here even for rows whose first line is good, whereas the loader
            // called on its own leaves the trees it had read.
            EXPECT_FALSE(data.UnicultDataDic.has_value());
            EXPECT_FALSE(data.TreeBiomass.has_value());
            // Comparing the whole list, not just its last entry, makes an additional box or
            // question fail the row.
            EXPECT_EQ(platform().messages,
                      std::vector<MessageRecord>{french ? row.message.french : row.message.english});
        }
    }
}

// The loader keeps what it read before the failing line (the window then
// discards it) and reads no line after it.
TEST_F(BushlandTest, LoadingStopsAtTheFirstBadLine)
{
    // Calls the loader below the level of the report, so that the partly filled table can be
    // looked at.
    DataStrctUnCultived data;
    const QString text = QStringLiteral("1 SAB 1 DBH 12 9\n1 SAB 2 DBH 0 9\n2 SAB 1 DBH 12 9");
    // The views point into the text above, which must stay alive and unchanged while the lines are
    // in use.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    EXPECT_EQ(data.Filling_UnicultDataDic(lines), TreatCase::Stopped);
    ASSERT_TRUE(data.UnicultDataDic.has_value());
    // One plot in the table shows that the third line, for plot 2, was not read. The next check
    // shows that tree 2, with its zero diameter, was not stored either.
    ASSERT_EQ(data.UnicultDataDic->size(), 1u);
    EXPECT_EQ(data.UnicultDataDic->at(1).at("SAB").size(), 1u);
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{badMeasures("1", "SAB", "2").english});
}

// The field that stopped a loading, for the command line: its line in the
// whole text (the heading and empty lines counted), its number and its text.
TEST_F(BushlandTest, RefusedFieldIsKnownByItsLineAndNumber)
{
    const struct {
        const char* name;
        QString text;
        std::optional<DataStrctUnCultived::RefusedField> refused;
    } cases[] = {
        {"plot", heading + "1 SAB 1 DBH 12 9\n1a SAB 1 DBH 12 9", {{3, 1, "1a"}}},
        {"species", "1,,1,DBH,12,9", {{1, 2, ""}}},
        {"tree after empty lines", "\n" + heading + "1 SAB 1 DBH 12 9\n\n1 SAB t2 DBH 12 9", {{5, 3, "t2"}}},
        {"diameter code", heading + "1 SAB 1 DBX 12 9", {{2, 4, "DBX"}}},
        {"diameter", heading + "1 SAB 1 DBH 0 9", {{2, 5, "0"}}},
        {"height of a species already in the plot", heading + "1 SAB 1 DBH 12 9\n1 SAB 2 DBH 12 9m", {{3, 6, "9m"}}},
        {"a duplicate is no field", heading + "1 SAB 1 DBH 12 9\n1 SAB 1 DBH 12 9", std::nullopt},
        {"nor a line too short", heading + "1 SAB 1 DBH 12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataStrctUnCultived data;
        // A stale value is planted on purpose: the rows that expect no refused field pass only if
        // the loading clears what an earlier one left.
        data.refusedField = DataStrctUnCultived::RefusedField{9, 9, "left from before"};
        EXPECT_EQ(loading(data, c.text), TreatCase::Stopped);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_EQ(data.refusedField.has_value(), c.refused.has_value());
        if (c.refused) {
            EXPECT_EQ(data.refusedField->line, c.refused->line);
            EXPECT_EQ(data.refusedField->field, c.refused->field);
            EXPECT_EQ(data.refusedField->text, c.refused->text);
        }
    }
}

// DHP, the French name of the diameter at breast height, in any letter case,
// typed in the box or in a cell.
TEST_F(BushlandTest, FrenchDiameterCodeIsReadAsDbh)
{
    // Checks both ways into the validation: whole lines through the loading, and six separate
    // fields as they come from cells. Either way the stored code is DBH, so later code need not
    // know the French name.
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 SAB 1 DHP 12 9\n1 SAB 2 dhp 12 9\n1 SAB 3 DbH 12 9"), TreatCase::Completed);
    for (const int tree : {1, 2, 3})
        EXPECT_EQ(data.UnicultDataDic->at(1).at("SAB").at(tree).typeDiam(), QStringLiteral("DBH"));
    // Same order as in an inventory line: plot, species, tree, diameter code, diameter, height.
    // The views refer to string literals, so they stay valid for the whole test.
    const QStringView fields[] = {u"1", u"SAB", u"1", u"Dhp", u"12", u"9"};
    const std::optional<NoeudTreeData> stem = data.ValidatingAndCreatingNoued(fields);
    ASSERT_TRUE(stem.has_value());
    EXPECT_EQ(stem->typeDiam(), QStringLiteral("DBH"));
    EXPECT_TRUE(platform().messages.empty());
}

// A text without data lines is neither a success nor a failure: the result is NothingDone, the
// table stays absent rather than empty, and no box appears. In the last row everything stands on
// one line that begins with "Plot", so it is dropped whole as a heading, data included.
TEST_F(BushlandTest, EmptyTextAndHeadingAloneDoNothing)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"heading alone", heading},
        {"heading among empty lines", "\n\n" + heading + "\n\n"},
        {"pasted without its line breaks", QStringLiteral("Plot Species Tree Code D H 1 SAB 1 DBH 12 9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataStrctUnCultived data;
        EXPECT_EQ(loading(data, c.text), TreatCase::NothingDone);
        EXPECT_FALSE(data.UnicultDataDic.has_value());
    }
    EXPECT_TRUE(platform().messages.empty());
}

// A text that must load in silence, with what to count in the table afterwards.
struct Accepted {
    const char* name;
    QString text;
    std::vector<int> plots; // plot numbers in order
    int trees;              // trees in the whole table
};

// Headings, empty lines and line ends that load without a message.
TEST_F(BushlandTest, AcceptedTextsLoadEveryDataLine)
{
    // A first line that opens with a whole number, signed or not, is data; one that opens with a
    // word is a heading, even after empty lines. Two trailing blanks make eight fields and are
    // accepted, although a single one makes seven and is refused. Heights of 0 and -3 pass while a
    // diameter of 0 does not. The interleaved row has four lines but only two plots, because lines
    // of a known plot join it.
    const std::vector<Accepted> rows = {
        {"heading dropped", heading + "1 SAB 1 DBH 12 9", {1}, 1},
        {"first line holding data is read", "1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9", {1, 2}, 2},
        {"empty first line, then heading", "\n" + heading + "3 SAB 1 DBH 12 9", {3}, 1},
        {"empty first line, then data", "\n\n3 SAB 1 DBH 12 9", {3}, 1},
        {"negative plot on the first line", "-1 SAB 1 DBH 12 9", {-1}, 1},
        {"plus-signed plot on the first line", "+7,SAB,1,DBH,12,9", {7}, 1},
        {"empty line in the middle", heading + "1 SAB 1 DBH 12 9\n\n2 SAB 1 DBH 12 9", {1, 2}, 2},
        {"trailing line breaks", heading + "1 SAB 1 DBH 12 9\n\n\n", {1}, 1},
        {"CR LF line ends", "Plot\r\n5 SAB 1 DBH 12 9\r\n6 SAB 1 DBH 12 9\r\n", {5, 6}, 2},
        {"two trailing blanks give eight fields", heading + "1 SAB 1 DBH 12 9  ", {1}, 1},
        {"fields after the sixth ignored", heading + "1 SAB 1 DBH 12 9 note x", {1}, 1},
        {"mixed separators", heading + "1\tSAB,1 DBH\t12,9", {1}, 1},
        {"height zero and negative accepted", heading + "1 SAB 1 DBH 12 0\n1 SAB 2 DBH 12 -3", {1}, 2},
        {"exponent in a diameter", heading + "1 SAB 1 DBH 1.2e1 9", {1}, 1},
        {"plots interleaved",
         heading + "1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9\n1 SAB 2 DBH 12 9\n2 ERR 1 DBH 12 9",
         {1, 2},
         4},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.name);
        DataStrctUnCultived data;
        // An ASSERT, because the loop below dereferences the table, which exists only after a
        // successful loading.
        ASSERT_EQ(loading(data, row.text), TreatCase::Completed);
        std::vector<int> plots;
        int trees = 0;
        // The table is nested: plot, then species code, then tree number. Trees are counted at the
        // innermost level, so a line filed under the wrong species would still count here; other
        // tests look at the keys.
        for (const auto& [plot, species] : *data.UnicultDataDic) {
            plots.push_back(plot);
            for (const auto& [code, stems] : species)
                trees += static_cast<int>(stems.size());
        }
        EXPECT_EQ(plots, row.plots);
        EXPECT_EQ(trees, row.trees);
    }
    // The messages are not cleared between rows, so this one check covers the whole table of
    // texts.
    EXPECT_TRUE(platform().messages.empty());
}

// Keys in order of first appearance, codes upper-cased, records as typed.
TEST_F(BushlandTest, TreeTableKeepsTheOrderAndTheRawValues)
{
    DataStrctUnCultived data;
    // The input is arranged so that sorted keys would give another result: plot 7 comes before
    // plot 2, and tree 3 before tree 1. The fourth line returns to SAB after BOP was met, and its
    // tree must join the earlier SAB group, ahead of BOP.
    ASSERT_EQ(loading(data, heading
                                + "7 sab 3 dbh 12.5 9\n"
                                  "2 FRA 1 drc 3 2\n"
                                  "7 bop 3 DBH 6 7\n"
                                  "7 SAB 1 D15 2 -1\n"
                                  "2 SAB 3 DBH 12 0\n"),
              TreatCase::Completed);
    const DataStrctUnCultived::TreeTable& table = *data.UnicultDataDic;
    std::vector<std::string> visited;
    // Walks the three levels in iteration order. This is the order under test, so looking the keys
    // up one by one would not do.
    for (const auto& [plot, species] : table)
        for (const auto& [code, trees] : species)
            for (const auto& [tree, stem] : trees)
                visited.push_back(std::to_string(plot) + " " + code.toStdString() + " " + std::to_string(tree) + " "
                                  + stem.typeDiam().toStdString());
    EXPECT_EQ(visited,
              (std::vector<std::string>{"7 SAB 3 DBH", "7 SAB 1 D15", "7 BOP 3 DBH", "2 FRA 1 DRC", "2 SAB 3 DBH"}));
    const NoeudTreeData& stem = table.at(7).at("SAB").at(3);
    EXPECT_EQ(stem.Diameter(), 12.5);
    EXPECT_EQ(stem.Height(), 9);
    // A negative height is stored as typed; the loading does not turn it into zero or refuse it.
    EXPECT_EQ(table.at(7).at("SAB").at(1).Height(), -1);
}

TEST_F(BushlandTest, DecimalCommaRegionalSettingsReadThePointToo)
{
    // Under these settings the comma is the decimal sign, yet in an inventory line a comma
    // separates fields, so numbers with a point must still be read. Both values are exact in
    // binary, which allows the plain equality checks.
    useFrenchRegionalSettings();
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 SAB 1 DBH 12.5 9.25"), TreatCase::Completed);
    EXPECT_EQ(data.UnicultDataDic->at(1).at("SAB").at(1).Diameter(), 12.5);
    EXPECT_EQ(data.UnicultDataDic->at(1).at("SAB").at(1).Height(), 9.25);
}

// The units given to the loading replace those already in the data set. A choice that is no unit
// of that quantity, such as kg for a diameter, falls back to centimetres and metres.
TEST_F(BushlandTest, ReaderSetsTheUnitsOfTheWindow)
{
    struct Row {
        const char* name;
        Units diameterChoice, heightChoice, diameter, height;
    };
    const Row rows[] = {
        {"mm and cm", Units::mm, Units::cm, Units::mm, Units::cm},
        {"cm and m", Units::cm, Units::m, Units::cm, Units::m},
        {"anything else is cm and m", Units::kg, Units::gr, Units::cm, Units::m},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DataStrctUnCultived data;
        // Set beforehand to mm and cm, which differs from what the last two rows expect. Those
        // rows therefore show that the fallback is really written, not merely left in place.
        data.setDiameterUnits(Units::mm);
        data.setHeightUnits(Units::cm);
        ASSERT_EQ(loading(data, heading + "1 SAB 1 DBH 12 9", row.diameterChoice, row.heightChoice),
                  TreatCase::Completed);
        EXPECT_EQ(data.DiameterUnits(), row.diameter);
        EXPECT_EQ(data.HeightUnits(), row.height);
    }
    // A stopped load sets them too.
    DataStrctUnCultived data;
    // A new data set starts in cm and m, so finding mm and cm after a stopped loading proves that
    // the units were set although a line was refused.
    EXPECT_EQ(loading(data, heading + "1 SAB 1 DBH 0 9", Units::mm, Units::cm), TreatCase::Stopped);
    EXPECT_EQ(data.DiameterUnits(), Units::mm);
    EXPECT_EQ(data.HeightUnits(), Units::cm);
}

TEST_F(BushlandTest, ConstructedDataSetIsEmptyInCentimetresAndMetres)
{
    const DataStrctUnCultived data;
    EXPECT_FALSE(data.UnicultDataDic.has_value());
    EXPECT_FALSE(data.TreeBiomass.has_value());
    EXPECT_EQ(data.DiameterUnits(), Units::cm);
    EXPECT_EQ(data.HeightUnits(), Units::m);
    // Counting the plots must work while there is no table at all, and gives zero.
    EXPECT_EQ(data.GetNbPlots(), 0);
}

TEST_F(BushlandTest, CustomStoreCodesAreAcceptedWithoutQuestion)
{
    // The equation is stored under the upper-case code while the inventory has "xyz", so the
    // lookup must use the upper-cased form. SAB is accepted in other tests without such an entry;
    // giving it one must not bring up a question.
    definingEquation("XYZ", 8, {0.1, 2.4});
    definingEquation("SAB", 16, {0.03});
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 xyz 1 DBH 12 9\n1 SAB 2 DBH 12 9"), TreatCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
    EXPECT_TRUE(data.Verifying_CodeSpp_inDB("XYZ"));
    EXPECT_TRUE(data.Verifying_CodeSpp_inDB("SAB"));
    EXPECT_FALSE(data.Verifying_CodeSpp_inDB("ABC"));
}

// An inventory may hold many more species codes than usual.
TEST_F(BushlandTest, ManySpeciesCodesInManyPlots)
{
    QString text = heading;
    QStringList codes;
    for (int i = 0; i < 80; ++i) {
        // The codes run from C0 to C79 in number order. Sorted as text, C10 would come before C2,
        // so the comparison below also catches a table that sorts its codes.
        codes.append(QStringLiteral("C") + QString::number(i));
        definingEquation(codes.back(), 16, {0.03});
    }
    for (int plot = 1; plot <= 3; ++plot)
        for (int i = 0; i < 80; ++i)
            text += QString::number(plot) + " c" + QString::number(i) + " 1 DBH 12 9\n";
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, text), TreatCase::Completed);
    ASSERT_EQ(data.UnicultDataDic->size(), 3u);
    for (const auto& [plot, species] : *data.UnicultDataDic) {
        QStringList loaded;
        for (const auto& [code, trees] : species)
            loaded.append(code);
        EXPECT_EQ(loaded, codes) << "plot " << plot;
    }
    // The last code of the last plot again is a duplicate.
    EXPECT_EQ(loading(data, text + "3 C79 1 DBH 12 9"), TreatCase::Stopped);
    // The same data set is loaded a second time. The one duplicate reported is the appended line,
    // which shows that the new loading does not add to the old table; otherwise the first line,
    // plot 1 with C0, would already be a repeat.
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{duplicate("3", "C79", "1").english});
}

// More codes than the loader keeps at hand: each line's tree still goes to
// its own code, in either order.
TEST_F(BushlandTest, HundredsOfSpeciesCodesEachKeepTheirTrees)
{
    // The first plot lists the codes upwards and in lower case, the second downwards and in upper
    // case. The tree number is derived from the code: for i = 5 the lines are "1 k5 5" and "2 K5
    // 1005". A tree filed under another code is thus noticed.
    constexpr int codeCount = 300;
    QString text = heading;
    for (int i = 0; i < codeCount; ++i) {
        definingEquation(QStringLiteral("K") + QString::number(i), 16, {0.03});
        text += QStringLiteral("1 k%1 %1 DBH 12 9\n").arg(i);
    }
    for (int i = codeCount - 1; i >= 0; --i)
        text += QStringLiteral("2 K%1 %2 DBH 12 9\n").arg(i).arg(i + 1000);
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, text), TreatCase::Completed);
    for (int i = 0; i < codeCount; ++i) {
        const QString code = QStringLiteral("K") + QString::number(i);
        // Size and content are checked together: exactly one tree, and the one whose number
        // belongs to this code.
        ASSERT_EQ(data.UnicultDataDic->at(1).at(code).size(), 1u) << i;
        EXPECT_TRUE(data.UnicultDataDic->at(1).at(code).contains(i)) << i;
        ASSERT_EQ(data.UnicultDataDic->at(2).at(code).size(), 1u) << i;
        EXPECT_TRUE(data.UnicultDataDic->at(2).at(code).contains(i + 1000)) << i;
    }
}

// The editor stand-in: records the codes it was opened for and does what
// the test asks once it closes.
struct FakeEditor {
    // The ways an opening of the editor can end. ClaimsWithoutSaving and Throws stand for an
    // editor whose answer cannot be relied on.
    enum Outcome { Defines, DefinesAndDropsTheOthers, SavesNothing, ClaimsWithoutSaving, Throws };
    std::vector<Outcome> outcomes; // one per opening
    QStringList openedFor;

    // The returned function keeps a pointer to this object, so the editor must outlive the data
    // set that holds the function and must not be moved meanwhile. The tests declare it before the
    // data set for that reason.
    CustomEquationEditor callback()
    {
        return [this](const QString& code) {
            openedFor.append(code);
            // The code is recorded first, so the size less one is the index of this opening: the
            // first takes outcome 0. An opening beyond the planned ones makes at() throw instead
            // of reading past the end.
            const Outcome outcome = outcomes.at(static_cast<size_t>(openedFor.size() - 1));
            switch (outcome) {
            case Defines: definingEquation(code, 16, {0.03}); return true;
            case DefinesAndDropsTheOthers:
                // Emptying the store before defining the new code leaves that code as its sole
                // entry, so codes accepted earlier through the store are gone.
                BiomassUtilities::cleannigCustomDictonaries();
                definingEquation(code, 16, {0.03});
                return true;
            case SavesNothing: return false;
            // Returns true with nothing stored, so the loader has to look in the store itself
            // before it accepts the code.
            case ClaimsWithoutSaving: return true;
            case Throws: throw std::runtime_error("editor failed");
            }
            return false;
        };
    }
};

// After a Yes the code is looked up again, and the question returns until the store has it or the
// answer is No. The third data line uses the same code in plot 2: rows that complete expect no
// further question for it.
TEST_F(BushlandTest, UnknownCodeAsksAndOpensTheEditorUntilAnswered)
{
    struct Row {
        const char* name;
        QString typed;
        // One answer per question, in the order asked.
        std::deque<bool> answers;
        std::vector<FakeEditor::Outcome> editor;
        TreatCase result;
        QStringList expected; // q: question, r: refusal, e: editor failure
    };
    const QString code = QStringLiteral("XYZ");
    const std::vector<Row> rows = {
        {"No at once", "xyz", {false}, {}, TreatCase::Stopped, {"q", "r"}},
        {"Yes and the editor defines it", "xyz", {true}, {FakeEditor::Defines}, TreatCase::Completed, {"q"}},
        {"Yes, nothing saved, then No",
         "xyz",
         {true, false},
         {FakeEditor::SavesNothing},
         TreatCase::Stopped,
         {"q", "q", "r"}},
        {"Yes twice, defined the second time",
         "xyz",
         {true, true},
         {FakeEditor::SavesNothing, FakeEditor::Defines},
         TreatCase::Completed,
         {"q", "q"}},
        {"editor says defined but the store lacks it",
         "xyz",
         {true, false},
         {FakeEditor::ClaimsWithoutSaving},
         TreatCase::Stopped,
         {"q", "q", "r"}},
        {"editor fails", "xyz", {true, false}, {FakeEditor::Throws}, TreatCase::Stopped, {"q", "e", "q", "r"}},
    };
    for (const bool french : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (french ? " (French)" : " (English)"));
            // Equations defined by an earlier row would make the code known, and the question
            // would not be asked; the store is therefore emptied for every row.
            BiomassUtilities::cleannigCustomDictonaries();
            BiomassUtilities::Lng = french ? BiomassUtilities::Francais : BiomassUtilities::English;
            platform().messages.clear();
            platform().answers = row.answers;
            FakeEditor editor{row.editor, {}};
            DataStrctUnCultived data(editor.callback());
            EXPECT_EQ(loading(data, heading + "1 SAB 1 DBH 12 9\n1 " + row.typed + " 2 DBH 12 9\n2 xyz 1 DBH 5 5"),
                      row.result);
            // Translates the letters of the row into full boxes. The one for a failed editor is
            // the same in both languages and ends with the text of the exception.
            std::vector<MessageRecord> expected;
            for (const QString& kind : row.expected) {
                if (kind == "q")
                    expected.push_back(french ? unknownCode(code).french : unknownCode(code).english);
                else if (kind == "r")
                    expected.push_back(french ? refusedCode(code).french : refusedCode(code).english);
                else
                    expected.push_back(
                        plainBox("Error on Showing Customizing Equation Form" + QStringLiteral("editor failed")));
            }
            EXPECT_EQ(platform().messages, expected);
            // As many openings as planned outcomes: a No must not open the editor, and an opening
            // that throws still counts.
            EXPECT_EQ(editor.openedFor.size(), static_cast<qsizetype>(row.editor.size()));
            for (const QString& opened : editor.openedFor)
                EXPECT_EQ(opened, code);
            // The plots are counted only after a completed loading, when both the known and the
            // newly defined code have been read.
            if (row.result == TreatCase::Completed) {
                EXPECT_EQ(data.UnicultDataDic->size(), 2u);
            }
        }
    }
}

// A code accepted through the custom store is checked again in the next
// plot once the editor, opened for another code, has dropped its equation.
TEST_F(BushlandTest, CodeCheckedAgainAfterTheEditorChangedTheStore)
{
    // CUS is accepted in plot 1 through this entry. The question for XYZ gets a Yes, and the
    // editor empties the store before defining XYZ. In plot 2 CUS is no longer known, so it brings
    // its own question, and the No refuses it. A loader that remembered CUS as accepted would
    // complete instead.
    definingEquation(QStringLiteral("CUS"), 16, {0.03});
    platform().answers = {true, false};
    FakeEditor editor{{FakeEditor::DefinesAndDropsTheOthers}, {}};
    DataStrctUnCultived data(editor.callback());
    EXPECT_EQ(loading(data, heading + "1 CUS 1 DBH 12 9\n1 xyz 1 DBH 12 9\n2 CUS 1 DBH 12 9"), TreatCase::Stopped);
    EXPECT_EQ(platform().messages, (std::vector<MessageRecord>{unknownCode(QStringLiteral("XYZ")).english,
                                                               unknownCode(QStringLiteral("CUS")).english,
                                                               refusedCode(QStringLiteral("CUS")).english}));
}

// Species of many trees in a plot and plots met again later: every tree is
// found by its number and a repeated one is a duplicate, however far apart.
TEST_F(BushlandTest, LargeSpeciesAndPlotsMetAgainFindEveryTree)
{
    // Each SAB tree has its number plus one half as diameter, so a lookup that returns a neighbour
    // is noticed. The plot 2 line breaks off plot 1 after tree 40; trees 41 to 60 then alternate
    // between SAB and ERR, which makes the loader go back to a plot and switch species on every
    // line.
    QString text = heading;
    for (int tree = 1; tree <= 40; ++tree)
        text += QStringLiteral("1 SAB %1 DBH %2 9\n").arg(tree).arg(tree + 0.5);
    text += QStringLiteral("2 SAB 1 DBH 12 9\n");
    for (int tree = 41; tree <= 60; ++tree)
        text += QStringLiteral("1 SAB %1 DBH %2 9\n1 ERR %1 DBH 7 8\n").arg(tree).arg(tree + 0.5);
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, text), TreatCase::Completed);
    const auto plot = data.UnicultDataDic->at(1);
    ASSERT_EQ(plot.at("SAB").size(), 60u);
    ASSERT_EQ(plot.at("ERR").size(), 20u);
    for (int tree = 1; tree <= 60; ++tree)
        EXPECT_EQ(plot.at("SAB").at(tree).Diameter(), tree + 0.5) << tree;
    // Numbers just outside each range: SAB ends at 60 and ERR starts at 41.
    EXPECT_FALSE(plot.at("SAB").contains(61));
    EXPECT_FALSE(plot.at("ERR").contains(40));
    // Trees 3 and 35 were read before the plot was left, 60 after it was met again; the repeated
    // line must find all three.
    for (const int repeated : {3, 35, 60}) {
        platform().messages.clear();
        EXPECT_EQ(loading(data, text + QStringLiteral("1 SAB %1 DBH 12 9").arg(repeated)), TreatCase::Stopped);
        EXPECT_EQ(platform().messages,
                  std::vector<MessageRecord>{duplicate("1", "SAB", QString::number(repeated)).english});
    }
}

// Trees numbered in any order are all kept and a repeated number is still a
// duplicate; a code typed in other letter cases, and codes of any length,
// each name one species.
TEST_F(BushlandTest, TreesInAnyOrderAndCodesOfAnyLength)
{
    // Two codes differ only by their last letter, and the third is longer and starts with a letter
    // outside ASCII, so comparing a shortened code or folding only plain letters would mix up
    // species.
    for (const QString& code : {QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEFGH"), QStringLiteral("ÉRABLEROUGE")})
        definingEquation(code, 16, {0.03});
    QString text = heading;
    // Falling numbers here, and 5, 2, 9, 1 for the next species, so that finding a tree cannot
    // depend on rising numbers.
    for (int tree = 30; tree >= 1; --tree)
        text += QStringLiteral("1 SAB %1 DBH 12 9\n").arg(tree);
    for (const int tree : {5, 2, 9, 1})
        text += QStringLiteral("1 abcdefg %1 DBH 12 9\n").arg(tree);
    text += QStringLiteral("1 Abcdefgh 4 DBH 12 9\n1 ABCDEFGH 3 DBH 12 9\n"
                           "1 érablerouge 1 DBH 12 9\n1 ÉRABLEROUGE 2 DBH 12 9\n1 Sab 31 DBH 12 9\n");
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, text), TreatCase::Completed);
    QStringList codes;
    std::vector<size_t> sizes;
    for (const auto& [code, trees] : data.UnicultDataDic->at(1)) {
        codes.append(code);
        sizes.push_back(trees.size());
    }
    // Order of first appearance. SAB has 31 trees because the last line, typed "Sab", adds tree 31
    // to the thirty read at the start.
    EXPECT_EQ(codes, (QStringList{"SAB", "ABCDEFG", "ABCDEFGH", QStringLiteral("ÉRABLEROUGE")}));
    EXPECT_EQ(sizes, (std::vector<size_t>{31, 4, 2, 2}));
    struct Repeated {
        QString typed;
        int tree;
    };
    // Each entry repeats a tree loaded above, mostly with the code in a spelling not used there.
    const Repeated repeated[] = {{"sab", 17},    {"SaB", 30},     {"SAB", 1},
                                 {"abcdefG", 9}, {"ABCDEFGh", 3}, {QStringLiteral("Érablerouge"), 1}};
    for (const Repeated& again : repeated) {
        platform().messages.clear();
        EXPECT_EQ(loading(data, text + QStringLiteral("1 %1 %2 DBH 12 9").arg(again.typed).arg(again.tree)),
                  TreatCase::Stopped);
        // The box quotes the code as typed on the repeated line, although the comparison ignored
        // its letter case.
        EXPECT_EQ(platform().messages,
                  std::vector<MessageRecord>{duplicate("1", again.typed, QString::number(again.tree)).english});
    }
}

TEST_F(BushlandTest, AccentedUnknownCodeIsNamedUpperCased)
{
    platform().answers = {false};
    // No outcomes are needed, because the No keeps the editor closed. It must still be handed
    // over: without an editor the code would be refused with no question.
    FakeEditor editor;
    DataStrctUnCultived data(editor.callback());
    EXPECT_EQ(loading(data, heading + "1 érable 1 DBH 12 9"), TreatCase::Stopped);
    EXPECT_EQ(platform().messages, (std::vector<MessageRecord>{unknownCode(QStringLiteral("ÉRABLE")).english,
                                                               refusedCode(QStringLiteral("ÉRABLE")).english}));
}

// Without an editor (the batch front end) a Yes could lead nowhere: the
// code is refused without the question.
TEST_F(BushlandTest, UnknownCodeWithoutEditorIsRefusedAtOnce)
{
    // Built without a callback, unlike the data sets of the editor tests, and no answer is queued,
    // since no question may be asked.
    DataStrctUnCultived data;
    EXPECT_EQ(loading(data, heading + "1 XYZ 1 DBH 12 9"), TreatCase::Stopped);
    EXPECT_EQ(platform().messages, std::vector<MessageRecord>{refusedCode(QStringLiteral("XYZ")).english});
}

} // namespace
} // namespace lignovar::testing
