#pragma once
// What a PDF holds, read back with the poppler tools (pdftotext, pdfinfo of
// Debian's poppler-utils), for tests of the documents the program writes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lignovar::testing {

// The text layer of the PDF at path as pdftotext lays it out (-layout), of
// every page (page 0) or of one page; "<pdftotext failed: ...>" when it
// cannot be read.
QString pdfText(const QString& path, int page = 0);

// The value of one field of pdfinfo ("Pages", "Page size", "Title"), empty
// when there is none.
QString pdfInfo(const QString& path, const QString& field);
int pdfPages(const QString& path);

// The lines of a text with every run of white space folded to one blank and
// trimmed; empty lines dropped. A report line and its line in the text
// layer then compare equal, whatever blanks the layout chose.
QStringList foldedLines(const QString& text);

// Whether every line of expected (folded) stands among the lines of found
// (folded), in the same order, each as a whole line.
::testing::AssertionResult linesInOrder(const QStringList& expected, const QStringList& found);

// PDF bytes with the creation date blanked: what two runs at different
// times have in common.
QByteArray withoutCreationDate(QByteArray pdf);

} // namespace lignovar::testing
