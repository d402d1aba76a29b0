#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/QtSettingsStore.h"
#include "platform/SimulatedFtdiDriver.h"
#include "support/FakeClock.h"
#include "support/FakeSingleInstance.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessageBoxes.h"

// Base fixture: settings in a fresh temporary folder (real INI files), a fake
// clock that moves on by itself, scripted message boxes and file dialogs, a
// recording shell, a recording printer and an empty simulated USB bus, so no
// test reaches a real logger plugged into the machine or a real printer. The
// application-wide state and the status copies start empty, and the queries of
// the application events are unset.
// A message box the test did not script fails the test.
class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir settingsDir;
    std::unique_ptr<QtSettingsStore> settings;
    FakeClock clock;
    ScriptedMessageBoxes messages;
    RecordingShellOpen shell;
    FakeSingleInstance single;
    ScriptedFileDialogs fileDialogs;
    RecordingPrinter printer;
    std::unique_ptr<SimulatedFtdiDriver> emptyBus;
    // The context of every connection a test makes to the application events;
    // deleting it at the end of the test drops them all.
    std::unique_ptr<QObject> listeners;
};
