#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "support/TestPlatform.h"

// Every test binary runs a real QApplication on the offscreen platform, with
// the host bindings installed except the message boxes, which are scripted.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
