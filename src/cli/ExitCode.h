#pragma once

// What a run of the command line ends with, one code a kind of failure, so
// that a script can tell them apart. The manual page lists them.
enum class ExitCode : int {
    Ok = 0,
    // Something not of the kinds below (the code page converter is missing).
    Failed = 1,
    // The invocation or a setting was refused, in the words the window uses.
    Refused = 2,
    NoLogger = 3,
    // Several loggers are attached and none was chosen with --serial.
    SeveralLoggers = 4,
    // Another program (the window, another run) is using the logger.
    InUse = 5,
    // The host denies this user the logger's USB bridge or serial port.
    Permission = 6,
    // The logger did not answer.
    TimeOut = 7,
    // The serial port failed.
    PortError = 8,
    // The logger answered what cannot be read.
    Communication = 9,
    // A data file could not be read or written.
    FileError = 10,
    // The logger holds no recorded points to download.
    NoData = 11,
};

inline int exitStatus(ExitCode code) {
    return static_cast<int>(code);
}
