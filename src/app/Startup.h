#pragma once

// Runs the application: start-up, the event loop, and the end of the run.
// Returns the process exit code.
int runTarvikControl(int argc, char** argv);
