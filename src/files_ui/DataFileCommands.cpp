#include "files_ui/DataFileCommands.h"

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "files/DataFile.h"
#include "files_ui/SaveChoiceDialog.h"
#include "files_ui/ScalingDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace DataFileCommands {
namespace {

// Asks "… は保存されません。" / "保存しますか？"; true on Yes.
bool ConfirmSave(const QString& notSaved, QWidget* owner) {
    const QString text = notSaved + QStringLiteral("\r\n") + Langage().LANG_SaveDataQ();
    return Platform::messages().show(text, MessageButtons::YesNo, owner) == MessageAnswer::Yes;
}

}  // namespace

bool SaveData(DataSet& data, QWidget* owner) {
    const Catalogue& l = Langage();
    const std::shared_ptr<Series> channel = data.DataValue(1);
    ChannelScaling* scaling = nullptr;
    if (channel && channel->SUB_DATA_KIND.ScalingValue &&
        channel->SUB_DATA_KIND.ScalingValue->Enabled)
        scaling = &*channel->SUB_DATA_KIND.ScalingValue;

    if (scaling) {
        SaveChoiceDialog choice(owner);
        switch (choice.GetScalingFileType()) {
            case SaveChoiceDialog::BEFORE:
                if (!ConfirmSave(l.LANG_ConvertedDataNotSaved(), owner)) return false;
                break;
            case SaveChoiceDialog::AFTER:
                if (!ConfirmSave(l.LANG_OriginalDataNotSaved(), owner)) return false;
                scaling = nullptr;
                break;
            default:
                return false;
        }
    }
    // The measured values are saved with the conversion off for the time of
    // the save; it is on again however the save ends.
    struct Restore {
        ChannelScaling* scaling;
        ~Restore() {
            if (scaling) scaling->Enabled = true;
        }
    } restore{scaling};
    if (scaling) scaling->Enabled = false;

    const QString path = DataFile::AskSaveFileName(DataFile::DefaultFileName(data), owner);
    if (path.isEmpty()) return false;
    DataFile::SaveReport report;
    if (!DataFile::SaveDataFile(path, data, &report)) {
        Platform::messages().show(
            l.LANG_0058() + QStringLiteral("\r\n") + path + QStringLiteral(": ") + report.error,
            MessageButtons::Ok, owner);
        return false;
    }
    data.FileSaveFlag = true;
    // Told once for the whole file, with every character that became "?".
    if (!report.replaced.isEmpty())
        Platform::messages().show(l.LANG_0137() + QStringLiteral("\r\n\r\n") + report.replaced,
                                  MessageButtons::Ok, owner);
    return true;
}

bool ConvertData(DataSet& data, QWidget* owner) {
    const std::shared_ptr<Series> channel = data.DataValue(1);
    if (!channel || !channel->SUB_DATA_KIND.ScalingChangeEnabled()) return false;
    ScalingDialog dialog(owner);
    return dialog.SetData(channel->SUB_DATA_KIND);
}

}  // namespace DataFileCommands
