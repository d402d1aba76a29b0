#include "core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace NumberFormat {
namespace {

// Rounds the decimal digits of `v` half away from zero to `decimals` places.
// Working on the 15-significant-digit text avoids binary artefacts.
QString roundedFixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde±XX (15 significant digits)
    QString mant;
    mant += QChar(buf[0]);
    for (int i = 2; i < 16; ++i) mant += QChar(buf[i]);
    int exp = std::atoi(buf + 17);
    // Value = 0.mant × 10^(exp+1); digits before the point = exp + 1.
    int intDigits = exp + 1;
    QString digits = mant;
    // Build an integer-digit string of the value scaled by 10^decimals.
    int keep = intDigits + decimals;  // digits to keep from `digits`
    QString kept;
    bool roundUp = false;
    if (keep < 0) {
        kept = QString();
        roundUp = false;
    } else if (keep >= digits.size()) {
        kept = digits + QString(keep - digits.size(), u'0');
    } else {
        kept = digits.left(keep);
        roundUp = digits.at(keep) >= u'5';
    }
    if (kept.isEmpty()) kept = QStringLiteral("0");
    if (roundUp) {
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
                --i;
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) kept.prepend(u'1');
    }
    if (kept.size() <= decimals) kept = QString(decimals - kept.size() + 1, u'0') + kept;
    QString whole = kept.left(kept.size() - decimals);
    QString frac = kept.right(decimals);
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    return decimals > 0 ? whole + u'.' + frac : whole;
}

}  // namespace

QString format(double value, const QString& pattern) {
    // No digits to round: the same marks as the number texts of other programs.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.mid(dot + 1).count(u'0'));
    const bool thousands = intPart.contains(u',');
    const int minInt = static_cast<int>(intPart.count(u'0'));

    QString text = roundedFixed(value, decimals);
    QString whole = decimals > 0 ? text.left(text.indexOf(u'.')) : text;
    const QString frac = decimals > 0 ? text.mid(text.indexOf(u'.')) : QString();
    if (whole == u"0" && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(u'0');
    if (thousands) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    }
    QString result = whole + frac;
    bool allZero = true;
    for (QChar c : result)
        if (c.isDigit() && c != u'0') allZero = false;
    if (value < 0 && !allZero) result.prepend(u'-');
    return result;
}

double leadingNumber(const QString& text) {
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
    if (!digits) return 0.0;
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
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace NumberFormat
