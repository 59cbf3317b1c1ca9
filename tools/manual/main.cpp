// manual-page: draws from a program's help text its manual page, its bash
// completion, or the Markdown that stands in the README between two marks.
//
//   manual-page man SOURCE OUTPUT --lang en|fr --date YYYY-MM-DD --source "lignovar 1.0.0" [--see-also PAGE]...
//   manual-page bash-completion SOURCE OUTPUT
//   manual-page rst SOURCE OUTPUT --lang en|fr   (the user guide's chapter)
//   manual-page readme SOURCE README   (replaces the README's generated part)
//   manual-page check-readme SOURCE README   (exit 1 when that part differs)

#include "tools/manual/ManualRenderers.h"
#include "tools/manual/ReadmeSection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace lignovar::manual;

namespace {

// Failures are thrown as ManualSourceError, so the one handler in main covers files and parsing
// alike. Without QIODevice::Text the line endings are kept as they are in the file, which matters
// when the README is compared with its updated text.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ManualSourceError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed write
// leaves the former file whole. The || chain reaches commit() only after the open and the write
// have succeeded.
void writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw ManualSourceError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("what"),
                                 QStringLiteral("man, rst, bash-completion, readme or check-readme"));
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("the help text"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("the file to write (the README for readme)"));
    const QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("language of the page"),
                                      QStringLiteral("en|fr"), QStringLiteral("en"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("release date"), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption source(QStringLiteral("source"), QStringLiteral("package and version"),
                                    QStringLiteral("text"));
    const QCommandLineOption seeAlso(QStringLiteral("see-also"), QStringLiteral("a related page"),
                                     QStringLiteral("page"));
    parser.addOptions({language, date, source, seeAlso});
    parser.addHelpOption();
    // Handles --help and unknown options itself by ending the program, so the lines below see only
    // options that were accepted.
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    // showHelp() exits and does not return, so the three arguments read below exist.
    if (arguments.size() != 3)
        parser.showHelp(2);

    const QString& what = arguments.at(0);
    try {
        // The source is parsed before any output is opened: a refused line leaves the existing
        // output untouched, whichever drawing was asked for.
        const Page page = parsePage(readText(arguments.at(1)));
        if (what == QLatin1String("man")) {
            // The braces fill ManPageHeader by position, so this order must follow its members:
            // language, date, source, seeAlso. values() gathers every repeated --see-also; a date
            // or source not given is an empty string.
            writeText(arguments.at(2), renderManPage(page, {parser.value(language), parser.value(date),
                                                            parser.value(source), parser.values(seeAlso)}));
        } else if (what == QLatin1String("rst")) {
            writeText(arguments.at(2), renderRestructuredText(page, parser.value(language)));
        } else if (what == QLatin1String("bash-completion")) {
            writeText(arguments.at(2), renderBashCompletion(page));
        } else if (what == QLatin1String("readme") || what == QLatin1String("check-readme")) {
            const QString readme = readText(arguments.at(2));
            // The result is the whole README, so it can be compared with the text read and written
            // back as it is. Missing marks throw and end in status 2.
            const QString updated = withGeneratedSection(readme, renderMarkdown(page, readmeHeadingLevel));
            if (what == QLatin1String("check-readme")) {
                // Nothing is written in this mode. Status 1 reports a difference, apart from the 2
                // returned for a source or file that cannot be used.
                if (updated != readme) {
                    std::fprintf(stderr, "%s: the command line part differs from %s; run the readme target\n",
                                 qPrintable(arguments.at(2)), qPrintable(arguments.at(1)));
                    return 1;
                }
            } else if (updated != readme) {
                // An unchanged README is not rewritten, so its modification time stays the same.
                writeText(arguments.at(2), updated);
            }
        } else {
            // An unknown first argument is noticed only here, after the source has been read; it
            // exits with 2.
            parser.showHelp(2);
        }
    } catch (const ManualSourceError& error) {
        std::fprintf(stderr, "manual-page: %s: %s\n", qPrintable(arguments.at(1)), error.what());
        return 2;
    }
    return 0;
}
