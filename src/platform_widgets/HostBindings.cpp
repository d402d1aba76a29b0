/*
 * Installs the Qt bindings of the platform services into the registry and can load Qt's own
 * Japanese texts for the window system. Each binding lives in a function-local static, so a
 * repeated call creates only the bindings that are still missing and registers only those. The
 * registry keeps just the raw pointers, so these statics must outlive every use of the services.
 * `name` is read only while a binding is first created, so a later call with another name changes
 * nothing.
 */
#include "platform_widgets/HostBindings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "platform/LockFileSingleInstance.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"
#include "platform_print/QtPrinter.h"
#include "platform_widgets/QtFileDialogs.h"
#include "platform_widgets/QtMessageBoxes.h"
#include "platform_widgets/QtShellOpen.h"

namespace Platform {

// The translator is static because Qt keeps only its address once it is installed. A translator
// that is already loaded returns true at once, so a second call neither reloads nor installs it
// twice.
bool installWindowSystemTranslation() {
    static QTranslator translator;
    if (!translator.isEmpty()) return true;
    // Asks for the Japanese (Japan) qtbase file in Qt's translation folder, with "_" between the
    // name and the locale; false when no such file loads.
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

void installHostBindings(const QString& name) {
    // Owned for the whole run: the registry only points at them.
    static std::unique_ptr<QtSettingsStore> settingsStore;
    static std::unique_ptr<QtMessageBoxes> messageBoxes;
    static std::unique_ptr<QtShellOpen> shellOpen;
    static std::unique_ptr<LockFileSingleInstance> single;
    static std::unique_ptr<QtFileDialogs> fileDialogs;
    static std::unique_ptr<QtPrinter> printer;

    if (!settingsStore) {
        settingsStore = std::make_unique<QtSettingsStore>();
        setSettings(settingsStore.get());
    }
    if (!messageBoxes) {
        messageBoxes = std::make_unique<QtMessageBoxes>(name);
        setMessages(messageBoxes.get());
    }
    if (!shellOpen) {
        shellOpen = std::make_unique<QtShellOpen>();
        setShell(shellOpen.get());
    }
    if (!single) {
        // A name such as "My App" gives the lock "my-app": spaces become dashes, then the whole
        // name is lowercased.
        QString lockName = name;
        lockName.replace(u' ', u'-');
        single = std::make_unique<LockFileSingleInstance>(lockName.toLower());
        setSingleInstance(single.get());
    }
    if (!fileDialogs) {
        fileDialogs = std::make_unique<QtFileDialogs>();
        setFileDialogs(fileDialogs.get());
    }
    if (!printer) {
        printer = std::make_unique<QtPrinter>(name);
        setPrinter(printer.get());
    }
    // Called last, once all bindings above are registered; their results are not kept.
    clock();
    serialPort();
    ftdi();
}

}  // namespace Platform
