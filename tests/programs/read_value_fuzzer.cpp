// libFuzzer target for the number reader: any bytes as one input line. The reader must not
// crash or overflow, and a number it reads must be a finite Double (never an infinity or NaN).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zorban::LineValue result =
      zorban::ReadValue(std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.content == zorban::LineContent::kNumber && !std::isfinite(result.value)) std::abort();
  if (result.content != zorban::LineContent::kNumber && result.value != 0.0) std::abort();
  return 0;
}
