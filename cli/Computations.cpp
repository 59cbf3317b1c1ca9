/*
 * Turns a data text and its file argument into the form an inputs file holds, and writes that
 * inputs file when the save option is present.
 */
#include "cli/Computations.h"

#include "cli/CommandSupport.h"
#include "platform/InputTexts.h"
#include "platform/SafeFile.h"

namespace lignovar::cli {

QString boxTextOfData(const DataText& text)
{
    const std::string_view utf8 = text.utf8();
    // The QByteArray borrows the bytes of text without copying, so text has to stay alive through
    // the decoding.
    return decodingDataText(QByteArray::fromRawData(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

DataSource dataSourceOf(const QString& file, const std::optional<QString>& sheet)
{
    DataSource source;
    if (file != QLatin1String("-"))
        source.file = file;
    source.sheet = sheet.value_or(QString());
    return source;
}

int savingInputsOption(const Invocation& invocation, const std::function<WindowInputs()>& inputs)
{
    // Without the option inputs() is not called, so callers pay nothing for building it.
    if (!invocation.has(QStringLiteral("save-inputs")))
        return Printed;
    try {
        SavingInputsFile(invocation.value(QStringLiteral("save-inputs")), inputs());
        return Printed;
    } catch (const FileWriteError& e) {
        writeError(QStringLiteral("lignovar-cli: ") + QString::fromUtf8(e.what()) + QLatin1Char('\n'));
        return Usage;
    }
}

} // namespace lignovar::cli
