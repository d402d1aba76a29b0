#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/FakeClock.h"
#include "platform/FakeSingleInstance.h"
#include "platform/QtSettingsStore.h"
#include "platform/RecordingShellOpen.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/ScriptedMessageBoxes.h"
#include "platform/SimulatedFtdiDriver.h"

// Base fixture: settings in a fresh temporary folder (real INI files), a fake
// clock that moves on by itself, scripted message boxes and file dialogs, a
// recording shell and an empty simulated USB bus, so no test reaches a real
// logger plugged into the machine.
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
    std::unique_ptr<SimulatedFtdiDriver> emptyBus;
};
