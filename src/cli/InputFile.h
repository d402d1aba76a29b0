#pragma once

#include <QString>
#include <memory>

class DataSet;

// The data file a command reads (convert, summary).
namespace InputFile {

// What keeps `path` from being read, before a byte of it is: the system's
// reason ("No such file or directory", "Permission denied"), "Is a
// directory", or that it is no regular file (a FIFO, a device), which is
// never opened. Empty when it can be read.
QString problem(const QString& path);

// The data file at `path`, read as the window reads it; null, the user told
// why with the file's name, when it cannot be read or is no data file.
std::shared_ptr<DataSet> read(const QString& path);

}  // namespace InputFile
