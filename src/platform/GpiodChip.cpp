/*
 * Wraps one libgpiod chip handle, opened in the constructor and closed in the destructor, behind
 * calls that compile against libgpiod 1.x or 2.x as TARVIK_GPIOD_API selects. When the chip did
 * not open, the queries give an empty label, 0 lines, and every line counted as used. driveOutputs
 * and makeInputs each take all the given lines in one request and release them before returning,
 * so a successful call leaves no line held. A failure returns false and, where this code or
 * libgpiod sets it, errno says why.
 */
#include "platform/GpiodChip.h"

#include <gpiod.h>

#include <cerrno>

// TARVIK_GPIOD_API comes from the configure step (pkg-config's libgpiod
// version). Headers of the other generation fail here rather than later.
#if !defined(TARVIK_GPIOD_API)
#error "TARVIK_GPIOD_API is not set: configure with CMake"
#elif TARVIK_GPIOD_API == 1 && !defined(GPIOD_LINE_BULK_MAX_LINES)
#error "configured for libgpiod 1.x, but gpiod.h is another generation"
#elif TARVIK_GPIOD_API == 2 && defined(GPIOD_LINE_BULK_MAX_LINES)
#error "configured for libgpiod 2.x, but gpiod.h is 1.x"
#endif

namespace {

constexpr char kConsumer[] = "tarvik-control";

}  // namespace

GpiodChip::GpiodChip(const QString& path) {
    // errno is cleared first so that openError_ holds only what this open left behind. A failure
    // that sets no errno leaves 0.
    errno = 0;
    chip_ = gpiod_chip_open(path.toLocal8Bit().constData());
    if (!chip_) openError_ = errno;
}

GpiodChip::~GpiodChip() {
    if (chip_) gpiod_chip_close(chip_);
}

#if TARVIK_GPIOD_API == 1

const char* GpiodChip::apiGeneration() {
    return "1.x";
}

QString GpiodChip::label() const {
    const char* text = chip_ ? gpiod_chip_label(chip_) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

unsigned GpiodChip::lineCount() const {
    return chip_ ? gpiod_chip_num_lines(chip_) : 0;
}

bool GpiodChip::lineUsed(unsigned offset) const {
    gpiod_line* line = chip_ ? gpiod_chip_get_line(chip_, offset) : nullptr;
    // A chip that is not open, or an offset it cannot give, counts as used, so callers never
    // request that line.
    return !line || gpiod_line_is_used(line);
}

namespace {

bool collect(gpiod_chip* chip, const std::vector<unsigned>& offsets, gpiod_line_bulk& bulk) {
    gpiod_line_bulk_init(&bulk);
    // An empty list, or more lines than a 1.x bulk can hold, is refused with EINVAL before
    // libgpiod is called.
    if (!chip || offsets.empty() || offsets.size() > GPIOD_LINE_BULK_MAX_LINES) {
        errno = EINVAL;
        return false;
    }
    // gpiod_chip_get_lines takes a non-const offset array, hence the copy.
    std::vector<unsigned> copy = offsets;
    return gpiod_chip_get_lines(chip, copy.data(), static_cast<unsigned>(copy.size()), &bulk) == 0;
}

}  // namespace

bool GpiodChip::driveOutputs(const std::vector<unsigned>& offsets, const std::vector<int>& levels) {
    gpiod_line_bulk bulk;
    // Mismatched lengths fail before any line is fetched; levels[i] is the level of offsets[i].
    if (levels.size() != offsets.size() || !collect(chip_, offsets, bulk)) return false;
    if (gpiod_line_request_bulk_output(&bulk, kConsumer, levels.data()) != 0) return false;
    // Releasing straight after a successful request lets the next call request the same lines
    // again.
    gpiod_line_release_bulk(&bulk);
    return true;
}

bool GpiodChip::makeInputs(const std::vector<unsigned>& offsets) {
    gpiod_line_bulk bulk;
    if (!collect(chip_, offsets, bulk)) return false;
    if (gpiod_line_request_bulk_input(&bulk, kConsumer) != 0) return false;
    gpiod_line_release_bulk(&bulk);
    return true;
}

#else  // libgpiod 2.x

const char* GpiodChip::apiGeneration() {
    return "2.x";
}

QString GpiodChip::label() const {
    gpiod_chip_info* info = chip_ ? gpiod_chip_get_info(chip_) : nullptr;
    if (!info) return {};
    // The label text belongs to info, so it is copied into a QString before info is freed.
    const char* text = gpiod_chip_info_get_label(info);
    const QString label = text ? QString::fromUtf8(text) : QString();
    gpiod_chip_info_free(info);
    return label;
}

unsigned GpiodChip::lineCount() const {
    gpiod_chip_info* info = chip_ ? gpiod_chip_get_info(chip_) : nullptr;
    if (!info) return 0;
    const auto n = static_cast<unsigned>(gpiod_chip_info_get_num_lines(info));
    gpiod_chip_info_free(info);
    return n;
}

bool GpiodChip::lineUsed(unsigned offset) const {
    gpiod_line_info* info = chip_ ? gpiod_chip_get_line_info(chip_, offset) : nullptr;
    // No line info (chip not open, offset out of range) counts as used, as in the 1.x branch.
    if (!info) return true;
    const bool used = gpiod_line_info_is_used(info);
    gpiod_line_info_free(info);
    return used;
}

namespace {

// One request for all `offsets`, each with its own settings (outputs carry
// their level), released again at once.
bool requestAndRelease(gpiod_chip* chip, const std::vector<unsigned>& offsets,
                       gpiod_line_direction direction, const std::vector<int>& levels) {
    if (!chip || offsets.empty()) {
        errno = EINVAL;
        return false;
    }
    gpiod_line_config* config = gpiod_line_config_new();
    gpiod_line_settings* settings = gpiod_line_settings_new();
    gpiod_request_config* request = gpiod_request_config_new();
    // If any allocation failed, the request is skipped, but the frees below still run, each
    // guarded by its own null check.
    bool ok = config && settings && request;
    if (ok) {
        gpiod_request_config_set_consumer(request, kConsumer);
        gpiod_line_settings_set_direction(settings, direction);
        // The settings object is shared: for outputs its value is set to this offset's level just
        // before the offset is added. The loop stops at the first add that fails.
        for (std::size_t i = 0; ok && i < offsets.size(); ++i) {
            if (direction == GPIOD_LINE_DIRECTION_OUTPUT)
                gpiod_line_settings_set_output_value(
                    settings, levels[i] ? GPIOD_LINE_VALUE_ACTIVE : GPIOD_LINE_VALUE_INACTIVE);
            ok = gpiod_line_config_add_line_settings(config, &offsets[i], 1, settings) == 0;
        }
    }
    if (ok) {
        gpiod_line_request* lines = gpiod_chip_request_lines(chip, request, config);
        ok = lines != nullptr;
        // On success the request is released at once; it exists only to prove that the lines could
        // be taken as configured.
        if (lines) gpiod_line_request_release(lines);
    }
    // errno is saved across the frees, so the caller sees the error of the step that failed rather
    // than anything a free might leave.
    const int error = errno;
    if (request) gpiod_request_config_free(request);
    if (settings) gpiod_line_settings_free(settings);
    if (config) gpiod_line_config_free(config);
    errno = error;
    return ok;
}

}  // namespace

bool GpiodChip::driveOutputs(const std::vector<unsigned>& offsets, const std::vector<int>& levels) {
    // Checked here so that levels[i] in requestAndRelease stays in range; a mismatch fails with
    // EINVAL before any config is built.
    if (levels.size() != offsets.size()) {
        errno = EINVAL;
        return false;
    }
    return requestAndRelease(chip_, offsets, GPIOD_LINE_DIRECTION_OUTPUT, levels);
}

bool GpiodChip::makeInputs(const std::vector<unsigned>& offsets) {
    // No levels are passed: requestAndRelease reads them only for the output direction.
    return requestAndRelease(chip_, offsets, GPIOD_LINE_DIRECTION_INPUT, {});
}

#endif
