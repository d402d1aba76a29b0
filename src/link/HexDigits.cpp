/*
 * Reads up to eight hexadecimal digits of either case into an unsigned 32-bit value, failing on
 * any other character.
 */
#include "link/HexDigits.h"

namespace HexDigits {

std::optional<std::uint32_t> value(QStringView digits) {
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        std::uint32_t digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return std::nullopt;
        // At most eight digits fit 32 bits, so this never overflows; "1A" gives 26.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace HexDigits
