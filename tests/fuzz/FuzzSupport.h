#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: a folder for the files a target writes, the
// platform services the parsers reach (an empty settings store in that folder,
// message boxes that answer No), a reader that takes an input apart, and the
// check that turns a broken promise into a finding.
namespace Fuzz {

// A folder of the run's own, on a memory file system where there is one;
// removed when the run ends normally.
const QString& folder();

// Installs the settings store (an empty folder of its own) and the message
// boxes. Done once; later calls do nothing.
void installPlatform();

// Takes an input apart from the front. Past its end every read gives zeros
// and empty pieces, so a target never needs to count.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t word() {
        const std::uint16_t high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
    // Up to `n` bytes.
    QByteArray take(std::size_t n) {
        const std::size_t k = n < size_ - pos_ ? n : size_ - pos_;
        QByteArray bytes(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(k));
        pos_ += k;
        return bytes;
    }
    // A piece led by its length in one byte (`wide`: two bytes).
    QByteArray piece(bool wide = false) { return take(wide ? word() : byte()); }
    QByteArray rest() { return take(size_ - pos_); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace Fuzz

// A promise of the code under test that the input broke: a finding.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
