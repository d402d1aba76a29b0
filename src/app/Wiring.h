#pragma once

#include <memory>

class DataSet;
class RealTimeMeasurement;
class MainWindow;
class LoggerPanel;

// Everything start-up connects, in one place: the job runner's tables and the
// windows that carry out what the lower layers ask for.
namespace Wiring {

// Every job's builder and completion and every response decoder, into the job
// runner's tables.
void registerJobs();

// The application events and queries to the main window, the logger panel, the
// real-time controller, the transport and the connection supervision: the
// three parts below. Connections end with the windows.
void connectWindows(MainWindow& main, LoggerPanel& panel, RealTimeMeasurement& realTime);

// Status redraw and enabling to the panel, and its real-time button to the
// controller; the end of a failed job or of the logger (`realEnd`) ends a
// running real-time measurement, closes the serial port and redraws the panel.
void connectPanel(LoggerPanel& panel, RealTimeMeasurement& realTime);

// The real-time controller: its data windows among the main window's child
// windows, its state and time stamp to the job runner's queries, the points
// of `Job::RealTime` to it.
void connectRealTime(RealTimeMeasurement& realTime, MainWindow& main);

// Window enabling, busy state, progress and data windows to the main window;
// the data file reader as its opener of files; its connection timer to the
// supervision; the transport's progress query.
void connectMainWindow(MainWindow& main);

// The overlay window in the main window's work area (made when there is none,
// brought forward when there is), with `data` laid over the other sets when
// given.
void openOverlay(MainWindow& main, const std::shared_ptr<DataSet>& data);

}  // namespace Wiring
