#include "cli/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/Catalogue.h"
#include "cli/Interruption.h"
#include "cli/TerminalMessages.h"

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Where the save writes: a symbolic link followed to its end, as the save
// follows it, even when that end does not exist yet.
QString resolved(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink() && depth < 128; ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Makes and removes a file in `folder`: the one proof that a file can be
// made there, whoever the user and whatever the file system. The system's
// reason when it cannot.
QString cannotMakeFileIn(const QString& folder) {
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/.tarvik-cli-XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    ::close(fd);
    ::unlink(name.constData());
    return QString();
}

}  // namespace

OutputTarget::OutputTarget() = default;
OutputTarget::~OutputTarget() = default;

bool OutputTarget::fail(const QString& reason) const {
    TerminalMessages::error(catalogue().LANG_0058() + QStringLiteral("\n") + path_ +
                            (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    return false;
}

ExitCode OutputTarget::prepare(const QString& path, bool noClobber) {
    path_ = path;
    noClobber_ = noClobber;
    if (path == QLatin1String("-")) {
        kind_ = Kind::StandardOutput;
        return ExitCode::Ok;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty()) {
        fail(systemReason(ENOENT));
        return ExitCode::FileError;
    }
    if (::stat(name.constData(), &info) != 0) {
        if (errno != ENOENT) {
            fail(systemReason(errno));
            return ExitCode::FileError;
        }
        // A new name: its folder must take a new file.
        kind_ = Kind::Replace;
        const QString reason = cannotMakeFileIn(QFileInfo(resolved(path)).absolutePath());
        if (!reason.isEmpty()) {
            fail(reason);
            return ExitCode::FileError;
        }
        return ExitCode::Ok;
    }
    if (S_ISDIR(info.st_mode)) {
        fail(systemReason(EISDIR));
        return ExitCode::FileError;
    }
    if (S_ISREG(info.st_mode)) {
        kind_ = Kind::Replace;
        if (noClobber) {
            fail(QStringLiteral("the file exists (--no-clobber)"));
            return ExitCode::FileError;
        }
        // The file is replaced by a new one made beside it, which needs the
        // folder; a file the user made read-only is not replaced.
        QString reason = ::access(name.constData(), W_OK) == 0 ? QString() : systemReason(errno);
        if (reason.isEmpty()) reason = cannotMakeFileIn(QFileInfo(resolved(path)).absolutePath());
        if (!reason.isEmpty()) {
            fail(reason);
            return ExitCode::FileError;
        }
        return ExitCode::Ok;
    }
    // A whole disk is no place for a data file.
    if (S_ISBLK(info.st_mode)) {
        fail(QStringLiteral("a block device is not written"));
        return ExitCode::FileError;
    }
    kind_ = Kind::Stream;
    int fd = -1;
    {
        // A FIFO keeps the open waiting until a reader comes.
        const Interruption::AtOnce atOnce;
        fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        fail(systemReason(errno));
        return ExitCode::FileError;
    }
    stream_ = std::make_unique<QFile>();
    if (!stream_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(stream_->errorString());
        return ExitCode::FileError;
    }
    return ExitCode::Ok;
}

bool OutputTarget::write(const DataSet& data, DataFile::Encoding encoding,
                         TerminalMessages& messages) {
    QString replaced;
    QString error;
    bool written = false;
    switch (kind_) {
        case Kind::StandardOutput: {
            QByteArray bytes;
            {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                written = DataFile::writeDataFile(buffer, data, &replaced, encoding);
            }
            if (written) {
                const Interruption::AtOnce atOnce;
                QFile out;
                written = out.open(stdout, QIODevice::WriteOnly) &&
                          out.write(bytes) == bytes.size() && out.flush();
                if (!written) error = out.errorString();
            }
            break;
        }
        case Kind::Replace: {
            // Another may have made the file since it was looked at.
            if (noClobber_ && QFileInfo::exists(path_))
                return fail(QStringLiteral("the file exists (--no-clobber)"));
            DataFile::SaveReport report;
            written = DataFile::saveDataFile(path_, data, &report, encoding);
            error = report.error;
            replaced = report.replaced;
            break;
        }
        case Kind::Stream: {
            const Interruption::AtOnce atOnce;
            written = stream_ && DataFile::writeDataFile(*stream_, data, &replaced, encoding);
            if (!written && stream_) error = stream_->errorString();
            if (stream_) stream_->close();
            break;
        }
    }
    if (!written) return fail(error);
    if (!replaced.isEmpty())
        messages.warning(catalogue().LANG_0137() + QStringLiteral("\r\n\r\n") + replaced);
    return true;
}
