// A writer called with the same arguments, made from its parameters' types alone, so that a
// test can call every writer of the header's lists (procedure_lists.h) without a call of its
// own for each.
#pragma once

#include <cstdint>
#include <type_traits>

#include <vormalin.h>

namespace vormalin_test {

// A writer's argument of type T: the same values for every writer, a text with a control
// character, twelve dash elements.
template <typename T>
T Given() {
  static const double kElements[12] = {1, -0.5, 0, -0.5, 2, -1, 0.25, -0.25, 3, -3, 0, -1e-9};
  if constexpr (std::is_same_v<T, const char*>) {
    return "EVERY\tWRITER";
  } else if constexpr (std::is_same_v<T, const double*>) {
    return kElements;
  } else if constexpr (std::is_pointer_v<T>) {
    return nullptr;
  } else {
    return T{3};
  }
}
template <typename R, typename... A>
void CallWithGiven(R(VORMALIN_CALL* writer)(A...)) {
  writer(Given<A>()...);
}
template <typename... A>
int32_t CallWithGiven(int32_t(VORMALIN_CALL* twin)(DXFDRAWING*, A...), DXFDRAWING* drawing) {
  return twin(drawing, Given<A>()...);
}

}  // namespace vormalin_test
