// Real faults of the operating system met through the public interface, each in a child
// process: the exact report on the standard error stream, the exit status, and what reached
// the standard output.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "dxf_test.h"
#include "given_arguments.h"
#include "procedure_lists.h"
#include "writers.h"

namespace {

namespace body = vormalin::body;
using vormalin_test::SameText;

// A drawing of some 300 KB, every entity different, so that a block lost or written twice
// shows in the text.
void LargeDrawing(const char* name) {
  DXFOPEN(name);
  DXFHEADER(0, 0, 1000, 1000);
  DXFSTARTTABLES(1);
  DXFADDLAYER("L", 7);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (int i = 0; i < 4000; ++i) DXFADDLINE(i, 0.5 * i, 0, i + 1, i + 2, i + 3, "L");
  DXFCLOSE();
}

using Outcome = vormalin_test::ChildOutcome;
using Reader = vormalin_test::OutputReader;

// The text of the source line that addr2line gives for `address` in `program`; empty where it
// cannot tell (no debug information, no addr2line for this target).
std::string SourceLineAt(const std::string& program, uintptr_t address) {
  char command[4200];
  std::snprintf(command, sizeof command, "addr2line -e '%s' 0x%jx 2>/dev/null",
                program.c_str(), static_cast<uintmax_t>(address));
  FILE* output = popen(command, "r");
  if (output == nullptr) return "";
  char place[4096] = {};
  const bool named = std::fgets(place, sizeof place, output) != nullptr;
  pclose(output);
  std::smatch parts;
  const std::string where = named ? place : "";
  if (!std::regex_search(where, parts, std::regex("^(/[^:]+):([0-9]+)"))) return "";
  std::ifstream source(parts[1].str());
  std::string text;
  for (int number = std::stoi(parts[2].str()); number > 0 && std::getline(source, text);) {
    --number;
  }
  return source ? text : "";
}

// A function of this program's symbol table: its name and where its code lies, as the
// program's file numbers it.
struct Function {
  std::string name;
  uintptr_t start = 0;
  uintptr_t end = 0;
};

// The functions of the symbol table of `program` (its static one: the library's objects linked
// in are hidden and have no dynamic symbol).
std::vector<Function> ProgramFunctions(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<Function> functions;
  if (image.size() < sizeof(ElfW(Ehdr))) return functions;
  const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(image.data());
  const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_SYMTAB) continue;
    const char* names = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(image.data() + sections[i].sh_offset);
    for (size_t k = 0; k < sections[i].sh_size / sizeof(ElfW(Sym)); ++k) {
      if (ELF64_ST_TYPE(symbols[k].st_info) != STT_FUNC || symbols[k].st_size == 0) continue;
      functions.push_back({names + symbols[k].st_name, symbols[k].st_value,
                           symbols[k].st_value + symbols[k].st_size});
    }
  }
  return functions;
}

// A report of error `number` whose address lies in `function` (unless that is null), the
// function that made the failed check: the writer's body, or a procedure that checks itself.
// A copy of the function that the compiler specialised ("NAME.constprop.0") is the function.
::testing::AssertionResult ReportedIn(const std::string& report, int number,
                                      const void* function) {
  std::smatch parts;
  const std::regex form("Runtime error " + std::to_string(number) +
                        " at ([0-9A-F]{4}):([0-9A-F]{4})\\.\n");
  if (!std::regex_match(report, parts, form)) {
    return ::testing::AssertionFailure() << "report \"" << vormalin_test::Visible(report)
                                         << "\" is not error " << number;
  }
  if (function == nullptr) return ::testing::AssertionSuccess();
  const uintptr_t section = std::stoul(parts[1].str(), nullptr, 16);
  const uintptr_t offset = std::stoul(parts[2].str(), nullptr, 16);
  Dl_info info;
  if (dladdr(function, &info) == 0) return ::testing::AssertionFailure() << "no image";
  const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  // The report names the byte before the return address, inside the call of the check.
  const uintptr_t at = (section - 1) * 0x10000 + offset;
  // Addresses as the program's file numbers them: from the image base for a position-
  // independent program, from 0 for one at a fixed address.
  const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
  const uintptr_t file_at = at + (header->e_type == ET_EXEC ? base : 0);
  const uintptr_t file_function = reinterpret_cast<uintptr_t>(function) - base +
                                  (header->e_type == ET_EXEC ? base : 0);
  // The program's file: as the loader names it, which is this program also when a loader of
  // another target's C library runs it (then /proc/self/exe is that loader).
  const std::string program = info.dli_fname != nullptr ? info.dli_fname : "";
  const std::vector<Function> functions = ProgramFunctions(program);
  const Function* expected = nullptr;
  const Function* found = nullptr;
  for (const Function& f : functions) {
    if (f.start == file_function) expected = &f;
    if (f.start <= file_at && file_at < f.end) found = &f;
  }
  if (expected == nullptr) return ::testing::AssertionFailure() << "no symbol table";
  if (found == nullptr ||
      (found->name != expected->name && found->name.rfind(expected->name + ".", 0) != 0)) {
    return ::testing::AssertionFailure()
           << "error address " << std::hex << at << " lies outside " << expected->name
           << " (in " << (found != nullptr ? found->name : "no known function") << ")";
  }
  // The source line that addr2line names for the address is the check itself: the end of a
  // record, the check of DXFOPEN and DXFCLOSE, or a refusal (not the statement after it).
  const std::string line = SourceLineAt(program, file_at);
  if (!line.empty() && line.find(".End();") == std::string::npos &&
      line.find("Check(") == std::string::npos && line.find("Refuse(") == std::string::npos) {
    return ::testing::AssertionFailure() << "addr2line names the line \"" << line << "\"";
  }
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------------------
// The faults, each made in the child before the library meets it.
// ---------------------------------------------------------------------------------------

// Every descriptor below a low RLIMIT_NOFILE is taken: the file cannot be opened.
void TooManyOpenFiles() {
  // The name first: with no descriptor left, even the sanitizers' own checks cannot work.
  const std::string path = vormalin_test::TempPath("emfile.dxf");
  const rlimit limit = {16, 16};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(90);
  while (dup(STDERR_FILENO) >= 0) {
  }
  if (errno != EMFILE) _exit(91);
  DXFOPEN(path.c_str());
}

// A drawing to a closed standard output: the buffer's first write is refused at DXFCLOSE.
void StandardOutputClosed() {
  close(STDOUT_FILENO);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

// Standard output on /dev/full, a character device: the first group written is refused.
void StandardOutputFull() {
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0 || dup2(full, STDOUT_FILENO) < 0) _exit(90);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

// A pipe without a reader, its signal ignored: the write is refused at DXFCLOSE.
void PipeWithoutReader() {
  int ends[2];
  if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) _exit(90);
  close(ends[0]);
  close(ends[1]);
  signal(SIGPIPE, SIG_IGN);
  DXFOPEN("");
  DXFHEADER(0, 0, 1, 1);
  DXFCLOSE();
}

volatile sig_atomic_t alarms = 0;
void CountAlarm(int) { alarms = alarms + 1; }

// A large drawing into a small pipe that is read slowly, while an interval timer interrupts
// the blocked writes: a handler without SA_RESTART makes each interrupted write fail with
// EINTR, to be retried. Exits with 0 only when signals did arrive while writing.
void InterruptedWrites() {
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 4096);
  struct sigaction action = {};
  action.sa_handler = CountAlarm;
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) _exit(90);
  const itimerval every = {{0, 200}, {0, 200}};
  if (setitimer(ITIMER_REAL, &every, nullptr) != 0) _exit(90);
  LargeDrawing("");
  const itimerval stop = {};
  setitimer(ITIMER_REAL, &stop, nullptr);
  _exit(alarms > 10 ? 0 : 92);
}

// A standard output pipe left in non-blocking mode, 4 KiB, read late: the writes that find it
// full wait until it takes more.
void NonBlockingPipe() {
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 4096);
  if (fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK) != 0) _exit(90);
  LargeDrawing("");
}

struct FaultCase {
  const char* name;
  void (*child)();
  Reader reader;
  int status;
  // The function where the report's error address lies; null: a report of the number at any
  // address.
  const void* function;
};

template <typename Function>
const void* At(Function* function) {
  return reinterpret_cast<const void*>(function);
}

void ExpectOutcome(const FaultCase& c, const std::string& large) {
  SCOPED_TRACE(c.name);
  const Outcome outcome = vormalin_test::RunInChild(c.child, c.reader);
  EXPECT_EQ(outcome.status, c.status);
  if (c.status == 0) {
    EXPECT_EQ(outcome.report, "");
    EXPECT_TRUE(SameText(large, outcome.output));  // nothing lost, nothing twice
    return;
  }
  EXPECT_TRUE(ReportedIn(outcome.report, c.status, c.function));
  EXPECT_EQ(outcome.output, "");  // nothing reaches the output after a failure
}

std::string LargeDrawingText() {
  const std::string path = vormalin_test::TempPath("large.dxf");
  LargeDrawing(path.c_str());
  std::string text = vormalin_test::ReadFile(path);
  std::remove(path.c_str());
  return text;
}

TEST(Faults, EachEndsWithItsReportAndStatus) {
  const FaultCase cases[] = {
      {"TooManyOpenFilesIs4", TooManyOpenFiles, Reader::kPrompt, 4, nullptr},
      {"ClosedStandardOutputIs6", StandardOutputClosed, Reader::kPrompt, 6, nullptr},
      {"StandardOutputOnDevFullIs101", StandardOutputFull, Reader::kPrompt, 101, nullptr},
      {"PipeWithoutReaderIs29", PipeWithoutReader, Reader::kPrompt, 29, nullptr},
      {"InterruptedWritesAreRetried", InterruptedWrites, Reader::kSlow, 0, nullptr},
      {"NonBlockingPipeWaitsForItsReader", NonBlockingPipe, Reader::kLate, 0, nullptr},
  };
  const std::string large = LargeDrawingText();
  ASSERT_GT(large.size(), 200000u);
  for (const FaultCase& c : cases) ExpectOutcome(c, large);
}

// The writers whose failed check lies in the body of another writer they call: the chart
// helpers fail in the first record they write, a SOLID or a LINE.
const void* PlaceOfTheCheck(std::string_view writer, const void* own_body) {
  if (writer == "DXFADDBAR") return At(&body::DXFADDSOLID);
  if (writer == "DXFADDXAXIS" || writer == "DXFADDYAXIS") return At(&body::DXFADDLINE);
  return own_body;
}

// What a writer given the same arguments (given_arguments.h) fails with on the global
// drawing not open: 105, or 201 where it refuses those arguments before it writes (a
// ready-made line type of another name, polyline flags of a curve), as its twin shows on a
// drawing of its own.
template <typename... A>
int NotOpenStatus(int32_t(VORMALIN_CALL* twin)(DXFDRAWING*, A...)) {
  DXFDRAWING* own = nullptr;
  if (DXFOPEN_R("/dev/null", &own) != 0) return -1;
  const int32_t status = vormalin_test::CallWithGiven(twin, own);
  DXFCLOSE_R(own);
  return status == 201 ? 201 : 105;
}

// The error address names the place of the failed check, in the body of the writer that the
// caller called: every writer of the header (procedure_lists.h, each called with the same
// arguments) and DXFCLOSE called with no drawing open, and the check of DXFOPEN, made in
// DXFOPEN itself. A check reads its return address; the report names the byte before it,
// inside the call, so that a check in the last statement of a body (whose return address may
// be the next function's first byte) and a check made as a tail call (a jump, whose return
// address lies in the face or in the calling program) would both show here. The pen writes
// nothing, so it has no check of the drawing: its case is a refused colour, 201, at the place
// of the refusal, as is a single group's refused code.
TEST(Faults, TheErrorAddressLiesInTheFunctionOfTheFailedCheck) {
  std::vector<FaultCase> cases = {
      {"DXFOPEN", TooManyOpenFiles, Reader::kPrompt, 4, At(&DXFOPEN)},
      {"DXFCLOSE", [] { DXFCLOSE(); }, Reader::kPrompt, 105, At(&body::DXFCLOSE)},
      {"DXFSETPEN refused", [] { DXFSETPEN(257, nullptr); }, Reader::kPrompt, 201,
       At(&body::DXFSETPEN)},
      {"DXFADDGROUP refused", [] { DXFADDGROUP(1072, "x"); }, Reader::kPrompt, 201,
       At(&body::DXFADDGROUP)},
      {"DXFADDSTDLINETYPE not open", [] { DXFADDSTDLINETYPE("DASHED", 1); }, Reader::kPrompt,
       105, At(&body::DXFADDSTDLINETYPE)},
  };
#define NOT_OPEN(name)                                                                         \
  if (std::string_view(#name) != "DXFSETPEN") {                                               \
    cases.push_back({#name, [] { vormalin_test::CallWithGiven(&name); }, Reader::kPrompt,      \
                     NotOpenStatus(&name##_R), PlaceOfTheCheck(#name, At(&body::name))}); \
  }
  VORMALIN_WRITERS(NOT_OPEN)
#undef NOT_OPEN
  for (const FaultCase& c : cases) ExpectOutcome(c, "");
}

// The file of a failed DXFOPEN, made and named by the parent before the child runs.
std::string existing_path;

// Descriptors 0 and 1 closed and the limit at 3: the file opens as descriptor 0, and no
// number above the standard streams is free to move it to.
void NoDescriptorAboveTheStandardStreams() {
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  const rlimit limit = {3, 3};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(90);
  DXFOPEN(existing_path.c_str());
}

// A DXFOPEN that cannot get a descriptor of its own fails with 4, too many open files, and
// leaves an existing file of the name as it was.
TEST(Faults, AnOpenWithNoDescriptorLeftIs4AndKeepsTheExistingFile) {
  existing_path = vormalin_test::TempPath("existing.dxf");
  static constexpr std::string_view kBefore = "0\r\nEOF\r\n";
  std::ofstream(existing_path, std::ios::binary) << kBefore;
  const Outcome outcome =
      vormalin_test::RunInChild(NoDescriptorAboveTheStandardStreams, Reader::kPrompt);
  EXPECT_EQ(outcome.status, 4);
  EXPECT_TRUE(ReportedIn(outcome.report, 4, At(&DXFOPEN)));
  EXPECT_EQ(vormalin_test::ReadFile(existing_path), kBefore);
  std::remove(existing_path.c_str());
}

}  // namespace
