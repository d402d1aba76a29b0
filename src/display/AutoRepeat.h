#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

class QWidget;

// The automatic repeat of a held button: a step at once when the button goes
// down, the second step FIRST_DELAY ms after the first began, then one every
// NEXT_DELAY ms (back to back when a step takes longer) until the button is
// released. Times come from the platform's tick counter; the timer only
// wakes the check up, so a step is never early whatever the timer does.
// One repeat runs at a time: pressing another button takes it over.
class AutoRepeat : public QObject {
    Q_OBJECT
  public:
    static constexpr int FIRST_DELAY = 500;
    static constexpr int NEXT_DELAY = 50;

    explicit AutoRepeat(QObject* parent = nullptr);

    // `button` went down: runs `step` once and repeats it while the button
    // stays down, enabled, visible and not behind a modal window (a button
    // that is disabled or hidden, or blocked by a modal window, never hears
    // its release).
    void press(QWidget* button, std::function<void()> step);
    // The mouse went up on a repeating button: no further step.
    void release();
    // A button is held down.
    bool pressed() const { return pressed_; }

    // Wakes the repeat up when the next step is due.
    QTimer* repeatTimer() { return &timer_; }
    // Runs the step when it is due, then waits for the next one.
    void onRepeatTimerTimeout();

  private:
    bool stillHeld() const;
    void waitForNextStep();

    QTimer timer_;
    bool pressed_ = false;
    QPointer<QWidget> button_;
    std::function<void()> step_;
    // When the last step began, on the tick counter, and how long after that
    // the next is due.
    std::uint32_t noted_ = 0;
    int delay_ = FIRST_DELAY;
};
