#pragma once

#include <QString>
#include <vector>

struct gpiod_chip;

// A GPIO character device over libgpiod, whichever API generation the build
// found (1.x or 2.x; the configure step chooses and says which). Opened for
// one piece of work and closed with the object; lines are requested and
// released again within one call, so nothing stays held between calls.
class GpiodChip {
  public:
    explicit GpiodChip(const QString& path);
    ~GpiodChip();
    GpiodChip(const GpiodChip&) = delete;
    GpiodChip& operator=(const GpiodChip&) = delete;

    bool isOpen() const { return chip_ != nullptr; }
    // errno of a failed open (EACCES when the node's permissions shut us out).
    int openError() const { return openError_; }
    QString label() const;
    unsigned lineCount() const;
    // True when the line cannot be requested: held by another consumer, or
    // not usable as GPIO on this chip at all.
    bool lineUsed(unsigned offset) const;
    // Requests `offsets` together in one request as outputs at `levels` (one
    // per offset, 0 or 1), and releases them at once. False, with errno set,
    // when the request fails as a whole.
    bool driveOutputs(const std::vector<unsigned>& offsets, const std::vector<int>& levels);
    // The same for inputs.
    bool makeInputs(const std::vector<unsigned>& offsets);

    // "1.x" or "2.x".
    static const char* apiGeneration();

  private:
    gpiod_chip* chip_ = nullptr;
    int openError_ = 0;
};
