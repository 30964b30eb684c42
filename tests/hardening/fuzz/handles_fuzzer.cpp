// The handle procedures under calls decoded from the input: one to three drawings on sinks
// that, at a call of their own, fail, call their own drawing (a write, a flush or a close),
// write into another drawing, or throw; with block sizes from 1 byte up. Checked at the end of
// every input, for each drawing:
//  - its sink's bytes are those of the same calls replayed on a fresh drawing with a sink that
//    behaves, up to the first failure, and nothing reached the sink after it;
//  - a call from inside its own sink returned 33 and changed nothing;
//  - the first failure is reported with its cause: 29, the sink's code (-1 for a throw) as the
//    system code, and its report, also from DXFCLOSEREPORT_R;
//  - no crash and no leak (AddressSanitizer, LeakSanitizer).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "vormalin.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  double Real() { return (Byte() - 128) / 8.0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

enum class Misdeed : uint8_t { kNone, kFail, kWriteOwn, kFlushOwn, kCloseOwn, kWriteOther, kThrow };
constexpr int kMisdeeds = 7;

// One call on a drawing, as made and as replayed.
struct Call {
  uint8_t kind;
  double a, b, c;
  std::string text;
};

struct Drawing {
  DXFDRAWING* handle = nullptr;
  Misdeed misdeed = Misdeed::kNone;
  int at_block = 0;      // the sink call that misbehaves, counted from 0
  int32_t code = 0;      // a failing sink's result
  int32_t block = 128;
  int other = 0;         // the drawing that kWriteOther writes into
  std::string bytes;     // what its sink took
  int sink_calls = 0;
  bool sink_failed = false;
  bool called_after_failure = false;
  int32_t inner = 0;  // the result of the sink's own call, 0 if none made
  std::vector<Call> calls;  // the calls that count: every one but those refused with 33
  int32_t first_failure = 0;
};

Drawing drawings[3];
int drawing_count = 0;

int32_t Make(Drawing& drawing, const Call& call, bool record);

int32_t VORMALIN_CALL Take(void* context, const char* data, int32_t size) {
  Drawing& drawing = *static_cast<Drawing*>(context);
  if (drawing.sink_failed) drawing.called_after_failure = true;
  if (drawing.sink_calls++ == drawing.at_block) {
    switch (drawing.misdeed) {
      case Misdeed::kFail:
        drawing.sink_failed = true;
        return drawing.code;
      case Misdeed::kThrow:
        drawing.sink_failed = true;
        throw std::runtime_error("sink");
      case Misdeed::kWriteOwn:
        drawing.inner = DXFADDPOINT_R(drawing.handle, 1, 2, 3, "INNER");
        break;
      case Misdeed::kFlushOwn:
        drawing.inner = DXFFLUSH_R(drawing.handle);
        break;
      case Misdeed::kCloseOwn:
        drawing.inner = DXFCLOSE_R(drawing.handle);
        break;
      case Misdeed::kWriteOther: {
        Drawing& other = drawings[drawing.other];
        if (other.handle != nullptr) {
          // A call that counts for the other drawing, unless that one is inside a call itself
          // (then it is refused, 33, and counts for nothing).
          Make(other, Call{0, 9, 8, 7, "FROM A SINK"}, true);
        }
        break;
      }
      case Misdeed::kNone:
        break;
    }
  }
  drawing.bytes.append(data, static_cast<size_t>(size));
  return 0;
}

int32_t Make(Drawing& drawing, const Call& call, bool record) {
  DXFDRAWING* const d = drawing.handle;
  int32_t result = 0;
  switch (call.kind % 7) {
    case 0: result = DXFADDPOINT_R(d, call.a, call.b, call.c, call.text.c_str()); break;
    case 1: result = DXFADDLINE_R(d, call.a, call.b, 0, call.c, call.a, 1, call.text.c_str()); break;
    case 2: result = DXFADDTEXT10_R(d, call.a, call.b, 0, 1, 0, call.text.c_str(), "T"); break;
    case 3: result = DXFADDCIRCLE_R(d, call.a, call.b, call.c, 1, 0, call.text.c_str()); break;
    case 4: result = DXFSETDECIMALS_R(d, static_cast<int16_t>(static_cast<int>(call.a) & 7)); break;
    case 5: result = DXFFLUSH_R(d); break;
    default: result = DXFADDLAYER_R(d, call.text.c_str(), 7); break;
  }
  if (result == 33) return result;  // refused: counts for nothing
  if (record) drawing.calls.push_back(call);
  if (result != 0 && drawing.first_failure == 0) drawing.first_failure = result;
  return result;
}

// The same calls on a fresh drawing whose sink behaves.
int32_t VORMALIN_CALL Gather(void* context, const char* data, int32_t size) {
  static_cast<std::string*>(context)->append(data, static_cast<size_t>(size));
  return 0;
}

std::string Replayed(const Drawing& drawing) {
  std::string bytes;
  Drawing fresh;
  DXFOPENSINK_R(Gather, &bytes, &fresh.handle);
  DXFSETBLOCKSIZE_R(fresh.handle, drawing.block);
  for (const Call& call : drawing.calls) Make(fresh, call, false);
  if (DXFCLOSE_R(fresh.handle) != 0) std::abort();
  return bytes;
}

[[noreturn]] void Broken(int k, const char* what) {
  std::fprintf(stderr, "drawing %d: %s\n", k, what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  drawing_count = 1 + input.Byte() % 3;
  static constexpr int32_t kBlocks[] = {128, 1, 7, 128, 1000, 128, 4096, 128};
  for (int k = 0; k < drawing_count; ++k) {
    Drawing& drawing = drawings[k] = Drawing{};
    drawing.misdeed = static_cast<Misdeed>(input.Byte() % kMisdeeds);
    drawing.at_block = input.Byte() % 16;
    drawing.code = 1 + input.Byte();
    drawing.block = kBlocks[input.Byte() % 8];
    drawing.other = input.Byte() % drawing_count;
    if (DXFOPENSINK_R(Take, &drawing, &drawing.handle) != 0) std::abort();
    if (DXFSETBLOCKSIZE_R(drawing.handle, drawing.block) != 0) std::abort();
  }
  while (!input.empty()) {
    const uint8_t which = input.Byte();
    Call call{input.Byte(), input.Real(), input.Real(), input.Real(), {}};
    const size_t length = input.Byte() % 8 == 0 ? input.Byte() * 7u : input.Byte() % 12;
    for (size_t i = 0; i < length; ++i) call.text += static_cast<char>(input.Byte() | 1);
    Make(drawings[which % drawing_count], call, true);
  }
  for (int k = 0; k < drawing_count; ++k) {
    Drawing& drawing = drawings[k];
    int32_t code = 0;
    char report[40] = "";
    const int32_t closed = DXFCLOSEREPORT_R(drawing.handle, &code, report, sizeof report);
    if (closed == 33) Broken(k, "a close from outside the sink refused");
    drawing.handle = nullptr;
    const bool own_call = drawing.misdeed == Misdeed::kWriteOwn ||
                          drawing.misdeed == Misdeed::kFlushOwn ||
                          drawing.misdeed == Misdeed::kCloseOwn;
    if (own_call && drawing.sink_calls > drawing.at_block && drawing.inner != 33) {
      Broken(k, "a call from its own sink not refused with 33");
    }
    if (drawing.called_after_failure) Broken(k, "its sink called after it failed");
    const std::string replayed = Replayed(drawing);
    if (drawing.sink_failed) {
      if (replayed.size() <= drawing.bytes.size() || !replayed.starts_with(drawing.bytes)) {
        Broken(k, "bytes before the failure differ");
      }
      const int32_t expected_code = drawing.misdeed == Misdeed::kThrow ? -1 : drawing.code;
      if (closed != 29 || code != expected_code) Broken(k, "the failure without its cause");
      if (std::strncmp(report, "Runtime error 29 at ", 20) != 0) Broken(k, "no report");
      if (drawing.first_failure != 0 && drawing.first_failure != 29) {
        Broken(k, "a call returned another failure");
      }
    } else {
      if (closed != 0 || code != 0 || report[0] != '\0') Broken(k, "a failure without a cause");
      if (drawing.bytes != replayed) Broken(k, "bytes differ from the replay");
    }
  }
  return 0;
}
