// Questions asked on the terminal (--answer ask, or by default when standard
// input is a terminal): the question and a prompt go to the terminal, the
// answer typed there decides.

#include "tests/support/CliProcess.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// An out-of-range SAB diameter asks one question, then the report or the
// invalid-data message.
const QByteArray inventory = "1\tSAB\t1\tDBH\t30\t12\n";

QStringList bushland(const QString& file, QStringList extra = {})
{
    return QStringList{QStringLiteral("bushland"),    file,
                       QStringLiteral("--land-area"), QStringLiteral("1"),
                       QStringLiteral("--plot-area"), QStringLiteral("0.01")}
           + extra;
}

const QByteArray englishQuestion = "Diameter out of range\r\n"
                                   "Species code: SAB of tree: 1 in plot:  1\r\n"
                                   "The diameter value: 30cm\r\n"
                                   " is not in the range of:  5.7 - 27.4 cm\r\n"
                                   " Do you want to continue the biomass calculation?\r\n"
                                   "\r\n"
                                   "Refer to user guide for more information on range\r\n"
                                   "\r\n";

struct TerminalCase {
    const char* name;
    QByteArray typed;
    QStringList extra;
    int exitCode;
    QByteArray shown; // everything the terminal shows
};
void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class CliTerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(CliTerminal, TheAnswerTypedOnTheTerminalDecides)
{
    const TerminalCase& c = GetParam();
    QByteArray terminal;
    const CliRun run = runCliOnTerminal(bushland(QStringLiteral("tests/cli/data/inventory-sab-30cm.txt"), c.extra),
                                        c.typed, false, &terminal);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.out.startsWith("      *** "), c.exitCode == 0);
    // Standard error is no terminal here, so the question is repeated on it.
    EXPECT_EQ(terminal, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CliTerminal,
    ::testing::Values(
        TerminalCase{"No", "n\n", {QStringLiteral("--answer"), QStringLiteral("ask")}, 1, englishQuestion + "[Y/n] "},
        TerminalCase{
            "Yes", "yes\n", {QStringLiteral("--answer"), QStringLiteral("ask")}, 0, englishQuestion + "[Y/n] "},
        // Enter takes the default button, Yes for this question.
        TerminalCase{"EnterTakesTheDefault",
                     "\n",
                     {QStringLiteral("--answer"), QStringLiteral("ask")},
                     0,
                     englishQuestion + "[Y/n] "},
        TerminalCase{
            "FrenchAfterAnUnknownWord",
            "peut-etre\nnon\n",
            {QStringLiteral("--answer"), QStringLiteral("ask"), QStringLiteral("--lang"), QStringLiteral("fr")},
            1,
            QStringLiteral("Diamètre hors des limites\r\n"
                           "Code espèce: SAB de l'arbre: 1 dans la parcelle:  1\r\n"
                           "La valuer du diamètre: 30cm\r\n"
                           " n'est pas dans l'intervalle:  5.7 - 27.4 cm\r\n"
                           " Voulez-vous poursuivre le calcul de la biomasse? \r\n"
                           "\r\n"
                           "Référez vous au guide de l'utilisateur pour plus information sur cet intervalle.\r\n"
                           "\r\n"
                           "[O/n] [O/n] ")
                .toUtf8()},
        // --answer outranks the terminal.
        TerminalCase{
            "AnswerYesAsksNothing", "n\n", {QStringLiteral("--answer"), QStringLiteral("yes")}, 0, QByteArray()}),
    [](const ::testing::TestParamInfo<TerminalCase>& info) { return std::string(info.param.name); });

TEST(CliTerminalDefault, AsksWhenStandardInputIsATerminal)
{
    QByteArray terminal;
    const CliRun run =
        runCliOnTerminal(bushland(QStringLiteral("tests/cli/data/inventory-sab-30cm.txt")), "y\n", true, &terminal);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(terminal, englishQuestion + "[Y/n] ");
}

} // namespace
} // namespace lignovar::testing
