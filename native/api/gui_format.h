// Number formats of the GUI's numeric inputs, built from the host's count of
// decimals.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvo::api {

// Number formats of the float inputs, built from a count of decimals into a
// buffer of 16 characters: decimals >= 0 gives "%.<decimals>f", a negative
// count "%f". The three-float input reads -1 as "%.6g" instead.
constexpr size_t kNumberFormatSize = 16;
void buildDecimalsFormat(char (&format)[kNumberFormatSize], int32_t decimals);
void buildDecimalsFormat3(char (&format)[kNumberFormatSize], int32_t decimals);

}  // namespace morvo::api
