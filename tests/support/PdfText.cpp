/*
 * Runs pdftotext and pdfinfo as child processes and turns what they print into strings the tests
 * can compare. A tool that fails yields a text in angle brackets instead of an exception, so the
 * reason shows up in the failed comparison. linesInOrder folds both of its sides with foldedLines
 * before matching them, and withoutCreationDate works on the PDF bytes themselves, without a tool.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace lignovar::testing {
namespace {

// Standard output of a poppler tool, or why it failed.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also gives false when the tool cannot be started or runs longer than 60 s.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2 %3>")
            .arg(tool, process.errorString(), QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& path, int page)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), arguments);
}

QString pdfInfo(const QString& path, const QString& field)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // The colon keeps a name from matching a longer one: "Page" does not match "Pages: 3".
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

int pdfPages(const QString& path) { return pdfInfo(path, QStringLiteral("Pages")).toInt(); }

QStringList foldedLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n|\f"));
    QStringList folded;
    for (const QString& line : text.split(lineBreak)) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            folded.append(simple);
    }
    return folded;
}

::testing::AssertionResult linesInOrder(const QStringList& expected, const QStringList& found)
{
    const QStringList wanted = foldedLines(expected.join(QLatin1Char('\n')));
    const QStringList lines = foldedLines(found.join(QLatin1Char('\n')));
    qsizetype next = 0;
    for (const QString& line : wanted) {
        // Searching from next means a line expected twice must be found twice: A, A against A, B
        // fails at the second A, with next at 1.
        const qsizetype at = lines.indexOf(line, next);
        if (at < 0)
            return ::testing::AssertionFailure()
                   << "line \"" << line.toStdString() << "\" is not found after line " << next << " of:\n"
                   << lines.join(QLatin1Char('\n')).toStdString();
        next = at + 1;
    }
    return ::testing::AssertionSuccess();
}

QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+\\-']*\\)"));
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // trip through QString.
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

} // namespace lignovar::testing
