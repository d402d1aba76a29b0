/*
 * Drives a held button's repeat: press runs the step at once, notes the tick and arms the
 * single-shot timer for the time left; each timeout re-checks that the button is still held, runs
 * the step only once the tick counter shows the delay has passed, and arms the timer again;
 * release clears the state and stops the timer.
 */
#include "display/AutoRepeat.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace {

// Milliseconds from `from` to `to` on the wrapping 32-bit tick counter.
int elapsed(std::uint32_t from, std::uint32_t to) {
    // Reading the unsigned difference as signed keeps it right across the counter's wrap, e.g.
    // from 0xFFFFFFF0 to 0x00000010 gives 32.
    return static_cast<std::int32_t>(to - from);
}

}  // namespace

AutoRepeat::AutoRepeat(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AutoRepeat::onRepeatTimerTimeout);
}

void AutoRepeat::press(QWidget* button, std::function<void()> step) {
    pressed_ = true;
    button_ = button;
    step_ = std::move(step);
    noted_ = Platform::clock().tickCount();
    delay_ = FIRST_DELAY;
    timer_.stop();
    // Kept by value: the step may take the repeat over or end it.
    const std::function<void()> first = step_;
    first();
    // The step may have released the repeat or handed it to another button.
    if (pressed_ && step_) waitForNextStep();
}

void AutoRepeat::release() {
    pressed_ = false;
    step_ = nullptr;
    button_.clear();
    timer_.stop();
}

bool AutoRepeat::stillHeld() const {
    if (!pressed_ || !button_ || !button_->isEnabled() || !button_->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal->isAncestorOf(button_);
}

void AutoRepeat::onRepeatTimerTimeout() {
    if (!stillHeld()) {
        release();
        return;
    }
    const std::uint32_t now = Platform::clock().tickCount();
    // A timer that fires early only arms itself again.
    if (elapsed(noted_, now) >= delay_) {
        noted_ = now;
        delay_ = NEXT_DELAY;
        const std::function<void()> step = step_;
        step();
        if (!pressed_) return;
    }
    waitForNextStep();
}

void AutoRepeat::waitForNextStep() {
    const int remaining = delay_ - elapsed(noted_, Platform::clock().tickCount());
    // A step that overran the delay leaves a negative remainder, so the next one starts at once.
    timer_.start(std::max(remaining, 0));
}
