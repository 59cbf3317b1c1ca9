// Files that are not readable workbooks are refused with a message in the
// current language; which files go to the sheet readers at all.

#include "sheets/Workbook.h"
#include "tests/sheets/SheetTestSupport.h"

namespace lignovar::testing {
namespace {

class WorkbookTest : public LignovarTest {
protected:
    // Joins the name to the scratch folder and writes nothing itself, so a test can also ask for a
    // file that does not exist, as with absent.xlsx.
    QString path(const char* name) const { return QDir(folder_).filePath(QString::fromLatin1(name)); }
    void SetUp() override
    {
        LignovarTest::SetUp();
        folder_ = scratchDirectory();
    }
    QString folder_;
};

QByteArray workbookBytes()
{
    return WritingWorkbookBytes(SheetFileFormat::Xlsx, {tableOf(QStringLiteral("S"), {{"Plot", "Tree"}, {"1", "2"}})});
}

QString refusal(const QString& path)
{
    // Both outcomes come back as text: a workbook that opens returns its sheet names, so an
    // expectation on the refusal fails and shows what was read. An exception other than SheetError
    // leaves the helper and fails the test.
    try {
        Workbook workbook(path);
        return QStringLiteral("opened with sheets ") + workbook.sheetNames().join(QLatin1Char(','));
    } catch (const SheetError& error) {
        return error.message();
    }
}

// Why the workbook is refused as damaged while it is opened or its first
// sheet read; how many rows were read when it is not.
QString damage(const QString& path)
{
    try {
        Workbook workbook(path);
        int rows = 0;
        workbook.readingRows(workbook.sheetNames().constFirst(), [&rows](const SheetRow&) { return ++rows > 0; });
        return QStringLiteral("%1 rows read").arg(rows);
    } catch (const DamagedWorkbookError& error) {
        return error.message();
    }
}

TEST_F(WorkbookTest, DamagedTruncatedAndProtectedWorkbooksAreRefused)
{
    const QByteArray whole = workbookBytes();
    const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
                              "encrypted package",
                              25);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* english;
    } cases[] = {
        {"truncated.xlsx", whole.left(whole.size() / 2), "cannot be read as a workbook"},
        {"damaged.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(400, 'x'), "cannot be read as a workbook"},
        {"notazip.ods", QByteArray("Plot Tree\n1 2\n"), "cannot be read as a workbook"},
        {"empty.xlsx", QByteArray(), "cannot be read as a workbook"},
        {"protected.xlsx", compound, "is protected by a password or is an old Excel file (.xls)"},
        // GDAL would read the rest of the line into the next cells.
        {"nul.csv", QByteArray("Plot,Tree\n1,\"2\0x\",3\n4,5\n", 24), "holds a NUL byte: it is not a CSV text file"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString file = writingFile(path(each.name), each.bytes);
        useEnglish();
        const QString english = refusal(file);
        EXPECT_TRUE(english.contains(QString::fromLatin1(each.english))) << english.toStdString();
        EXPECT_TRUE(english.contains(QDir::toNativeSeparators(file))) << english.toStdString();
        useFrench();
        const QString french = refusal(file);
        EXPECT_TRUE(french.startsWith(QStringLiteral("Le fichier "))
                    || french.startsWith(QStringLiteral("Le classeur ")))
            << french.toStdString();
    }
}

// One unescaped "&" in a text: GDAL opens the rest of the file and reports
// the XML failure. What it could still read is shifted (every later text
// cell an XLSX string index) or cut (the later rows of an ODS sheet): the
// workbook is refused as a whole, with GDAL's reason.
TEST_F(WorkbookTest, WorkbookGdalReportsDamagedIsRefusedAsAWhole)
{
    const std::vector<QStringList> rows = {{"Plot", "Tree & stem", "Diameter"}, {"1", "1", "12,4"}, {"1", "2", "8,7"}};
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"ampersand.xlsx", handZippedXlsx(rows), "sharedStrings.xml"},
        {"ampersand.ods", handZippedOds(rows), "XML parsing of ODS file failed"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString file = writingFile(path(each.name), each.bytes);
        // The same package without the "&" is read whole.
        std::vector<QStringList> clean = rows;
        clean[0][1] = QStringLiteral("Tree");
        const QString readable = writingFile(path("clean") + QFileInfo(file).suffix(),
                                             QFileInfo(file).suffix() == QLatin1String("ods") ? handZippedOds(clean)
                                                                                              : handZippedXlsx(clean));
        EXPECT_EQ(damage(readable), QStringLiteral("3 rows read"));

        useEnglish();
        const QString english = damage(file);
        EXPECT_TRUE(english.startsWith(QStringLiteral("The workbook ") + QDir::toNativeSeparators(file)
                                       + QStringLiteral(" is damaged: ")))
            << english.toStdString();
        EXPECT_TRUE(english.contains(QString::fromLatin1(each.reason))) << english.toStdString();
        useFrench();
        const QString french = damage(file);
        EXPECT_TRUE(french.startsWith(QStringLiteral("Le classeur ") + QDir::toNativeSeparators(file)
                                      + QStringLiteral(" est endommagé : ")))
            << french.toStdString();
    }
}

// An ODS package saved with a password keeps its manifest readable and
// its parts encrypted; a package that unpacks past the bound of an input
// is refused before any part is read.
TEST_F(WorkbookTest, ProtectedAndOverlargePackagesSayWhy)
{
    const QByteArray manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                                "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                                "<manifest:file-entry manifest:full-path=\"content.xml\" "
                                "manifest:media-type=\"text/xml\" manifest:size=\"2120\">"
                                "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
                                "manifest:checksum=\"x\"/></manifest:file-entry></manifest:manifest>";
    const QString protectedOds =
        writingFile(path("protected.ods"),
                    zipPackage({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                                {QStringLiteral("META-INF/manifest.xml"), manifest},
                                {QStringLiteral("content.xml"), QByteArray(2120, '\x9c')}}));
    // Two parts, each below the bound, together above it.
    const QString large =
        writingFile(path("large.xlsx"), zipPackage({{QStringLiteral("xl/a.xml"), {}, qint64{1} << 29},
                                                    {QStringLiteral("xl/b.xml"), {}, (qint64{1} << 29) + 1}}));
    useEnglish();
    EXPECT_EQ(refusal(protectedOds), QStringLiteral("The workbook %1 is protected by a password: save it without "
                                                    "password first.")
                                         .arg(QDir::toNativeSeparators(protectedOds)));
    EXPECT_EQ(refusal(large), QStringLiteral("Cannot read %1: the file is larger than 1 GiB once unpacked")
                                  .arg(QDir::toNativeSeparators(large)));
    useFrench();
    EXPECT_EQ(refusal(protectedOds), QStringLiteral("Le classeur %1 est protégé par un mot de passe : enregistrez-le "
                                                    "d'abord sans mot de passe.")
                                         .arg(QDir::toNativeSeparators(protectedOds)));
}

// GDAL's drivers read the first 2000 columns of a sheet and only warn of
// the rest: such a sheet is refused, not read cut.
TEST_F(WorkbookTest, SheetOfMoreThan2000ColumnsIsRefused)
{
    QStringList headings;
    QStringList cells;
    for (int column = 1; column <= 2001; ++column) {
        headings.append(QStringLiteral("C%1").arg(column));
        cells.append(QString::number(column));
    }
    const std::vector<QStringList> rows{headings, cells};
    for (const QString& file :
         {writingFile(path("wide.csv"), csvOf(rows)), writingFile(path("wide.xlsx"), handZippedXlsx(rows)),
          writingFile(path("wide.ods"), handZippedOds(rows))}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(refusal(file), QStringLiteral("The workbook %1 has a sheet of more than 2000 columns, more than "
                                                "this program reads.")
                                     .arg(QDir::toNativeSeparators(file)));
    }
}

// A name that GDAL would take for one of its prefixes is the file of that
// name.
TEST_F(WorkbookTest, FileNamedLikeAGdalPrefixIsThatFile)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_));
    writingFile(path("real.csv"), "Plot,Tree\n1,2\n");
    writingFile(path("CSV:real.csv"), "Stratum,Tree\n3,4\n5,6\n");
    QStringList first;
    int rows = 0;
    try {
        Workbook workbook(QStringLiteral("CSV:real.csv"));
        workbook.readingRows(workbook.sheetNames().constFirst(), [&](const SheetRow& row) {
            if (rows++ == 0)
                first = QStringList(row.cells.begin(), row.cells.end());
            return true;
        });
    } catch (const SheetError& error) {
        ADD_FAILURE() << error.message().toStdString();
    }
    QDir::setCurrent(before);
    EXPECT_EQ(first, (QStringList{QStringLiteral("Stratum"), QStringLiteral("Tree")}));
    EXPECT_EQ(rows, 3);
}

TEST_F(WorkbookTest, MissingFileSaysWhy)
{
    EXPECT_TRUE(refusal(path("absent.xlsx")).startsWith(QStringLiteral("Cannot read ")))
        << refusal(path("absent.xlsx")).toStdString();
}

TEST_F(WorkbookTest, SheetFilesAreKnownByContentOrName)
{
    const QString workbookAsText = writingFile(path("inventory.txt"), workbookBytes());
    const QString text = writingFile(path("inventory.dat"), "1\tSAB\t1\tDBH\t12\t9\n");
    const QString csv = writingFile(path("inventory.CSV"), "1,SAB,1,DBH,12,9\n");
    const QString ods = writingFile(path("broken.ods"), "not a workbook");
    // The workbook named .txt counts by its content. The other way round, broken.ods counts by its
    // name although its content is no workbook, and .CSV in capitals counts as .csv would.
    EXPECT_TRUE(isSheetFile(workbookAsText));
    EXPECT_FALSE(isSheetFile(text));
    EXPECT_TRUE(isSheetFile(csv));
    EXPECT_TRUE(isSheetFile(ods));
    // A workbook under any name is read as one.
    EXPECT_EQ(Workbook(workbookAsText).sheetNames(), QStringList{QStringLiteral("S")});
}

TEST(ColumnLettersTest, CountsLikeASpreadsheet)
{
    // The index starts at 0 and no letter stands for zero: 26 one-letter columns are followed by
    // 26 × 26 = 676 two-letter ones, so ZZ is 26 + 676 - 1 = 701 and 702 starts AAA.
    EXPECT_EQ(columnLetters(0), QStringLiteral("A"));
    EXPECT_EQ(columnLetters(25), QStringLiteral("Z"));
    EXPECT_EQ(columnLetters(26), QStringLiteral("AA"));
    EXPECT_EQ(columnLetters(701), QStringLiteral("ZZ"));
    EXPECT_EQ(columnLetters(702), QStringLiteral("AAA"));
}

} // namespace
} // namespace lignovar::testing
