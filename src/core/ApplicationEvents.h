#pragma once

#include <QObject>
#include <memory>

class DataSet;

// What the layers below the windows ask of them. The jobs, the connection
// supervision and the status copies emit these; start-up connects each to the
// windows that carry it out, so a signal may have several listeners, or none in
// a test that does not need it.
class ApplicationEvents : public QObject {
    Q_OBJECT
  signals:
    // The current status, the connection or the real-time state changed: the
    // logger panel redraws.
    void updateTarvikInformation();
    // The logger panel reacts to input, or not while a job runs.
    void panelEnabled(bool enabled);
    // The main window's menus and work area react to input, or not.
    void mainWindowEnabled(bool enabled);
    // The main window's busy state: 0 while logger memory is downloaded, 1
    // while a data file is read; and the progress window's redraw.
    void beginBusy(int mode);
    void endBusy();
    void updateProgress();
    // An exchange with the logger has taken long enough for the busy mouse
    // pointer (true), or has ended (false); pairs always.
    void busyPointer(bool busy);
    // A data set is ready for a data window of its own.
    void openDataWindow(std::shared_ptr<DataSet> data);
    // The overlay window is asked for, with a data set to lay over the
    // others (null: the window alone).
    void openOverlay(std::shared_ptr<DataSet> data);
    // A job failed or the logger went away: a running real-time measurement
    // ends, the serial port closes and the panel shows what is known.
    void realEnd();
    // A real-time poll came back as a data set of one point for the running
    // measurement.
    void realTimeDataAdd(std::shared_ptr<DataSet> data);
    // A real-time poll of the running measurement came back with an answer
    // that cannot be read as a point.
    void realTimeAnswerUnreadable();
};
