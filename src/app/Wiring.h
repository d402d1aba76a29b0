#pragma once

class MainForm;
class TarvikBaseForm;

// Everything start-up connects, in one place: the job runner's tables and the
// windows that carry out what the lower layers ask for.
namespace Wiring {

// Every job's builder and completion and every response decoder, into the job
// runner's tables.
void RegisterJobs();

// The application events and queries to the main window, the logger panel, the
// transport and the connection supervision: both halves below. Connections end
// with the windows.
void ConnectWindows(MainForm& main, TarvikBaseForm& panel);

// Status redraw and enabling to the panel; the end of a failed job or of the
// logger (`RealEnd`) closes the serial port and redraws the panel.
void ConnectPanel(TarvikBaseForm& panel);

// Window enabling, busy state, progress and data windows to the main window;
// the data file reader as its opener of files; its connection timer to the
// supervision; the transport's progress query.
void ConnectMainWindow(MainForm& main);

}  // namespace Wiring
