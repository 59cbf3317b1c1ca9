/*
 * Replaces the text between the README's two marks with generated Markdown, keeping the marks and
 * their surroundings.
 */
#include "tools/manual/ReadmeSection.h"

#include "tools/manual/ManualSource.h"

namespace lignovar::manual {

QString withGeneratedSection(const QString& readme, const QString& generated)
{
    const QString begin = QString::fromLatin1(readmeBeginMark) + QLatin1Char('\n');
    const QString end = QString::fromLatin1(readmeEndMark);
    const qsizetype from = readme.indexOf(begin);
    const qsizetype to = readme.indexOf(end);
    // The second test also catches a missing end mark, whose index is -1.
    if (from < 0 || to < from + begin.size())
        throw ManualSourceError(QStringLiteral("the README lacks the marks of the generated part").toStdString());
    return readme.left(from + begin.size()) + generated + readme.mid(to);
}

} // namespace lignovar::manual
