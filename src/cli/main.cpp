/*
 * Entry point: runs the command-line program and returns its result as the exit status.
 */
#include "cli/CliMain.h"

int main(int argc, char** argv) {
    return runTarvikCli(argc, argv);
}
