// Arbitrary sequences of library calls with arbitrary arguments, decoded from the input, into
// a file. No call may crash, and every drawing, checked at each DXFCLOSE, must keep the rules
// of tests/support/framing.rules, as the tests' own drawings do.
//
// Every run begins with DXFOPEN and ends with DXFCLOSE, and DXFCLOSE within a run is followed
// by DXFOPEN: a call with no drawing open would end the process with error 105. Floating-point
// faults stay masked, so a division by zero divisions gives its INF or NAN as text. The number
// of decimals is part of the sequence too. The writers are those of the header, each with
// arguments of its parameters' types, so a new one is fuzzed as it comes.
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

// A writer called with arguments of its parameters' types taken from the input in order.
template <typename... A>
void CallFrom(Arguments& in, void(VORMALIN_CALL* writer)(A...)) {
  static char buffers[sizeof...(A) + 1][41];  // a string's bytes, one buffer for each
  int used = 0;
  const auto take = [&]<typename T>(T*) -> T {
    if constexpr (std::is_same_v<T, double>) {
      return in.Real();
    } else if constexpr (std::is_same_v<T, int16_t>) {
      return in.Integer();
    } else {
      static_assert(std::is_same_v<T, const char*>);
      return in.String(buffers[used++]);
    }
  };
  // A braced list is evaluated in order: the arguments come in the input's order.
  const std::tuple<A...> arguments{take(static_cast<A*>(nullptr))...};
  std::apply(writer, arguments);
}

struct Writer {
  const char* name;
  void (*call)(Arguments&);
};
// Every writer of the header (procedure_lists.h).
#define WRITER_OF(name) {#name, [](Arguments& in) { CallFrom(in, &name); }},
constexpr Writer kWriters[] = {VORMALIN_WRITERS(WRITER_OF)};
#undef WRITER_OF
constexpr size_t kWriterCount = sizeof kWriters / sizeof kWriters[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  path = std::string(directory) + "/vormalin-calls-fuzzer-" + std::to_string(getpid()) + ".dxf";
  std::atexit([] { std::remove(path.c_str()); });
  framing = new vormalin_test::Framing(VORMALIN_FRAMING_RULES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::feclearexcept(FE_ALL_EXCEPT);
  Arguments in(data, size);
  DXFSETDECIMALS(1);  // each input starts from the default, whatever the last one chose
  Open();
  while (!in.empty()) {
    // a writer of the header; then the two that write nothing, a close and an open
    const size_t selector = in.Byte() % (kWriterCount + 3);
    if (selector < kWriterCount) {
      Begin(std::strcmp(kWriters[selector].name, "DXFHEADER") == 0);
      kWriters[selector].call(in);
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
  return 0;
}
