/*
 * Program entry: passes the arguments to runTarvikControl and returns its result as the exit
 * status.
 */
#include "app/Startup.h"

int main(int argc, char** argv) {
    return runTarvikControl(argc, argv);
}
