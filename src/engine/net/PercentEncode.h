#pragma once
// Percent-encoding of a text's UTF-8 bytes for a query value: letters, digits
// and "-._~" stay as they are; every other byte becomes '%' and two upper-case
// hexadecimal digits.

#include <string>
#include <string_view>

namespace eng {

std::string percentEncode(std::string_view text);

}  // namespace eng
