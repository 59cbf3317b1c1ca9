// The layering of the sources: every #include "folder/..." of a tracked
// source is one that the README's table of allowed includes permits, or one
// of the includes it lists as still to go.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace lignovar::testing {
namespace {

// What the README's tables say: for each folder of a row, the folders its
// sources may include ("*": any), and the single includes still to go.
struct LayeringTable {
    // Folders are kept without a trailing slash. An empty list means that the folder may include
    // only from itself.
    std::map<QString, QStringList> allowed;
    // Pairs of source path and header, the header spelled as in its #include line.
    std::set<std::pair<QString, QString>> toGo;
};

// The path is relative to the root of the repository, with forward slashes as git prints it,
// because it is compared with the folders of the README.
struct SourceFile {
    QString path;
    QString text;
};

// The backticked names of a table cell, without a trailing slash.
QStringList tickedNames(const QString& cell)
{
    // Text outside the backticks is ignored, so commas and arrows between names are free:
    // "`geodata/`, `sheets/`" gives geodata and sheets. A cell without backticks gives an empty
    // list.
    QStringList names;
    static const QRegularExpression ticked(QStringLiteral("`([^`]+)`"));
    for (const QRegularExpressionMatch& match : ticked.globalMatch(cell)) {
        QString name = match.captured(1);
        // The slash is cut so that names compare equal with the results of folderOf, which end
        // without one.
        if (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        names.append(name);
    }
    return names;
}

// The cells of a Markdown table row, or nothing when line is not one.
std::optional<QStringList> tableCells(const QString& line)
{
    const QString row = line.trimmed();
    // A lone bar both starts and ends with a bar, so the length is checked as well.
    if (!row.startsWith(QLatin1Char('|')) || !row.endsWith(QLatin1Char('|')) || row.size() < 2)
        return std::nullopt;
    // The outer bars go before the split; otherwise each row would gain an empty cell at both
    // ends. "| a | |" gives the two cells "a" and "".
    QStringList cells = row.mid(1, row.size() - 2).split(QLatin1Char('|'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

// Reads the table headed "| folder | may include |" and the one headed
// "| include to go | ... |"; faults gets what cannot be read.
LayeringTable readTable(const QString& readme, QStringList& faults)
{
    LayeringTable table;
    // The table being read, carried from line to line: a known heading sets it and a line that is
    // no table row clears it.
    enum class Part { None, Allowed, ToGo } part = Part::None;
    const QStringList lines = readme.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QStringList> cells = tableCells(lines[i]);
        // Because the state ends here, a table that follows is ignored until its own heading is
        // recognised.
        if (!cells) {
            part = Part::None;
            continue;
        }
        // value() gives an empty string past the end, so a row with a single cell is no special
        // case.
        if (cells->value(0) == QStringLiteral("folder") && cells->value(1) == QStringLiteral("may include")) {
            part = Part::Allowed;
            continue;
        }
        if (cells->value(0) == QStringLiteral("include to go")) {
            part = Part::ToGo;
            continue;
        }
        // Skips rows of tables with other headings, and the dashed line under a heading.
        if (part == Part::None || cells->value(0).startsWith(QStringLiteral("---")))
            continue;
        // Lines count from 1 in the messages, from 0 in the loop.
        const QString where = QStringLiteral("README.md:%1: ").arg(i + 1);
        if (part == Part::Allowed) {
            // A row may name several folders; each gets the same list of allowed ones.
            const QStringList folders = tickedNames(cells->value(0));
            if (folders.isEmpty())
                faults.append(where + QStringLiteral("a row of the allowed includes names no folder"));
            for (const QString& folder : folders) {
                // The second row is reported and then replaces the first, so reading goes on with
                // one rule per folder.
                if (table.allowed.count(folder))
                    faults.append(where + QStringLiteral("%1/ has a second row").arg(folder));
                table.allowed[folder] = tickedNames(cells->value(1));
            }
        } else {
            // The cell must hold exactly two backticked names, first the source and then the
            // header.
            const QStringList arrow = tickedNames(cells->value(0));
            if (arrow.size() != 2)
                faults.append(where + QStringLiteral("an include to go names a source and the header it includes"));
            else
                table.toGo.insert({arrow[0], arrow[1]});
        }
    }
    // Only the table of allowed includes is required. A README without includes to go is complete.
    if (table.allowed.empty())
        faults.append(QStringLiteral("README.md: no table headed \"| folder | may include |\""));
    return table;
}

// The slash is added before comparing so that formats holds formats/gdal but not a folder called
// formats2.
bool within(const QString& folder, const QString& root)
{
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

// The row of the table a folder falls under: the longest one holding it.
std::optional<QString> rowOf(const LayeringTable& table, const QString& folder)
{
    // With rows for formats and formats/gdal, a source in formats/gdal falls under the second,
    // whatever the order of the map. A subfolder without a row falls under its parent's, as
    // tests/cli does under tests; a folder that no row holds gives nothing.
    std::optional<QString> row;
    for (const auto& [rowFolder, allowed] : table.allowed) {
        if (within(folder, rowFolder) && (!row || rowFolder.size() > row->size()))
            row = rowFolder;
    }
    return row;
}

// A path without a slash gives -1, which is raised to 0 so that the folder is empty; left() with a
// negative count would return the whole path.
QString folderOf(const QString& path) { return path.left(std::max(0, static_cast<int>(path.lastIndexOf('/')))); }

// Every include of the sources the table does not allow, as
// "file:line: ..." naming the rule, then the includes to go that no source
// makes any more.
QStringList layeringFaults(const LayeringTable& table, const std::vector<SourceFile>& sources)
{
    QStringList faults;
    std::set<std::pair<QString, QString>> toGoSeen;
    // Only quoted names with a folder in them match, so <QFile> and "File.h" are passed over.
    // Blanks around the # are allowed, and a line that starts with // does not match.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"/]+/[^\"]+)\""));
    for (const SourceFile& source : sources) {
        const std::optional<QString> row = rowOf(table, folderOf(source.path));
        // Without a row there is no rule to test against, so the file is reported once and its
        // includes are not looked at.
        if (!row) {
            faults.append(QStringLiteral("%1: its folder has no row in the allowed includes").arg(source.path));
            continue;
        }
        // The row came out of this same map, so at() finds it.
        const QStringList& allowed = table.allowed.at(*row);
        const QStringList lines = source.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = include.match(lines[i]);
            if (!match.hasMatch())
                continue;
            const QString header = match.captured(1);
            const QString target = folderOf(header);
            // Rows are compared, not folders: tests/cli may include tests/support because both
            // fall under tests, while windows/builders has a row of its own and is foreign to
            // windows. A target without a row compares unequal and goes on to the rules.
            if (rowOf(table, target) == row)
                continue;
            // Permission for a folder extends to what lies below it, even to a subfolder with its
            // own row: app may include windows/builders through windows.
            if (allowed.contains(QStringLiteral("*"))
                || std::any_of(allowed.begin(), allowed.end(),
                               [&](const QString& folder) { return within(target, folder); }))
                continue;
            // The exceptions come after the rules, so an entry is marked as seen only when it is
            // needed to excuse an include. It holds for this one source and header, not for others
            // in the same folder.
            if (table.toGo.count({source.path, header})) {
                toGoSeen.insert({source.path, header});
                continue;
            }
            // The join puts the slashes back: platform and windows/builders read "only platform/,
            // windows/builders/".
            const QString rule = allowed.isEmpty()
                                     ? QStringLiteral("no other folder")
                                     : QStringLiteral("only ") + allowed.join(QStringLiteral("/, ")) + QLatin1Char('/');
            faults.append(QStringLiteral("%1:%2: includes %3, but %4/ may include %5")
                              .arg(source.path)
                              .arg(i + 1)
                              .arg(header, *row, rule));
        }
    }
    // What was not marked above is reported, and that includes entries whose source is no longer
    // among the files. This keeps the list from outliving the includes it excuses.
    for (const auto& arrow : table.toGo) {
        if (!toGoSeen.count(arrow))
            faults.append(QStringLiteral("README.md: %1 no longer includes %2: strike it from the includes to go")
                              .arg(arrow.first, arrow.second));
    }
    return faults;
}

// A file that cannot be opened is recorded as a failure and read as empty, so the run goes on and
// names the others too.
QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(LayeringTest, EveryIncludeOfTheTrackedSourcesIsOneTheReadmeAllows)
{
    // The macro must be defined by the build as a string literal, since QStringLiteral takes
    // nothing else.
    const QString root = QStringLiteral(LIGNOVAR_SOURCE_DIR);
    QProcess git;
    // No shell is involved, so git itself expands the patterns, and its * also matches across
    // slashes: sources in subfolders are listed. With -C the paths come out relative to the root.
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), root, QStringLiteral("ls-files"), QStringLiteral("--"),
                                      QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    // This is false both when git cannot be started and when it does not end within the default
    // wait.
    ASSERT_TRUE(git.waitForFinished()) << "git is needed to list the tracked sources";
    ASSERT_EQ(git.exitCode(), 0) << git.readAllStandardError().toStdString();
    std::vector<SourceFile> sources;
    // The relative path is stored for the comparison with the README; the root is put in front
    // only to read the file.
    for (const QString& path : QString::fromUtf8(git.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        sources.push_back({path, fileText(root + QLatin1Char('/') + path)});
    // Guards against a hollow pass: an empty or nearly empty list would produce few faults or
    // none.
    ASSERT_GT(sources.size(), 100u) << "the sources were not listed";

    QStringList faults;
    // Faults in reading the README and faults of the sources gather in one list, so a single run
    // shows them together.
    const LayeringTable table = readTable(fileText(root + QStringLiteral("/README.md")), faults);
    faults += layeringFaults(table, sources);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A table in the README's form, shared by the cases below.
const QString SmallReadme =
    QStringLiteral("| folder | what |\n"
                   "|---|---|\n"
                   "| `platform/` | not a rule: the layout table |\n"
                   "\n"
                   "| folder | may include |\n"
                   "|---|---|\n"
                   "| `platform/` | |\n"
                   "| `geodata/`, `sheets/` | `platform/` |\n"
                   "| `formats/` | `platform/` |\n"
                   "| `formats/gdal/` | `formats/` |\n"
                   "| `windows/` | `platform/`, `windows/builders/` |\n"
                   "| `windows/builders/` | `platform/` |\n"
                   "| `app/` | `windows/` |\n"
                   "| `tests/` | `*` |\n"
                   "\n"
                   "| include to go | why |\n"
                   "|---|---|\n"
                   "| `formats/gdal/Reading.cpp` → `geodata/Outline.h` | the seam is to be one-way |\n");

// Each row is one small source checked against SmallReadme, with the complete message expected.
// The line numbers count blank and comment lines too: the include of windows/AreaForm.h is the
// third line of its text, hence ":3:".
TEST(LayeringTest, AnIncludeTheTableDoesNotAllowIsNamedWithItsFileLineAndRule)
{
    const struct {
        const char* name;
        const char* path;
        const char* text;
        const char* fault; // empty: allowed
    } rows[] = {
        {"an allowed folder", "geodata/Outline.cpp", "#include \"platform/Numbers.h\"\n", ""},
        {"its own folder", "windows/Form.cpp", "#include \"windows/Form.h\"\n", ""},
        {"a subfolder with a row of its own is another folder", "windows/builders/Window.cpp",
         "#include \"windows/builders/Window.h\"\n\n#include \"windows/AreaForm.h\"\n",
         "windows/builders/Window.cpp:3: includes windows/AreaForm.h, but windows/builders/ may include only "
         "platform/"},
        {"a subfolder without a row of its own is the folder's", "tests/cli/CliTest.cpp",
         "#include \"tests/support/Runner.h\"\n#include \"windows/Form.h\"\n", ""},
        {"a folder allowed allows its subfolders", "app/main.cpp", "#include \"windows/builders/Controls.h\"\n", ""},
        {"a folder of no rule but its own", "platform/File.cpp", "// The file.\n#include \"geodata/Outline.h\"\n",
         "platform/File.cpp:2: includes geodata/Outline.h, but platform/ may include no other folder"},
        {"an include to go, from its own file", "formats/gdal/Reading.cpp",
         "#include \"geodata/Outline.h\"\n#include \"formats/Module.h\"\n", ""},
        {"the same arrow from another file", "formats/gdal/Writing.cpp", "#include \"geodata/Outline.h\"\n",
         "formats/gdal/Writing.cpp:1: includes geodata/Outline.h, but formats/gdal/ may include only formats/"},
        {"another header than the one to go", "formats/gdal/Reading.cpp",
         "#include \"geodata/Outline.h\"\n  #  include \"sheets/Sheet.h\"\n",
         "formats/gdal/Reading.cpp:2: includes sheets/Sheet.h, but formats/gdal/ may include only formats/"},
        {"a folder the table does not name", "stats/Mean.cpp", "#include \"platform/Numbers.h\"\n",
         "stats/Mean.cpp: its folder has no row in the allowed includes"},
        {"a system header and a header of the same folder", "platform/File.cpp",
         "#include <QFile>\n#include \"File.h\"\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList faults;
        const LayeringTable table = readTable(SmallReadme, faults);
        // This also shows that the layout table at the top of SmallReadme is skipped: were its
        // platform/ line read as a rule, the real one would be reported as a second row.
        ASSERT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        std::vector<SourceFile> sources{{QString::fromUtf8(row.path), QString::fromUtf8(row.text)}};
        // The include to go is made, so that only the row's own fault shows.
        if (QString::fromUtf8(row.path) != QStringLiteral("formats/gdal/Reading.cpp"))
            sources.push_back(
                {QStringLiteral("formats/gdal/Reading.cpp"), QStringLiteral("#include \"geodata/Outline.h\"")});
        // An empty fault string stands for an empty list, so allowed cases are checked to give no
        // message at all.
        const QStringList expected = *row.fault ? QStringList{QString::fromUtf8(row.fault)} : QStringList{};
        EXPECT_EQ(layeringFaults(table, sources), expected);
    }
}

// The file of the listed include is present but no longer makes it. The include it does make is
// allowed, so the stale entry is the only fault.
TEST(LayeringTest, AnIncludeToGoThatNoSourceMakesAnyMoreIsToBeStruck)
{
    QStringList faults;
    const LayeringTable table = readTable(SmallReadme, faults);
    const std::vector<SourceFile> sources{
        {QStringLiteral("formats/gdal/Reading.cpp"), QStringLiteral("#include \"formats/Module.h\"\n")}};
    EXPECT_EQ(layeringFaults(table, sources),
              QStringList{QStringLiteral("README.md: formats/gdal/Reading.cpp no longer includes geodata/Outline.h: "
                                         "strike it from the includes to go")});
}

// The texts are as short as possible so that the line numbers can be counted by hand: heading 1,
// dashes 2, first platform/ row 3, second row 4.
TEST(LayeringTest, ATableThatCannotBeReadIsAFault)
{
    const struct {
        const char* name;
        const char* readme;
        const char* fault;
    } rows[] = {
        {"no table", "| folder | what |\n|---|---|\n| `platform/` | numbers |\n",
         "README.md: no table headed \"| folder | may include |\""},
        {"a folder twice", "| folder | may include |\n|---|---|\n| `platform/` | |\n| `platform/` | `stats/` |\n",
         "README.md:4: platform/ has a second row"},
        {"an include to go without its header",
         "| folder | may include |\n|---|---|\n| `platform/` | |\n\n"
         "| include to go | why |\n|---|---|\n| `platform/File.cpp` | no header |\n",
         "README.md:7: an include to go names a source and the header it includes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList faults;
        readTable(QString::fromUtf8(row.readme), faults);
        // Comparing the whole list also checks that one mistake does not set off further messages.
        EXPECT_EQ(faults, QStringList{QString::fromUtf8(row.fault)});
    }
}

} // namespace
} // namespace lignovar::testing
