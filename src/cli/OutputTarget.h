#pragma once

#include <QString>
#include <memory>

#include "cli/ExitCode.h"
#include "files/DataFile.h"

class DataSet;
class QFile;
class TerminalMessages;

// The file -o names, looked at before any logger is touched so that a
// logger's data is never read, nor its recording stopped, for a file that
// cannot be written. A new name or an existing regular file is written beside
// and moved into place whole, as the window saves (an existing one is
// replaced; with --no-clobber it is refused). What exists and is no regular
// file (a FIFO, /dev/null, a terminal) is written into as a stream and stays
// what it is. A symbolic link is followed: the link stays, its target is
// written by the same rules. "-" is standard output.
class OutputTarget {
  public:
    OutputTarget();
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Checks that `path` can be written (a file made and removed beside
    // it), or opens the stream, which for a FIFO waits for its reader. Ok, or
    // the failure told.
    ExitCode prepare(const QString& path, bool noClobber);

    // Writes the data set as the data window's save writes it; false, the
    // user told, when it could not be written. Characters the code page
    // cannot hold are told through `messages`.
    bool write(const DataSet& data, DataFile::Encoding encoding, TerminalMessages& messages);

    const QString& path() const { return path_; }

  private:
    enum class Kind { StandardOutput, Replace, Stream };

    bool fail(const QString& reason) const;

    Kind kind_ = Kind::Replace;
    QString path_;
    bool noClobber_ = false;
    std::unique_ptr<QFile> stream_;
};
