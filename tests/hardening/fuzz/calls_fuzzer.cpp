// Arbitrary sequences of library calls with arbitrary arguments, decoded from the input, into
// a file. No call may crash, and every drawing, checked at each DXFCLOSE, must keep the rules
// of tests/support/framing.rules, as the tests' own drawings do.
//
// Every run begins with DXFOPEN and ends with DXFCLOSE, and DXFCLOSE within a run is followed
// by DXFOPEN: a call with no drawing open would end the process with error 105. Floating-point
// faults stay masked, so a division by zero divisions gives its INF or NAN as text. The number
// of decimals is part of the sequence too. The writers are those of the header, each with
// arguments of its parameters' types, so a new one is fuzzed as it comes.
//
// Arguments that a writer refuses (201: a colour above 256, a group code above 1071) would end
// the process on the global face. So each call is first made on a probe, a drawing of its own
// that failed at its open: it writes nothing, and answers 201 for the arguments refused, the
// probe's failure for any others. Refused arguments go to the twin on a drawing of the
// fuzzer's own instead of the global drawing, which must answer 201 and write nothing: at the
// end of each input that drawing holds its closing groups alone.
#include <fcntl.h>
#include <unistd.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include "framing.h"
#include "procedure_lists.h"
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

  // A selector byte below 128 gives a small value from -16 to 111, so that most axes stay
  // small (zero and negative counts included); otherwise the next two bytes are its bits.
  int16_t Integer() {
    const uint8_t selector = Byte();
    if (selector < 128) return static_cast<int16_t>(selector - 16);
    return static_cast<int16_t>(Byte() << 8 | Byte());
  }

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

// Marks the drawing as begun, by the HEADER or not, unless a call came before.
void Begin(bool by_header) {
  if (begun) return;
  begun = true;
  begun_by_header = by_header;
}

constexpr int32_t kRangeCheck = 201;
DXFDRAWING* probe;  // failed at its open
DXFDRAWING* side;   // takes the refused calls alone
std::string side_bytes;

int32_t VORMALIN_CALL ToSide(void*, const char* data, int32_t size) {
  side_bytes.append(data, static_cast<size_t>(size));
  return 0;
}

// A writer called with arguments of its parameters' types taken from the input in order, on
// the global drawing or, refused, on the side drawing; whether it reached the global one.
template <typename... A>
bool CallFrom(Arguments& in, void(VORMALIN_CALL* writer)(A...),
              int32_t(VORMALIN_CALL* twin)(DXFDRAWING*, A...)) {
  static char buffers[sizeof...(A) + 1][41];  // a string's bytes, one buffer for each
  static double reals[16];  // an array's values: up to 15, so that more than 12 come too
  int used = 0;
  const auto take = [&]<typename T>(T*) -> T {
    if constexpr (std::is_same_v<T, double>) {
      return in.Real();
    } else if constexpr (std::is_same_v<T, int16_t>) {
      return in.Integer();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      const auto high = static_cast<uint16_t>(in.Integer());
      return static_cast<int32_t>(uint32_t{high} << 16 | static_cast<uint16_t>(in.Integer()));
    } else if constexpr (std::is_same_v<T, const double*>) {
      const int count = in.Byte() % 17;  // 16: a null pointer
      if (count == 16) return nullptr;
      for (int i = 0; i < count; ++i) reals[i] = in.Real();
      return reals;
    } else {
      static_assert(std::is_same_v<T, const char*>);
      return in.String(buffers[used++]);
    }
  };
  // A braced list is evaluated in order: the arguments come in the input's order.
  const std::tuple<A...> arguments{take(static_cast<A*>(nullptr))...};
  const auto on = [&](DXFDRAWING* drawing) {
    return std::apply([&](A... values) { return twin(drawing, values...); }, arguments);
  };
  if (on(probe) == kRangeCheck) {
    if (const int32_t result = on(side); result != kRangeCheck) {
      std::fprintf(stderr, "a refused call gave %d on a drawing of its own\n",
                   static_cast<int>(result));
      std::abort();
    }
    return false;
  }
  std::apply(writer, arguments);
  return true;
}

struct Writer {
  const char* name;
  bool (*call)(Arguments&);
};
// Every writer of the header (procedure_lists.h).
#define WRITER_OF(name) {#name, [](Arguments& in) { return CallFrom(in, &name, &name##_R); }},
constexpr Writer kWriters[] = {VORMALIN_WRITERS(WRITER_OF)};
#undef WRITER_OF
constexpr size_t kWriterCount = sizeof kWriters / sizeof kWriters[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  path = std::string(directory) + "/vormalin-calls-fuzzer-" + std::to_string(getpid()) + ".dxf";
  std::atexit([] { std::remove(path.c_str()); });
  framing = new vormalin_test::Framing(VORMALIN_FRAMING_RULES);
  if (DXFOPENSINK_R(nullptr, nullptr, &probe) == 0) std::abort();  // no sink: it fails
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::feclearexcept(FE_ALL_EXCEPT);
  Arguments in(data, size);
  DXFSETDECIMALS(1);  // each input starts from the default, whatever the last one chose
  side_bytes.clear();
  if (DXFOPENSINK_R(ToSide, nullptr, &side) != 0) std::abort();
  Open();
  while (!in.empty()) {
    // a writer of the header; then the two that write nothing, a close and an open
    const size_t selector = in.Byte() % (kWriterCount + 3);
    if (selector < kWriterCount) {
      if (kWriters[selector].call(in)) {
        Begin(std::strcmp(kWriters[selector].name, "DXFHEADER") == 0 ||
              std::strcmp(kWriters[selector].name, "DXFHEADERUNITS") == 0);
      }
    } else if (selector == kWriterCount) {
      if (in.Byte() % 2 == 0) {
        WEP(in.Integer());
      } else {
        DXFSETDECIMALS(in.Integer());  // any Integer: below 0 and above 18 are clamped
      }
    } else if (selector == kWriterCount + 1) {
      Close();
      Open();
    } else {  // DXFOPEN while a drawing is open: the earlier one is given up unfinished
      Open();
    }
  }
  Close();
  if (DXFCLOSE_R(side) != 0 || side_bytes != "0\r\nENDSEC\r\n0\r\nEOF\r\n") {
    std::fprintf(stderr, "a refused call wrote: %s\n", side_bytes.c_str());
    std::abort();
  }
  return 0;
}
