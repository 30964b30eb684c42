// BitCast: the bits of one trivially copyable type read as another of the same size, as
// std::bit_cast does; a standard library without std::bit_cast (emscripten 3.1.6's) gets the
// compiler's built-in, which std::bit_cast is made of where it exists.
#pragma once

#include <bit>

namespace vormalin {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "the same size");
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace vormalin
