/* random_drawing - writes a drawing of random values with the global procedures, and the list
   of its calls, so that another build of the library (WebAssembly, the npm package) can make
   the same calls and be compared byte for byte.

   Usage: random_drawing SEED RECORDS DRAWING CALLS
   CALLS gets one call a line: the package's method name, then each argument as r:<the
   double's 16 hexadecimal bits>, i:<decimal integer>, s:<hexadecimal bytes> (s: alone is
   the empty string) or a:<the doubles' bits, separated by commas> (a: alone is an empty
   array). The words beyond the 24 get only arguments that they take: a refused one would end
   the process. A writer that none of the calls here makes (one newer than they) is called
   with random values of its parameters' types, as scripts/lib/made_lists.py makes the calls
   from the header, and left out where its twin refuses them. The values mix raw bit
   patterns (NaN payloads, denormals), decimals near ties of every number of decimals, NAN,
   INF, -INF, -0.0, values around 10^36 and ordinary coordinates; the strings hold control
   characters too. */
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
/* The line of the call being made, written out by End unless it was left out (TRIED). */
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
static double R(void) {
  const double value = Real();
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  Log(" r:%016" PRIx64, bits);
  return value;
}
/* A multiple of 1/8 from -100 to 150, logged as R logs. */
static double Ordinary(void) {
  const double value = (double)(int)Below(2001) / 8 - 100;
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  Log(" r:%016" PRIx64, bits);
  return value;
}
static int16_t I(int low, int high) {
  const int value = low + (int)Below((unsigned)(high - low + 1));
  Log(" i:%d", value);
  return (int16_t)value;
}
/* A string of 0 to 24 bytes from 1 to 127, in one of four buffers. */
static const char* S(void) {
  static char buffers[4][25];
  static int which;
  char* text = buffers[which = (which + 1) % 4];
  const unsigned size = Below(25);
  Log(" s:");
  for (unsigned i = 0; i < size; ++i) {
    /* mostly printable, one in eight a control character */
    text[i] = (char)(Below(8) == 0 ? 1 + Below(31) : 32 + Below(96));
    Log("%02x", (unsigned)text[i]);
  }
  text[size] = '\0';
  return text;
}
/* A fixed string, logged as S logs. */
static const char* Named(const char* text) {
  Log(" s:");
  for (const char* c = text; *c != '\0'; ++c) Log("%02x", (unsigned)*c);
  return text;
}
/* A 32-bit integer, logged as I logs. */
static int32_t L(void) {
  const int32_t value = (int32_t)(uint32_t)Next();
  Log(" i:%" PRId32, value);
  return value;
}
/* An array of `count` ordinary reals (finite: a pattern takes no other), logged as a:. */
static const double* A(int count) {
  static double values[12];
  Log(" a:");
  for (int i = 0; i < count; ++i) {
    values[i] = (double)(int)Below(2001) / 8 - 100;
    uint64_t bits;
    memcpy(&bits, &values[i], sizeof bits);
    Log("%s%016" PRIx64, i == 0 ? "" : ",", bits);
  }
  return values;
}
/* A positive ordinary real, a dash length. */
static double Dash(void) {
  const double value = (double)(1 + (int)Below(1200)) / 8;
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  Log(" r:%016" PRIx64, bits);
  return value;
}

/* One of the words beyond the 24, with arguments in their ranges. */
static void Word(void) {
  static const char* const kPatterns[] = {"DASHED", "HIDDEN", "CENTER", "DOTTED", "DASHDOT"};
  static const int16_t kFlags[] = {0, 1, 128, 129};
  double v[12];
  const char* s;
  const char* t;
  switch (Below(18)) {
    case 0: {
      /* now and then no line type: NULL, which writes what "" writes */
      Method("setPen");
      const int16_t color = I(-1, 256);
      s = Below(4) ? S() : NULL;
      if (s == NULL) Log(" s:");
      DXFSETPEN(color, s);
      break;
    }
    case 1:
      Method("headerUnits");
      for (int i = 0; i < 4; ++i) v[i] = R();
      DXFHEADERUNITS(v[0], v[1], v[2], v[3], I(0, 20));
      break;
    case 2: Method("startLtypeTable"); DXFSTARTLTYPETABLE(I(0, 32766)); break;
    case 3: {
      Method("addLineType");
      s = S(); t = S();
      const int16_t count = I(0, 12);
      DXFADDLINETYPE(s, t, count, A(count));
      break;
    }
    case 4:
      Method("addStdLineType");
      s = Named(kPatterns[Below(5)]);
      DXFADDSTDLINETYPE(s, Dash());
      break;
    case 5: Method("startLayerTable"); DXFSTARTLAYERTABLE(I(-32768, 32767)); break;
    case 6: {
      Method("addLayerLtype");
      s = S();
      const int16_t color = I(1, 255);
      t = S();
      DXFADDLAYERLTYPE(s, color, t, I(0, 7));
      break;
    }
    case 7: Method("startBlocks"); DXFSTARTBLOCKS(); break;
    case 8:
      Method("startBlock");
      s = S();
      for (int i = 0; i < 3; ++i) v[i] = R();
      DXFSTARTBLOCK(s, v[0], v[1], v[2], S());
      break;
    case 9: Method("endBlock"); DXFENDBLOCK(); break;
    case 10: Method("endBlocks"); DXFENDBLOCKS(); break;
    case 11:
      Method("addInsert");
      s = S();
      for (int i = 0; i < 7; ++i) v[i] = R();
      DXFADDINSERT(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], S());
      break;
    case 12: {
      Method("addInsertArray");
      s = S();
      for (int i = 0; i < 7; ++i) v[i] = R();
      const int16_t columns = I(1, 40), rows = I(1, 40);
      v[7] = R();
      v[8] = R();
      DXFADDINSERTARRAY(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], columns, rows, v[7], v[8],
                        S());
      break;
    }
    case 13: {
      Method("addPolyFlags");
      const int16_t flags = kFlags[Below(4)];
      Log(" i:%d", flags);
      DXFADDPOLYFLAGS(flags, S());
      break;
    }
    case 14:
      Method("addBulgeVertex");
      for (int i = 0; i < 6; ++i) v[i] = R();
      DXFADDBULGEVERTEX(v[0], v[1], v[2], v[3], v[4], v[5], S());
      break;
    case 15: {
      Method("addGroup");
      const int16_t code = I(0, 1071);
      DXFADDGROUP(code, S());
      break;
    }
    case 16: {
      Method("addRealGroup");
      const int16_t code = I(0, 1071);
      DXFADDREALGROUP(code, R());
      break;
    }
    default: {
      Method("addIntGroup");
      const int16_t code = I(0, 1071);
      DXFADDINTGROUP(code, L());
      break;
    }
  }
}

static void End(void) {
  if (length > 0) fprintf(calls, "%s\n", line);
  length = 0;
}

/* A drawing of its own that writes nowhere: each call of the writers below is tried on it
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
  if (name##_R(scratch, __VA_ARGS__) == 0) name(__VA_ARGS__); else length = 0

/* The writers that the calls above leave out, as scripts/lib/made_lists.py makes them. */
enum { kLeftOut = 0 };
static void LeftOut(unsigned which) { (void)which; }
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
    switch (Below(18)) {
      case 16:
        Word();
        break;
      case 17:
        /* a writer that no call above makes, its values drawn again a few times where they
           were refused */
        if (kLeftOut > 0) {
          const unsigned which = Below(kLeftOut);
          for (int tries = 0; tries < 8 && length == 0; ++tries) LeftOut(which);
        }
        break;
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
