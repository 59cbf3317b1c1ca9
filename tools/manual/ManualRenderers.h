#pragma once
// What is drawn from a page source: the manual page (man(7) macros), the
// README section (Markdown), the user guide's chapter (reStructuredText) and
// the bash completion of the commands, their
// options and the values an option takes ("ha|m2", FILE).

#include "tools/manual/ManualSource.h"

namespace lignovar::manual {

struct ManPageHeader {
    QString language;    // "en" or "fr": the standard section names
    QString date;        // YYYY-MM-DD of the release
    QString source;      // "lignovar 1.0.0"
    QStringList seeAlso; // other pages of section 1
};

QString renderManPage(const Page& page, const ManPageHeader& header);
// The page in Markdown, its headings at level headingLevel and below.
QString renderMarkdown(const Page& page, int headingLevel);
QString renderBashCompletion(const Page& page);
// The page in reStructuredText for the user guide (language "en" or "fr"
// for the table headings), its command headings underlined with '-'.
QString renderRestructuredText(const Page& page, const QString& language);

} // namespace lignovar::manual
