#pragma once

// The least time an exchange with a logger can take at 115200 baud: every
// byte on the wire (10 bits a byte) plus the transport's fixed waits, 50 ms
// before each command and 1 ms after each byte written. The yardstick the
// link and download benchmarks hold their figures against.
namespace WireFloor {

inline constexpr double kWireMsPerByte = 10.0 * 1000.0 / 115200.0;
inline constexpr double kWaitBeforeCommandMs = 50.0;
inline constexpr double kWaitPerByteMs = 1.0;

// One command of `sent` bytes (its carriage return included).
constexpr double commandMs(double sent) {
    return kWaitBeforeCommandMs + sent * kWaitPerByteMs + sent * kWireMsPerByte;
}

// An answer of `received` bytes.
constexpr double answerMs(double received) {
    return received * kWireMsPerByte;
}

}  // namespace WireFloor
