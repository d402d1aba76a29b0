/*
 * Reads and writes a window's stored size and position, in twips, through the platform settings
 * store under the application name and a section per window. Loading reads each of the four keys
 * through `stored`, which falls back key by key to a default. The whole placement is then tested
 * with `meets`, and a failing one is replaced as a whole by 0.9 of the screen, centred. Saving
 * writes each value as fixed-point single-precision text from `singleText`, under the same keys
 * that loading reads.
 */
#include "screen/WindowPlacement.h"

#include <algorithm>
#include <charconv>

#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "screen/Twips.h"

namespace {

// Reads one key under the application name and the section. A missing key, or text that
// parseNumber does not accept, yields `fallback` instead of an error.
double stored(const QString& section, const QString& key, double fallback) {
    const QString text =
        Platform::settings().value(ApplicationStatus::appName(), section, key, QString());
    // A text damaged outside the application must not keep the window from opening.
    return NumberFormat::parseNumber(text).value_or(fallback);
}

}  // namespace

WindowPlacement WindowPlacement::load(const QString& section, double screenWidth,
                                      double screenHeight) {
    // Without a desktop given, the screen itself, with its origin at 0,0, is the area the
    // placement must meet.
    return load(section, screenWidth, screenHeight, Area{0, 0, screenWidth, screenHeight});
}

WindowPlacement WindowPlacement::load(const QString& section, double screenWidth,
                                      double screenHeight, const Area& desktop) {
    WindowPlacement p;
    p.width = stored(section, QStringLiteral("SizeW"), screenWidth * 0.9);
    p.height = stored(section, QStringLiteral("SizeH"), screenHeight * 0.9);
    // Top and left defaults use the height and width already read, so a stored size with a missing
    // position is centred at that size. For example, screen height 10000 and stored height 6000
    // give top 2000.
    p.top = stored(section, QStringLiteral("PosiT"), (screenHeight - p.height) / 2);
    p.left = stored(section, QStringLiteral("PosiL"), (screenWidth - p.width) / 2);
    if (p.meets(desktop)) return p;
    // All four values are reset, not only the bad one, so a stored position is never paired with a
    // default size.
    p.width = screenWidth * 0.9;
    p.height = screenHeight * 0.9;
    p.top = (screenHeight - p.height) / 2;
    p.left = (screenWidth - p.width) / 2;
    return p;
}

bool WindowPlacement::meets(const Area& desktop) const {
    constexpr double kQuarterInch = 360;
    // A side under a pixel (15 twips at 96 dots an inch) gives a window that
    // nobody can see or grab.
    constexpr double kPixel = 15;
    // Qt makes no window side longer than this many pixels; a longer stored
    // side would leave the window's far edge where the stored one is not.
    constexpr int kLongestSide = (1 << 24) - 1;
    // Length of the overlap of two intervals on one axis, zero or negative when they are apart.
    // For example, a window at 0 to 1000 against a desktop at 800 to 5000 gives min(1000, 5000) -
    // max(0, 800) = 200.
    const auto shared = [](double start, double length, double areaStart, double areaLength) {
        return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
    };
    // The condition is negated as a whole, so a NaN width or height fails too.
    if (!(width >= kPixel && height >= kPixel)) return false;
    if (Twips::toPixelsX(width) > kLongestSide || Twips::toPixelsY(height) > kLongestSide)
        return false;
    const double across = shared(left, width, desktop.left, desktop.width);
    const double down = shared(top, height, desktop.top, desktop.height);
    // Each axis needs at least a quarter inch of overlap, or the whole window side when it is
    // shorter, or the whole desktop side when that is shorter. A 200-twip-wide window therefore
    // needs all 200 twips across.
    return across > 0 && down > 0 && across >= std::min({kQuarterInch, width, desktop.width}) &&
           down >= std::min({kQuarterInch, height, desktop.height});
}

void WindowPlacement::save(const QString& section) const {
    SettingsStore& s = Platform::settings();
    const QString app = ApplicationStatus::appName();
    s.setValue(app, section, QStringLiteral("SizeW"), singleText(width));
    s.setValue(app, section, QStringLiteral("SizeH"), singleText(height));
    s.setValue(app, section, QStringLiteral("PosiT"), singleText(top));
    s.setValue(app, section, QStringLiteral("PosiL"), singleText(left));
}

QString WindowPlacement::singleText(double value) {
    char buf[64];
    // Narrowed to float first. Fixed format without a precision gives the shortest digits that
    // read back to that float.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::fixed);
    // r.ptr marks the end of the written characters; to_chars writes no terminating nul.
    return QString::fromLatin1(buf, r.ptr - buf);
}
