// What is drawn from the help texts, checked by the tools that read it:
// man renders the pages without a warning and with every option, bash
// completes the commands, options and values, and the README's command line
// part is the English help text.

#include "tools/manual/ManualRenderers.h"
#include "tests/manual/HelpPage.h"
#include "tools/manual/ReadmeSection.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

using manual::Page;
using manual::parsePage;

// Feeds generated pages and completions to real programs through one helper, run, which returns
// exit code, output and errors as a ToolRun. The man tests compare the rendered text with options
// parsed from the help sources or with phrases written in the test, and the completion cases
// replay a typed line in bash. The pages and the bash script under LIGNOVAR_MANUAL_DIR must be
// built before these tests run, while the roff test writes its own page into a temporary folder.
// The README test starts no program and compares strings only.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the caller's locale settings, which fixes the encoding decoded below and
    // the order given by sort. In C.UTF-8 sort compares bytes, so "--version" comes before "area";
    // a language locale may ignore the dashes and mix options with commands.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // man breaks lines at this width. Without a fixed value the expected phrases could be split
    // over two lines, depending on the terminal, and contains() would miss them.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    // exitCode() has a meaning only after a normal exit, so a crashed tool is reported as -1 and
    // cannot pass for a success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// man -l as lintian runs it: every groff warning on standard error.
ToolRun renderWithMan(const QString& page)
{
    // -l takes the argument as a file path instead of a page name to look up, and -E UTF-8 makes
    // the output match the fromUtf8 decoding in run.
    return run(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                       QStringLiteral("-l"), page});
}

TEST(ManPages, RenderWithoutWarningsAndShowEveryOption)
{
    // Each row pairs a built page with the help text it is checked against and one heading in the
    // page's language, so a French page drawn with English headings fails.
    const struct {
        const char* page;
        const char* source;
        const char* heading;
    } pages[] = {
        {"en/lignovar-cli.1", "cli/help/lignovar-cli.en.txt", "SYNOPSIS"},
        {"fr/lignovar-cli.1", "cli/help/lignovar-cli.fr.txt", "VOIR AUSSI"},
        {"en/lignovar.1", "app/help/lignovar.en.txt", "SEE ALSO"},
        {"fr/lignovar.1", "app/help/lignovar.fr.txt", "NOM"},
    };
    for (const auto& [page, source, heading] : pages) {
        const ToolRun man = renderWithMan(QStringLiteral(LIGNOVAR_MANUAL_DIR "/") + QLatin1String(page));
        EXPECT_EQ(man.exitCode, 0) << page;
        EXPECT_TRUE(man.err.isEmpty()) << page << ": " << man.err.toStdString();
        EXPECT_TRUE(man.out.contains(QLatin1String(heading))) << page;
        const Page help = helpPage(QString::fromLatin1(source));
        // The empty name added to the commands asks options() for the common options, which belong
        // to no command; without it --lang and its like would go unchecked.
        for (const QString& command : help.commands() + QStringList{QString()})
            for (const QString& option : help.options(command))
                EXPECT_TRUE(man.out.contains(QLatin1String("--") + option)) << page << ": --" << option.toStdString();
    }
}

TEST(ManPages, TextThatLooksLikeRoffStaysText)
{
    // Each phrase holds something roff would act on: a backslash opens an escape, a dot at the
    // start of a line opens a request, and \fB switches to bold. The doubled backslashes are C++
    // escapes, so the page source itself holds single ones.
    const Page page = parsePage(QStringLiteral("tool: shows a back\\slash and -dashes.\n\n"
                                               "tool run\n"
                                               "    .hidden files and 'quoted' words at the start of a line\n"
                                               "    --dry-run              a \\fBflag\\fR that is no font change\n"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tool.1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        manual::renderManPage(page, {QStringLiteral("en"), QStringLiteral("2026-01-01"), QStringLiteral("tool 1"), {}})
            .toUtf8());
    // man reads the file from another process, so the buffered text has to reach the disk first.
    file.close();

    const ToolRun man = renderWithMan(path);
    EXPECT_TRUE(man.err.isEmpty()) << man.err.toStdString();
    // The first phrase also shows the summary rewritten for the page: "tool: shows ... -dashes."
    // becomes "tool - shows ... -dashes".
    for (const char* shown : {"tool - shows a back\\slash and -dashes", ".hidden files and 'quoted' words", "--dry-run",
                              "a \\fBflag\\fR that is no font change"})
        EXPECT_TRUE(man.out.contains(QLatin1String(shown))) << shown << "\n" << man.out.toStdString();
}

struct CompletionCase {
    const char* name;
    const char* line;     // the words typed, the last one being completed
    const char* expected; // the offered words, sorted, blank separated
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompletionCase. Failure messages then show the case name rather than the bytes of the struct.
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class BashCompletion : public ::testing::TestWithParam<CompletionCase> {};

// The script sets the variables bash would set at a press of Tab, then calls the completion
// function with command, current word and previous word. For "lignovar-cli --lang " read yields
// two words and the final blank adds an empty third, so COMP_CWORD is 2, the current word is empty
// and the previous one is --lang. Without the added word, --lang itself would be completed.
TEST_P(BashCompletion, OffersWhatTheHelpTextLists)
{
    // The completion as installed, run by bash with bash-completion loaded.
    const QString script =
        QStringLiteral("source /usr/share/bash-completion/bash_completion\n"
                       "source '%1'\n"
                       "COMP_LINE=\"$1\"; COMP_POINT=${#COMP_LINE}\n"
                       "read -ra COMP_WORDS <<< \"$COMP_LINE\"\n"
                       "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                       "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                       "_lignovar_cli lignovar-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                       "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | tr '\\n' ' '\n")
            .arg(QStringLiteral(LIGNOVAR_MANUAL_DIR "/lignovar-cli.bash"));
    // With bash -c the first argument after the script becomes $0, so the second "bash" only fills
    // that place and the typed line arrives as $1.
    const ToolRun bash = run(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"),
                                                      QString::fromUtf8(GetParam().line)});
    EXPECT_TRUE(bash.err.isEmpty()) << bash.err.toStdString();
    // tr leaves a blank after the last word, hence trimmed(). With no offers printf still prints
    // one empty line, which trims to the empty string that NumberOffersNothing expects.
    EXPECT_EQ(bash.out.trimmed(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BashCompletion,
    ::testing::Values(
        CompletionCase{"Commands", "lignovar-cli ",
                       "--answer --help --lang --save-inputs --version area bushland clones plantation run "
                       "sample-size species"},
        CompletionCase{"CommandPrefix", "lignovar-cli pl", "plantation"},
        CompletionCase{"OptionOfTheCommand", "lignovar-cli bushland inventory.txt --land-u", "--land-unit"},
        CompletionCase{"OnlyTheCommandsOptions", "lignovar-cli area outline.txt --",
                       "--answer --datum --feature --help --lang --layer --part --pdf --save-inputs --save-outline "
                       "--units --version"},
        CompletionCase{"Choices", "lignovar-cli bushland inventory.txt --land-unit ", "ha m2"},
        CompletionCase{"ChoicesOfTheCommand", "lignovar-cli plantation samples.txt --height-unit ", "cm m"},
        CompletionCase{"CommonChoicesBeforeTheCommand", "lignovar-cli --lang ", "en fr"},
        CompletionCase{"CoordinateUnits", "lignovar-cli area outline.txt --units ", "lonlat metres utm"},
        CompletionCase{"DatumsEscaped", "lignovar-cli area outline.txt --units lonlat --datum ",
                       "NAD\\ 27 No\\ GPS WGS\\ 84"},
        CompletionCase{"DatumPrefix", "lignovar-cli area outline.txt --datum W", "WGS\\ 84"},
        CompletionCase{"NumberOffersNothing", "lignovar-cli plantation samples.txt --clone ", ""},
        CompletionCase{"RepeatedStratum", "lignovar-cli sample-size --stratum 1:0:1:1 --st", "--stratum"}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

TEST(Readme, CommandLinePartIsTheEnglishHelpText)
{
    const QString readme = QString::fromUtf8(fileBytes(QStringLiteral(LIGNOVAR_SOURCE_DIR "/README.md")));
    // Drawing the section into a README that is up to date must give back the same text. Comparing
    // the whole file also catches a change outside the section.
    const QString drawn = manual::withGeneratedSection(
        readme,
        manual::renderMarkdown(helpPage(QStringLiteral("cli/help/lignovar-cli.en.txt")), manual::readmeHeadingLevel));
    EXPECT_TRUE(drawn == readme) << "README.md differs from cli/help/lignovar-cli.en.txt: "
                                    "cmake --build build --target readme";
}

} // namespace
} // namespace lignovar::testing
