// Code of the caller that runs inside the library: a sink that calls its own drawing, closes
// it, throws, or uses another drawing; the failure that the close itself meets; DXFFLUSH_R.
// A call on the drawing from inside its sink is refused with 33 and changes nothing, so the
// drawing's bytes are those of the same calls on a sink that behaves.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "vormalin.h"

namespace {

enum class Misdeed { kNone, kWriteOwn, kCloseOwn, kFlushOwn, kThrow, kWriteOther };

struct Sink {
  Misdeed misdeed = Misdeed::kNone;
  int at_call = 1;  // the call, counted from 0, that misbehaves
  DXFDRAWING* own = nullptr;
  DXFDRAWING* other = nullptr;
  std::string bytes;
  int calls = 0;
  int32_t inner = -1;  // what the sink's own call returned
};

int32_t VORMALIN_CALL Take(void* context, const char* data, int32_t size) {
  Sink& sink = *static_cast<Sink*>(context);
  if (sink.calls++ == sink.at_call) {
    switch (sink.misdeed) {
      case Misdeed::kWriteOwn:
        sink.inner = DXFADDPOINT_R(sink.own, 7, 7, 7, "INSIDE");
        break;
      case Misdeed::kCloseOwn:
        sink.inner = DXFCLOSE_R(sink.own);
        break;
      case Misdeed::kFlushOwn:
        sink.inner = DXFFLUSH_R(sink.own);
        break;
      case Misdeed::kThrow:
        throw std::runtime_error("the sink threw");
      case Misdeed::kWriteOther:
        sink.inner = DXFADDPOINT_R(sink.other, 7, 7, 7, "OTHER");
        break;
      case Misdeed::kNone:
        break;
    }
  }
  sink.bytes.append(data, static_cast<size_t>(size));
  return 0;
}

// Records over several blocks, a long string among them.
int Calls(DXFDRAWING* drawing) {
  int result = 0;
  for (int i = 0; i < 6 && result == 0; ++i) {
    result = DXFADDLINE_R(drawing, i, 0, 0, 1, 1, 1, "L");
  }
  const std::string text(700, 't');
  if (result == 0) result = DXFADDTEXT10_R(drawing, 1, 2, 0, 1, 0, text.c_str(), "T");
  return result;
}

std::string Reference() {
  Sink sink;
  DXFDRAWING* drawing = nullptr;
  EXPECT_EQ(DXFOPENSINK_R(Take, &sink, &drawing), 0);
  EXPECT_EQ(Calls(drawing), 0);
  EXPECT_EQ(DXFCLOSE_R(drawing), 0);
  return sink.bytes;
}

// A call on the drawing from inside its sink: refused with 33, and the drawing goes on as if
// it had not been made; its close, afterwards, ends it normally.
TEST(SinkCalls, ACallOnItsOwnDrawingIsRefusedAndChangesNothing) {
  const std::string reference = Reference();
  for (Misdeed misdeed : {Misdeed::kWriteOwn, Misdeed::kCloseOwn, Misdeed::kFlushOwn}) {
    for (int at : {0, 2, 8}) {
      Sink sink;
      sink.misdeed = misdeed;
      sink.at_call = at;
      ASSERT_EQ(DXFOPENSINK_R(Take, &sink, &sink.own), 0);
      EXPECT_EQ(Calls(sink.own), 0);
      EXPECT_EQ(DXFCLOSE_R(sink.own), 0);
      EXPECT_EQ(sink.inner, 33) << "misdeed " << static_cast<int>(misdeed) << " at " << at;
      EXPECT_EQ(sink.bytes, reference) << "misdeed " << static_cast<int>(misdeed) << " at " << at;
    }
  }
}

// Another drawing may be used from inside a sink.
TEST(SinkCalls, ADrawingMayUseAnotherFromItsSink) {
  const std::string reference = Reference();
  Sink other_sink;
  Sink sink;
  sink.misdeed = Misdeed::kWriteOther;
  ASSERT_EQ(DXFOPENSINK_R(Take, &other_sink, &sink.other), 0);
  ASSERT_EQ(DXFOPENSINK_R(Take, &sink, &sink.own), 0);
  EXPECT_EQ(Calls(sink.own), 0);
  EXPECT_EQ(DXFCLOSE_R(sink.own), 0);
  EXPECT_EQ(DXFCLOSE_R(sink.other), 0);
  EXPECT_EQ(sink.inner, 0);
  EXPECT_EQ(sink.bytes, reference);
  EXPECT_TRUE(other_sink.bytes.starts_with("0\r\nPOINT\r\n8\r\nOTHER\r\n"));
}

// A C++ exception out of the sink fails the drawing with 29 and system code -1, there and
// then: the calls after it, of this thread and of another, return 29 and the close ends it.
TEST(SinkCalls, ASinkThatThrowsFailsTheDrawing) {
  Sink sink;
  sink.misdeed = Misdeed::kThrow;
  ASSERT_EQ(DXFOPENSINK_R(Take, &sink, &sink.own), 0);
  EXPECT_EQ(Calls(sink.own), 29);
  EXPECT_EQ(DXFSYSERROR_R(sink.own), -1);
  EXPECT_EQ(DXFADDPOINT_R(sink.own, 1, 2, 3, "L"), 29);
  int32_t from_another = 0;
  std::thread([&] { from_another = DXFADDPOINT_R(sink.own, 1, 2, 3, "L"); }).join();
  EXPECT_EQ(from_another, 29);
  EXPECT_EQ(DXFCLOSE_R(sink.own), 29);
  EXPECT_EQ(sink.bytes, Reference().substr(0, 128));
}

int32_t VORMALIN_CALL Refuse(void* context, const char*, int32_t) {
  return ++*static_cast<int*>(context) == 1 ? 0 : 28;
}

// The failure that the close itself meets, the last partial block refused: DXFCLOSEREPORT_R
// gives its system code and report, which the released handle could no longer give.
TEST(SinkCalls, TheClosesOwnFailureHasItsCodeAndReport) {
  for (int lines : {1, 2}) {  // under one block; over one, so that the close's is the second
    int calls = 1;             // the sink refuses every block
    if (lines == 2) calls = 0;  // the first block passes
    DXFDRAWING* drawing = nullptr;
    ASSERT_EQ(DXFOPENSINK_R(Refuse, &calls, &drawing), 0);
    for (int i = 0; i < lines; ++i) EXPECT_EQ(DXFADDLINE_R(drawing, i, 0, 0, 1, 1, 1, "L"), 0);
    int32_t code = 0;
    char report[40] = "?";
    EXPECT_EQ(DXFCLOSEREPORT_R(drawing, &code, report, sizeof report), 29);
    EXPECT_EQ(code, 28);
    EXPECT_TRUE(std::string(report).starts_with("Runtime error 29 at ")) << report;
    EXPECT_FALSE(std::string(report).ends_with("FFFF:FFFF.")) << report;
  }
  // A drawing without a failure: 0, no code, an empty report.
  DXFDRAWING* drawing = nullptr;
  Sink sink;
  ASSERT_EQ(DXFOPENSINK_R(Take, &sink, &drawing), 0);
  int32_t code = 5;
  char report[40] = "?";
  EXPECT_EQ(DXFCLOSEREPORT_R(drawing, &code, report, sizeof report), 0);
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(report, "");
}

// No drawing at all is 105, also for its report, which tells it from a good drawing.
TEST(SinkCalls, NoDrawingHasTheReportOf105) {
  char report[40] = "";
  EXPECT_EQ(DXFREPORT_R(nullptr, report, sizeof report), 31);
  EXPECT_STREQ(report, "Runtime error 105 at FFFF:FFFF.");
  EXPECT_EQ(DXFFLUSH_R(nullptr), 105);
  int32_t code = 7;
  EXPECT_EQ(DXFCLOSEREPORT_R(nullptr, &code, report, sizeof report), 105);
  EXPECT_EQ(code, 0);
}

// DXFFLUSH_R passes on every complete record at once, and changes no byte of the drawing:
// flushed after any call, the drawing is the same.
TEST(SinkCalls, FlushPassesOnTheCompleteTextAndChangesNoByte) {
  const std::string reference = Reference();
  for (int flush_after = 0; flush_after < 7; ++flush_after) {
    Sink sink;
    DXFDRAWING* drawing = nullptr;
    ASSERT_EQ(DXFOPENSINK_R(Take, &sink, &drawing), 0);
    std::string expected_so_far;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(DXFADDLINE_R(drawing, i, 0, 0, 1, 1, 1, "L"), 0);
      if (i == flush_after) {
        EXPECT_EQ(DXFFLUSH_R(drawing), 0);
        // Everything written so far: the reference up to the end of LINE i.
        size_t end = 0;
        for (int k = 0; k <= i; ++k) end = reference.find("0\r\nLINE", end + 1);
        if (i == 5) end = reference.find("0\r\nTEXT");
        EXPECT_EQ(sink.bytes, reference.substr(0, end)) << "flushed after LINE " << i;
      }
    }
    const std::string text(700, 't');
    EXPECT_EQ(DXFADDTEXT10_R(drawing, 1, 2, 0, 1, 0, text.c_str(), "T"), 0);
    EXPECT_EQ(DXFCLOSE_R(drawing), 0);
    EXPECT_EQ(sink.bytes, reference) << "flushed after LINE " << flush_after;
  }
}

}  // namespace
