#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// The hexadecimal numbers of the protocol's answers and parameters, in either
// case, read the same way by every decoder.
namespace HexDigits {

// The number `digits` write; unset when one is not a hexadecimal digit or
// there are more than eight. No digits read as 0.
std::optional<std::uint32_t> value(QStringView digits);

}  // namespace HexDigits
