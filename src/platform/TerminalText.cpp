#include "platform/TerminalText.h"

#include <QList>

namespace TerminalText {

namespace {

// Controls, format characters (bidirectional overrides among them), line and
// paragraph separators, unassigned and private code points and unpaired
// surrogates are not shown as they are.
bool shownAsItIs(char32_t c) {
    if (c < 0x80) return c >= 0x20 && c < 0x7F && c != u'\\';
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            return true;
    }
}

}  // namespace

QByteArray escaped(const QString& text) {
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size());
    for (const uint code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (c == u'\\') {
            out += "\\\\";
        } else if (shownAsItIs(c)) {
            out += bytes;
        } else {
            for (const char b : bytes) {
                const auto u = static_cast<unsigned char>(b);
                out += "\\x";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            }
        }
    }
    return out;
}

}  // namespace TerminalText
