/*
 * Runs the data window's save and conversion commands on channel 1 of a data set. Saving first
 * settles whether a conversion in force on channel 1 is kept out of the file, then asks for the
 * path and encoding, writes the file and reports the result. A scope guard turns the conversion
 * back on at every return. Converting hands channel 1's kind to the conversion dialog.
 */
#include "files_ui/DataFileCommands.h"

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "files/DataFile.h"
#include "files/RecentFiles.h"
#include "files_ui/SaveChoiceDialog.h"
#include "files_ui/ScalingDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace DataFileCommands {
namespace {

// Asks "… は保存されません。" / "保存しますか？"; true on Yes.
bool confirmSave(const QString& notSaved, QWidget* owner) {
    const QString text = notSaved + QStringLiteral("\r\n") + catalogue().LANG_SaveDataQ();
    return Platform::messages().show(text, MessageButtons::YesNo, owner) == MessageAnswer::Yes;
}

}  // namespace

bool saveData(DataSet& data, QWidget* owner) {
    const Catalogue& l = catalogue();
    const std::shared_ptr<Series> channel = data.dataValue(1);
    // Non-null only when channel 1 exists and its conversion is enabled; from here on it names the
    // conversion to switch off for the save and back on afterwards.
    ChannelScaling* scaling = nullptr;
    if (channel && channel->kind.scalingValue && channel->kind.scalingValue->enabled)
        scaling = &*channel->kind.scalingValue;

    if (scaling) {
        SaveChoiceDialog choice(owner);
        switch (choice.scalingFileType()) {
            case SaveChoiceDialog::BEFORE:
                if (!confirmSave(l.LANG_ConvertedDataNotSaved(), owner)) return false;
                break;
            // BEFORE keeps scaling set, so the file gets the measured values; AFTER clears it, so
            // the conversion stays on and the file gets the converted values.
            case SaveChoiceDialog::AFTER:
                if (!confirmSave(l.LANG_OriginalDataNotSaved(), owner)) return false;
                scaling = nullptr;
                break;
            // CANCELLED, which includes closing the dialog, ends the save with nothing written.
            default:
                return false;
        }
    }
    // The measured values are saved with the conversion off for the time of
    // the save; it is on again however the save ends.
    struct Restore {
        ChannelScaling* scaling;
        ~Restore() {
            if (scaling) scaling->enabled = true;
        }
    } restore{scaling};
    // Switched off only after the guard holds the pointer, so no return below can leave it off.
    if (scaling) scaling->enabled = false;

    DataFile::Encoding encoding = DataFile::Encoding::ShiftJis;
    const QString path =
        DataFile::askSaveFileName(DataFile::defaultFileName(data), owner, &encoding);
    if (path.isEmpty()) return false;
    DataFile::SaveReport report;
    if (!DataFile::saveDataFile(path, data, &report, encoding)) {
        Platform::messages().show(
            l.LANG_0058() + QStringLiteral("\r\n") + path + QStringLiteral(": ") + report.error,
            MessageButtons::Ok, owner);
        return false;
    }
    // Reached only after a successful write; a failed one returns above and leaves the flag as it
    // was.
    data.fileSaveFlag = true;
    RecentFiles::add(path);
    // Told once for the whole file, with every character that became "?".
    if (!report.replaced.isEmpty())
        Platform::messages().show(l.LANG_0137() + QStringLiteral("\r\n\r\n") + report.replaced,
                                  MessageButtons::Ok, owner);
    return true;
}

bool convertData(DataSet& data, QWidget* owner) {
    const std::shared_ptr<Series> channel = data.dataValue(1);
    if (!channel || !channel->kind.scalingChangeEnabled()) return false;
    ScalingDialog dialog(owner);
    return dialog.setData(channel->kind);
}

}  // namespace DataFileCommands
