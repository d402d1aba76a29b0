#pragma once

// Runs the command line: one command, then the process exit code (ExitCode.h).
int runTarvikCli(int argc, char** argv);
