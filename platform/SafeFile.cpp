// The safe writer works on the POSIX calls directly: Qt's QSaveFile does not
// report a failed flush of its buffer at commit, so a full disk left an empty
// file behind a successful commit.

#include "platform/SafeFile.h"

#include "platform/Platform.h"
#include "platform/SafeFileSystemCalls.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lignovar {
namespace {

ssize_t systemWrite(int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }
int systemFsync(int fd) { return ::fsync(fd); }
int systemClose(int fd) { return ::close(fd); }
int systemRename(const char* from, const char* to) { return ::rename(from, to); }

QString systemReason(int error) { return QString::fromLocal8Bit(std::generic_category().message(error).c_str()); }

// One message shape for every failure: what could not be done to which file,
// and why.
[[noreturn]] void failing(const QString& path, bool existed, const QString& reason)
{
    QString message = existed ? chooseText(QStringLiteral("the file cannot be written: "),
                                           QStringLiteral("le fichier ne peut pas être écrit : "))
                              : chooseText(QStringLiteral("the file cannot be created: "),
                                           QStringLiteral("le fichier ne peut pas être créé : "));
    message += path + QStringLiteral(" (") + reason + QLatin1Char(')');
    if (existed)
        message += chooseText(QStringLiteral(". The previous file is unchanged."),
                              QStringLiteral(". Le fichier précédent est inchangé."));
    throw FileWriteError(message.toStdString());
}

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return chooseText(QStringLiteral("it is a folder, not a regular file"),
                          QStringLiteral("c'est un dossier, pas un fichier ordinaire"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return chooseText(QStringLiteral("it is a device, not a regular file"),
                          QStringLiteral("c'est un périphérique, pas un fichier ordinaire"));
    if (S_ISFIFO(mode))
        return chooseText(QStringLiteral("it is a named pipe, not a regular file"),
                          QStringLiteral("c'est un tube nommé, pas un fichier ordinaire"));
    return chooseText(QStringLiteral("it is not a regular file"), QStringLiteral("ce n'est pas un fichier ordinaire"));
}

// The file the bytes go to: the path itself, or the regular file a symbolic
// link leads to. Anything else that exists there is refused untouched.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat status {};
};

Target resolvingTarget(const QString& path)
{
    Target target;
    target.path = QFile::encodeName(path);
    if (target.path.isEmpty())
        failing(path, false, systemReason(ENOENT));
    if (::lstat(target.path.constData(), &target.status) != 0) {
        if (errno != ENOENT)
            failing(path, false, systemReason(errno));
        return target;
    }
    if (S_ISLNK(target.status.st_mode)) {
        // A buffer of known size: the fortified realpath checks it.
        std::array<char, PATH_MAX> resolved{};
        if (!::realpath(target.path.constData(), resolved.data()))
            failing(path, false,
                    errno == ENOENT ? chooseText(QStringLiteral("the symbolic link leads to no file"),
                                                 QStringLiteral("le lien symbolique ne mène à aucun fichier"))
                                    : systemReason(errno));
        target.path = resolved.data();
        if (::stat(target.path.constData(), &target.status) != 0)
            failing(path, false, systemReason(errno));
    }
    if (!S_ISREG(target.status.st_mode))
        failing(path, false, notRegularReason(target.status.st_mode));
    target.exists = true;
    return target;
}

// "dir/.name.XXXXXX" beside the target, so that the rename stays on one file
// system and is atomic.
QByteArray temporaryTemplate(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    const QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    return folder + (folder.endsWith('/') ? "" : "/") + '.' + name + ".XXXXXX";
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The open temporary file; removed unless it took the target's place.
class Temporary {
public:
    explicit Temporary(QByteArray name, int fd) : name_(std::move(name)), fd_(fd) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(name_.constData());
    }

    int fd() const { return fd_; }
    const char* name() const { return name_.constData(); }
    // The descriptor is given up whether close succeeds or not.
    int close()
    {
        const int result = safeFileSystemCalls().close(fd_);
        fd_ = -1;
        return result;
    }
    void committed() { committed_ = true; }

private:
    QByteArray name_;
    int fd_;
    bool committed_ = false;
};

bool writingAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = safeFileSystemCalls().write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A new content written and flushed beside its target, ready to take its
// place.
struct Prepared {
    QString path;
    Target target;
    std::unique_ptr<Temporary> temporary;
};

// The temporary file beside target holding bytes, with the given mode;
// failing throws for path.
std::unique_ptr<Temporary> writingBeside(const QString& path, const Target& target, mode_t mode,
                                         const QByteArray& bytes)
{
    QByteArray name = temporaryTemplate(target.path);
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        failing(path, target.exists, systemReason(errno));
    auto temporary = std::make_unique<Temporary>(std::move(name), fd);
    const auto failed = [&] { failing(path, target.exists, systemReason(errno)); };
    if (::fchmod(temporary->fd(), mode) != 0)
        failed();
    if (target.exists && ::fchown(temporary->fd(), target.status.st_uid, target.status.st_gid) != 0) {
        // Only root may give the file away; everyone else keeps their own.
    }
    if (!writingAll(temporary->fd(), bytes))
        failed();
    // A file system that cannot sync this file says EINVAL: nothing to flush.
    if (safeFileSystemCalls().fsync(temporary->fd()) != 0 && errno != EINVAL)
        failed();
    if (temporary->close() != 0)
        failed();
    return temporary;
}

Prepared preparing(const QString& path, const QByteArray& bytes)
{
    Prepared prepared{path, resolvingTarget(path), nullptr};
    // The new file keeps the old one's permissions and, where allowed (root),
    // its owner; a new file gets what the umask lets a shell redirection give.
    const mode_t mode = prepared.target.exists ? prepared.target.status.st_mode & 07777 : 0666 & ~currentUmask();
    prepared.temporary = writingBeside(path, prepared.target, mode, bytes);
    return prepared;
}

// The old content of an existing target, kept beside it so that it can be
// put back.
std::unique_ptr<Temporary> keepingOldContent(const Prepared& prepared)
{
    QFile old(QFile::decodeName(prepared.target.path));
    if (!old.open(QIODevice::ReadOnly))
        failing(prepared.path, true, old.errorString());
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        failing(prepared.path, true, old.errorString());
    return writingBeside(prepared.path, prepared.target, prepared.target.status.st_mode & 07777, bytes);
}

} // namespace

SafeFileSystemCalls& safeFileSystemCalls()
{
    static SafeFileSystemCalls calls{&systemWrite, &systemFsync, &systemClose, &systemRename};
    return calls;
}

void writeFileSafely(const QString& path, const QByteArray& bytes)
{
    const Prepared prepared = preparing(path, bytes);
    if (safeFileSystemCalls().rename(prepared.temporary->name(), prepared.target.path.constData()) != 0)
        failing(path, prepared.target.exists, systemReason(errno));
    prepared.temporary->committed();
}

void writeFilesSafely(const std::vector<std::pair<QString, QByteArray>>& files)
{
    // Every new content and every old one on the disk before anything is
    // replaced.
    std::vector<Prepared> prepared;
    std::vector<std::unique_ptr<Temporary>> kept;
    for (const auto& [path, bytes] : files)
        prepared.push_back(preparing(path, bytes));
    for (const Prepared& file : prepared)
        kept.push_back(file.target.exists ? keepingOldContent(file) : nullptr);

    for (size_t i = 0; i < prepared.size(); ++i) {
        const Prepared& file = prepared[i];
        if (safeFileSystemCalls().rename(file.temporary->name(), file.target.path.constData()) == 0) {
            file.temporary->committed();
            continue;
        }
        const QString reason = systemReason(errno);
        const bool anyExisted =
            std::any_of(prepared.begin(), prepared.end(), [](const Prepared& each) { return each.target.exists; });
        // The files replaced so far get their old content back; those that
        // did not exist go again.
        QStringList notPutBack;
        for (size_t j = 0; j < i; ++j) {
            const QByteArray& target = prepared[j].target.path;
            const bool restored = kept[j] ? safeFileSystemCalls().rename(kept[j]->name(), target.constData()) == 0
                                          : ::unlink(target.constData()) == 0;
            if (restored && kept[j])
                kept[j]->committed();
            if (!restored)
                notPutBack.append(prepared[j].path + QStringLiteral(" (") + systemReason(errno) + QLatin1Char(')'));
        }
        if (notPutBack.isEmpty() && (prepared.size() == 1 || !anyExisted))
            failing(file.path, anyExisted, reason);
        QString message = chooseText(QStringLiteral("the file cannot be written: "),
                                     QStringLiteral("le fichier ne peut pas être écrit : "))
                          + file.path + QStringLiteral(" (") + reason + QLatin1Char(')');
        if (notPutBack.isEmpty())
            message += chooseText(QStringLiteral(". The previous files are unchanged."),
                                  QStringLiteral(". Les fichiers précédents sont inchangés."));
        else
            message += chooseText(QStringLiteral(". These files of the same save could not be put back as they were: "),
                                  QStringLiteral(". Ces fichiers du même enregistrement n'ont pas pu être remis "
                                                 "comme avant : "))
                       + notPutBack.join(QStringLiteral(", ")) + QLatin1Char('.');
        throw FileWriteError(message.toStdString());
    }
}

} // namespace lignovar
