/*
 * Reads the data file a command names: DataFile first checks whether the path can be read, then
 * the file is read, and any failure is told on standard error together with the path.
 */
#include "cli/InputFile.h"

#include <cerrno>
#include <cstring>

#include "catalogue/Catalogue.h"
#include "cli/Interruption.h"
#include "cli/TerminalMessages.h"
#include "data/DataSet.h"
#include "files/DataFile.h"

namespace InputFile {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void tell(const QString& path, const QString& reason) {
    TerminalMessages::error(catalogue().LANG_0057() + QStringLiteral("\n") + path +
                            QStringLiteral(": ") + reason);
}

}  // namespace

QString problem(const QString& path) {
    const DataFile::ReadCheck check = DataFile::checkReadable(path);
    // A folder gets the system's own wording for EISDIR rather than a reason of its own.
    if (check.folder) return systemReason(EISDIR);
    if (check.notRegular) return QStringLiteral("not a regular file");
    if (check.error != 0) return systemReason(check.error);
    return QString();
}

std::shared_ptr<DataSet> read(const QString& path) {
    // Reading leaves nothing to undo: a signal ends it at once.
    const Interruption::AtOnce atOnce;
    const QString reason = problem(path);
    if (!reason.isEmpty()) {
        tell(path, reason);
        return nullptr;
    }
    std::shared_ptr<DataSet> data = DataFile::readDataFile(path);
    // The test finds .csv anywhere in the path, so data.csv.old counts as having it and is called
    // no data file.
    if (!data)
        tell(path, path.contains(QStringLiteral(".csv"))
                       ? QStringLiteral("not a data file this application reads")
                       : QStringLiteral("the name has no .csv"));
    return data;
}

}  // namespace InputFile
