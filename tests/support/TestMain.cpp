#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestPlatform.h"
#include "support/TestScreens.h"

// Every test binary runs a real QApplication on the offscreen platform, with
// the host bindings installed except the message boxes, which are scripted.
// Beside the offscreen platform's own 800×800 screen, the primary one, lie
// the two small screens windows must work on: a laptop's 1366×768 and a
// 1280×720 one (TestPlatform.h names them). The user's runtime folder is
// the binary's own.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(TestScreens::configuration()) < 0) return 1;
    file.close();
    // A window a test starts keeps its instance lock in this binary's own
    // runtime folder: binaries running side by side must not find each
    // other's window running.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
