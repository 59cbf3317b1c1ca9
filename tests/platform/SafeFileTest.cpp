// The one writer of the program's files: the whole new content or the old
// file byte for byte, the reason said, no temporary left, nodes that are not
// regular files refused.

#include "platform/SafeFile.h"
#include "platform/SafeFileSystemCalls.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace lignovar {
namespace {

using testing::fileBytes;
using testing::FullFileSystem;

// A test may overwrite entries of the table that safeFileSystemCalls() returns by reference, to
// make one system call fail. The table outlives the test, so the fixture copies it while being
// built and TearDown() puts the copy back.
class SafeFileTest : public testing::LignovarTest {
protected:
    void TearDown() override
    {
        // GoogleTest runs TearDown() after a failed ASSERT too, so a test that stops halfway does
        // not hand its failing call to the next one.
        safeFileSystemCalls() = original_;
        LignovarTest::TearDown();
    }

    QString inScratch(const QString& name) { return scratchDirectory() + QLatin1Char('/') + name; }
    // Goes through QFile, not through the writer under test, so the starting content does not
    // depend on the code being checked. A failed ASSERT here leaves this helper but not the test
    // that called it.
    void writing(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QStringList entries()
    {
        // Hidden brings in names that begin with a point; System brings in pipes, devices and
        // dangling links, which QDir otherwise leaves out. Without both, a leftover temporary
        // could go unseen and the counts of special nodes would be wrong. QDir sorts by name, so
        // lists can be compared directly.
        return QDir(scratchDirectory())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The message of the FileWriteError that writing path throws.
    static QString failureOf(const QString& path, const QByteArray& bytes)
    {
        try {
            writeFileSafely(path, bytes);
        } catch (const FileWriteError& e) {
            return QString::fromUtf8(e.what());
        }
        // Equal to no expected message, so a write that wrongly succeeds shows up as a mismatch in
        // the caller's EXPECT_EQ.
        return QStringLiteral("<no failure>");
    }

private:
    SafeFileSystemCalls original_ = safeFileSystemCalls();
};

// The CR LF endings would expose any conversion of line ends on the way to the disk.
const QByteArray oldBytes = "old content\r\nkept byte for byte\r\n";
// 37 + 9000 = 9037 bytes against the 33 of oldBytes, so a partly written file cannot pass for
// either content.
const QByteArray newBytes = QByteArray("new content, longer than the old one ") + QByteArray(9000, 'n');

TEST_F(SafeFileTest, WritesANewFileAndReplacesAnOldOneWholeKeepingItsPermissions)
{
    const QString fresh = inScratch(QStringLiteral("new.txt"));
    writeFileSafely(fresh, newBytes);
    EXPECT_EQ(fileBytes(fresh), newBytes);
    // The umask can be read only by setting it, hence the change to 0 and straight back. With a
    // mask of 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "a new file gets what the umask allows";

    const QString old = inScratch(QStringLiteral("old.txt"));
    writing(old, QByteArray(20000, 'x'));
    // chmod() is not subject to the umask, so the file has exactly 0640. Under the common mask 022
    // a newly created file would get 0644, which tells kept permissions from default ones.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    writeFileSafely(old, oldBytes);
    EXPECT_EQ(fileBytes(old), oldBytes) << "the longer old content leaves no tail";
    ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // Empty content is a valid write: the file shrinks to zero bytes and, as the listing below
    // shows, stays in the folder.
    writeFileSafely(old, QByteArray());
    EXPECT_EQ(fileBytes(old), QByteArray());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("new.txt"), QStringLiteral("old.txt")}));
}

TEST_F(SafeFileTest, SymbolicLinkToARegularFileReplacesTheTargetAndStaysALink)
{
    ASSERT_TRUE(QDir(scratchDirectory()).mkdir(QStringLiteral("elsewhere")));
    const QString target = inScratch(QStringLiteral("elsewhere/target.txt"));
    writing(target, oldBytes);
    const QString link = inScratch(QStringLiteral("link.txt"));
    // The link text is relative, so it is resolved from the folder that holds the link, not from
    // the working directory of the process.
    ASSERT_TRUE(QFile::link(QStringLiteral("elsewhere/target.txt"), link));

    writeFileSafely(link, newBytes);

    EXPECT_EQ(fileBytes(target), newBytes);
    // A rename onto the link's own path would put a regular file in its place, so the writer has
    // to follow the link first and replace the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(inScratch(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("target.txt")});
}

TEST_F(SafeFileTest, TargetsThatAreNotRegularFilesAreRefusedUntouched)
{
    const QString folder = inScratch(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = inScratch(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString dangling = inScratch(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(QStringLiteral("no-such-file"), dangling));
    const QString linkToFifo = inScratch(QStringLiteral("link-to-fifo"));
    ASSERT_TRUE(QFile::link(QStringLiteral("fifo"), linkToFifo));
    // A character device like /dev/null, where the system lets a test make one.
    const QString device = inScratch(QStringLiteral("device"));
    // Making a device node usually needs privileges. The result is kept because the case list, the
    // later lstat() and the final count all depend on it.
    const bool deviceMade = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* name;
        QString path;
        QString message;
        bool french = false;
    };
    std::vector<Case> cases = {
        {"folder", folder, QStringLiteral("the file cannot be created: %1 (it is a folder, not a regular file)")},
        {"named pipe", fifo, QStringLiteral("the file cannot be created: %1 (it is a named pipe, not a regular file)")},
        {"link to a named pipe", linkToFifo,
         QStringLiteral("the file cannot be created: %1 (it is a named pipe, not a regular file)")},
        {"dangling link", dangling,
         QStringLiteral("the file cannot be created: %1 (the symbolic link leads to no file)")},
        {"named pipe, French", fifo,
         QStringLiteral("le fichier ne peut pas être créé : %1 (c'est un tube nommé, pas un fichier ordinaire)"), true},
    };
    if (deviceMade)
        cases.push_back(
            {"device", device, QStringLiteral("the file cannot be created: %1 (it is a device, not a regular file)")});
    else
        std::printf("device case skipped: mknod refused (%s)\n", std::strerror(errno));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case in both directions, so that the device case, which comes after the
        // French one, is in English again.
        c.french ? useFrench() : useEnglish();
        EXPECT_EQ(failureOf(c.path, newBytes), c.message.arg(c.path));
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    struct stat status {};
    // lstat() examines the node without opening it; opening a pipe to read would block until some
    // process opened it for writing.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    if (deviceMade) {
        ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    // Writing through the dangling link could have created its target; the refusal must leave that
    // name absent.
    EXPECT_FALSE(QFileInfo::exists(inScratch(QStringLiteral("no-such-file"))));
    // Folder, pipe, dangling link and link to the pipe make four, the device a fifth. A leftover
    // temporary would add one more.
    EXPECT_EQ(entries().size(), deviceMade ? 5 : 4) << entries().join(QLatin1Char(' ')).toStdString();
}

// Each step of the disk failing in turn, as a full disk, a failing flush, a
// network file system refusing the close or a rename across devices do.
TEST_F(SafeFileTest, AFailingStepKeepsTheOldFileByteForByteAndSaysWhy)
{
    // Static, so that the lambdas below can reach the counters without capturing them; a lambda
    // with captures could not become the plain function pointer in Case::breaking.
    static int failingCall = 0; // the write call that fails, counted from 1
    static int callsSoFar = 0;
    struct Case {
        const char* name;
        void (*breaking)(SafeFileSystemCalls&);
        const char* reason;
    };
    const Case cases[] = {
        {"first write finds the disk full",
         [](SafeFileSystemCalls& calls) {
             failingCall = 1;
             calls.write = [](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         "No space left on device"},
        {"a short write, then the disk is full",
         [](SafeFileSystemCalls& calls) {
             // If the writer asks for all 9037 bytes at once, the first call takes 4518 and the
             // second fails. A writer that took the short count for success would never make the
             // second call and would report nothing.
             failingCall = 2;
             calls.write = [](int fd, const void* bytes, size_t count) -> ssize_t {
                 if (++callsSoFar == failingCall) {
                     errno = ENOSPC;
                     return -1;
                 }
                 return ::write(fd, bytes, count / 2);
             };
         },
         "No space left on device"},
        {"the flush to the disk fails",
         [](SafeFileSystemCalls& calls) {
             calls.fsync = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         "Input/output error"},
        {"the close reports a late write error",
         [](SafeFileSystemCalls& calls) {
             // The descriptor is really closed before the error is reported, so the test leaks
             // none. errno is set afterwards because close() may change it.
             calls.close = [](int fd) {
                 ::close(fd);
                 errno = EDQUOT;
                 return -1;
             };
         },
         "Disk quota exceeded"},
        {"the rename is refused",
         [](SafeFileSystemCalls& calls) {
             // By now the temporary holds the complete new content, so this case shows that it is
             // removed even when only the last step fails.
             calls.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         },
         "Invalid cross-device link"},
    };
    const SafeFileSystemCalls system = safeFileSystemCalls();
    const QString old = inScratch(QStringLiteral("exp.txt"));
    const QString fresh = inScratch(QStringLiteral("new.txt"));
    writing(old, oldBytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from working calls. Otherwise the failing write of the second case
        // would still be there in the third, and hide the flush error behind a full disk.
        safeFileSystemCalls() = system;
        callsSoFar = 0;
        c.breaking(safeFileSystemCalls());
        EXPECT_EQ(failureOf(old, newBytes), QStringLiteral("the file cannot be written: ") + old + QStringLiteral(" (")
                                                + QLatin1String(c.reason)
                                                + QStringLiteral("). The previous file is unchanged."));
        EXPECT_EQ(fileBytes(old), oldBytes);
        // The failing write is found by equality with failingCall. Left at 2 by the first save,
        // the counter would go on to 3 and the second save would never meet its failure.
        callsSoFar = 0;
        EXPECT_EQ(failureOf(fresh, newBytes), QStringLiteral("the file cannot be created: ") + fresh
                                                  + QStringLiteral(" (") + QLatin1String(c.reason) + QLatin1Char(')'));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("exp.txt")}) << "no temporary file, no new file";
    }
    useFrench();
    safeFileSystemCalls() = system;
    // The case whose flush fails. The sentence around the reason is translated, the system's own
    // text for EIO stays in English.
    cases[2].breaking(safeFileSystemCalls());
    EXPECT_EQ(failureOf(old, newBytes),
              QStringLiteral("le fichier ne peut pas être écrit : ") + old
                  + QStringLiteral(" (Input/output error). Le fichier précédent est inchangé."));
}

// Files that belong together: replaced as one, or each as it was.
TEST_F(SafeFileTest, FilesReplacedTogetherAllTakeTheirPlaceOrAllStayAsTheyWere)
{
    const QString first = inScratch(QStringLiteral("stand.dbf"));
    const QString fresh = inScratch(QStringLiteral("stand.prj"));
    const QString last = inScratch(QStringLiteral("stand.shp"));
    // The digit at the end differs from file to file, so contents that landed under the wrong name
    // would be noticed.
    const std::vector<std::pair<QString, QByteArray>> files{
        {first, newBytes + "1"}, {fresh, newBytes + "2"}, {last, newBytes + "3"}};
    static int renames;
    static int failingFrom; // the rename calls from this one on fail, counted from 1
    static int failingTo;
    struct Case {
        const char* name;
        int from, to;
        QString message;
    };
    // Renames 1, 2 and 3 put dbf, prj and shp in place. In the first case number 2 fails and the
    // later ones work, so dbf goes back. In the second, number 3 fails and so does number 4, the
    // one that would restore dbf.
    const Case cases[] = {
        {"the second file cannot take its place", 2, 2,
         QStringLiteral("the file cannot be written: %1 (Input/output error). The previous files are unchanged.")
             .arg(fresh)},
        {"the last one cannot, nor can the first be put back", 3, 4,
         QStringLiteral("the file cannot be written: %1 (Input/output error). These files of the same save could "
                        "not be put back as they were: %2 (Input/output error).")
             .arg(last, first)},
    };
    const SafeFileSystemCalls system = safeFileSystemCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both old files are written afresh and the new one removed, so a case does not depend on
        // what the one before left behind.
        writing(first, oldBytes + "1");
        QFile::remove(fresh);
        writing(last, oldBytes + "3");
        renames = 0;
        failingFrom = c.from;
        failingTo = c.to;
        safeFileSystemCalls().rename = [](const char* from, const char* to) {
            ++renames;
            if (renames >= failingFrom && renames <= failingTo) {
                errno = EIO;
                return -1;
            }
            return ::rename(from, to);
        };
        QString message = QStringLiteral("<no failure>");
        try {
            writeFilesSafely(files);
        } catch (const FileWriteError& e) {
            message = QString::fromUtf8(e.what());
        }
        // Put back before the checks and before the next case installs its own failing rename.
        safeFileSystemCalls() = system;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(fileBytes(last), oldBytes + "3");
        EXPECT_FALSE(QFile::exists(fresh)) << "a file that did not exist goes again";
        if (c.from == 2)
            EXPECT_EQ(fileBytes(first), oldBytes + "1");
        else
            EXPECT_EQ(fileBytes(first), newBytes + "1") << "the file that could not be put back, named";
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("stand.dbf"), QStringLiteral("stand.shp")}))
            << "no temporary file";
    }
    writeFilesSafely(files);
    for (const auto& [path, bytes] : files)
        EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_EQ(entries().size(), 3);
}

TEST_F(SafeFileTest, MissingFolderAndTooLongANameAreReportedWithTheSystemsReason)
{
    const QString missing = inScratch(QStringLiteral("missing/exp.txt"));
    EXPECT_EQ(failureOf(missing, newBytes), QStringLiteral("the file cannot be created: ") + missing
                                                + QStringLiteral(" (No such file or directory)"));
    // The name fits, the temporary name beside it does not.
    const QString longName = inScratch(QString(250, QLatin1Char('r')) + QStringLiteral(".txt"));
    // 250 + 4 = 254 bytes, just under the 255 that common Linux file systems allow for a name, so
    // QFile can still create it.
    writing(longName, oldBytes);
    EXPECT_EQ(failureOf(longName, newBytes),
              QStringLiteral("the file cannot be written: ") + longName
                  + QStringLiteral(" (File name too long). The previous file is unchanged."));
    EXPECT_EQ(fileBytes(longName), oldBytes);
}

TEST_F(SafeFileTest, FullFileSystemKeepsTheOldFileAndCreatesNoEmptyOne)
{
    const QString mountPoint = inScratch(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const FullFileSystem disk(mountPoint, {{QStringLiteral("exp.txt"), oldBytes}});
    // No mount means the system does not allow this test, which is a skip. A reason given in spite
    // of a mount is a failure, caught by the next line.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    ASSERT_TRUE(disk.whyNot().isEmpty()) << disk.whyNot().toStdString();

    EXPECT_EQ(failureOf(disk.path(QStringLiteral("exp.txt")), newBytes),
              QStringLiteral("the file cannot be written: ") + disk.path(QStringLiteral("exp.txt"))
                  + QStringLiteral(" (No space left on device). The previous file is unchanged."));
    EXPECT_EQ(fileBytes(disk.path(QStringLiteral("exp.txt"))), oldBytes);
    EXPECT_EQ(failureOf(disk.path(QStringLiteral("new.txt")), newBytes),
              QStringLiteral("the file cannot be created: ") + disk.path(QStringLiteral("new.txt"))
                  + QStringLiteral(" (No space left on device)"));
    // A full disk can still accept an empty directory entry, so new.txt could exist without
    // content; the listing rules that out. The filler file is not among those this test asked for,
    // but belongs to the full disk.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("exp.txt"), QStringLiteral("filler")}));
}

} // namespace
} // namespace lignovar
