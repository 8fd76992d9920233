#pragma once
// Numbers as scripts write them and as transcripts print them. Parsing is strict (the whole token,
// plain decimal, no "inf"/"nan"/hex) so that a typo in a script is reported instead of read as 0.

#include <optional>
#include <string>
#include <string_view>

namespace app {

std::optional<long long> ParseInt(std::string_view token);
std::optional<double> ParseNumber(std::string_view token);

// Three decimals, never "-0.000": transcripts must compare byte for byte.
std::string Fixed3(double value);

}  // namespace app
