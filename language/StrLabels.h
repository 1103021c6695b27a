#pragma once
// Cutting a text at the first occurrence of a label (ordinal search).
#include <string>
#include <string_view>

namespace GMethod {

// The part of `str` before the first `label`; all of `str` when it has none.
std::string GetStrsFrontLabel(std::string_view str, std::string_view label);
// The part of `str` after the first `label`; empty when it has none.
std::string GetStrsBackLabel(std::string_view str, std::string_view label);

}  // namespace GMethod
