/*
 * Gives the fuzz targets a scratch folder, made once per process under /dev/shm when that is a
 * writable folder and otherwise under the system temp folder, and installs a settings store inside
 * it plus message boxes that answer without waiting. installPlatform must run before a parser
 * reaches the platform services; its static flag makes every later call return at once.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace Fuzz {

namespace {

// Every question is answered No, every notice OK; nobody is there to read them.
class SilentMessageBoxes : public MessageBoxes {
  public:
    MessageAnswer show(const QString&, MessageButtons buttons, QWidget*) override {
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

}  // namespace

const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    }();
    static const QString path = dir->path();
    // The check runs on every call, so a folder that could not be made stops the first caller that
    // asks for it.
    if (!dir->isValid()) {
        std::fprintf(stderr, "no folder for the fuzz run's files\n");
        std::abort();
    }
    return path;
}

void installPlatform() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    static QtSettingsStore settings(folder() + QStringLiteral("/settings"));
    static SilentMessageBoxes messages;
    Platform::setSettings(&settings);
    Platform::setMessages(&messages);
}

}  // namespace Fuzz
