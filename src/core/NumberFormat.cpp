#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace NumberFormat {
namespace {

// Written into plain character buffers: a list copies hundreds of thousands
// of numbers at a time, and every QString made on the way would cost an
// allocation. Texts of up to 15 characters stay inside std::string itself.

// Rounds the decimal digits of `v` half away from zero to `decimals` places.
// Working on the 15-significant-digit text avoids binary artefacts.
std::string roundedFixed(double v, int decimals) {
    char buf[64];
    // d.dddddddddddddde±XX (15 significant digits), as printf's "%.14e".
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    char digits[15];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    const int exp = std::atoi(buf + 17);
    // Value = 0.digits × 10^(exp+1); digits before the point = exp + 1.
    const int intDigits = exp + 1;
    // The integer digits of the value scaled by 10^decimals.
    const int keep = intDigits + decimals;
    std::string kept;
    bool roundUp = false;
    if (keep >= 15) {
        kept.assign(digits, 15);
        kept.append(static_cast<std::size_t>(keep - 15), '0');
    } else if (keep >= 0) {
        kept.assign(digits, static_cast<std::size_t>(keep));
        roundUp = digits[keep] >= '5';
    }
    if (kept.empty()) kept = "0";
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] != '9') {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
            kept[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const auto places = static_cast<std::size_t>(std::max(decimals, 0));
    if (kept.size() <= places) kept.insert(0, places - kept.size() + 1, '0');
    std::size_t wholeEnd = kept.size() - places;
    // Leading zeros of the whole part go, all but its last digit.
    std::size_t first = 0;
    while (wholeEnd - first > 1 && kept[first] == '0') ++first;
    kept.erase(0, first);
    wholeEnd -= first;
    if (decimals > 0) kept.insert(wholeEnd, 1, '.');
    return kept;
}

}  // namespace

QString format(double value, const QString& pattern) {
    // No digits to round: the same marks as the number texts of other programs.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const QStringView all(pattern);
    const qsizetype dot = all.indexOf(u'.');
    const QStringView intPart = dot < 0 ? all : all.left(dot);
    const int decimals = dot < 0 ? 0 : static_cast<int>(all.mid(dot + 1).count(u'0'));
    const bool thousands = intPart.contains(u',');
    const int minInt = static_cast<int>(intPart.count(u'0'));

    const std::string text = roundedFixed(value, decimals);
    const std::size_t point = decimals > 0 ? text.find('.') : text.size();
    std::string whole = text.substr(0, point);
    if (whole == "0" && minInt == 0) whole.clear();
    if (whole.size() < static_cast<std::size_t>(minInt))
        whole.insert(0, static_cast<std::size_t>(minInt) - whole.size(), '0');
    if (thousands) {
        for (auto i = static_cast<std::ptrdiff_t>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<std::size_t>(i), 1, ',');
    }
    std::string result = whole;
    result.append(text, point, std::string::npos);
    const bool allZero = result.find_first_of("123456789") == std::string::npos;
    if (value < 0 && !allZero) result.insert(result.begin(), '-');
    return QString::fromLatin1(result.data(), static_cast<qsizetype>(result.size()));
}

namespace {

// The number at the start of a text in the C form, as leadingNumber finds it;
// empty when the text starts with none.
QByteArray leadingNumberText(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
    qsizetype i = 0;
    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        num += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits) return QByteArray();
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString e = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) e += s[j++];
        bool ed = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            e += s[j++];
            ed = true;
        }
        if (ed) num += e;
    }
    return num.toLatin1();
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal exponent of the first significant digit of a number in the C
// form (digits and point, then "e" and the exponent), saturated far beyond
// the range of a double; nothing when every digit is 0.
std::optional<long long> magnitude(QByteArrayView text) {
    constexpr long long kFar = 1'000'000'000;
    long long beforePoint = 0;  // digits from the first significant one to the point
    long long zerosAfterPoint = 0;
    bool significant = false;
    bool point = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
        } else if (isAsciiDigit(c)) {
            if (c != '0') significant = true;
            if (!point && significant) beforePoint = std::min(beforePoint + 1, kFar);
            if (point && !significant) zerosAfterPoint = std::min(zerosAfterPoint + 1, kFar);
        } else {
            break;
        }
    }
    if (!significant) return std::nullopt;
    long long exponent = 0;
    if (i < text.size()) {
        ++i;  // the "e"
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kFar);
        if (negative) exponent = -exponent;
    }
    return (beforePoint > 0 ? beforePoint - 1 : -zerosAfterPoint - 1) + exponent;
}

}  // namespace

double leadingNumber(const QString& text) {
    const QByteArray num = leadingNumberText(text);
    if (num.isEmpty()) return 0.0;
    bool ok = false;
    const double v = QString::fromLatin1(num).toDouble(&ok);
    return ok ? v : 0.0;
}

double leadingValue(const QString& text) {
    const QByteArray num = leadingNumberText(text);
    if (num.isEmpty()) return 0.0;
    return decimalValue(num).value_or(0.0);
}

std::optional<double> decimalValue(QByteArrayView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    const QByteArrayView number = text.sliced(i);
    // The form checked first: std::from_chars takes more (infinity and
    // not-a-number words, hexadecimal digits after a prefix) and less (a
    // plus sign).
    bool digits = false;
    bool point = false;
    qsizetype j = 0;
    for (; j < number.size(); ++j) {
        if (isAsciiDigit(number[j])) {
            digits = true;
        } else if (number[j] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (j < number.size()) {
        if (number[j] != 'e' && number[j] != 'E') return std::nullopt;
        qsizetype k = j + 1;
        if (k < number.size() && (number[k] == '+' || number[k] == '-')) ++k;
        if (k == number.size()) return std::nullopt;
        for (; k < number.size(); ++k)
            if (!isAsciiDigit(number[k])) return std::nullopt;
    }
    double v = 0;
    const char* end = number.data() + number.size();
    const std::from_chars_result r = std::from_chars(number.data(), end, v);
    if (r.ptr != end) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // From the digits and the exponent alone: a number beyond the
        // largest double starts hundreds of places left of the point, one
        // below the smallest hundreds right of it.
        const std::optional<long long> e = magnitude(number);
        v = e && *e >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace NumberFormat
