/* random_drawing - writes a drawing of random values with the global procedures, and the list
   of its calls, so that another build of the library (WebAssembly, the npm package) can make
   the same calls and be compared byte for byte.

   Usage: random_drawing SEED RECORDS DRAWING CALLS
   CALLS gets one call a line: the package's method name, then each argument as r:<the
   double's 16 hexadecimal bits>, i:<decimal integer>, s:<hexadecimal bytes> (s: alone is
   the empty string) or a:<the reals of an array, as r: writes them, separated by commas). The values mix raw bit patterns (NaN payloads, denormals), decimals near
   ties of every number of decimals, NAN, INF, -INF, -0.0, values around 10^36 and ordinary
   coordinates; the strings hold control characters too. */
#include <inttypes.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vormalin.h>

static uint64_t state;

/* splitmix64 */
static uint64_t Next(void) {
  uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

static unsigned Below(unsigned n) { return (unsigned)(Next() % n); }

static double Real(void) {
  static const double kSpecial[] = {0.0, -0.0, 1.0 / 0.0, -1.0 / 0.0, 0.5, -0.05, 1e36, 1e300,
                                    4.9e-324, 2.2250738585072014e-308};
  double power = 1.0;
  const unsigned digits = Below(19);
  for (unsigned i = 0; i < digits; ++i) power *= 10.0;
  const double sign = Below(2) ? -1.0 : 1.0;
  switch (Below(8)) {
    case 0: {
      const uint64_t bits = Next();
      double value;
      memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 1: return sign * (double)(Next() % 100000000u) / power;
    case 2: return sign * ((double)(Next() % 100000u) + 0.5) / power;
    case 3: return Below(5) == 0 ? NAN : kSpecial[Below(sizeof kSpecial / sizeof kSpecial[0])];
    case 4: return sign * (0.5 + (double)(Next() >> 11) * 0x1p-53) * 1e36 * (double)(1 + Below(20));
    default: return sign * (double)(Next() >> 11) * 0x1p-53 * 1e6;
  }
}

static FILE* calls;
/* The line of the call being made, written out by End unless Drop left it out. */
static char line[1024];
static size_t length;

static void Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int n = vsnprintf(line + length, sizeof line - length, format, arguments);
  va_end(arguments);
  if (n > 0) length += (size_t)n;
}
static void Method(const char* name) { Log("%s", name); }
static void LogReal(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  Log("%016" PRIx64, bits);
}
static double R(void) {
  const double value = Real();
  Log(" r:");
  LogReal(value);
  return value;
}
/* A multiple of 1/8 from -100 to 150, logged as R logs. */
static double Ordinary(void) {
  const double value = (double)(int)Below(2001) / 8 - 100;
  Log(" r:");
  LogReal(value);
  return value;
}
static int16_t I(int low, int high) {
  const int value = low + (int)Below((unsigned)(high - low + 1));
  Log(" i:%d", value);
  return (int16_t)value;
}
/* An Integer as the words take them: mostly from -1 to 20, now and then any. */
static int16_t Small(void) { return Below(8) == 0 ? I(-32768, 32767) : I(-1, 20); }
/* A 32-bit integer: mostly small, now and then any. */
static int32_t L(void) {
  const int32_t value = Below(4) == 0 ? (int32_t)(uint32_t)Next() : (int32_t)Below(200) - 100;
  Log(" i:%" PRId32, value);
  return value;
}
/* Twelve reals, the most an array of the words holds. */
static const double* A(void) {
  static double values[12];
  Log(" a:");
  for (int i = 0; i < 12; ++i) {
    values[i] = Real();
    Log(i == 0 ? "" : ",");
    LogReal(values[i]);
  }
  return values;
}
/* A string of 0 to 24 bytes from 1 to 127, in one of four buffers; one in eight the name of
   a ready-made line type or another the words know. */
static const char* S(void) {
  static const char* const kNames[] = {"DASHED", "HIDDEN", "CENTER", "DOTTED", "DASHDOT",
                                       "CONTINUOUS", "BYLAYER", "BYBLOCK", "0"};
  static char buffers[4][25];
  static int which;
  char* text = buffers[which = (which + 1) % 4];
  unsigned size = Below(25);
  if (Below(8) == 0) {
    const char* name = kNames[Below(sizeof kNames / sizeof kNames[0])];
    size = (unsigned)strlen(name);
    memcpy(text, name, size);
  } else {
    for (unsigned i = 0; i < size; ++i) {
      /* mostly printable, one in eight a control character */
      text[i] = (char)(Below(8) == 0 ? 1 + Below(31) : 32 + Below(96));
    }
  }
  Log(" s:");
  for (unsigned i = 0; i < size; ++i) Log("%02x", (unsigned)text[i]);
  text[size] = '\0';
  return text;
}
static void End(void) {
  if (length > 0) fprintf(calls, "%s\n", line);
  length = 0;
}
static void Drop(void) { length = 0; }

/* A drawing of its own that writes nowhere: each call of the words below is tried on it
   first, and values that its twin refuses (201, which would end this program on the global
   drawing) are left out, the call's line with them. */
static DXFDRAWING* scratch;
static int32_t VORMALIN_CALL Nowhere(void* context, const char* data, int32_t size) {
  (void)context;
  (void)data;
  (void)size;
  return 0;
}
#define TRIED(name, ...) \
  if (name##_R(scratch, __VA_ARGS__) == 0) name(__VA_ARGS__); else Drop()

/* The writers that main's own calls leave out, as scripts/lib/made_lists.py makes them. */
enum { kWords = 18 };
static void Word(unsigned which) {
  switch (which) {
    case 0: {
      Method("setPen");
      const int16_t Color = Small();
      const char* LineType = S();
      TRIED(DXFSETPEN, Color, LineType);
      break;
    }
    case 1: {
      Method("headerUnits");
      const double MinX = R();
      const double MinY = R();
      const double MaxX = R();
      const double MaxY = R();
      const int16_t Units = Small();
      TRIED(DXFHEADERUNITS, MinX, MinY, MaxX, MaxY, Units);
      break;
    }
    case 2: {
      Method("startLtypeTable");
      const int16_t LineTypeCount = Small();
      TRIED(DXFSTARTLTYPETABLE, LineTypeCount);
      break;
    }
    case 3: {
      Method("addLineType");
      const char* Name = S();
      const char* Description = S();
      const int16_t ElementCount = Small();
      const double* Elements = A();
      TRIED(DXFADDLINETYPE, Name, Description, ElementCount, Elements);
      break;
    }
    case 4: {
      Method("addStdLineType");
      const char* Name = S();
      const double DashLength = R();
      TRIED(DXFADDSTDLINETYPE, Name, DashLength);
      break;
    }
    case 5: {
      Method("startLayerTable");
      const int16_t LayerCount = Small();
      TRIED(DXFSTARTLAYERTABLE, LayerCount);
      break;
    }
    case 6: {
      Method("addLayerLtype");
      const char* Layer = S();
      const int16_t Color = Small();
      const char* LineType = S();
      const int16_t State = Small();
      TRIED(DXFADDLAYERLTYPE, Layer, Color, LineType, State);
      break;
    }
    case 7: {
      Method("startBlocks");
      DXFSTARTBLOCKS();
      break;
    }
    case 8: {
      Method("startBlock");
      const char* Name = S();
      const double X = R();
      const double Y = R();
      const double Z = R();
      const char* Layer = S();
      TRIED(DXFSTARTBLOCK, Name, X, Y, Z, Layer);
      break;
    }
    case 9: {
      Method("endBlock");
      DXFENDBLOCK();
      break;
    }
    case 10: {
      Method("endBlocks");
      DXFENDBLOCKS();
      break;
    }
    case 11: {
      Method("addInsert");
      const char* Name = S();
      const double X = R();
      const double Y = R();
      const double Z = R();
      const double XScale = R();
      const double YScale = R();
      const double ZScale = R();
      const double Rotation = R();
      const char* Layer = S();
      TRIED(DXFADDINSERT, Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Layer);
      break;
    }
    case 12: {
      Method("addInsertArray");
      const char* Name = S();
      const double X = R();
      const double Y = R();
      const double Z = R();
      const double XScale = R();
      const double YScale = R();
      const double ZScale = R();
      const double Rotation = R();
      const int16_t Columns = Small();
      const int16_t Rows = Small();
      const double ColumnSpacing = R();
      const double RowSpacing = R();
      const char* Layer = S();
      TRIED(DXFADDINSERTARRAY, Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Columns, Rows,
            ColumnSpacing, RowSpacing, Layer);
      break;
    }
    case 13: {
      Method("addPolyFlags");
      const int16_t Flags = Small();
      const char* Layer = S();
      TRIED(DXFADDPOLYFLAGS, Flags, Layer);
      break;
    }
    case 14: {
      Method("addBulgeVertex");
      const double X = R();
      const double Y = R();
      const double Z = R();
      const double StartWidth = R();
      const double EndWidth = R();
      const double Bulge = R();
      const char* Layer = S();
      TRIED(DXFADDBULGEVERTEX, X, Y, Z, StartWidth, EndWidth, Bulge, Layer);
      break;
    }
    case 15: {
      Method("addGroup");
      const int16_t Code = Small();
      const char* Value = S();
      TRIED(DXFADDGROUP, Code, Value);
      break;
    }
    case 16: {
      Method("addRealGroup");
      const int16_t Code = Small();
      const double Value = R();
      TRIED(DXFADDREALGROUP, Code, Value);
      break;
    }
    case 17: {
      Method("addIntGroup");
      const int16_t Code = Small();
      const int32_t Value = L();
      TRIED(DXFADDINTGROUP, Code, Value);
      break;
    }
  }
}
/* The end of the writers. */

int main(int argc, char** argv) {
  if (argc != 5) {
    fputs("usage: random_drawing SEED RECORDS DRAWING CALLS\n", stderr);
    return 2;
  }
  state = strtoull(argv[1], NULL, 10);
  const long records = strtol(argv[2], NULL, 10);
  calls = fopen(argv[4], "w");
  if (calls == NULL || DXFOPENSINK_R(Nowhere, NULL, &scratch) != 0) return 1;

  DXFOPEN(argv[3]);
  Method("header"); { double a = R(), b = R(), c = R(), d = R(); DXFHEADER(a, b, c, d); } End();
  Method("startTables"); DXFSTARTTABLES(I(0, 2)); End();
  for (int n = 0; n < 2; ++n) {
    Method("addLayer"); { const char* s = S(); DXFADDLAYER(s, I(-32768, 32767)); } End();
  }
  Method("startViewTable"); DXFSTARTVIEWTABLE(I(0, 1)); End();
  Method("addView");
  { const char* s = S(); double a = R(), b = R(), c = R(), d = R(); DXFADDVIEW(s, a, b, c, d); }
  End();
  Method("endTables"); DXFENDTABLES(); End();

  for (long n = 0; n < records; ++n) {
    if (Below(16) == 0) {
      /* now and then out of the range, which counts as 0 or 18 */
      Method("setDecimals"); DXFSETDECIMALS(Below(8) == 0 ? I(-40, 60) : I(0, 18)); End();
    }
    double v[12];
    const char* s;
    const char* t;
    int16_t k;
    /* every writer of the header; the lines, texts and chart elements most often */
    switch (Below(16)) {
      case 3: {
        /* one of the words, its values drawn again a few times where they were refused */
        const unsigned which = Below(kWords);
        for (int tries = 0; tries < 8 && length == 0; ++tries) Word(which);
        break;
      }
      case 0:
        Method("addText10");
        for (int i = 0; i < 5; ++i) v[i] = R();
        t = S(); s = S();
        DXFADDTEXT10(v[0], v[1], v[2], v[3], v[4], t, s);
        break;
      case 6: {
        Method("addText11");
        for (int i = 0; i < 5; ++i) v[i] = R();
        const int16_t vertical = I(-4, 4), horizontal = I(-4, 4);
        t = S(); s = S();
        DXFADDTEXT11(v[0], v[1], v[2], v[3], v[4], vertical, horizontal, t, s);
        break;
      }
      case 7:
        Method("addPoint");
        for (int i = 0; i < 3; ++i) v[i] = R();
        s = S();
        DXFADDPOINT(v[0], v[1], v[2], s);
        break;
      case 8:
        Method("addArc");
        for (int i = 0; i < 6; ++i) v[i] = R();
        s = S();
        DXFADDARC(v[0], v[1], v[2], v[3], v[4], v[5], s);
        break;
      case 9:
      case 10: {
        const int solid = Below(2) == 0;
        Method(solid ? "addSolid" : "add3dFace");
        for (int i = 0; i < 12; ++i) v[i] = R();
        s = S();
        if (solid) {
          DXFADDSOLID(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], s);
        } else {
          DXFADD3DFACE(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], s);
        }
        break;
      }
      case 11:
        Method("addCircle");
        for (int i = 0; i < 5; ++i) v[i] = R();
        s = S();
        DXFADDCIRCLE(v[0], v[1], v[2], v[3], v[4], s);
        break;
      case 12: {
        /* a polyline of 0 to 3 vertices, each its own call */
        Method("addPoly"); s = S(); DXFADDPOLY(s); End();
        for (unsigned n = Below(4); n > 0; --n) {
          Method("addVertex");
          for (int i = 0; i < 5; ++i) v[i] = R();
          s = S();
          DXFADDVERTEX(v[0], v[1], v[2], v[3], v[4], s);
          End();
        }
        Method("endPoly"); DXFENDPOLY();
        break;
      }
      case 1:
        Method("addBar");
        for (int i = 0; i < 4; ++i) v[i] = R();
        s = S();
        DXFADDBAR(v[0], v[1], v[2], v[3], s);
        break;
      case 2: {
        const int vertical = (int)Below(2);
        Method(vertical ? "addYAxis" : "addXAxis");
        /* mostly an axis of a few divisions over an ordinary range, labels and all */
        v[0] = Below(8) == 0 ? R() : Ordinary();
        v[1] = Below(8) == 0 ? R() : Ordinary();
        v[2] = Below(8) == 0 ? R() : Ordinary();
        k = I(0, 20);
        s = S();
        if (vertical) {
          DXFADDYAXIS(v[0], v[1], v[2], k, s);
        } else {
          DXFADDXAXIS(v[0], v[1], v[2], k, s);
        }
        break;
      }
      default:
        Method("addLine");
        for (int i = 0; i < 6; ++i) v[i] = R();
        s = S();
        DXFADDLINE(v[0], v[1], v[2], v[3], v[4], v[5], s);
        break;
    }
    End();
  }
  DXFCLOSE();
  DXFCLOSE_R(scratch);
  return fclose(calls) == 0 ? 0 : 1;
}
