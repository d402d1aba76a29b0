#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform_widgets/HostBindings.h"

namespace {

// The buttons the window system draws itself speak Japanese, as the message
// catalogue does.
TEST(WindowSystemText, MessageBoxButtonsAreJapanese) {
    ASSERT_TRUE(Platform::installWindowSystemTranslation())
        << "Qt's Japanese translation (qt6-translations-l10n) is missing";
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(u"はい"));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(u"いいえ"));
}

}  // namespace
