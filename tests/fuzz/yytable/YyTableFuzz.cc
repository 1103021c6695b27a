// libFuzzer entry: any bytes as a language table asset, held against the
// plain reading in tests/language/YyTableModel.h.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/language/YyTableModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem = yy_model::Disagreement(text);
  if (!problem.empty()) {
    std::fprintf(stderr, "language table parse disagrees: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
