// lignovar-cli: the computations of LIGNOVAR in batch, from files, with the
// very report texts of the result windows on standard output and the
// messages on standard error.

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/HelpText.h"
#include "cli/PdfOutput.h"
#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

using namespace lignovar;
using namespace lignovar::cli;

namespace {

// argc and argv: those of main, for the GUI application of --pdf.
int running(const QStringList& arguments, int& argc, char** argv)
{
    // The language first, so that every later message speaks it.
    if (const std::optional<QString> language = findLanguage(arguments)) {
        if (*language == QLatin1String("fr"))
            BiomassUtilities::Lng = BiomassUtilities::Francais;
        else if (*language != QLatin1String("en"))
            return usageError(QString(), QStringLiteral("--lang takes en|fr, not '%1'").arg(*language));
    }

    const ParseResult parsed = parseArguments(arguments);
    if (!parsed.invocation)
        return usageError(parsed.command, parsed.error);
    const Invocation& invocation = *parsed.invocation;
    if (invocation.help) {
        writeOutput(helpText());
        return Printed;
    }
    if (invocation.version) {
        writeOutput(versionText() + QLatin1Char('\n'));
        return Printed;
    }
    if (invocation.has(QStringLiteral("answer"))) {
        const QString answer = invocation.value(QStringLiteral("answer"));
        if (answer == QLatin1String("yes"))
            terminal().setPolicy(AnswerPolicy::Yes);
        else if (answer == QLatin1String("no"))
            terminal().setPolicy(AnswerPolicy::No);
        else if (answer == QLatin1String("ask"))
            terminal().setPolicy(AnswerPolicy::Ask);
        else
            return usageError(invocation.command,
                              BiomassUtilities::Choose(QStringLiteral("--answer takes yes|no|ask, not '%1'"),
                                                       QStringLiteral("--answer prend yes|no|ask, pas '%1'"))
                                  .arg(answer));
    }
    // Kept until the command is done: it draws the pages of --pdf.
    std::unique_ptr<QGuiApplication> pageDrawing;
    if (invocation.has(QStringLiteral("pdf")))
        pageDrawing = startingPageDrawing(argc, argv);
    if (invocation.command == QLatin1String("bushland"))
        return runBushland(invocation);
    if (invocation.command == QLatin1String("plantation"))
        return runPlantation(invocation);
    if (invocation.command == QLatin1String("area"))
        return runArea(invocation);
    if (invocation.command == QLatin1String("run"))
        return runInputs(invocation);
    if (invocation.command == QLatin1String("species"))
        return runSpecies(invocation);
    if (invocation.command == QLatin1String("clones"))
        return runClones(invocation);
    return runSampleSize(invocation);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    installTerminal(defaultAnswerPolicy());
    // The outermost guard: memory exhaustion anywhere stops the run with one
    // message and no result.
    const int status =
        guarded(QStringLiteral("lignovar-cli: "), int{Stopped}, [&] { return running(arguments, argc, argv); });
    // Boxes kept back by a command that stopped before taking them.
    for (const MessageRecord& message : terminal().takeHeld())
        writeError(boxText(message));
    return finishingOutput(status);
}
