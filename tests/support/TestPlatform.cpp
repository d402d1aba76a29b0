/*
 * Installs the fixture's doubles as the platform bindings before each test and removes them after.
 * SetUp starts settings in the fresh temporary folder, resets application-wide state and status
 * copies, and clears the three queries. TearDown undoes this in an order that matters: listeners
 * go first, then the queries, then the message-box check, then every binding.
 */
#include "support/TestPlatform.h"

#include "core/ApplicationStatus.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"

void PlatformTest::SetUp() {
    // ASSERT leaves SetUp at once on failure, so no binding is installed.
    ASSERT_TRUE(settingsDir.isValid());
    settings = std::make_unique<QtSettingsStore>(settingsDir.path());
    Platform::setSettings(settings.get());
    Platform::setClock(&clock);
    Platform::setMessages(&messages);
    Platform::setShell(&shell);
    Platform::setSingleInstance(&single);
    Platform::setFileDialogs(&fileDialogs);
    Platform::setPrinter(&printer);
    // Its file lies in the fresh folder, so the bus starts empty.
    emptyBus = std::make_unique<SimulatedFtdiDriver>(settingsDir.filePath(u"no-bus"_qs));
    Platform::setFtdi(emptyBus.get());
    ApplicationStatus::resetState();
    ApplicationStatus::resetStatusCopies();
    ApplicationStatus::setRealTimeStatusQuery(nullptr);
    ApplicationStatus::setRealTimeCommOutDateTimeQuery(nullptr);
    ApplicationStatus::setProgressRatioQuery(nullptr);
    listeners = std::make_unique<QObject>();
}

void PlatformTest::TearDown() {
    // Dropped first, so no test connection to the application events outlives the test.
    listeners.reset();
    ApplicationStatus::setRealTimeStatusQuery(nullptr);
    ApplicationStatus::setRealTimeCommOutDateTimeQuery(nullptr);
    ApplicationStatus::setProgressRatioQuery(nullptr);
    // EXPECT, not ASSERT, so the bindings below are still cleared when the test fails here.
    EXPECT_TRUE(messages.unexpected.isEmpty())
        << "unexpected message box: " << messages.unexpected.join(u" | ").toStdString();
    Platform::setSettings(nullptr);
    Platform::setClock(nullptr);
    Platform::setMessages(nullptr);
    Platform::setShell(nullptr);
    Platform::setSingleInstance(nullptr);
    Platform::setFileDialogs(nullptr);
    Platform::setPrinter(nullptr);
    Platform::setFtdi(nullptr);
}
