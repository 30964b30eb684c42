// Arbitrary sequences of library calls with arbitrary arguments, decoded from the input, into
// a file. No call may crash, and every drawing, checked at each DXFCLOSE, must keep the rules
// of tests/support/framing.rules, as the tests' own drawings do.
//
// Every run begins with DXFOPEN and ends with DXFCLOSE, and DXFCLOSE within a run is followed
// by DXFOPEN: a call with no drawing open would end the process with error 105. Floating-point
// faults stay masked, so a division by zero divisions gives its INF or NAN as text. The number
// of decimals is part of the sequence too.
//
// The words beyond the 24 take their arguments from the whole range as well. Those that the
// procedure takes go to the drawing; those it refuses go to the _R twin on a drawing of the
// fuzzer's own instead (on the global face they would end the process), which must answer
// 201 and write nothing: at the end of each input that drawing holds its closing groups alone.
#include <fcntl.h>
#include <unistd.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framing.h"
#include "vormalin.h"

namespace {

std::string path;
const vormalin_test::Framing* framing;
// The drawing's first call that writes was DXFHEADER; none has come yet.
bool begun_by_header;
bool begun;

// The arguments, taken from the input in order; past its end every value is zero.
class Arguments {
 public:
  Arguments(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }

  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  // A selector byte below 128 gives a small value in quarters from -16 to 15.75; otherwise the
  // next 8 bytes are the Double's bit pattern (infinities, NaNs and denormals included).
  double Real() {
    const uint8_t selector = Byte();
    if (selector < 128) return (selector - 64) / 4.0;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | Byte();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  int16_t Integer() { return static_cast<int16_t>(Byte() << 8 | Byte()); }

  // Up to 200 divisions, so that an axis stays small; zero and negative counts included.
  int16_t Divisions() { return static_cast<int16_t>(static_cast<int8_t>(Byte()) % 100 * 2); }

  // A length byte, then that many bytes (up to 40; a NUL among them ends the string early);
  // a length byte of 255 gives a null pointer.
  const char* String(char (&buffer)[41]) {
    const uint8_t length = Byte();
    if (length == 255) return nullptr;
    const int n = length % 41;
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<char>(Byte());
    buffer[n] = '\0';
    return buffer;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string side_bytes;
DXFDRAWING* side;

int32_t VORMALIN_CALL ToSide(void*, const char* data, int32_t size) {
  side_bytes.append(data, static_cast<size_t>(size));
  return 0;
}

// A refused call: 201 and nothing written.
void Refused(int32_t result) {
  if (result != 201) {
    std::fprintf(stderr, "a refused argument gave %d\n", static_cast<int>(result));
    std::abort();
  }
}

bool Finite(double value) { return value - value == 0; }

// One of the words beyond the 24, chosen by `selector`, its arguments from `in`; whether it
// wrote to the drawing (a refused call and the pen write nothing to it).
bool Word(uint8_t selector, Arguments& in, char (&s)[41], char (&t)[41]);

[[noreturn]] void Broken(const std::string& text, size_t at, const char* what) {
  std::fprintf(stderr, "the drawing of %zu bytes is broken at byte %zu: %s\n", text.size(), at,
               what);
  std::abort();
}

// Reads the closed drawing back and checks its framing.
void CheckDrawing() {
  std::string text;
  const int file = open(path.c_str(), O_RDONLY);
  if (file < 0) Broken(text, 0, "cannot be read");
  char block[65536];
  for (ssize_t n; (n = read(file, block, sizeof block)) > 0;) {
    text.append(block, static_cast<size_t>(n));
  }
  close(file);
  if (const auto problem = framing->Check(text, begun_by_header)) {
    Broken(text, problem->at, problem->what.c_str());
  }
}

void Open() {
  DXFOPEN(path.c_str());
  begun = begun_by_header = false;
}

void Close() {
  DXFCLOSE();
  CheckDrawing();
}

// Marks the drawing as begun by the call of `selector`, unless one came before it.
void Begin(uint8_t selector) {
  if (begun) return;
  begun = true;
  begun_by_header = selector == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  path = std::string(directory) + "/vormalin-calls-fuzzer-" + std::to_string(getpid()) + ".dxf";
  std::atexit([] { std::remove(path.c_str()); });
  framing = new vormalin_test::Framing(VORMALIN_FRAMING_RULES);
  return 0;
}

namespace {

bool Word(uint8_t selector, Arguments& in, char (&s)[41], char (&t)[41]) {
  bool wrote = true;
  switch (selector) {
    case 0: {
      const int16_t color = in.Integer();
      const char* name = in.String(s);
      if (color >= -1 && color <= 256) {
        DXFSETPEN(color, name);
      } else {
        Refused(DXFSETPEN_R(side, color, name));
      }
      wrote = false;  // the pen writes nothing itself
      break;
    }
    case 1: {
      const double a = in.Real(), b = in.Real(), c = in.Real(), d = in.Real();
      const int16_t units = in.Integer();
      if (units >= 0 && units <= 20) {
        DXFHEADERUNITS(a, b, c, d, units);
      } else {
        Refused(DXFHEADERUNITS_R(side, a, b, c, d, units));
        wrote = false;
      }
      break;
    }
    case 2: {
      const int16_t count = in.Integer();
      if (count >= 0) {
        DXFSTARTLTYPETABLE(count);
      } else {
        Refused(DXFSTARTLTYPETABLE_R(side, count));
        wrote = false;
      }
      break;
    }
    case 3: {
      const char* name = in.String(s);
      const char* description = in.String(t);
      const int16_t count = static_cast<int16_t>(static_cast<int8_t>(in.Byte()) % 16);
      double elements[16] = {};
      bool finite = true;
      for (int i = 0; i < (count > 0 ? count : 0); ++i) {
        elements[i] = in.Real();
        finite = finite && Finite(elements[i]);
      }
      const bool missing = in.Byte() % 8 == 0;
      const double* pattern = missing ? nullptr : elements;
      if (count >= 0 && count <= 12 && finite && (count == 0 || !missing)) {
        DXFADDLINETYPE(name, description, count, pattern);
      } else {
        Refused(DXFADDLINETYPE_R(side, name, description, count, pattern));
        wrote = false;
      }
      break;
    }
    case 4: {
      static const char* const kNames[] = {"DASHED", "HIDDEN", "CENTER", "DOTTED", "DASHDOT"};
      const uint8_t which = in.Byte() % 7;  // 5: another name, 6: a null one
      const char* name = which < 5 ? kNames[which] : which == 5 ? in.String(s) : nullptr;
      const double dash = in.Real();
      wrote = false;  // a name given by the input that is one of the five is passed over
      if (which < 5 && Finite(dash) && dash > 0) {
        DXFADDSTDLINETYPE(name, dash);
        wrote = true;
      } else if (which != 5 || name == nullptr ||
                 (std::strcmp(name, "DASHED") != 0 && std::strcmp(name, "HIDDEN") != 0 &&
                  std::strcmp(name, "CENTER") != 0 && std::strcmp(name, "DOTTED") != 0 &&
                  std::strcmp(name, "DASHDOT") != 0) ||
                 !Finite(dash) || !(dash > 0)) {
        Refused(DXFADDSTDLINETYPE_R(side, name, dash));
        wrote = false;
      }
      break;
    }
    case 5: DXFSTARTLAYERTABLE(in.Integer()); break;
    case 6: {
      const char* layer = in.String(s);
      const int16_t color = in.Integer();
      const char* linetype = in.String(t);
      const int16_t state = in.Integer();
      if (color >= 1 && color <= 255 && state >= 0 && state <= 7) {
        DXFADDLAYERLTYPE(layer, color, linetype, state);
      } else {
        Refused(DXFADDLAYERLTYPE_R(side, layer, color, linetype, state));
        wrote = false;
      }
      break;
    }
    case 7: DXFSTARTBLOCKS(); break;
    case 8: {
      const char* name = in.String(s);
      const double x = in.Real(), y = in.Real(), z = in.Real();
      DXFSTARTBLOCK(name, x, y, z, in.String(t));
      break;
    }
    case 9: DXFENDBLOCK(); break;
    case 10: DXFENDBLOCKS(); break;
    case 11:
    case 12: {
      const char* name = in.String(s);
      double c[7];
      for (double& value : c) value = in.Real();
      if (selector == 11) {
        DXFADDINSERT(name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], in.String(t));
        break;
      }
      const int16_t columns = in.Integer(), rows = in.Integer();
      const double column_step = in.Real(), row_step = in.Real();
      const char* layer = in.String(t);
      if (columns >= 1 && rows >= 1) {
        DXFADDINSERTARRAY(name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], columns, rows,
                          column_step, row_step, layer);
      } else {
        Refused(DXFADDINSERTARRAY_R(side, name, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                    columns, rows, column_step, row_step, layer));
        wrote = false;
      }
      break;
    }
    case 13: {
      const int16_t flags = in.Byte() % 2 == 0 ? static_cast<int16_t>(in.Byte()) : in.Integer();
      const char* layer = in.String(s);
      if ((flags & ~129) == 0) {
        DXFADDPOLYFLAGS(flags, layer);
      } else {
        Refused(DXFADDPOLYFLAGS_R(side, flags, layer));
        wrote = false;
      }
      break;
    }
    case 14: {
      double c[6];
      for (double& value : c) value = in.Real();
      DXFADDBULGEVERTEX(c[0], c[1], c[2], c[3], c[4], c[5], in.String(s));
      break;
    }
    default: {
      const int16_t code = in.Byte() % 2 == 0 ? static_cast<int16_t>(in.Byte() * 5) : in.Integer();
      const bool taken = code >= 0 && code <= 1071;
      if (selector == 15) {
        const char* value = in.String(s);
        taken ? DXFADDGROUP(code, value) : Refused(DXFADDGROUP_R(side, code, value));
      } else if (selector == 16) {
        const double value = in.Real();
        taken ? DXFADDREALGROUP(code, value) : Refused(DXFADDREALGROUP_R(side, code, value));
      } else {
        const auto high = static_cast<uint16_t>(in.Integer());
        const auto low = static_cast<uint16_t>(in.Integer());
        const auto value = static_cast<int32_t>(uint32_t{high} << 16 | low);
        taken ? DXFADDINTGROUP(code, value) : Refused(DXFADDINTGROUP_R(side, code, value));
      }
      wrote = taken;
      break;
    }
  }
  return wrote;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::feclearexcept(FE_ALL_EXCEPT);
  Arguments in(data, size);
  char s[41];
  char t[41];
  DXFSETDECIMALS(1);  // each input starts from the default, whatever the last one chose
  side_bytes.clear();
  if (DXFOPENSINK_R(ToSide, nullptr, &side) != 0) std::abort();
  Open();
  while (!in.empty()) {
    const auto selector = static_cast<uint8_t>(in.Byte() % 24);
    // 20 writes nothing, 21 and 22 open a drawing; 23 is a word beyond the 24.
    if (selector < 20) Begin(selector);
    switch (selector) {
      case 0: DXFHEADER(in.Real(), in.Real(), in.Real(), in.Real()); break;
      case 1: DXFSTARTTABLES(in.Integer()); break;
      case 2: {
        const char* layer = in.String(s);
        DXFADDLAYER(layer, in.Integer());
        break;
      }
      case 3: DXFSTARTVIEWTABLE(in.Integer()); break;
      case 4: {
        const char* name = in.String(s);
        DXFADDVIEW(name, in.Real(), in.Real(), in.Real(), in.Real());
        break;
      }
      case 5: DXFENDTABLES(); break;
      case 6: {
        const double x = in.Real(), y = in.Real(), z = in.Real(), h = in.Real(), r = in.Real();
        const int16_t v = in.Integer(), j = in.Integer();
        const char* text = in.String(s);
        DXFADDTEXT11(x, y, z, h, r, v, j, text, in.String(t));
        break;
      }
      case 7: {
        const double x = in.Real(), y = in.Real(), z = in.Real(), h = in.Real(), r = in.Real();
        const char* text = in.String(s);
        DXFADDTEXT10(x, y, z, h, r, text, in.String(t));
        break;
      }
      case 8: {
        const double x = in.Real(), y = in.Real(), z = in.Real();
        DXFADDPOINT(x, y, z, in.String(s));
        break;
      }
      case 9: {
        const double x = in.Real(), y = in.Real(), z = in.Real(), r = in.Real();
        const double from = in.Real(), to = in.Real();
        DXFADDARC(x, y, z, r, from, to, in.String(s));
        break;
      }
      case 10:
      case 16: {
        double c[12];
        for (double& value : c) value = in.Real();
        const char* layer = in.String(s);
        if (in.Byte() % 2 == 0) {
          DXFADDSOLID(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                      layer);
        } else {
          DXFADD3DFACE(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                       layer);
        }
        break;
      }
      case 11: {
        double c[6];
        for (double& value : c) value = in.Real();
        DXFADDLINE(c[0], c[1], c[2], c[3], c[4], c[5], in.String(s));
        break;
      }
      case 12: DXFADDPOLY(in.String(s)); break;
      case 13: {
        const double x = in.Real(), y = in.Real(), z = in.Real();
        const double from = in.Real(), to = in.Real();
        DXFADDVERTEX(x, y, z, from, to, in.String(s));
        break;
      }
      case 14: DXFENDPOLY(); break;
      case 15: {
        const double x = in.Real(), y = in.Real(), z = in.Real(), r = in.Real();
        const double thickness = in.Real();
        DXFADDCIRCLE(x, y, z, r, thickness, in.String(s));
        break;
      }
      case 17: {
        const double x = in.Real(), y = in.Real(), w = in.Real(), h = in.Real();
        DXFADDBAR(x, y, w, h, in.String(s));
        break;
      }
      case 18:
      case 19: {
        const double at = in.Real(), start = in.Real(), end = in.Real();
        const int16_t divisions = in.Divisions();
        const char* layer = in.String(s);
        if (in.Byte() % 2 == 0) {
          DXFADDXAXIS(start, at, end, divisions, layer);
        } else {
          DXFADDYAXIS(at, start, end, divisions, layer);
        }
        break;
      }
      case 20:
        if (in.Byte() % 2 == 0) {
          WEP(in.Integer());
        } else {
          DXFSETDECIMALS(in.Integer());  // any Integer: below 0 and above 18 are clamped
        }
        break;
      case 21:
        Close();
        Open();
        break;
      case 22: {  // DXFOPEN while a drawing is open: the earlier one is given up unfinished
        Open();
        break;
      }
      default: {
        const auto word = static_cast<uint8_t>(in.Byte() % 18);
        // Of these only the header with units begins with the HEADER section.
        if (Word(word, in, s, t)) Begin(word == 1 ? 0 : 23);
        break;
      }
    }
  }
  Close();
  if (DXFCLOSE_R(side) != 0 || side_bytes != "0\r\nENDSEC\r\n0\r\nEOF\r\n") {
    std::fprintf(stderr, "a refused call wrote: %s\n", side_bytes.c_str());
    std::abort();
  }
  return 0;
}
