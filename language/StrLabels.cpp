/*
 * Cuts a text around a label and drops the label itself: "a<=>b<=>c" cut at "<=>" gives "a" in
 * front and "b<=>c" behind.
 */
#include "language/StrLabels.h"

namespace GMethod {

std::string GetStrsFrontLabel(std::string_view str, std::string_view label) {
  size_t at = str.find(label);
  return std::string(at == std::string_view::npos ? str : str.substr(0, at));
}

std::string GetStrsBackLabel(std::string_view str, std::string_view label) {
  size_t at = str.find(label);
  if (at == std::string_view::npos) return {};
  return std::string(str.substr(at + label.size()));
}

}  // namespace GMethod
