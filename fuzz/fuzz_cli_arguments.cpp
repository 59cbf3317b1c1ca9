// lignovar-cli's command line: words (the input cut at NUL bytes) sorted
// into a subcommand, operands and options. Whatever the words, the parse
// ends, and an accepted command line names a known subcommand and only the
// options it takes.

#include "cli/CommandLine.h"
#include "fuzz/FuzzSupport.h"

#include <QByteArrayList>

#include <cstdlib>

using namespace lignovar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static fuzz::QuietPlatform& platform = fuzz::installQuietPlatform();
    QStringList words;
    for (const QByteArray& word :
         QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0'))
        words.append(QString::fromLocal8Bit(word));
    cli::findLanguage(words);
    const cli::ParseResult parsed = cli::parseArguments(words);
    if (!parsed.invocation) {
        if (parsed.error.isEmpty())
            std::abort(); // a refused command line always says why
        return 0;
    }
    const cli::Invocation& invocation = *parsed.invocation;
    if (!invocation.command.isEmpty() && !cli::commandNames().contains(invocation.command))
        std::abort();
    const QStringList allowed = cli::optionNames(invocation.command) + cli::optionNames(QString());
    for (const auto& [name, values] : invocation.options)
        if (!allowed.contains(name))
            std::abort();
    return 0;
}
