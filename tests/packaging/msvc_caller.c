/* A caller of VORMALIN.DLL as a compiler and linker of the MSVC kind build it, with no C
   runtime: its entry point writes the sample drawing of ZORBAN1 twice, into ZORBAN1.DXF with
   the 24 procedures and into SINK.DXF through a sink of its own on a drawing of its own (the
   same sample_drawing.c, compiled again with twins.h forced in, which makes each of its calls
   the _R twin on that drawing). Its exit status is 0 when every call of the handle interface
   succeeded. every_procedure.c, linked beside it, references every procedure of the header. */
#include "sample_drawing.h"
#include "vormalin.h"

/* Of kernel32, declared here for want of the system's headers. */
typedef void *Handle;
__declspec(dllimport) Handle __stdcall CreateFileA(const char *Name, unsigned long Access,
                                                   unsigned long Share, void *Security,
                                                   unsigned long Disposition,
                                                   unsigned long Attributes, Handle Template);
__declspec(dllimport) int __stdcall WriteFile(Handle File, const void *Data, unsigned long Size,
                                              unsigned long *Written, void *Overlapped);
__declspec(dllimport) int __stdcall CloseHandle(Handle File);
enum { kGenericWrite = 0x40000000, kCreateAlways = 2, kNormal = 0x80 };

/* The compiler references it wherever floating point is used; a C runtime would define it. */
int _fltused;

/* The drawing that twins.h writes on; the sink drawing's functions, renamed on the command
   line. */
DXFDRAWING *Drawing;
void SinkDrawingTables(void);
void SinkDrawingEntities(void);
extern const void *const kEveryProcedure[];

static int32_t VORMALIN_CALL ToFile(void *Context, const char *Data, int32_t Size) {
  unsigned long written = 0;
  return WriteFile(Context, Data, (unsigned long)Size, &written, 0) && written == (unsigned long)Size
             ? 0
             : 1;
}

int Entry(void) {
  Handle file;
  int32_t status;
  if (kEveryProcedure[0] == 0) return 1;

  DXFOPEN("ZORBAN1.DXF");
  SampleDrawingTables();
  SampleDrawingEntities();
  DXFCLOSE();

  file = CreateFileA("SINK.DXF", kGenericWrite, 0, 0, kCreateAlways, kNormal, 0);
  if (file == (Handle)-1) return 2;
  if (DXFOPENSINK_R(ToFile, file, &Drawing) != 0) return 3;
  SinkDrawingTables();
  SinkDrawingEntities();
  status = DXFCLOSE_R(Drawing);
  CloseHandle(file);
  return status == 0 ? 0 : 4;
}
