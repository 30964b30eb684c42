// The records of the axis helpers as the chart tests expect them, on the layer kAxisLayer.
#pragma once

#include <string>

#include "dxf_test.h"

namespace vormalin_test {

inline constexpr char kAxisLayer[] = "AXES";

// A LINE in the plane Z = 0, as DXFADDLINE writes it; `zero` is 0 with the chosen decimals.
inline std::string AxisLine(const char* zero, const char* x1, const char* y1, const char* x2,
                            const char* y2) {
  return Crlf({"0", "LINE", "8", kAxisLayer,
               "10", x1, "20", y1, "30", zero,
               "11", x2, "21", y2, "31", zero});
}

// An axis label: its X and Y as the axis renders them, Z the integer 0, the height 0.25 in
// scientific notation, then the text.
inline std::string Label(const char* x, const char* y, const char* text) {
  return Crlf({"0", "TEXT", "8", kAxisLayer,
               "10", x, "20", y, "30", "0", "40", " 2.50000000000000E-0001", "1", text});
}

}  // namespace vormalin_test
