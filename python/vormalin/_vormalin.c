/* The package's calls into the library: a compiled module on CPython's stable ABI (3.11 on),
   so that one wheel serves every CPython 3 from 3.11 and a call costs little more than the
   library's own work. The library is loaded by load(PATH) and its procedures found by name,
   as the package found them before; the writers' methods below the mark are made by
   scripts/lib/made_lists.py from vormalin.h and the declarations of the package's _Writer
   class, which give their names, parameters and documentation.

   A Writer is one drawing: a drawing of its own (its handle) or the global drawing (no handle,
   `global` set). Its methods convert their arguments, enter the drawing (one call at a time:
   a call from another thread waits, a call from inside the drawing's own sink is refused),
   call the library and raise the drawing's failure through the Python method _raise. Every
   field of a Writer is read and written with the interpreter's lock held; a call that lets go
   of the lock (a batch, a long text on a file, the global drawing) keeps the drawing entered
   meanwhile. */

#define Py_LIMITED_API 0x030B0000
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <pythread.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

#include "vormalin.h"

/* A text of this many bytes or more makes a call on a file let go of the interpreter's lock:
   then the library's work and its writes outweigh handing the lock over. */
#define LONG_TEXT 2048
/* The rows a batch writes between two looks at the signals (Ctrl-C), the interpreter's lock
   let go meanwhile; below BATCH_KEEPS_LOCK rows it keeps the lock. */
#define BATCH_CHUNK 8192
/* The test is made for each chunk, not for the batch. Of 8195 rows the first 8192 are written
   without the interpreter's lock and the last 3 with it. On the global drawing the lock is let go
   whatever the count. */
#define BATCH_KEEPS_LOCK 8
/* The Integer range of the library's int16_t, and its report's size. */
#define INTEGER_MIN (-32768)
/* With INTEGER_MIN this bounds what Integer() accepts, so its cast to int16_t cannot change the
   number: 32767 passes and 32768 raises OverflowError. */
#define INTEGER_MAX 32767
/* _close and _report hand the library a stack buffer of this many bytes together with this size. A
   first byte of 0 after the library's call is what they turn into None. */
#define REPORT_SIZE 40

/* The library's procedures, found by load(); declared below the mark. */
typedef struct {
  /* The exported name as the system's symbol lookup takes it; a NULL name ends the table and with
     it the loop in Load(). */
  const char *name;
  /* The address of a typed pointer p_NAME, seen as void ** so that one loop can fill pointers of
     many signatures. */
  void **entry;
} Entry;

/* Set by Load() after the whole table was resolved, so 1 means that each pointer listed in
   kEntries can be called. A failed load leaves it 0, and a later load() starts again from the
   first entry. */
static int loaded;

/* The allocator zeroes a new object, so a Writer starts closed, not global and not busy, until
   _setup and one of the opens fill it. A subclass has to supply the Python methods _raise and
   _write, which Leave() and Sink() call by name. */
typedef struct {
  PyObject_HEAD
  DXFDRAWING *handle;
  PyObject *encoding;       /* str, the code page of str texts */
  /* May be 1 only for an encoding in which ASCII characters keep their byte values, as in cp1252,
     because TextOf() then hands out the str's own UTF-8 bytes without encoding them. For UTF-16 it
     has to be 0. */
  char keeps_ascii;         /* an ASCII str is written as it is */
  char global;              /* the global drawing: no handle, `opened` guards it */
  /* The Python side keeps this through the `opened` property; _global_open and _global_close do
     not touch it. Enter() refuses writing calls on the global drawing while it is 0. */
  char opened;
  /* Set by the two opens. It decides whether _close and a call with a long text let go of the
     interpreter's lock. On a sink each block needs the lock again, so there letting go gains
     little. */
  char library_file;        /* the library writes the file itself (no sink) */
  char busy;                /* a call is inside the drawing */
  char dead;                /* being freed: the sink calls no Python */
  /* 1 from the moment Give() opens the gate until the woken waiter has passed it. Without it a
     second Give() in between would release a lock that is already free. */
  char signalled;
  /* Raised in Take() before the interpreter's lock is let go, so the thread inside the drawing
     cannot miss a waiter when it leaves. */
  int waiters;
  /* Meaningful only while `busy` is 1. Comparing it with the current thread tells a call from the
     drawing's own sink, which could wait for ever, from a call of another thread, which can wait. */
  unsigned long owner;      /* the thread of that call */
  PyThread_type_lock gate;  /* locked; released once to wake one waiter */
  /* A reference of the Writer's own, taken in _open_sink and dropped when another file replaces it
     or the Writer is freed. Closing the drawing does not drop it. */
  PyObject *file;           /* the file object of a drawing on a sink */
} Writer;

/* Created when the module is initialised and kept for the life of the process; the module receives
   references of its own, so deleting the module's attribute does not invalidate these. */
static PyObject *NotOpenError;
static PyObject *CallInProgressError;
static PyObject *WriteName;  /* "write" */

/* One call: its drawing, what it owns until it ends, and what the library returned. */
#define OWNED 4
/* Lives on the stack of one method. Given() fills it, the converters add to `owned` and `reals`,
   Enter() takes the drawing, LIBRARY_CALL stores `result`, and Leave() or Fail() ends it. A path
   after Enter() that skipped both would leave the drawing busy and the next caller waiting. */
typedef struct {
  Writer *w;
  const char *name;
  const char *const *keywords;
  /* Encoded or copied texts whose bytes the library reads. A str or bytes passed on as it is needs
     no slot, since the caller's arguments keep it alive during the call. */
  PyObject *owned[OWNED];
  int owned_count;
  /* Room for one converted block. A method that converted two sequences would lose the first,
     because each conversion stores its allocation here. */
  double *reals;
  char long_text;
  /* Whether LIBRARY_CALL lets go of the interpreter's lock. Enter() decides it, and Rows() decides
     again for each chunk. */
  char release;
  /* 1 while this call holds the drawing, so Exit() gives back only what this call took. It stays 0
     for the global drawing, which is not taken. */
  char entered;
  PyThreadState *saved;
  /* NULL means the global drawing: the methods then call the procedure without a result instead of
     its _R twin. */
  DXFDRAWING *handle;
  /* 0 from Given() on. The global drawing's procedures return nothing, so for them it stays 0 and
     Leave() returns None. */
  int32_t result;
} Call;

/* Drops what the conversions left behind. It needs the interpreter's lock and must come after the
   library's call, which reads these bytes and reals. Count and pointer are reset, so a second call
   finds nothing to do. */
static void Forget(Call *c) {
  for (int k = 0; k < c->owned_count; ++k) Py_DECREF(c->owned[k]);
  c->owned_count = 0;
  PyMem_Free(c->reals);
  c->reals = NULL;
}

static void Exit(Call *c);

/* The way out with an exception already set. It works at any stage: before Enter() `entered` is 0
   and only the converted arguments are dropped. The NULL lets a method return the call directly. */
static PyObject *Fail(Call *c) {
  if (c->entered) Exit(c);
  Forget(c);
  return NULL;
}

/* The arguments by position and by keyword, into given[0..count). */
static int Given(Call *c, Writer *w, const char *name, const char *const *keywords,
                 Py_ssize_t count, PyObject *const *args, Py_ssize_t positional,
                 PyObject *names, PyObject **given) {
  /* Each field that Fail() reads is set before the first error can be raised, because the methods
     call Fail() also when this function itself returns 0. */
  c->w = w;
  c->name = name;
  c->keywords = keywords;
  c->owned_count = 0;
  c->reals = NULL;
  c->long_text = 0;
  c->release = 0;
  c->entered = 0;
  c->handle = NULL;
  c->result = 0;
  if (positional > count) {
    PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", name, count,
                 positional);
    return 0;
  }
  /* NULL marks a parameter not yet given. The test for a doubled argument and the last loop's test
     for a missing one both rely on it. */
  for (Py_ssize_t k = 0; k < count; ++k) given[k] = k < positional ? args[k] : NULL;
  if (names) {
    Py_ssize_t named = PyTuple_Size(names);
    /* The values of the keywords stand in args after the positional ones, in the order of names.
       For add_layer("A", color=3), positional is 1 and names is ("color",); the search stops at k
       = 1 and given[1] becomes args[1 + 0]. */
    for (Py_ssize_t n = 0; n < named; ++n) {
      PyObject *key = PyTuple_GetItem(names, n);
      Py_ssize_t k = 0;
      while (k < count && PyUnicode_CompareWithASCIIString(key, keywords[k]) != 0) ++k;
      /* The search ran past the last parameter, so the name is none of this method's. Reading
         keywords[k] here would give the NULL that ends the list, hence the key itself is printed. */
      if (k == count) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", name,
                     key);
        return 0;
      }
      /* The slot was filled by position already, as in add_layer("A", layer="B"). */
      if (given[k]) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", name,
                     keywords[k]);
        return 0;
      }
      given[k] = args[positional + n];
    }
  }
  /* No parameter has a default, so an empty slot is an error. None counts as given and is left to
     the converters, of which those for texts and for sequences of reals accept it. */
  for (Py_ssize_t k = 0; k < count; ++k) {
    if (!given[k]) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", name, keywords[k]);
      return 0;
    }
  }
  return 1;
}

/* The name is copied into one static buffer, which the next call overwrites, so it has to go into
   a message at once. The interpreter's lock keeps threads from mixing their names. An error of the
   lookup is cleared and gives "?", so a caller must not have a pending exception it still needs. */
static const char *TypeName(PyObject *value) {
  static char name[64];
  PyObject *text = PyObject_GetAttrString((PyObject *)Py_TYPE(value), "__name__");
  const char *utf8 = text ? PyUnicode_AsUTF8AndSize(text, NULL) : NULL;
  snprintf(name, sizeof name, "%s", utf8 ? utf8 : "?");
  Py_XDECREF(text);
  PyErr_Clear();
  return name;
}

/* A real: float, int or anything with __float__ or __index__, but not a str's digits. */
static int Real(Call *c, PyObject *value, int k, double *out) {
  *out = PyFloat_AsDouble(value);
  /* -1.0 is both a legal value and the mark of an error, so PyErr_Occurred() has to decide. A
     TypeError is replaced by one that names the parameter; other exceptions, such as the
     OverflowError of an int too large for a double, pass through. */
  if (*out == -1.0 && PyErr_Occurred()) {
    if (PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError, "%s must be a number, not %s", c->keywords[k],
                   TypeName(value));
    }
    return 0;
  }
  return 1;
}

/* Reads an integer between low and high. Too large an int is reported through `overflow` and not
   as an exception, so numbers of any size reach the same message: 40000 for color gives "color =
   40000 lies outside the Integer range -32768..32767". A float has no __index__ and leaves with
   the TypeError already set. */
static int Whole(Call *c, PyObject *value, int k, long low, long high, const char *range,
                 long *out) {
  int overflow = 0;
  long number = PyLong_AsLongAndOverflow(value, &overflow);
  if (number == -1 && PyErr_Occurred()) return 0;
  if (overflow || number < low || number > high) {
    /* Converted again so that the message shows the integer an object stands for and not the
       object's own text. Should this conversion fail, its exception is the one raised. */
    PyObject *index = PyNumber_Index(value);
    if (index) {
      PyErr_Format(PyExc_OverflowError, "%s = %S lies outside the %s", c->keywords[k], index,
                   range);
      Py_DECREF(index);
    }
    return 0;
  }
  *out = number;
  return 1;
}

static int Integer(Call *c, PyObject *value, int k, int16_t *out) {
  long number;
  if (!Whole(c, value, k, INTEGER_MIN, INTEGER_MAX, "Integer range -32768..32767", &number))
    return 0;
  *out = (int16_t)number;
  return 1;
}

/* Where a C long has 32 bits the bounds cannot be exceeded and the overflow flag refuses the
   number; where it has 64 bits the bounds do it. Both lead to the same OverflowError. */
static int Long(Call *c, PyObject *value, int k, int32_t *out) {
  long number;
  if (!Whole(c, value, k, INT32_MIN, INT32_MAX, "32-bit range", &number)) return 0;
  *out = (int32_t)number;
  return 1;
}

/* Takes over the caller's reference in either outcome: it is stored for Forget(), or dropped here
   when the slots are full. The caller must not drop it again. */
static int Own(Call *c, PyObject *object) {
  if (c->owned_count == OWNED) {  /* more texts than any procedure takes */
    Py_DECREF(object);
    PyErr_SetString(PyExc_SystemError, "too many texts in one call");
    return 0;
  }
  c->owned[c->owned_count++] = object;
  return 1;
}

/* A text of the writer w as bytes that live until the call ends: NULL for None; a str in the
   writer's encoding (an ASCII one as it is, where the encoding keeps ASCII); bytes as they are;
   a bytearray or memoryview copied. *kept receives the object that must live as long (NULL
   when the value itself keeps it alive). */
static int TextOf(Writer *w, PyObject *value, const char *name, const char **out,
                  Py_ssize_t *size, PyObject **kept) {
  char *data = NULL;
  *kept = NULL;
  *out = NULL;
  *size = 0;
  /* None becomes a null pointer, not an empty string, so the library can tell the two apart. Size
     and kept are already cleared for the caller. */
  if (value == Py_None) return 1;
  if (PyUnicode_Check(value)) {
    if (w->keeps_ascii) {
      /* The UTF-8 form is cached inside the str object, so this pointer stays good as long as the
         str does and no copy is needed. */
      const char *utf8 = PyUnicode_AsUTF8AndSize(value, size);
      /* As many bytes as characters means that each character took one byte: "Wall" has 4 and 4.
         An accented letter takes 2 bytes for 1 character, so `data` stays NULL and the text goes
         to the encoder below. */
      if (utf8 && *size == PyUnicode_GetLength(value)) {  /* one byte each: ASCII */
        data = (char *)utf8;
      } else if (!utf8) {
        PyErr_Clear();  /* a lone surrogate: the encoding tells */
      }
    }
    /* Reached for an encoding that does not keep ASCII, and for a text with other characters.
       Under "strict" a character the encoding lacks raises an exception instead of being replaced
       silently. */
    if (!data) {
      *kept = PyUnicode_AsEncodedString(value, PyUnicode_AsUTF8AndSize(w->encoding, NULL),
                                        "strict");
      if (!*kept || PyBytes_AsStringAndSize(*kept, &data, size) < 0) {
        Py_CLEAR(*kept);
        return 0;
      }
    }
  } else if (PyBytes_Check(value)) {
    if (PyBytes_AsStringAndSize(value, &data, size) < 0) return 0;
  } else if (PyByteArray_Check(value) || PyMemoryView_Check(value)) {
    *kept = PyBytes_FromObject(value);
    /* The bytes object is a copy because a bytearray, or the memory behind a view, could be
       changed by another thread while the library runs without the interpreter's lock. */
    if (!*kept || PyBytes_AsStringAndSize(*kept, &data, size) < 0) {
      Py_CLEAR(*kept);
      return 0;
    }
  } else {
    PyErr_Format(PyExc_TypeError, "%s must be str, bytes or None, not %s", name,
                 TypeName(value));
    return 0;
  }
  /* The library is given a pointer without a length, so the text ends for it at the first NUL. The
     search covers the encoded bytes, so an encoding that puts zero bytes into ordinary letters is
     refused too. Any new object is dropped first, leaving the caller nothing to clean up. */
  if (memchr(data, 0, (size_t)*size)) {
    Py_CLEAR(*kept);
    PyErr_Format(PyExc_ValueError, "%s holds a NUL byte, which would end the string early",
                 name);
    return 0;
  }
  *out = data;
  return 1;
}

/* Converts one text argument and puts any object made for it under the call's care. The pointer in
   *out is therefore good until Forget() and not beyond. */
static int Text(Call *c, PyObject *value, int k, const char **out) {
  Py_ssize_t size;
  PyObject *kept;
  if (!TextOf(c->w, value, c->keywords[k], out, &size, &kept)) return 0;
  /* Counted in encoded bytes: 2047 leave the mark alone and 2048 set it. One such text among
     several is enough, and Enter() gives the mark weight only for a drawing whose file the library
     writes. */
  if (size >= LONG_TEXT) c->long_text = 1;
  return !kept || Own(c, kept);
}

/* A sequence of reals, or None: the lengths of a line type's pattern. */
static int Reals(Call *c, PyObject *value, int k, const double **out, Py_ssize_t *length) {
  *out = NULL;
  *length = 0;
  if (value == Py_None) return 1;
  /* These are sequences as well and need refusing by hand: the elements of a bytes object are
     ints, so b"\x01\x02" would otherwise pass as the lengths 1 and 2. */
  if (PyUnicode_Check(value) || PyBytes_Check(value) || PyByteArray_Check(value)) {
    PyErr_Format(PyExc_TypeError, "%s must be a sequence of numbers, not %s", c->keywords[k],
                 TypeName(value));
    return 0;
  }
  /* The tuple fixes the elements and their number before any is converted, because converting one
     may run Python code that changes the caller's list. Any iterable is accepted, a generator
     included. */
  PyObject *items = PySequence_Tuple(value);
  if (!items) return 0;
  Py_ssize_t n = PyTuple_Size(items);
  /* At least one double is asked for, so an empty sequence yields a pointer that is not null; in
     Enough() a null pointer means None. */
  c->reals = PyMem_Malloc((size_t)(n ? n : 1) * sizeof(double));
  if (!c->reals) {
    Py_DECREF(items);
    PyErr_NoMemory();
    return 0;
  }
  /* The parameter's index k is used for each element, so an error names the parameter and not the
     element's position. On failure the block stays in c->reals, where Fail() frees it. */
  for (Py_ssize_t i = 0; i < n; ++i) {
    if (!Real(c, PyTuple_GetItem(items, i), k, &c->reals[i])) {
      Py_DECREF(items);
      return 0;
    }
  }
  Py_DECREF(items);
  *out = c->reals;
  *length = n;
  return 1;
}

/* A count of the elements that follow it: no more than the sequence holds, which the library
   reads that far. */
static int Enough(Call *c, int16_t count, Py_ssize_t length, const double *elements) {
  /* With a count of 3 and two lengths the library would read past the block, so this raises
     ValueError. A count of 2 with three lengths passes, and the third is ignored. For None there
     is no block to compare with and the test is skipped. */
  if (elements && count > length) {
    PyErr_Format(PyExc_ValueError, "%s() is given %d elements to write but holds %zd",
                 c->name, (int)count, length);
    return 0;
  }
  return 1;
}

/* Waits, without the interpreter's lock, until no other thread's call is inside the drawing;
   refuses a call from inside its own sink. */
static int Take(Writer *w) {
  unsigned long me = PyThread_get_thread_ident();
  /* A loop and not a single test: after the gate wakes this thread, another may have entered
     before it got the interpreter's lock back, and then it has to wait again. */
  while (w->busy) {
    /* The thread inside the drawing is this one, which happens when the file object's write()
       calls back. Waiting would never end, since the outer call cannot finish before this one
       returns. */
    if (w->owner == me) {
      PyErr_SetString(CallInProgressError,
                      "a drawing's file object called back into the drawing (error 33)");
      return 0;
    }
    ++w->waiters;
    /* The interpreter's lock must be free during the wait, because the thread inside the drawing
       may need it to finish its call. Acquiring the gate also leaves it locked again for the next
       waiter. */
    Py_BEGIN_ALLOW_THREADS
    PyThread_acquire_lock(w->gate, WAIT_LOCK);
    Py_END_ALLOW_THREADS
    --w->waiters;
    /* The wake-up is used up, so the next Give() may open the gate again. */
    w->signalled = 0;
  }
  /* No other Python thread can run between the loop's last test and these two writes, since the
     interpreter's lock is held; that makes test and claim one step. */
  w->busy = 1;
  w->owner = me;
  return 1;
}

/* Frees the drawing and wakes one waiter at most. With B and C waiting while A is inside, A's
   Give() opens the gate for one of them, say B; C is woken when B leaves in its turn. */
static void Give(Writer *w) {
  w->busy = 0;
  w->owner = 0;
  if (w->waiters && !w->signalled) {
    w->signalled = 1;
    PyThread_release_lock(w->gate);
  }
}

/* Enters the drawing for the call; where the call lets go of the interpreter's lock, does so.
   `decimals`: the call sets the decimals, which the global drawing takes while closed. */
static int Enter(Call *c, int decimals) {
  Writer *w = c->w;
  /* The global drawing is not taken through Take(): `entered` stays 0 and `handle` NULL. Its guard
     here is the `opened` mark alone, tested so that a call on a closed drawing raises a Python
     exception before the library sees it. */
  if (w->global) {
    if (!w->opened && !decimals) {
      PyErr_Format(NotOpenError, "%s: the global drawing is not open (open_drawing first)",
                   c->name);
      return 0;
    }
  } else {
    if (!Take(w)) return 0;
    c->entered = 1;
    /* Tested after Take(), because the wait may have been for a _close in another thread, which
       clears the handle while it holds the drawing. */
    if (!w->handle) {
      /* Gives the drawing back here and clears `entered`, so the Fail() that follows in the caller
         does not give it back a second time. */
      Exit(c);
      PyErr_SetString(PyExc_ValueError, "the drawing is closed");
      return 0;
    }
    c->handle = w->handle;
  }
  /* The global drawing lets go of the lock always, as a foreign call; a drawing of its own
     on a file for a long text; a sink takes the lock back for every block. */
  c->release = w->global || (w->library_file && c->long_text);
  /* From here until Leave() or Fail() the handle copied into the call stays valid, since _close
     has to pass Take() too. */
  return 1;
}

/* Can be called when nothing was taken or when the drawing was given back already; `entered` is
   cleared before Give() and makes the second call do nothing. */
static void Exit(Call *c) {
  if (c->entered) {
    c->entered = 0;
    Give(c->w);
  }
}

/* Runs `call` with the interpreter's lock let go when `release` says so, so the code in it may
   touch no Python object. It must not return or jump out, which would skip the restore. A comma
   outside parentheses would split the macro's argument. */
#define LIBRARY_CALL(c, call)                         \
  do {                                                \
    if ((c)->release) (c)->saved = PyEval_SaveThread(); \
    call;                                             \
    if ((c)->release) PyEval_RestoreThread((c)->saved); \
  } while (0)

/* The end of a call: None, or the drawing's failure raised. */
static PyObject *Leave(Call *c) {
  /* The drawing is given back before _raise runs. If it were still held, a call that _raise made
     on the same drawing would be refused as coming from this very thread. */
  Exit(c);
  Forget(c);
  if (!c->result) Py_RETURN_NONE;
  /* _raise is expected to raise the exception that fits the number, and then returns nothing here.
     If it returns normally, the SystemError below takes its place, so a failed call never looks
     like a success. */
  PyObject *raised = PyObject_CallMethod((PyObject *)c->w, "_raise", "i", (int)c->result);
  if (raised) {
    Py_DECREF(raised);
    PyErr_Format(PyExc_SystemError, "runtime error %d was not raised", (int)c->result);
  }
  return NULL;
}

/* The batches: rows of reals from a buffer (any layout of numbers, as numpy's arrays) or a
   sequence of sequences, and for texts a sequence of texts beside them, with one layer. */
#define ROW_PARAMETERS \
  DXFDRAWING *handle, const double *r, const char *text, const char *layer
/* Writes one row: r points at its first real. Text is NULL for the batches without texts, and a
   null handle chooses the global drawing. The result is 0 or the library's number, which stops the
   batch. */
typedef int32_t (*RowCall)(ROW_PARAMETERS);
/* What Rows() needs to know of one batch method; the instances are constants, one beside each
   method. */
typedef struct {
  const char *name;
  const char *const *keywords;
  /* Reals in one row, and thus the distance between rows: with 6 for lines, row 2 begins at real
     12. */
  int reals;
  /* 1 when a sequence of texts is the second of three parameters, 0 for rows and layer alone. */
  int text;
  RowCall call;
} Batch;

/* A buffer's element: its kind and size, or 0 when the format is none of the numbers read. */
static int NumberFormat(const char *format, Py_ssize_t itemsize, char *kind) {
  /* The buffer protocol lets an exporter leave the format out, which stands for unsigned bytes. */
  if (!format) format = "B";
  /* Marks of native byte order are passed over; "<" counts as native on a little-endian machine
     only. Another mark, such as ">", is left in place and makes the format two characters long,
     which the next test refuses. */
  if (*format == '@' || *format == '=') ++format;
#if PY_LITTLE_ENDIAN
  else if (*format == '<') ++format;
#endif
  /* Exactly one character may be left. This refuses an empty format as well as records and
     repeated items, such as "dd" or "3d". */
  if (!format[0] || format[1]) return 0;
  *kind = format[0];
  /* The letter alone does not give the width: "l" is 4 or 8 bytes depending on the platform and
     the mark passed over. So for integers the element's own size is checked here and used again in
     NumberAt(). */
  switch (*kind) {
    case 'd': return itemsize == 8;
    case 'f': return itemsize == 4;
    case 'b': case 'B': case 'h': case 'H': case 'i': case 'I': case 'l': case 'L':
    case 'q': case 'Q': case 'n': case 'N':
      return itemsize == 1 || itemsize == 2 || itemsize == 4 || itemsize == 8;
    default: return 0;
  }
}

/* Reads one element that NumberFormat() accepted. It uses memcpy throughout, because an element in
   a strided buffer need not lie at an address aligned for its type. */
static double NumberAt(const char *at, char kind, Py_ssize_t size) {
  double d;
  float f;
  /* The signed letters are the lower-case ones. The byte 0xFF reads as 255 under "B" and as -1
     under "b". */
  int unsigned_kind = kind == 'B' || kind == 'H' || kind == 'I' || kind == 'L' ||
                      kind == 'Q' || kind == 'N';
  switch (kind) {
    case 'd': memcpy(&d, at, 8); return d;
    case 'f': memcpy(&f, at, 4); return (double)f;
    default: break;
  }
  switch (size) {
    case 1: { if (unsigned_kind) { uint8_t v; memcpy(&v, at, 1); return v; }
              int8_t v; memcpy(&v, at, 1); return v; }
    case 2: { if (unsigned_kind) { uint16_t v; memcpy(&v, at, 2); return v; }
              int16_t v; memcpy(&v, at, 2); return v; }
    case 4: { if (unsigned_kind) { uint32_t v; memcpy(&v, at, 4); return v; }
              int32_t v; memcpy(&v, at, 4); return v; }
    /* Sizes 1, 2 and 4 always fit a double exactly; 8-byte integers are rounded beyond 2^53, so
       9007199254740993 becomes 9007199254740992. */
    default: { if (unsigned_kind) { uint64_t v; memcpy(&v, at, 8); return (double)v; }
               int64_t v; memcpy(&v, at, 8); return (double)v; }
  }
}

/* The rows as one array of n x k reals: straight from a C-contiguous buffer of doubles, else
   converted into reals (owned by the call). */
static int RowsOf(Call *c, PyObject *rows, int k, Py_buffer *view, int *viewed,
                  const double **out, Py_ssize_t *n) {
  *viewed = 0;
  if (PyObject_CheckBuffer(rows) && !PyUnicode_Check(rows)) {
    /* Asks for read access with strides and format, so sliced and transposed arrays are accepted.
       From the next line on `viewed` is 1, and Rows() releases the view on success and failure
       alike, also when a check below fails. */
    if (PyObject_GetBuffer(rows, view, PyBUF_RECORDS_RO) < 0) return 0;
    *viewed = 1;
    char kind;
    /* The number of dimensions is tested first, since shape[1] exists only from two dimensions on.
       A flat array of 12 reals is refused rather than taken as two rows of 6. */
    if (view->ndim != 2 || view->shape[1] != k) {
      PyErr_Format(PyExc_ValueError, "%s: the rows must be a buffer of shape (N, %d), not of "
                   "%d dimensions%s", c->name, k, view->ndim,
                   view->ndim == 2 ? " with another number of columns" : "");
      return 0;
    }
    if (!NumberFormat(view->format, view->itemsize, &kind)) {
      PyErr_Format(PyExc_TypeError, "%s: the rows must hold numbers, not the format '%s'",
                   c->name, view->format ? view->format : "B");
      return 0;
    }
    *n = view->shape[0];
    /* Rows packed without gaps are used in place, without a copy. For k = 6 that means strides of
       8 and 48; every second row of such an array has 96 and takes the copying way. The pointer
       reaches into the view, which must stay unreleased until the last row is written. */
    if (kind == 'd' && view->strides[1] == 8 && view->strides[0] == 8 * k) {
      *out = view->buf;  /* as the library reads them */
      return 1;
    }
    c->reals = PyMem_Malloc((size_t)(*n ? *n : 1) * (size_t)k * sizeof(double));
    if (!c->reals) {
      PyErr_NoMemory();
      return 0;
    }
    /* Each element is found through the strides, which may be larger than the element or negative,
       as in a reversed array; view->buf is the first element in the array's logical order. */
    for (Py_ssize_t i = 0; i < *n; ++i)
      for (int j = 0; j < k; ++j)
        c->reals[i * k + j] = NumberAt((const char *)view->buf + i * view->strides[0] +
                                       j * view->strides[1], kind, view->itemsize);
    *out = c->reals;
    return 1;
  }
  /* Not a buffer: the outer sequence is fixed as a tuple, so its length n cannot change while the
     rows are converted. Only a TypeError is reworded; an exception raised by the caller's own
     iterator is kept. */
  PyObject *items = PySequence_Tuple(rows);
  if (!items) {
    if (PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError, "%s: the rows must be a sequence of rows or a buffer, "
                   "not %s", c->name, TypeName(rows));
    }
    return 0;
  }
  *n = PyTuple_Size(items);
  c->reals = PyMem_Malloc((size_t)(*n ? *n : 1) * (size_t)k * sizeof(double));
  if (!c->reals) {
    Py_DECREF(items);
    PyErr_NoMemory();
    return 0;
  }
  for (Py_ssize_t i = 0; i < *n; ++i) {
    PyObject *row = PySequence_Tuple(PyTuple_GetItem(items, i));
    /* A row of the wrong length and a row that is no sequence end in the same message, while other
       exceptions from iterating it pass unchanged. Row numbers count from 0. */
    if (!row || PyTuple_Size(row) != k) {
      if (row || PyErr_ExceptionMatches(PyExc_TypeError)) {
        PyErr_Clear();
        PyErr_Format(PyExc_ValueError, "%s: row %zd is not a sequence of %d numbers", c->name,
                     i, k);
      }
      Py_XDECREF(row);
      Py_DECREF(items);
      return 0;
    }
    for (int j = 0; j < k; ++j) {
      /* Row i, column j goes to i * k + j: with k = 3, the second value of row 2 is at index 7,
         the layout that the direct buffer has too. */
      c->reals[i * k + j] = PyFloat_AsDouble(PyTuple_GetItem(row, j));
      if (c->reals[i * k + j] == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s: row %zd holds a %s, not a number", c->name, i,
                     TypeName(PyTuple_GetItem(row, j)));
        Py_DECREF(row);
        Py_DECREF(items);
        return 0;
      }
    }
    Py_DECREF(row);
  }
  Py_DECREF(items);
  *out = c->reals;
  return 1;
}

/* The common body of the batch methods. All arguments are converted before the drawing is entered,
   so a bad row or text raises before anything is written, however late in the batch it stands. A
   failure during writing leaves the rows before it written. */
static PyObject *Rows(PyObject *self, PyObject *const *args, Py_ssize_t positional,
                      PyObject *names, const Batch *b) {
  Call c;
  PyObject *given[3];
  /* The layer is the last parameter in both forms, which is why it is read from given[count - 1]. */
  int count = b->text ? 3 : 2;
  Py_buffer view;
  int viewed = 0;
  const double *reals = NULL;
  Py_ssize_t n = 0;
  const char *layer;
  PyObject *texts = NULL;
  const char **text = NULL;
  PyObject **kept = NULL;
  if (!Given(&c, (Writer *)self, b->name, b->keywords, count, args, positional, names, given) ||
      !Text(&c, given[count - 1], count - 1, &layer) ||
      !RowsOf(&c, given[0], b->reals, &view, &viewed, &reals, &n))
    goto failed;
  /* The tuple made here also keeps each str and bytes object alive whose memory text[i] points
     into, so it is dropped only after the last row. */
  if (b->text) {
    texts = PySequence_Tuple(given[1]);
    if (!texts) goto failed;
    if (PyTuple_Size(texts) != n) {
      PyErr_Format(PyExc_ValueError, "%s: %zd rows but %zd texts", b->name, n,
                   PyTuple_Size(texts));
      goto failed;
    }
    /* Zeroed, so the clean-up can walk all n slots of `kept` even when the conversion stopped
       half-way: untouched slots are NULL and are passed over. */
    text = PyMem_Calloc((size_t)(n ? n : 1), sizeof *text);
    kept = PyMem_Calloc((size_t)(n ? n : 1), sizeof *kept);
    if (!text || !kept) {
      PyErr_NoMemory();
      goto failed;
    }
    /* The texts do not go through Own(), which has room for a few objects only; their references
       stand in `kept`, one slot for each row. Their sizes are not used, since the number of rows
       decides about the lock. */
    for (Py_ssize_t i = 0; i < n; ++i) {
      Py_ssize_t size;
      if (!TextOf(c.w, PyTuple_GetItem(texts, i), "text", &text[i], &size, &kept[i]))
        goto failed;
    }
  }
  /* With no rows this check is still made, so an empty batch on a closed drawing raises, and on an
     open one returns None without calling the library. */
  if (!Enter(&c, 0)) goto failed;
  /* 20000 rows run as 0 to 8191, 8192 to 16383 and 16384 to 19999, with the signals looked at
     twice, between the chunks. A result other than 0 ends the loop, and Leave() raises it. */
  for (Py_ssize_t start = 0; start < n && !c.result;) {
    Py_ssize_t end = n - start > BATCH_CHUNK ? start + BATCH_CHUNK : n;
    /* Replaces what Enter() chose, for this chunk. With the lock let go, a drawing on a file
       object still works, because Sink() takes the lock again for each block. */
    c.release = end - start >= BATCH_KEEPS_LOCK || c.w->global;
    LIBRARY_CALL(&c, {
      for (Py_ssize_t i = start; i < end; ++i) {
        /* Without the interpreter's lock this may use plain memory only: the reals, the text
           pointers and the layer, all made ready before. The break leaves the inner loop alone, so
           the lock is still taken back after it. */
        c.result = b->call(c.handle, reals + i * b->reals, text ? text[i] : NULL, layer);
        if (c.result) break;
      }
    });
    start = end;
    /* Python runs signal handlers only when asked, so without this Ctrl-C would wait for the end
       of the batch. The drawing stays entered meanwhile, and the rows already written remain.
       After the last chunk the check is left to the interpreter. */
    if (start < n && !c.result && PyErr_CheckSignals() < 0) goto failed;
  }
  /* The view may hold the very reals the library was reading, so it is released only now, after
     the last chunk. */
  if (viewed) PyBuffer_Release(&view);
  viewed = 0;
  if (kept)
    for (Py_ssize_t i = 0; i < n; ++i) Py_XDECREF(kept[i]);
  PyMem_Free(kept);
  PyMem_Free(text);
  Py_XDECREF(texts);
  return Leave(&c);
/* Reached from each stage, before and after Enter(). The starting values set at the top make the
   steps harmless for what was never obtained, and Fail() gives the drawing back if it was entered. */
failed:
  if (viewed) PyBuffer_Release(&view);
  if (kept)
    for (Py_ssize_t i = 0; i < n; ++i) Py_XDECREF(kept[i]);
  PyMem_Free(kept);
  PyMem_Free(text);
  Py_XDECREF(texts);
  return Fail(&c);
}

/* The writers' entries, their methods and their batches, as made from the header: m_NAME the
   method NAME, d_NAME its documentation. */
#define METHOD_PARAMETERS \
  PyObject *self, PyObject *const *args, Py_ssize_t positional, PyObject *names
/* Relies on the method's local names `call`, `self`, `args`, `positional` and `names`, and builds
   the keyword list's name from the method's. `count` must match that list's length without its
   closing NULL. */
#define GIVEN(method, count, given)                                                    \
  Given(&call, (Writer *)self, #method, k_##method, count, args, positional, names, given)
/* Joins m_NAME and d_NAME into one table entry. The flags tell Python to call with an array of
   arguments and a tuple of keyword names, matching METHOD_PARAMETERS; the cast through void
   (*)(void) fits that signature into the table's general type. */
#define METHOD(name) \
  {#name, (PyCFunction)(void (*)(void))m_##name, METH_FASTCALL | METH_KEYWORDS, d_##name}
/* The writers, as scripts/lib/made_lists.py makes them. */
/* The library's procedures, found by load(). */
static void (VORMALIN_CALL *p_DXFOPEN)(const char *);
static void (VORMALIN_CALL *p_DXFCLOSE)(void);
/* These pointers are NULL until load() fills them, and the signatures are not checked against the
   loaded library: a declaration that differed from the library's would be called wrongly without a
   message. */
static void (VORMALIN_CALL *p_DXFHEADER)(double, double, double, double);
static void (VORMALIN_CALL *p_DXFSTARTTABLES)(int16_t);
static void (VORMALIN_CALL *p_DXFADDLAYER)(const char *, int16_t);
static void (VORMALIN_CALL *p_DXFSTARTVIEWTABLE)(int16_t);
static void (VORMALIN_CALL *p_DXFADDVIEW)(const char *, double, double, double, double);
static void (VORMALIN_CALL *p_DXFENDTABLES)(void);
static void (VORMALIN_CALL *p_DXFADDTEXT11)(double, double, double, double, double, int16_t,
                                            int16_t, const char *, const char *);
static void (VORMALIN_CALL *p_DXFADDTEXT10)(double, double, double, double, double, const char *,
                                            const char *);
static void (VORMALIN_CALL *p_DXFADDPOINT)(double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDARC)(double, double, double, double, double, double,
                                         const char *);
static void (VORMALIN_CALL *p_DXFADDSOLID)(double, double, double, double, double, double, double,
                                           double, double, double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDLINE)(double, double, double, double, double, double,
                                          const char *);
static void (VORMALIN_CALL *p_DXFADDPOLY)(const char *);
static void (VORMALIN_CALL *p_DXFADDVERTEX)(double, double, double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFENDPOLY)(void);
static void (VORMALIN_CALL *p_DXFADD3DFACE)(double, double, double, double, double, double, double,
                                            double, double, double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDCIRCLE)(double, double, double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDBAR)(double, double, double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDXAXIS)(double, double, double, int16_t, const char *);
static void (VORMALIN_CALL *p_DXFADDYAXIS)(double, double, double, int16_t, const char *);
static void (VORMALIN_CALL *p_DXFSETDECIMALS)(int16_t);
/* The _R procedures take the drawing explicitly and return a number, 0 for success. The opens give
   the new drawing back through their last parameter. */
static int32_t (VORMALIN_CALL *p_DXFOPEN_R)(const char *, DXFDRAWING * *);
/* Takes the callback and the context pointer that comes back with each block; _open_sink passes
   Sink and the Writer. */
static int32_t (VORMALIN_CALL *p_DXFOPENSINK_R)(DXFSINK, void *, DXFDRAWING * *);
static int32_t (VORMALIN_CALL *p_DXFCLOSE_R)(DXFDRAWING *);
static int32_t (VORMALIN_CALL *p_DXFSETDECIMALS_R)(DXFDRAWING *, int16_t);
static int32_t (VORMALIN_CALL *p_DXFSYSERROR_R)(const DXFDRAWING *);
static int32_t (VORMALIN_CALL *p_DXFREPORT_R)(const DXFDRAWING *, char *, int32_t);
static int32_t (VORMALIN_CALL *p_DXFHEADER_R)(DXFDRAWING *, double, double, double, double);
static int32_t (VORMALIN_CALL *p_DXFSTARTTABLES_R)(DXFDRAWING *, int16_t);
static int32_t (VORMALIN_CALL *p_DXFADDLAYER_R)(DXFDRAWING *, const char *, int16_t);
static int32_t (VORMALIN_CALL *p_DXFSTARTVIEWTABLE_R)(DXFDRAWING *, int16_t);
static int32_t (VORMALIN_CALL *p_DXFADDVIEW_R)(DXFDRAWING *, const char *, double, double, double,
                                               double);
static int32_t (VORMALIN_CALL *p_DXFENDTABLES_R)(DXFDRAWING *);
static int32_t (VORMALIN_CALL *p_DXFADDTEXT11_R)(DXFDRAWING *, double, double, double, double,
                                                 double, int16_t, int16_t, const char *,
                                                 const char *);
static int32_t (VORMALIN_CALL *p_DXFADDTEXT10_R)(DXFDRAWING *, double, double, double, double,
                                                 double, const char *, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDPOINT_R)(DXFDRAWING *, double, double, double,
                                                const char *);
static int32_t (VORMALIN_CALL *p_DXFADDARC_R)(DXFDRAWING *, double, double, double, double, double,
                                              double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDSOLID_R)(DXFDRAWING *, double, double, double, double,
                                                double, double, double, double, double, double,
                                                double, double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDLINE_R)(DXFDRAWING *, double, double, double, double,
                                               double, double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDPOLY_R)(DXFDRAWING *, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDVERTEX_R)(DXFDRAWING *, double, double, double, double,
                                                 double, const char *);
static int32_t (VORMALIN_CALL *p_DXFENDPOLY_R)(DXFDRAWING *);
static int32_t (VORMALIN_CALL *p_DXFADD3DFACE_R)(DXFDRAWING *, double, double, double, double,
                                                 double, double, double, double, double, double,
                                                 double, double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDCIRCLE_R)(DXFDRAWING *, double, double, double, double,
                                                 double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDBAR_R)(DXFDRAWING *, double, double, double, double,
                                              const char *);
static int32_t (VORMALIN_CALL *p_DXFADDXAXIS_R)(DXFDRAWING *, double, double, double, int16_t,
                                                const char *);
static int32_t (VORMALIN_CALL *p_DXFADDYAXIS_R)(DXFDRAWING *, double, double, double, int16_t,
                                                const char *);
static int32_t (VORMALIN_CALL *p_DXFCLOSEREPORT_R)(DXFDRAWING *, int32_t *, char *, int32_t);
static int32_t (VORMALIN_CALL *p_DXFFLUSH_R)(DXFDRAWING *);
static int32_t (VORMALIN_CALL *p_DXFSETBLOCKSIZE_R)(DXFDRAWING *, int32_t);
static void (VORMALIN_CALL *p_DXFSETPEN)(int16_t, const char *);
static int32_t (VORMALIN_CALL *p_DXFSETPEN_R)(DXFDRAWING *, int16_t, const char *);
static void (VORMALIN_CALL *p_DXFHEADERUNITS)(double, double, double, double, int16_t);
static int32_t (VORMALIN_CALL *p_DXFHEADERUNITS_R)(DXFDRAWING *, double, double, double, double,
                                                   int16_t);
static void (VORMALIN_CALL *p_DXFSTARTLTYPETABLE)(int16_t);
static int32_t (VORMALIN_CALL *p_DXFSTARTLTYPETABLE_R)(DXFDRAWING *, int16_t);
static void (VORMALIN_CALL *p_DXFADDLINETYPE)(const char *, const char *, int16_t, const double *);
static int32_t (VORMALIN_CALL *p_DXFADDLINETYPE_R)(DXFDRAWING *, const char *, const char *,
                                                   int16_t, const double *);
static void (VORMALIN_CALL *p_DXFADDSTDLINETYPE)(const char *, double);
static int32_t (VORMALIN_CALL *p_DXFADDSTDLINETYPE_R)(DXFDRAWING *, const char *, double);
static void (VORMALIN_CALL *p_DXFSTARTLAYERTABLE)(int16_t);
static int32_t (VORMALIN_CALL *p_DXFSTARTLAYERTABLE_R)(DXFDRAWING *, int16_t);
static void (VORMALIN_CALL *p_DXFADDLAYERLTYPE)(const char *, int16_t, const char *, int16_t);
static int32_t (VORMALIN_CALL *p_DXFADDLAYERLTYPE_R)(DXFDRAWING *, const char *, int16_t,
                                                     const char *, int16_t);
static void (VORMALIN_CALL *p_DXFSTARTBLOCKS)(void);
static int32_t (VORMALIN_CALL *p_DXFSTARTBLOCKS_R)(DXFDRAWING *);
static void (VORMALIN_CALL *p_DXFSTARTBLOCK)(const char *, double, double, double, const char *);
static int32_t (VORMALIN_CALL *p_DXFSTARTBLOCK_R)(DXFDRAWING *, const char *, double, double,
                                                  double, const char *);
static void (VORMALIN_CALL *p_DXFENDBLOCK)(void);
static int32_t (VORMALIN_CALL *p_DXFENDBLOCK_R)(DXFDRAWING *);
static void (VORMALIN_CALL *p_DXFENDBLOCKS)(void);
static int32_t (VORMALIN_CALL *p_DXFENDBLOCKS_R)(DXFDRAWING *);
static void (VORMALIN_CALL *p_DXFADDINSERT)(const char *, double, double, double, double, double,
                                            double, double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDINSERT_R)(DXFDRAWING *, const char *, double, double,
                                                 double, double, double, double, double,
                                                 const char *);
static void (VORMALIN_CALL *p_DXFADDINSERTARRAY)(const char *, double, double, double, double,
                                                 double, double, double, int16_t, int16_t, double,
                                                 double, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDINSERTARRAY_R)(DXFDRAWING *, const char *, double, double,
                                                      double, double, double, double, double,
                                                      int16_t, int16_t, double, double,
                                                      const char *);
static void (VORMALIN_CALL *p_DXFADDPOLYFLAGS)(int16_t, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDPOLYFLAGS_R)(DXFDRAWING *, int16_t, const char *);
static void (VORMALIN_CALL *p_DXFADDBULGEVERTEX)(double, double, double, double, double, double,
                                                 const char *);
static int32_t (VORMALIN_CALL *p_DXFADDBULGEVERTEX_R)(DXFDRAWING *, double, double, double, double,
                                                      double, double, const char *);
static void (VORMALIN_CALL *p_DXFADDGROUP)(int16_t, const char *);
static int32_t (VORMALIN_CALL *p_DXFADDGROUP_R)(DXFDRAWING *, int16_t, const char *);
static void (VORMALIN_CALL *p_DXFADDREALGROUP)(int16_t, double);
static int32_t (VORMALIN_CALL *p_DXFADDREALGROUP_R)(DXFDRAWING *, int16_t, double);
static void (VORMALIN_CALL *p_DXFADDINTGROUP)(int16_t, int32_t);
static int32_t (VORMALIN_CALL *p_DXFADDINTGROUP_R)(DXFDRAWING *, int16_t, int32_t);
/* Ties each name to its pointer. A pointer left out here would stay NULL although load() succeeds,
   and a name the library lacks makes load() fail. The closing pair of NULLs ends the loop. */
static const Entry kEntries[] = {
  {"DXFOPEN", (void **)&p_DXFOPEN}, {"DXFCLOSE", (void **)&p_DXFCLOSE},
  {"DXFHEADER", (void **)&p_DXFHEADER}, {"DXFSTARTTABLES", (void **)&p_DXFSTARTTABLES},
  {"DXFADDLAYER", (void **)&p_DXFADDLAYER}, {"DXFSTARTVIEWTABLE", (void **)&p_DXFSTARTVIEWTABLE},
  {"DXFADDVIEW", (void **)&p_DXFADDVIEW}, {"DXFENDTABLES", (void **)&p_DXFENDTABLES},
  {"DXFADDTEXT11", (void **)&p_DXFADDTEXT11}, {"DXFADDTEXT10", (void **)&p_DXFADDTEXT10},
  {"DXFADDPOINT", (void **)&p_DXFADDPOINT}, {"DXFADDARC", (void **)&p_DXFADDARC},
  {"DXFADDSOLID", (void **)&p_DXFADDSOLID}, {"DXFADDLINE", (void **)&p_DXFADDLINE},
  {"DXFADDPOLY", (void **)&p_DXFADDPOLY}, {"DXFADDVERTEX", (void **)&p_DXFADDVERTEX},
  {"DXFENDPOLY", (void **)&p_DXFENDPOLY}, {"DXFADD3DFACE", (void **)&p_DXFADD3DFACE},
  {"DXFADDCIRCLE", (void **)&p_DXFADDCIRCLE}, {"DXFADDBAR", (void **)&p_DXFADDBAR},
  {"DXFADDXAXIS", (void **)&p_DXFADDXAXIS}, {"DXFADDYAXIS", (void **)&p_DXFADDYAXIS},
  {"DXFSETDECIMALS", (void **)&p_DXFSETDECIMALS}, {"DXFOPEN_R", (void **)&p_DXFOPEN_R},
  {"DXFOPENSINK_R", (void **)&p_DXFOPENSINK_R}, {"DXFCLOSE_R", (void **)&p_DXFCLOSE_R},
  {"DXFSETDECIMALS_R", (void **)&p_DXFSETDECIMALS_R}, {"DXFSYSERROR_R", (void **)&p_DXFSYSERROR_R},
  {"DXFREPORT_R", (void **)&p_DXFREPORT_R}, {"DXFHEADER_R", (void **)&p_DXFHEADER_R},
  {"DXFSTARTTABLES_R", (void **)&p_DXFSTARTTABLES_R}, {"DXFADDLAYER_R", (void **)&p_DXFADDLAYER_R},
  {"DXFSTARTVIEWTABLE_R", (void **)&p_DXFSTARTVIEWTABLE_R},
  {"DXFADDVIEW_R", (void **)&p_DXFADDVIEW_R}, {"DXFENDTABLES_R", (void **)&p_DXFENDTABLES_R},
  {"DXFADDTEXT11_R", (void **)&p_DXFADDTEXT11_R}, {"DXFADDTEXT10_R", (void **)&p_DXFADDTEXT10_R},
  {"DXFADDPOINT_R", (void **)&p_DXFADDPOINT_R}, {"DXFADDARC_R", (void **)&p_DXFADDARC_R},
  {"DXFADDSOLID_R", (void **)&p_DXFADDSOLID_R}, {"DXFADDLINE_R", (void **)&p_DXFADDLINE_R},
  {"DXFADDPOLY_R", (void **)&p_DXFADDPOLY_R}, {"DXFADDVERTEX_R", (void **)&p_DXFADDVERTEX_R},
  {"DXFENDPOLY_R", (void **)&p_DXFENDPOLY_R}, {"DXFADD3DFACE_R", (void **)&p_DXFADD3DFACE_R},
  {"DXFADDCIRCLE_R", (void **)&p_DXFADDCIRCLE_R}, {"DXFADDBAR_R", (void **)&p_DXFADDBAR_R},
  {"DXFADDXAXIS_R", (void **)&p_DXFADDXAXIS_R}, {"DXFADDYAXIS_R", (void **)&p_DXFADDYAXIS_R},
  {"DXFCLOSEREPORT_R", (void **)&p_DXFCLOSEREPORT_R}, {"DXFFLUSH_R", (void **)&p_DXFFLUSH_R},
  {"DXFSETBLOCKSIZE_R", (void **)&p_DXFSETBLOCKSIZE_R}, {"DXFSETPEN", (void **)&p_DXFSETPEN},
  {"DXFSETPEN_R", (void **)&p_DXFSETPEN_R}, {"DXFHEADERUNITS", (void **)&p_DXFHEADERUNITS},
  {"DXFHEADERUNITS_R", (void **)&p_DXFHEADERUNITS_R},
  {"DXFSTARTLTYPETABLE", (void **)&p_DXFSTARTLTYPETABLE},
  {"DXFSTARTLTYPETABLE_R", (void **)&p_DXFSTARTLTYPETABLE_R},
  {"DXFADDLINETYPE", (void **)&p_DXFADDLINETYPE},
  {"DXFADDLINETYPE_R", (void **)&p_DXFADDLINETYPE_R},
  {"DXFADDSTDLINETYPE", (void **)&p_DXFADDSTDLINETYPE},
  {"DXFADDSTDLINETYPE_R", (void **)&p_DXFADDSTDLINETYPE_R},
  {"DXFSTARTLAYERTABLE", (void **)&p_DXFSTARTLAYERTABLE},
  {"DXFSTARTLAYERTABLE_R", (void **)&p_DXFSTARTLAYERTABLE_R},
  {"DXFADDLAYERLTYPE", (void **)&p_DXFADDLAYERLTYPE},
  {"DXFADDLAYERLTYPE_R", (void **)&p_DXFADDLAYERLTYPE_R},
  {"DXFSTARTBLOCKS", (void **)&p_DXFSTARTBLOCKS},
  {"DXFSTARTBLOCKS_R", (void **)&p_DXFSTARTBLOCKS_R}, {"DXFSTARTBLOCK", (void **)&p_DXFSTARTBLOCK},
  {"DXFSTARTBLOCK_R", (void **)&p_DXFSTARTBLOCK_R}, {"DXFENDBLOCK", (void **)&p_DXFENDBLOCK},
  {"DXFENDBLOCK_R", (void **)&p_DXFENDBLOCK_R}, {"DXFENDBLOCKS", (void **)&p_DXFENDBLOCKS},
  {"DXFENDBLOCKS_R", (void **)&p_DXFENDBLOCKS_R}, {"DXFADDINSERT", (void **)&p_DXFADDINSERT},
  {"DXFADDINSERT_R", (void **)&p_DXFADDINSERT_R},
  {"DXFADDINSERTARRAY", (void **)&p_DXFADDINSERTARRAY},
  {"DXFADDINSERTARRAY_R", (void **)&p_DXFADDINSERTARRAY_R},
  {"DXFADDPOLYFLAGS", (void **)&p_DXFADDPOLYFLAGS},
  {"DXFADDPOLYFLAGS_R", (void **)&p_DXFADDPOLYFLAGS_R},
  {"DXFADDBULGEVERTEX", (void **)&p_DXFADDBULGEVERTEX},
  {"DXFADDBULGEVERTEX_R", (void **)&p_DXFADDBULGEVERTEX_R},
  {"DXFADDGROUP", (void **)&p_DXFADDGROUP}, {"DXFADDGROUP_R", (void **)&p_DXFADDGROUP_R},
  {"DXFADDREALGROUP", (void **)&p_DXFADDREALGROUP},
  {"DXFADDREALGROUP_R", (void **)&p_DXFADDREALGROUP_R},
  {"DXFADDINTGROUP", (void **)&p_DXFADDINTGROUP},
  {"DXFADDINTGROUP_R", (void **)&p_DXFADDINTGROUP_R}, {NULL, NULL}
};

/* header: DXFHEADER, DXFHEADER_R */
static const char *const k_header[] = {"min_x", "min_y", "max_x", "max_y", NULL};
/* The pattern of the single writers: convert the arguments, enter the drawing, call the library,
   leave. The conversions may run Python code, such as an argument's __float__, and so come before
   the drawing is held. */
static PyObject *m_header(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[4];
  double v_min_x;
  double v_min_y;
  double v_max_x;
  double v_max_y;
  /* The conditions run from left to right and stop at the first failure, so the first bad argument
     is the one reported and nothing has been written. The number beside each a[k] repeats its
     position, which the converters use to name the parameter. */
  if (!GIVEN(header, 4, a) || !Real(&call, a[0], 0, &v_min_x) || !Real(&call, a[1], 1, &v_min_y) ||
      !Real(&call, a[2], 2, &v_max_x) || !Real(&call, a[3], 3, &v_max_y)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  /* A handle leads to the _R procedure and its result. Without one this is the global drawing,
     whose procedure returns nothing; there `result` keeps the 0 from Given(), and a failure in the
     library ends the process instead of raising. */
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFHEADER_R(call.handle, v_min_x, v_min_y, v_max_x, v_max_y);
    else
      p_DXFHEADER(v_min_x, v_min_y, v_max_x, v_max_y);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_header,
  "header($self, min_x, min_y, max_x, max_y)\n"
  "--\n"
  "\n"
  "Writes the HEADER section: the drawing extents $EXTMIN and $EXTMAX.");

/* start_tables: DXFSTARTTABLES, DXFSTARTTABLES_R */
static const char *const k_start_tables[] = {"layer_count", NULL};
static PyObject *m_start_tables(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  int16_t v_layer_count;
  if (!GIVEN(start_tables, 1, a) || !Integer(&call, a[0], 0, &v_layer_count)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTTABLES_R(call.handle, v_layer_count);
    else
      p_DXFSTARTTABLES(v_layer_count);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_tables,
  "start_tables($self, layer_count)\n"
  "--\n"
  "\n"
  "Starts the TABLES section: the LTYPE table (CONTINUOUS) and the head of the LAYER\n"
  "table, with layer_count written as given.");

/* add_layer: DXFADDLAYER, DXFADDLAYER_R */
static const char *const k_add_layer[] = {"layer", "color", NULL};
/* v_layer points into the caller's str or bytes, or into an object that `call` owns. Either way it
   is good until Leave(), which drops owned objects only after the library has returned. */
static PyObject *m_add_layer(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  const char *v_layer;
  int16_t v_color;
  if (!GIVEN(add_layer, 2, a) || !Text(&call, a[0], 0, &v_layer) ||
      !Integer(&call, a[1], 1, &v_color)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDLAYER_R(call.handle, v_layer, v_color);
    else
      p_DXFADDLAYER(v_layer, v_color);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_layer,
  "add_layer($self, layer, color)\n"
  "--\n"
  "\n"
  "Writes one LAYER entry with its colour number and line type CONTINUOUS.");

/* start_view_table: DXFSTARTVIEWTABLE, DXFSTARTVIEWTABLE_R */
static const char *const k_start_view_table[] = {"view_count", NULL};
static PyObject *m_start_view_table(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  int16_t v_view_count;
  if (!GIVEN(start_view_table, 1, a) ||
      !Integer(&call, a[0], 0, &v_view_count)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTVIEWTABLE_R(call.handle, v_view_count);
    else
      p_DXFSTARTVIEWTABLE(v_view_count);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_view_table,
  "start_view_table($self, view_count)\n"
  "--\n"
  "\n"
  "Ends the LAYER table and writes the head of the VIEW table (view_count as given).");

/* add_view: DXFADDVIEW, DXFADDVIEW_R */
static const char *const k_add_view[] = {"view_name", "height", "width", "center_x", "center_y",
  NULL};
/* Height comes before width, in the order of the library's parameters. Both are reals, so a
   positional call with the two exchanged is not noticed; keywords avoid that. */
static PyObject *m_add_view(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  const char *v_view_name;
  double v_height;
  double v_width;
  double v_center_x;
  double v_center_y;
  if (!GIVEN(add_view, 5, a) || !Text(&call, a[0], 0, &v_view_name) ||
      !Real(&call, a[1], 1, &v_height) || !Real(&call, a[2], 2, &v_width) ||
      !Real(&call, a[3], 3, &v_center_x) || !Real(&call, a[4], 4, &v_center_y)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDVIEW_R(call.handle, v_view_name, v_height, v_width, v_center_x,
          v_center_y);
    else
      p_DXFADDVIEW(v_view_name, v_height, v_width, v_center_x, v_center_y);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_view,
  "add_view($self, view_name, height, width, center_x, center_y)\n"
  "--\n"
  "\n"
  "Writes one VIEW entry: a plan view of that size around that centre.");

/* end_tables: DXFENDTABLES, DXFENDTABLES_R */
static const char *const k_end_tables[] = {NULL};
/* Without parameters the keyword list holds just its closing NULL and no array is needed. Given()
   still has work to do: it sets up the call and refuses any argument. */
static PyObject *m_end_tables(METHOD_PARAMETERS) {
  Call call;
  if (!GIVEN(end_tables, 0, NULL)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFENDTABLES_R(call.handle);
    else
      p_DXFENDTABLES();
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_end_tables,
  "end_tables($self)\n"
  "--\n"
  "\n"
  "Ends the VIEW table and the TABLES section and starts the ENTITIES section.");

/* add_text11: DXFADDTEXT11, DXFADDTEXT11_R */
static const char *const k_add_text11[] = {"x", "y", "z", "height", "rotation", "vertical_align",
  "horizontal_justify", "text", "layer", NULL};
/* The two alignment values pass Integer() and not Real(), so a float such as 1.0 raises TypeError
   here although the coordinates beside them accept an int. */
static PyObject *m_add_text11(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[9];
  double v_x;
  double v_y;
  double v_z;
  double v_height;
  double v_rotation;
  int16_t v_vertical_align;
  int16_t v_horizontal_justify;
  const char *v_text;
  const char *v_layer;
  if (!GIVEN(add_text11, 9, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Real(&call, a[3], 3, &v_height) ||
      !Real(&call, a[4], 4, &v_rotation) || !Integer(&call, a[5], 5, &v_vertical_align) ||
      !Integer(&call, a[6], 6, &v_horizontal_justify) || !Text(&call, a[7], 7, &v_text) ||
      !Text(&call, a[8], 8, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDTEXT11_R(call.handle, v_x, v_y, v_z, v_height, v_rotation,
          v_vertical_align, v_horizontal_justify, v_text, v_layer);
    else
      p_DXFADDTEXT11(v_x, v_y, v_z, v_height, v_rotation, v_vertical_align, v_horizontal_justify,
          v_text, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_text11,
  "add_text11($self, x, y, z, height, rotation, vertical_align, horizontal_justify, text, layer)\n"
  "--\n"
  "\n"
  "Writes a TEXT justified about its insertion point (x, y, z), which is also its\n"
  "alignment point; rotation in degrees.");

/* add_text10: DXFADDTEXT10, DXFADDTEXT10_R */
static const char *const k_add_text10[] = {"x", "y", "z", "height", "rotation", "text", "layer",
  NULL};
static PyObject *m_add_text10(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[7];
  double v_x;
  double v_y;
  double v_z;
  double v_height;
  double v_rotation;
  const char *v_text;
  const char *v_layer;
  if (!GIVEN(add_text10, 7, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Real(&call, a[3], 3, &v_height) ||
      !Real(&call, a[4], 4, &v_rotation) || !Text(&call, a[5], 5, &v_text) ||
      !Text(&call, a[6], 6, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDTEXT10_R(call.handle, v_x, v_y, v_z, v_height, v_rotation, v_text,
          v_layer);
    else
      p_DXFADDTEXT10(v_x, v_y, v_z, v_height, v_rotation, v_text, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_text10,
  "add_text10($self, x, y, z, height, rotation, text, layer)\n"
  "--\n"
  "\n"
  "Writes a TEXT at its insertion point (x, y, z); rotation in degrees.");

/* add_point: DXFADDPOINT, DXFADDPOINT_R */
static const char *const k_add_point[] = {"x", "y", "z", "layer", NULL};
static PyObject *m_add_point(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[4];
  double v_x;
  double v_y;
  double v_z;
  const char *v_layer;
  if (!GIVEN(add_point, 4, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Text(&call, a[3], 3, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDPOINT_R(call.handle, v_x, v_y, v_z, v_layer);
    else
      p_DXFADDPOINT(v_x, v_y, v_z, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_point,
  "add_point($self, x, y, z, layer)\n"
  "--\n"
  "\n"
  "Writes a POINT.");

/* add_arc: DXFADDARC, DXFADDARC_R */
static const char *const k_add_arc[] = {"x", "y", "z", "radius", "start_angle", "end_angle",
  "layer", NULL};
static PyObject *m_add_arc(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[7];
  double v_x;
  double v_y;
  double v_z;
  double v_radius;
  double v_start_angle;
  double v_end_angle;
  const char *v_layer;
  if (!GIVEN(add_arc, 7, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Real(&call, a[3], 3, &v_radius) ||
      !Real(&call, a[4], 4, &v_start_angle) || !Real(&call, a[5], 5, &v_end_angle) ||
      !Text(&call, a[6], 6, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDARC_R(call.handle, v_x, v_y, v_z, v_radius, v_start_angle, v_end_angle,
          v_layer);
    else
      p_DXFADDARC(v_x, v_y, v_z, v_radius, v_start_angle, v_end_angle, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_arc,
  "add_arc($self, x, y, z, radius, start_angle, end_angle, layer)\n"
  "--\n"
  "\n"
  "Writes an ARC about the centre (x, y, z), from start_angle to end_angle in\n"
  "degrees.");

/* add_solid: DXFADDSOLID, DXFADDSOLID_R */
static const char *const k_add_solid[] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3",
  "x4", "y4", "z4", "layer", NULL};
/* Twelve reals in groups of three, one group for each corner: x, y and z of corner n start at
   index 3 * (n - 1), so corner 3 begins at a[6] and the layer follows at a[12]. */
static PyObject *m_add_solid(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[13];
  double v_x1;
  double v_y1;
  double v_z1;
  double v_x2;
  double v_y2;
  double v_z2;
  double v_x3;
  double v_y3;
  double v_z3;
  double v_x4;
  double v_y4;
  double v_z4;
  const char *v_layer;
  if (!GIVEN(add_solid, 13, a) || !Real(&call, a[0], 0, &v_x1) || !Real(&call, a[1], 1, &v_y1) ||
      !Real(&call, a[2], 2, &v_z1) || !Real(&call, a[3], 3, &v_x2) ||
      !Real(&call, a[4], 4, &v_y2) || !Real(&call, a[5], 5, &v_z2) ||
      !Real(&call, a[6], 6, &v_x3) || !Real(&call, a[7], 7, &v_y3) ||
      !Real(&call, a[8], 8, &v_z3) || !Real(&call, a[9], 9, &v_x4) ||
      !Real(&call, a[10], 10, &v_y4) || !Real(&call, a[11], 11, &v_z4) ||
      !Text(&call, a[12], 12, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDSOLID_R(call.handle, v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_x3, v_y3,
          v_z3, v_x4, v_y4, v_z4, v_layer);
    else
      p_DXFADDSOLID(v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_x3, v_y3, v_z3, v_x4, v_y4, v_z4,
          v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_solid,
  "add_solid($self, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, layer)\n"
  "--\n"
  "\n"
  "Writes a SOLID; the corners are given in order around the outline.");

/* add_line: DXFADDLINE, DXFADDLINE_R */
static const char *const k_add_line[] = {"x1", "y1", "z1", "x2", "y2", "z2", "layer", NULL};
static PyObject *m_add_line(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[7];
  double v_x1;
  double v_y1;
  double v_z1;
  double v_x2;
  double v_y2;
  double v_z2;
  const char *v_layer;
  if (!GIVEN(add_line, 7, a) || !Real(&call, a[0], 0, &v_x1) || !Real(&call, a[1], 1, &v_y1) ||
      !Real(&call, a[2], 2, &v_z1) || !Real(&call, a[3], 3, &v_x2) ||
      !Real(&call, a[4], 4, &v_y2) || !Real(&call, a[5], 5, &v_z2) ||
      !Text(&call, a[6], 6, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDLINE_R(call.handle, v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_layer);
    else
      p_DXFADDLINE(v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_line,
  "add_line($self, x1, y1, z1, x2, y2, z2, layer)\n"
  "--\n"
  "\n"
  "Writes a LINE from (x1, y1, z1) to (x2, y2, z2).");

/* add_poly: DXFADDPOLY, DXFADDPOLY_R */
static const char *const k_add_poly[] = {"layer", NULL};
static PyObject *m_add_poly(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  const char *v_layer;
  if (!GIVEN(add_poly, 1, a) || !Text(&call, a[0], 0, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDPOLY_R(call.handle, v_layer);
    else
      p_DXFADDPOLY(v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_poly,
  "add_poly($self, layer)\n"
  "--\n"
  "\n"
  "Writes the head of a POLYLINE; add_vertex adds its vertices, end_poly ends it.");

/* add_vertex: DXFADDVERTEX, DXFADDVERTEX_R */
static const char *const k_add_vertex[] = {"x", "y", "z", "start_width", "end_width", "layer",
  NULL};
/* Whether a polyline was begun is not tracked here; calling add_poly before and end_poly after the
   vertices is up to the caller. */
static PyObject *m_add_vertex(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[6];
  double v_x;
  double v_y;
  double v_z;
  double v_start_width;
  double v_end_width;
  const char *v_layer;
  if (!GIVEN(add_vertex, 6, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Real(&call, a[3], 3, &v_start_width) ||
      !Real(&call, a[4], 4, &v_end_width) || !Text(&call, a[5], 5, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDVERTEX_R(call.handle, v_x, v_y, v_z, v_start_width, v_end_width,
          v_layer);
    else
      p_DXFADDVERTEX(v_x, v_y, v_z, v_start_width, v_end_width, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_vertex,
  "add_vertex($self, x, y, z, start_width, end_width, layer)\n"
  "--\n"
  "\n"
  "Writes one VERTEX of the open polyline.");

/* end_poly: DXFENDPOLY, DXFENDPOLY_R */
static const char *const k_end_poly[] = {NULL};
static PyObject *m_end_poly(METHOD_PARAMETERS) {
  Call call;
  if (!GIVEN(end_poly, 0, NULL)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFENDPOLY_R(call.handle);
    else
      p_DXFENDPOLY();
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_end_poly,
  "end_poly($self)\n"
  "--\n"
  "\n"
  "Writes the SEQEND that ends the polyline.");

/* add_3dface: DXFADD3DFACE, DXFADD3DFACE_R */
static const char *const k_add_3dface[] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3",
  "x4", "y4", "z4", "layer", NULL};
/* Takes the same thirteen arguments as add_solid and differs in the procedure called, so rows of
   corners can be passed to either method unchanged. */
static PyObject *m_add_3dface(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[13];
  double v_x1;
  double v_y1;
  double v_z1;
  double v_x2;
  double v_y2;
  double v_z2;
  double v_x3;
  double v_y3;
  double v_z3;
  double v_x4;
  double v_y4;
  double v_z4;
  const char *v_layer;
  if (!GIVEN(add_3dface, 13, a) || !Real(&call, a[0], 0, &v_x1) || !Real(&call, a[1], 1, &v_y1) ||
      !Real(&call, a[2], 2, &v_z1) || !Real(&call, a[3], 3, &v_x2) ||
      !Real(&call, a[4], 4, &v_y2) || !Real(&call, a[5], 5, &v_z2) ||
      !Real(&call, a[6], 6, &v_x3) || !Real(&call, a[7], 7, &v_y3) ||
      !Real(&call, a[8], 8, &v_z3) || !Real(&call, a[9], 9, &v_x4) ||
      !Real(&call, a[10], 10, &v_y4) || !Real(&call, a[11], 11, &v_z4) ||
      !Text(&call, a[12], 12, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADD3DFACE_R(call.handle, v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_x3, v_y3,
          v_z3, v_x4, v_y4, v_z4, v_layer);
    else
      p_DXFADD3DFACE(v_x1, v_y1, v_z1, v_x2, v_y2, v_z2, v_x3, v_y3, v_z3, v_x4, v_y4, v_z4,
          v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_3dface,
  "add_3dface($self, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, layer)\n"
  "--\n"
  "\n"
  "Writes a 3DFACE, the corners in the order given.");

/* add_circle: DXFADDCIRCLE, DXFADDCIRCLE_R */
static const char *const k_add_circle[] = {"x", "y", "z", "radius", "thickness", "layer", NULL};
static PyObject *m_add_circle(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[6];
  double v_x;
  double v_y;
  double v_z;
  double v_radius;
  double v_thickness;
  const char *v_layer;
  if (!GIVEN(add_circle, 6, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_z) || !Real(&call, a[3], 3, &v_radius) ||
      !Real(&call, a[4], 4, &v_thickness) || !Text(&call, a[5], 5, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDCIRCLE_R(call.handle, v_x, v_y, v_z, v_radius, v_thickness, v_layer);
    else
      p_DXFADDCIRCLE(v_x, v_y, v_z, v_radius, v_thickness, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_circle,
  "add_circle($self, x, y, z, radius, thickness, layer)\n"
  "--\n"
  "\n"
  "Writes a CIRCLE about the centre (x, y, z).");

/* add_bar: DXFADDBAR, DXFADDBAR_R */
static const char *const k_add_bar[] = {"x", "y", "width", "height", "layer", NULL};
static PyObject *m_add_bar(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  double v_x;
  double v_y;
  double v_width;
  double v_height;
  const char *v_layer;
  if (!GIVEN(add_bar, 5, a) || !Real(&call, a[0], 0, &v_x) || !Real(&call, a[1], 1, &v_y) ||
      !Real(&call, a[2], 2, &v_width) || !Real(&call, a[3], 3, &v_height) ||
      !Text(&call, a[4], 4, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDBAR_R(call.handle, v_x, v_y, v_width, v_height, v_layer);
    else
      p_DXFADDBAR(v_x, v_y, v_width, v_height, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_bar,
  "add_bar($self, x, y, width, height, layer)\n"
  "--\n"
  "\n"
  "Writes a filled bar: a SOLID from (x, y) to (x + width, y + height).");

/* add_x_axis: DXFADDXAXIS, DXFADDXAXIS_R */
static const char *const k_add_x_axis[] = {"x_start", "y", "x_end", "divisions", "layer", NULL};
/* The end of the axis stands before the number of divisions. That number has to be an integer that
   fits 16 bits: 2.5 raises TypeError and 40000 OverflowError, both before the drawing is entered.
   0 passes this check. */
static PyObject *m_add_x_axis(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  double v_x_start;
  double v_y;
  double v_x_end;
  int16_t v_divisions;
  const char *v_layer;
  if (!GIVEN(add_x_axis, 5, a) || !Real(&call, a[0], 0, &v_x_start) ||
      !Real(&call, a[1], 1, &v_y) || !Real(&call, a[2], 2, &v_x_end) ||
      !Integer(&call, a[3], 3, &v_divisions) ||
      !Text(&call, a[4], 4, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDXAXIS_R(call.handle, v_x_start, v_y, v_x_end, v_divisions, v_layer);
    else
      p_DXFADDXAXIS(v_x_start, v_y, v_x_end, v_divisions, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_x_axis,
  "add_x_axis($self, x_start, y, x_end, divisions, layer)\n"
  "--\n"
  "\n"
  "Writes a horizontal axis with divisions + 1 ticks and labels. With 0 divisions the\n"
  "values are INF and NAN, or, where the caller has unmasked the division-by-zero\n"
  "fault, runtime error 200 (a Drawing raises DrawingFloatingPointError and writes\n"
  "nothing for the call; the global drawing ends the process).");

/* add_y_axis: DXFADDYAXIS, DXFADDYAXIS_R */
static const char *const k_add_y_axis[] = {"x", "y_start", "y_end", "divisions", "layer", NULL};
static PyObject *m_add_y_axis(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  double v_x;
  double v_y_start;
  double v_y_end;
  int16_t v_divisions;
  const char *v_layer;
  if (!GIVEN(add_y_axis, 5, a) || !Real(&call, a[0], 0, &v_x) ||
      !Real(&call, a[1], 1, &v_y_start) || !Real(&call, a[2], 2, &v_y_end) ||
      !Integer(&call, a[3], 3, &v_divisions) ||
      !Text(&call, a[4], 4, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDYAXIS_R(call.handle, v_x, v_y_start, v_y_end, v_divisions, v_layer);
    else
      p_DXFADDYAXIS(v_x, v_y_start, v_y_end, v_divisions, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_y_axis,
  "add_y_axis($self, x, y_start, y_end, divisions, layer)\n"
  "--\n"
  "\n"
  "Writes a vertical axis with divisions + 1 ticks and labels (see add_x_axis).");

/* set_decimals: DXFSETDECIMALS, DXFSETDECIMALS_R */
static const char *const k_set_decimals[] = {"decimals", NULL};
/* Passes 1 to Enter(), which lets the call through on a global drawing that is not open. A drawing
   of its own must still have a handle. */
static PyObject *m_set_decimals(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  int16_t v_decimals;
  if (!GIVEN(set_decimals, 1, a) || !Integer(&call, a[0], 0, &v_decimals)) return Fail(&call);
  if (!Enter(&call, 1)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSETDECIMALS_R(call.handle, v_decimals);
    else
      p_DXFSETDECIMALS(v_decimals);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_set_decimals,
  "set_decimals($self, decimals)\n"
  "--\n"
  "\n"
  "Chooses the number of decimals, 0 to 18, of every real written in fixed notation\n"
  "from now on (1 until set): for a Drawing, for it alone; for the global drawing, for\n"
  "the whole process. Writes nothing.");

/* set_pen: DXFSETPEN, DXFSETPEN_R */
static const char *const k_set_pen[] = {"color", "line_type", NULL};
/* The colour -1 is a legal argument, although -1 is also the conversion's error mark; Whole()
   looks for a pending exception before it takes it for a failure. */
static PyObject *m_set_pen(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  int16_t v_color;
  const char *v_line_type;
  if (!GIVEN(set_pen, 2, a) || !Integer(&call, a[0], 0, &v_color) ||
      !Text(&call, a[1], 1, &v_line_type)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSETPEN_R(call.handle, v_color, v_line_type);
    else
      p_DXFSETPEN(v_color, v_line_type);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_set_pen,
  "set_pen($self, color, line_type)\n"
  "--\n"
  "\n"
  "Every entity written from now on carries the line type line_type (group 6) and the\n"
  "colour color (group 62) after its layer: 1 to 255, 0 BYBLOCK, 256 BYLAYER, -1 none;\n"
  "line_type None or \"\" for none. Writes nothing; opening a drawing unsets it.");

/* header_units: DXFHEADERUNITS, DXFHEADERUNITS_R */
static const char *const k_header_units[] = {"min_x", "min_y", "max_x", "max_y", "units", NULL};
/* The parameters of header() with the unit added at the end. The unit is checked here for the
   16-bit range only. */
static PyObject *m_header_units(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  double v_min_x;
  double v_min_y;
  double v_max_x;
  double v_max_y;
  int16_t v_units;
  if (!GIVEN(header_units, 5, a) || !Real(&call, a[0], 0, &v_min_x) ||
      !Real(&call, a[1], 1, &v_min_y) || !Real(&call, a[2], 2, &v_max_x) ||
      !Real(&call, a[3], 3, &v_max_y) || !Integer(&call, a[4], 4, &v_units)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFHEADERUNITS_R(call.handle, v_min_x, v_min_y, v_max_x, v_max_y, v_units);
    else
      p_DXFHEADERUNITS(v_min_x, v_min_y, v_max_x, v_max_y, v_units);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_header_units,
  "header_units($self, min_x, min_y, max_x, max_y, units)\n"
  "--\n"
  "\n"
  "Writes the HEADER of header() with $INSUNITS, the unit of the coordinates (0\n"
  "unitless, 1 inches, 2 feet, 4 millimetres, 5 centimetres, 6 metres, ... up to 20).");

/* start_ltype_table: DXFSTARTLTYPETABLE, DXFSTARTLTYPETABLE_R */
static const char *const k_start_ltype_table[] = {"line_type_count", NULL};
static PyObject *m_start_ltype_table(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  int16_t v_line_type_count;
  if (!GIVEN(start_ltype_table, 1, a) ||
      !Integer(&call, a[0], 0, &v_line_type_count)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTLTYPETABLE_R(call.handle, v_line_type_count);
    else
      p_DXFSTARTLTYPETABLE(v_line_type_count);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_ltype_table,
  "start_ltype_table($self, line_type_count)\n"
  "--\n"
  "\n"
  "In place of start_tables: opens TABLES and the LTYPE table for line_type_count line\n"
  "types of the caller's and CONTINUOUS, which it writes.");

/* add_line_type: DXFADDLINETYPE, DXFADDLINETYPE_R */
static const char *const k_add_line_type[] = {"name", "description", "element_count", "elements",
  NULL};
/* Enough() comes last because it needs both the converted count and the sequence's length. With
   element_count 2 and elements (0.5, -0.25, 0.0) the first two are written; with element_count 4 a
   ValueError is raised. The reals stay in call.reals until Leave() frees them. */
static PyObject *m_add_line_type(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[4];
  const char *v_name;
  const char *v_description;
  int16_t v_element_count;
  const double *v_elements;
  Py_ssize_t v_elements_length;
  if (!GIVEN(add_line_type, 4, a) || !Text(&call, a[0], 0, &v_name) ||
      !Text(&call, a[1], 1, &v_description) || !Integer(&call, a[2], 2, &v_element_count) ||
      !Reals(&call, a[3], 3, &v_elements, &v_elements_length) ||
      !Enough(&call, v_element_count, v_elements_length, v_elements)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDLINETYPE_R(call.handle, v_name, v_description, v_element_count,
          v_elements);
    else
      p_DXFADDLINETYPE(v_name, v_description, v_element_count, v_elements);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_line_type,
  "add_line_type($self, name, description, element_count, elements)\n"
  "--\n"
  "\n"
  "Writes a line type of element_count (0 to 12) lengths of elements: a dash\n"
  "positive, a gap negative, a dot 0.");

/* add_std_line_type: DXFADDSTDLINETYPE, DXFADDSTDLINETYPE_R */
static const char *const k_add_std_line_type[] = {"name", "dash_length", NULL};
static PyObject *m_add_std_line_type(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  const char *v_name;
  double v_dash_length;
  if (!GIVEN(add_std_line_type, 2, a) || !Text(&call, a[0], 0, &v_name) ||
      !Real(&call, a[1], 1, &v_dash_length)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDSTDLINETYPE_R(call.handle, v_name, v_dash_length);
    else
      p_DXFADDSTDLINETYPE(v_name, v_dash_length);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_std_line_type,
  "add_std_line_type($self, name, dash_length)\n"
  "--\n"
  "\n"
  "Writes the ready-made line type name (DASHED, HIDDEN, CENTER, DOTTED or DASHDOT)\n"
  "scaled so that its dash is dash_length.");

/* start_layer_table: DXFSTARTLAYERTABLE, DXFSTARTLAYERTABLE_R */
static const char *const k_start_layer_table[] = {"layer_count", NULL};
static PyObject *m_start_layer_table(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[1];
  int16_t v_layer_count;
  if (!GIVEN(start_layer_table, 1, a) ||
      !Integer(&call, a[0], 0, &v_layer_count)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTLAYERTABLE_R(call.handle, v_layer_count);
    else
      p_DXFSTARTLAYERTABLE(v_layer_count);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_layer_table,
  "start_layer_table($self, layer_count)\n"
  "--\n"
  "\n"
  "Ends the LTYPE table and opens the LAYER table for layer_count layers.");

/* add_layer_ltype: DXFADDLAYERLTYPE, DXFADDLAYERLTYPE_R */
static const char *const k_add_layer_ltype[] = {"layer", "color", "line_type", "state", NULL};
/* The state is one integer made by adding: 5 is 1 + 4, a layer both off and locked. Here it is
   checked for the 16-bit range only. */
static PyObject *m_add_layer_ltype(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[4];
  const char *v_layer;
  int16_t v_color;
  const char *v_line_type;
  int16_t v_state;
  if (!GIVEN(add_layer_ltype, 4, a) || !Text(&call, a[0], 0, &v_layer) ||
      !Integer(&call, a[1], 1, &v_color) || !Text(&call, a[2], 2, &v_line_type) ||
      !Integer(&call, a[3], 3, &v_state)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDLAYERLTYPE_R(call.handle, v_layer, v_color, v_line_type, v_state);
    else
      p_DXFADDLAYERLTYPE(v_layer, v_color, v_line_type, v_state);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_layer_ltype,
  "add_layer_ltype($self, layer, color, line_type, state)\n"
  "--\n"
  "\n"
  "Writes a layer of colour color (1 to 255) with line type line_type and state, the\n"
  "sum of 1 (off), 2 (frozen) and 4 (locked).");

/* start_blocks: DXFSTARTBLOCKS, DXFSTARTBLOCKS_R */
static const char *const k_start_blocks[] = {NULL};
static PyObject *m_start_blocks(METHOD_PARAMETERS) {
  Call call;
  if (!GIVEN(start_blocks, 0, NULL)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTBLOCKS_R(call.handle);
    else
      p_DXFSTARTBLOCKS();
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_blocks,
  "start_blocks($self)\n"
  "--\n"
  "\n"
  "In place of end_tables: ends the tables and opens the BLOCKS section.");

/* start_block: DXFSTARTBLOCK, DXFSTARTBLOCK_R */
static const char *const k_start_block[] = {"name", "x", "y", "z", "layer", NULL};
/* The name comes first and the layer last, both passed through Text(), so either may be None,
   which arrives as a null pointer. */
static PyObject *m_start_block(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[5];
  const char *v_name;
  double v_x;
  double v_y;
  double v_z;
  const char *v_layer;
  if (!GIVEN(start_block, 5, a) || !Text(&call, a[0], 0, &v_name) || !Real(&call, a[1], 1, &v_x) ||
      !Real(&call, a[2], 2, &v_y) || !Real(&call, a[3], 3, &v_z) ||
      !Text(&call, a[4], 4, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFSTARTBLOCK_R(call.handle, v_name, v_x, v_y, v_z, v_layer);
    else
      p_DXFSTARTBLOCK(v_name, v_x, v_y, v_z, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_start_block,
  "start_block($self, name, x, y, z, layer)\n"
  "--\n"
  "\n"
  "Begins the block name with its base point (x, y, z).");

/* end_block: DXFENDBLOCK, DXFENDBLOCK_R */
static const char *const k_end_block[] = {NULL};
static PyObject *m_end_block(METHOD_PARAMETERS) {
  Call call;
  if (!GIVEN(end_block, 0, NULL)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFENDBLOCK_R(call.handle);
    else
      p_DXFENDBLOCK();
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_end_block,
  "end_block($self)\n"
  "--\n"
  "\n"
  "Ends the block.");

/* end_blocks: DXFENDBLOCKS, DXFENDBLOCKS_R */
static const char *const k_end_blocks[] = {NULL};
static PyObject *m_end_blocks(METHOD_PARAMETERS) {
  Call call;
  if (!GIVEN(end_blocks, 0, NULL)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFENDBLOCKS_R(call.handle);
    else
      p_DXFENDBLOCKS();
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_end_blocks,
  "end_blocks($self)\n"
  "--\n"
  "\n"
  "Ends the BLOCKS section and opens ENTITIES.");

/* add_insert: DXFADDINSERT, DXFADDINSERT_R */
static const char *const k_add_insert[] = {"name", "x", "y", "z", "x_scale", "y_scale", "z_scale",
  "rotation", "layer", NULL};
/* The three scales are required like the rest; an insert in its own size passes 1 for each. */
static PyObject *m_add_insert(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[9];
  const char *v_name;
  double v_x;
  double v_y;
  double v_z;
  double v_x_scale;
  double v_y_scale;
  double v_z_scale;
  double v_rotation;
  const char *v_layer;
  if (!GIVEN(add_insert, 9, a) || !Text(&call, a[0], 0, &v_name) || !Real(&call, a[1], 1, &v_x) ||
      !Real(&call, a[2], 2, &v_y) || !Real(&call, a[3], 3, &v_z) ||
      !Real(&call, a[4], 4, &v_x_scale) || !Real(&call, a[5], 5, &v_y_scale) ||
      !Real(&call, a[6], 6, &v_z_scale) || !Real(&call, a[7], 7, &v_rotation) ||
      !Text(&call, a[8], 8, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDINSERT_R(call.handle, v_name, v_x, v_y, v_z, v_x_scale, v_y_scale,
          v_z_scale, v_rotation, v_layer);
    else
      p_DXFADDINSERT(v_name, v_x, v_y, v_z, v_x_scale, v_y_scale, v_z_scale, v_rotation, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_insert,
  "add_insert($self, name, x, y, z, x_scale, y_scale, z_scale, rotation, layer)\n"
  "--\n"
  "\n"
  "Writes an INSERT of the block name at (x, y, z), scaled and rotated (degrees).");

/* add_insert_array: DXFADDINSERTARRAY, DXFADDINSERTARRAY_R */
static const char *const k_add_insert_array[] = {"name", "x", "y", "z", "x_scale", "y_scale",
  "z_scale", "rotation", "columns", "rows", "column_spacing", "row_spacing", "layer", NULL};
/* Columns and rows are integers among reals, at positions 8 and 9, with the spacings after them in
   the same order. The numbers in the conversions have to follow k_add_insert_array, or an error
   would name the wrong parameter. */
static PyObject *m_add_insert_array(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[13];
  const char *v_name;
  double v_x;
  double v_y;
  double v_z;
  double v_x_scale;
  double v_y_scale;
  double v_z_scale;
  double v_rotation;
  int16_t v_columns;
  int16_t v_rows;
  double v_column_spacing;
  double v_row_spacing;
  const char *v_layer;
  if (!GIVEN(add_insert_array, 13, a) || !Text(&call, a[0], 0, &v_name) ||
      !Real(&call, a[1], 1, &v_x) || !Real(&call, a[2], 2, &v_y) || !Real(&call, a[3], 3, &v_z) ||
      !Real(&call, a[4], 4, &v_x_scale) || !Real(&call, a[5], 5, &v_y_scale) ||
      !Real(&call, a[6], 6, &v_z_scale) || !Real(&call, a[7], 7, &v_rotation) ||
      !Integer(&call, a[8], 8, &v_columns) || !Integer(&call, a[9], 9, &v_rows) ||
      !Real(&call, a[10], 10, &v_column_spacing) || !Real(&call, a[11], 11, &v_row_spacing) ||
      !Text(&call, a[12], 12, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDINSERTARRAY_R(call.handle, v_name, v_x, v_y, v_z, v_x_scale, v_y_scale,
          v_z_scale, v_rotation, v_columns, v_rows, v_column_spacing, v_row_spacing, v_layer);
    else
      p_DXFADDINSERTARRAY(v_name, v_x, v_y, v_z, v_x_scale, v_y_scale, v_z_scale, v_rotation,
          v_columns, v_rows, v_column_spacing, v_row_spacing, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_insert_array,
  "add_insert_array($self, name, x, y, z, x_scale, y_scale, z_scale, rotation, columns, rows, column_spacing, row_spacing, layer)\n"
  "--\n"
  "\n"
  "Writes an INSERT as an array of columns by rows copies (each 1 or more).");

/* add_poly_flags: DXFADDPOLYFLAGS, DXFADDPOLYFLAGS_R */
static const char *const k_add_poly_flags[] = {"flags", "layer", NULL};
/* The flags are added up: 129 is 1 + 128, a closed outline with a continuous pattern. */
static PyObject *m_add_poly_flags(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  int16_t v_flags;
  const char *v_layer;
  if (!GIVEN(add_poly_flags, 2, a) || !Integer(&call, a[0], 0, &v_flags) ||
      !Text(&call, a[1], 1, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDPOLYFLAGS_R(call.handle, v_flags, v_layer);
    else
      p_DXFADDPOLYFLAGS(v_flags, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_poly_flags,
  "add_poly_flags($self, flags, layer)\n"
  "--\n"
  "\n"
  "Writes a POLYLINE head with flags 1 (closed), 128 (the pattern continuous around\n"
  "the vertices) or both.");

/* add_bulge_vertex: DXFADDBULGEVERTEX, DXFADDBULGEVERTEX_R */
static const char *const k_add_bulge_vertex[] = {"x", "y", "z", "start_width", "end_width",
  "bulge", "layer", NULL};
/* For a half circle the angle is 180 degrees and the bulge tan(45 degrees) = 1; a straight segment
   has 0. */
static PyObject *m_add_bulge_vertex(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[7];
  double v_x;
  double v_y;
  double v_z;
  double v_start_width;
  double v_end_width;
  double v_bulge;
  const char *v_layer;
  if (!GIVEN(add_bulge_vertex, 7, a) || !Real(&call, a[0], 0, &v_x) ||
      !Real(&call, a[1], 1, &v_y) || !Real(&call, a[2], 2, &v_z) ||
      !Real(&call, a[3], 3, &v_start_width) || !Real(&call, a[4], 4, &v_end_width) ||
      !Real(&call, a[5], 5, &v_bulge) || !Text(&call, a[6], 6, &v_layer)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDBULGEVERTEX_R(call.handle, v_x, v_y, v_z, v_start_width, v_end_width,
          v_bulge, v_layer);
    else
      p_DXFADDBULGEVERTEX(v_x, v_y, v_z, v_start_width, v_end_width, v_bulge, v_layer);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_bulge_vertex,
  "add_bulge_vertex($self, x, y, z, start_width, end_width, bulge, layer)\n"
  "--\n"
  "\n"
  "Writes a VERTEX with the bulge of its segment, tan(angle / 4), with 15 significant\n"
  "digits whatever the decimals.");

/* add_group: DXFADDGROUP, DXFADDGROUP_R */
static const char *const k_add_group[] = {"code", "value", NULL};
/* The value has to be a text or None: an int raises TypeError here and belongs in add_int_group,
   or add_real_group for a real. */
static PyObject *m_add_group(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  int16_t v_code;
  const char *v_value;
  if (!GIVEN(add_group, 2, a) || !Integer(&call, a[0], 0, &v_code) ||
      !Text(&call, a[1], 1, &v_value)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDGROUP_R(call.handle, v_code, v_value);
    else
      p_DXFADDGROUP(v_code, v_value);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_group,
  "add_group($self, code, value)\n"
  "--\n"
  "\n"
  "Writes one string group of code 0 to 1071.");

/* add_real_group: DXFADDREALGROUP, DXFADDREALGROUP_R */
static const char *const k_add_real_group[] = {"code", "value", NULL};
static PyObject *m_add_real_group(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  int16_t v_code;
  double v_value;
  if (!GIVEN(add_real_group, 2, a) || !Integer(&call, a[0], 0, &v_code) ||
      !Real(&call, a[1], 1, &v_value)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDREALGROUP_R(call.handle, v_code, v_value);
    else
      p_DXFADDREALGROUP(v_code, v_value);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_real_group,
  "add_real_group($self, code, value)\n"
  "--\n"
  "\n"
  "Writes one real group of code 0 to 1071, with the decimals.");

/* add_int_group: DXFADDINTGROUP, DXFADDINTGROUP_R */
static const char *const k_add_int_group[] = {"code", "value", NULL};
/* Uses two integer widths: the code must fit 16 bits and the value 32, so 100000 is accepted as a
   value and refused as a code. */
static PyObject *m_add_int_group(METHOD_PARAMETERS) {
  Call call;
  PyObject *a[2];
  int16_t v_code;
  int32_t v_value;
  if (!GIVEN(add_int_group, 2, a) || !Integer(&call, a[0], 0, &v_code) ||
      !Long(&call, a[1], 1, &v_value)) return Fail(&call);
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, {
    if (call.handle)
      call.result = p_DXFADDINTGROUP_R(call.handle, v_code, v_value);
    else
      p_DXFADDINTGROUP(v_code, v_value);
  });
  return Leave(&call);
}
PyDoc_STRVAR(d_add_int_group,
  "add_int_group($self, code, value)\n"
  "--\n"
  "\n"
  "Writes one integer group (32 bits) of code 0 to 1071.");

/* add_lines: DXFADDLINE, DXFADDLINE_R */
static const char *const k_add_lines[] = {"lines", "layer", NULL};
/* Called by Rows() with the interpreter's lock possibly let go, so it may not touch Python
   objects. On the global drawing it returns 0 itself, since that procedure has no result and a
   failure there ends the process. */
static int32_t r_add_lines(ROW_PARAMETERS) {
  (void)text;
  if (handle)
    return p_DXFADDLINE_R(handle, r[0], r[1], r[2], r[3], r[4], r[5], layer);
  p_DXFADDLINE(r[0], r[1], r[2], r[3], r[4], r[5], layer);
  return 0;
}
/* The 6 must equal the number of reals that r_add_lines reads, because Rows() both checks the
   width of the rows and steps through them by it. */
static const Batch b_add_lines = {"add_lines", k_add_lines, 6, 0, r_add_lines};
static PyObject *m_add_lines(METHOD_PARAMETERS) {
  return Rows(self, args, positional, names, &b_add_lines);
}
PyDoc_STRVAR(d_add_lines,
  "add_lines($self, lines, layer)\n"
  "--\n"
  "\n"
  "Writes a LINE per row (x1, y1, z1, x2, y2, z2) of lines, each on layer: what\n"
  "add_line writes for each row, in one call.");

/* add_points: DXFADDPOINT, DXFADDPOINT_R */
static const char *const k_add_points[] = {"points", "layer", NULL};
static int32_t r_add_points(ROW_PARAMETERS) {
  (void)text;
  if (handle)
    return p_DXFADDPOINT_R(handle, r[0], r[1], r[2], layer);
  p_DXFADDPOINT(r[0], r[1], r[2], layer);
  return 0;
}
static const Batch b_add_points = {"add_points", k_add_points, 3, 0, r_add_points};
static PyObject *m_add_points(METHOD_PARAMETERS) {
  return Rows(self, args, positional, names, &b_add_points);
}
PyDoc_STRVAR(d_add_points,
  "add_points($self, points, layer)\n"
  "--\n"
  "\n"
  "Writes a POINT per row (x, y, z) of points, each on layer.");

/* add_vertices: DXFADDVERTEX, DXFADDVERTEX_R */
static const char *const k_add_vertices[] = {"vertices", "layer", NULL};
/* Reads five reals, r[0] to r[4], the two widths last; Rows() has already refused rows of any
   other length. */
static int32_t r_add_vertices(ROW_PARAMETERS) {
  (void)text;
  if (handle)
    return p_DXFADDVERTEX_R(handle, r[0], r[1], r[2], r[3], r[4], layer);
  p_DXFADDVERTEX(r[0], r[1], r[2], r[3], r[4], layer);
  return 0;
}
static const Batch b_add_vertices = {"add_vertices", k_add_vertices, 5, 0, r_add_vertices};
static PyObject *m_add_vertices(METHOD_PARAMETERS) {
  return Rows(self, args, positional, names, &b_add_vertices);
}
PyDoc_STRVAR(d_add_vertices,
  "add_vertices($self, vertices, layer)\n"
  "--\n"
  "\n"
  "Writes a VERTEX of the open polyline per row (x, y, z, start_width, end_width) of\n"
  "vertices, each on layer.");

/* add_circles: DXFADDCIRCLE, DXFADDCIRCLE_R */
static const char *const k_add_circles[] = {"circles", "layer", NULL};
/* The fifth real is the thickness, which has to be in each row; a row of four values is refused,
   not filled up with 0. */
static int32_t r_add_circles(ROW_PARAMETERS) {
  (void)text;
  if (handle)
    return p_DXFADDCIRCLE_R(handle, r[0], r[1], r[2], r[3], r[4], layer);
  p_DXFADDCIRCLE(r[0], r[1], r[2], r[3], r[4], layer);
  return 0;
}
static const Batch b_add_circles = {"add_circles", k_add_circles, 5, 0, r_add_circles};
static PyObject *m_add_circles(METHOD_PARAMETERS) {
  return Rows(self, args, positional, names, &b_add_circles);
}
PyDoc_STRVAR(d_add_circles,
  "add_circles($self, circles, layer)\n"
  "--\n"
  "\n"
  "Writes a CIRCLE per row (x, y, z, radius, thickness) of circles, each on layer.");

/* add_texts: DXFADDTEXT10, DXFADDTEXT10_R */
static const char *const k_add_texts[] = {"places", "texts", "layer", NULL};
/* The one batch call here that uses `text`: it is the row's own entry from the list of texts, or a
   null pointer where that entry was None. */
static int32_t r_add_texts(ROW_PARAMETERS) {
  if (handle)
    return p_DXFADDTEXT10_R(handle, r[0], r[1], r[2], r[3], r[4], text, layer);
  p_DXFADDTEXT10(r[0], r[1], r[2], r[3], r[4], text, layer);
  return 0;
}
/* The 1 tells Rows() to expect three arguments, with as many texts as rows. It has to agree with
   the three names in the keyword list. */
static const Batch b_add_texts = {"add_texts", k_add_texts, 5, 1, r_add_texts};
static PyObject *m_add_texts(METHOD_PARAMETERS) {
  return Rows(self, args, positional, names, &b_add_texts);
}
PyDoc_STRVAR(d_add_texts,
  "add_texts($self, places, texts, layer)\n"
  "--\n"
  "\n"
  "Writes a TEXT per row (x, y, z, height, rotation) of places, with the text of the\n"
  "same position in texts (as many), each on layer: what add_text10 writes for each.");

/* The list ends with a comma, so the closing entry of Writer_methods can follow directly. A method
   that is defined above but not listed here would not be visible from Python. */
#define MADE_METHODS \
  METHOD(header), METHOD(start_tables), METHOD(add_layer), METHOD(start_view_table), \
  METHOD(add_view), METHOD(end_tables), METHOD(add_text11), METHOD(add_text10), \
  METHOD(add_point), METHOD(add_arc), METHOD(add_solid), METHOD(add_line), METHOD(add_poly), \
  METHOD(add_vertex), METHOD(end_poly), METHOD(add_3dface), METHOD(add_circle), METHOD(add_bar), \
  METHOD(add_x_axis), METHOD(add_y_axis), METHOD(set_decimals), METHOD(set_pen), \
  METHOD(header_units), METHOD(start_ltype_table), METHOD(add_line_type), \
  METHOD(add_std_line_type), METHOD(start_layer_table), METHOD(add_layer_ltype), \
  METHOD(start_blocks), METHOD(start_block), METHOD(end_block), METHOD(end_blocks), \
  METHOD(add_insert), METHOD(add_insert_array), METHOD(add_poly_flags), METHOD(add_bulge_vertex), \
  METHOD(add_group), METHOD(add_real_group), METHOD(add_int_group), METHOD(add_lines), \
  METHOD(add_points), METHOD(add_vertices), METHOD(add_circles), METHOD(add_texts), \
  /* the end of the methods */
/* The end of the writers. */

/* The sink of a drawing on a file object: each block given to the file object's write() as
   bytes; where that takes less than the whole block (or raises), the Python method _write
   does the rest with what it returned or raised, and returns the sink's result. */
static int32_t VORMALIN_CALL Sink(void *context, const char *data, int32_t size) {
  /* The context is the Writer itself, without a reference of its own. That holds because the
     Writer closes its drawing before it is freed, so the library has no drawing left that could
     call with a stale pointer. */
  Writer *w = context;
  /* Failure unless shown otherwise: a freed Writer, a missing file object or no memory for the
     block all end with -1. */
  int32_t result = -1;
  /* Works in both situations: when the calling thread let go of the interpreter's lock, as in a
     long batch, and when it still holds it, as in an open or a short call. Each Ensure needs its
     Release, so there is no early return below. */
  PyGILState_STATE state = PyGILState_Ensure();
  if (!w->dead && w->file) {
    /* The library's memory is copied into a bytes object, because the file object may keep the
       block longer than this call lasts. */
    PyObject *block = PyBytes_FromStringAndSize(data, size);
    PyObject *taken = block ? PyObject_CallMethodObjArgs(w->file, WriteName, block, NULL)
                            : NULL;
    /* Only an int of at least `size` counts as written whole. A file object that returns None, or
       100 for a block of 4096, goes on to _write, which gets the block and that return value. */
    if (taken && PyLong_Check(taken) && PyLong_AsLong(taken) >= size) {
      result = 0;
    } else if (block) {
      /* The exception is taken out of the interpreter and put into `taken` as an object, with its
         traceback attached, so that _write receives it in the same argument as an ordinary return
         value. */
      if (!taken) {  /* what write() raised, for _write to raise again */
        PyObject *type, *traceback;
        PyErr_Fetch(&type, &taken, &traceback);
        PyErr_NormalizeException(&type, &taken, &traceback);
        if (taken && traceback) PyException_SetTraceback(taken, traceback);
        Py_XDECREF(type);
        Py_XDECREF(traceback);
      }
      /* _write must not be called with an exception pending. One can still be there when write()
         returned an int too large for a C long. */
      PyErr_Clear();
      PyObject *rest = PyObject_CallMethod((PyObject *)w, "_write", "OO", block,
                                           taken ? taken : Py_None);
      if (rest) {
        /* _write has to return an int. For anything else PyLong_AsLong() sets an exception, which
           the check below turns into -1. */
        result = (int32_t)PyLong_AsLong(rest);
        Py_DECREF(rest);
      }
    }
    Py_XDECREF(taken);
    Py_XDECREF(block);
    if (PyErr_Occurred()) {  /* what _write could not keep: no memory */
      /* The library between this function and the Python caller cannot carry an exception, so it
         is reported as unraisable and the failure goes on as the number -1. */
      PyErr_WriteUnraisable((PyObject *)w);
      result = -1;
    }
  }
  PyGILState_Release(state);
  return result;
}

static PyObject *Writer_new(PyTypeObject *type, PyObject *args, PyObject *kwargs) {
  (void)args;
  (void)kwargs;
  /* The allocator zeroes the object. Writer_dealloc() depends on it when one of the steps below
     fails and the half-made object is dropped, because it looks at the handle, the gate and both
     objects. */
  Writer *w = (Writer *)PyType_GenericAlloc(type, 0);
  if (!w) return NULL;
  w->gate = PyThread_allocate_lock();
  if (!w->gate) {
    Py_DECREF(w);
    return PyErr_NoMemory();
  }
  /* The gate is closed from the start, so that the first waiter in Take() blocks until Give()
     opens it. */
  PyThread_acquire_lock(w->gate, WAIT_LOCK);
  /* Encoding and ASCII mark belong together; this pair holds until _setup replaces both. */
  w->encoding = PyUnicode_FromString("cp1252");
  w->keeps_ascii = 1;
  if (!w->encoding) {
    Py_DECREF(w);
    return NULL;
  }
  return (PyObject *)w;
}

static void Writer_dealloc(PyObject *self) {
  Writer *w = (Writer *)self;
  PyTypeObject *type = Py_TYPE(self);
  if (w->handle) {  /* never closed, not even by __del__: closed without its file object */
    /* Set before the close, which may pass a last block to Sink(). An object being freed must not
       be handed to Python code again, so the sink refuses the block instead. */
    w->dead = 1;
    p_DXFCLOSE_R(w->handle);
    w->handle = NULL;
  }
  Py_CLEAR(w->encoding);
  Py_CLEAR(w->file);
  if (w->gate) {
    /* The gate is held since Writer_new() and is opened before it is freed. No thread can be
       waiting on it, since a waiting call keeps the Writer alive. */
    PyThread_release_lock(w->gate);
    PyThread_free_lock(w->gate);
  }
  /* Under the stable ABI the type's fields are hidden, so its free function is fetched through its
     slot. */
  freefunc free = (freefunc)PyType_GetSlot(type, Py_tp_free);
  free(self);
  /* An object of a type made at run time holds a reference to that type. It is dropped last, after
     the type was used to free the object. */
  Py_DECREF(type);
}

/* Returns 0 with the exception set, so the opening methods can return NULL at once. Methods that
   need a handle do not ask, because a handle exists only after an open. */
static int Loaded(void) {
  if (!loaded) PyErr_SetString(PyExc_RuntimeError, "the library is not loaded (load first)");
  return loaded;
}

/* _setup(encoding, keeps_ascii, global) */
static PyObject *Writer_setup(PyObject *self, PyObject *args) {
  Writer *w = (Writer *)self;
  PyObject *encoding;
  int keeps_ascii, global;
  /* "U" accepts only a str and gives a borrowed reference; "p" turns any object into 0 or 1. */
  if (!PyArg_ParseTuple(args, "Upp", &encoding, &keeps_ascii, &global)) return NULL;
  /* The new reference is taken before the old one is dropped, which keeps the object alive when
     both are the same. */
  Py_INCREF(encoding);
  Py_XDECREF(w->encoding);
  w->encoding = encoding;
  w->keeps_ascii = (char)keeps_ascii;
  w->global = (char)global;
  Py_RETURN_NONE;
}

/* _open_file(name: bytes) -> the library's result; the handle kept (also after a failure). */
static PyObject *Writer_open_file(PyObject *self, PyObject *args) {
  Writer *w = (Writer *)self;
  const char *name;
  DXFDRAWING *handle = NULL;
  int32_t result;
  /* "y" takes bytes, so the Python side has to encode the name, and refuses one that contains a
     NUL. */
  if (!Loaded() || !PyArg_ParseTuple(args, "y", &name)) return NULL;
  /* The global Writer is refused as well: with a handle, Enter() would still treat it as the
     global drawing. An open drawing has to be closed before its handle can be replaced. */
  if (w->handle || w->global) {
    PyErr_SetString(PyExc_RuntimeError, "the drawing is open");
    return NULL;
  }
  /* `name` points into the argument's bytes object, which the caller's tuple keeps alive while the
     lock is let go. */
  Py_BEGIN_ALLOW_THREADS
  result = p_DXFOPEN_R(name, &handle);
  Py_END_ALLOW_THREADS
  w->handle = handle;
  /* Set after the open and before any writing, so the later calls and _close know that no Python
     code is needed to write. */
  w->library_file = 1;
  return PyLong_FromLong(result);
}

/* _open_sink(file) -> the library's result: a drawing on the file object's write(). */
static PyObject *Writer_open_sink(PyObject *self, PyObject *file) {
  Writer *w = (Writer *)self;
  DXFDRAWING *handle = NULL;
  if (!Loaded()) return NULL;
  if (w->handle || w->global) {
    PyErr_SetString(PyExc_RuntimeError, "the drawing is open");
    return NULL;
  }
  /* The file object is in place before the library is called, since a block may arrive at Sink()
     during the open already. The new reference is taken before the old one is dropped, in case
     they are the same object. */
  Py_INCREF(file);
  Py_XDECREF(w->file);
  w->file = file;
  /* Called with the interpreter's lock held. The handle is stored only afterwards, which is early
     enough because Sink() works with the Writer and not with the handle. */
  int32_t result = p_DXFOPENSINK_R(Sink, w, &handle);
  w->handle = handle;
  w->library_file = 0;
  return PyLong_FromLong(result);
}

/* _close() -> (the library's result, the report or None, the system error) of the close,
   which keeps them of the first failure, its own included; (0, None, 0) when it was closed
   already. */
static PyObject *Writer_close(PyObject *self, PyObject *unused) {
  Writer *w = (Writer *)self;
  char text[REPORT_SIZE] = "";
  int32_t code = 0;
  (void)unused;
  /* Waits for a call of another thread to end, so a drawing is not closed under it. A close from
     inside the drawing's own write() is refused with CallInProgressError. */
  if (!Take(w)) return NULL;
  DXFDRAWING *handle = w->handle;
  int32_t result = 0;
  /* Cleared before the library is called, so a thread that enters afterwards finds the drawing
     closed and the same handle cannot be closed twice. */
  w->handle = NULL;
  if (handle) {
    /* On a file the last writes run without the interpreter's lock. On a sink it is kept, because
       the file object's write() is Python code anyway; the drawing stays taken either way until
       Give(). */
    if (w->library_file) {
      Py_BEGIN_ALLOW_THREADS
      result = p_DXFCLOSEREPORT_R(handle, &code, text, REPORT_SIZE);
      Py_END_ALLOW_THREADS
    } else {
      result = p_DXFCLOSEREPORT_R(handle, &code, text, REPORT_SIZE);
    }
  }
  Give(w);
  /* An empty report becomes None, so the Python side can test for a failure's text directly. */
  if (!text[0]) return Py_BuildValue("(iOi)", (int)result, Py_None, (int)code);
  return Py_BuildValue("(isi)", (int)result, text, (int)code);
}

/* _set_block_size(size) -> the library's result: at once after the open. */
static PyObject *Writer_set_block_size(PyObject *self, PyObject *args) {
  Writer *w = (Writer *)self;
  int size;
  if (!PyArg_ParseTuple(args, "i", &size)) return NULL;
  /* No handle means closed or never opened, and also the global drawing; all three raise the same
     ValueError. */
  if (!w->handle) {
    PyErr_SetString(PyExc_ValueError, "the drawing is closed");
    return NULL;
  }
  /* Returns the library's number as it is instead of raising through _raise, as the opens do; the
     caller has to look at it. */
  return PyLong_FromLong(p_DXFSETBLOCKSIZE_R(w->handle, size));
}

/* _flush(): what the drawing holds passed on; the failure raised as a writing call's. */
static PyObject *Writer_flush(PyObject *self, PyObject *unused) {
  Call call;
  (void)unused;
  /* Takes no arguments, so this only prepares the call for Enter() and Leave(). The name given
     here is the one a message would show. */
  if (!Given(&call, (Writer *)self, "flush", NULL, 0, NULL, 0, NULL, NULL)) return NULL;
  /* There is no handle to pass to the _R procedure. The test stands before Enter(), while nothing
     is held or owned, so a plain return is enough. */
  if (call.w->global) {
    PyErr_SetString(PyExc_TypeError, "the global drawing has no flush");
    return NULL;
  }
  call.long_text = 1;  /* on a file, the write lets go of the lock */
  if (!Enter(&call, 0)) return Fail(&call);
  LIBRARY_CALL(&call, call.result = p_DXFFLUSH_R(call.handle));
  return Leave(&call);
}

/* _report() -> (report or None, system error) of the drawing's first failure. */
static PyObject *Writer_report(PyObject *self, PyObject *unused) {
  Writer *w = (Writer *)self;
  char text[REPORT_SIZE] = "";
  int32_t system_error = 0;
  (void)unused;
  /* Both procedures take the drawing as const, so asking does not change the failure that is kept.
     The handle is needed for it: after _close the report is to be had only from what _close
     returned. */
  if (w->handle) {
    p_DXFREPORT_R(w->handle, text, REPORT_SIZE);
    system_error = p_DXFSYSERROR_R(w->handle);
  }
  if (!text[0]) return Py_BuildValue("(Oi)", Py_None, (int)system_error);
  return Py_BuildValue("(si)", text, (int)system_error);
}

/* The global drawing's open and close, the guard `opened` kept by the caller. */
static PyObject *Writer_global_open(PyObject *self, PyObject *args) {
  const char *name;
  (void)self;
  /* The mark `opened` is not set here. The Python side does that after this returns, and until
     then Enter() refuses writing calls. */
  if (!Loaded() || !PyArg_ParseTuple(args, "y", &name)) return NULL;
  Py_BEGIN_ALLOW_THREADS
  p_DXFOPEN(name);
  Py_END_ALLOW_THREADS
  Py_RETURN_NONE;
}

static PyObject *Writer_global_close(PyObject *self, PyObject *unused) {
  (void)self;
  (void)unused;
  /* Only the loading is checked. Whether the global drawing is open is for the caller to test
     through `opened` before calling. */
  if (!Loaded()) return NULL;
  Py_BEGIN_ALLOW_THREADS
  p_DXFCLOSE();
  Py_END_ALLOW_THREADS
  Py_RETURN_NONE;
}

/* Judged by the handle alone, so it is also True before the first open, and for the global
   drawing, whose state is in `opened`. */
static PyObject *Writer_get_closed(PyObject *self, void *unused) {
  (void)unused;
  return PyBool_FromLong(!((Writer *)self)->handle);
}

static PyObject *Writer_get_opened(PyObject *self, void *unused) {
  (void)unused;
  return PyBool_FromLong(((Writer *)self)->opened);
}

static int Writer_set_opened(PyObject *self, PyObject *value, void *unused) {
  (void)unused;
  /* Deleting the attribute arrives as a null value and counts as False. A value whose truth cannot
     be told raises and leaves the mark as it was. */
  int truth = value ? PyObject_IsTrue(value) : 0;
  if (truth < 0) return -1;
  ((Writer *)self)->opened = (char)truth;
  return 0;
}

/* `closed` has no setter and is read-only from Python; `opened` can be set, because the Python
   side keeps it. */
static PyGetSetDef Writer_getset[] = {
  {"closed", Writer_get_closed, NULL, "Whether close() ended the drawing.", NULL},
  {"opened", Writer_get_opened, Writer_set_opened,
   "The global drawing: whether it is open (the guard of its calls).", NULL},
  {NULL, NULL, NULL, NULL, NULL},
};

/* Unlike MADE_METHODS this list has no comma at its end; Writer_methods adds it. The names begin
   with an underscore as they serve the Python class and not its users. */
#define WRITER_METHODS                                                                    \
  {"_setup", Writer_setup, METH_VARARGS, NULL},                                             \
  {"_open_file", Writer_open_file, METH_VARARGS, NULL},                                     \
  {"_open_sink", Writer_open_sink, METH_O, NULL},                                           \
  {"_close", Writer_close, METH_NOARGS, NULL},                                              \
  {"_set_block_size", Writer_set_block_size, METH_VARARGS, NULL},                           \
  {"_flush", Writer_flush, METH_NOARGS, NULL},                                              \
  {"_report", Writer_report, METH_NOARGS, NULL},                                            \
  {"_global_open", Writer_global_open, METH_VARARGS, NULL},                                 \
  {"_global_close", Writer_global_close, METH_NOARGS, NULL}

/* The two lists are joined in one table, closed by an empty entry at which Python stops reading. */
static PyMethodDef Writer_methods[] = {
  WRITER_METHODS,
  MADE_METHODS
  {NULL, NULL, 0, NULL},
};

/* Under the stable ABI a type is described by slots and built at run time, instead of being a
   static structure. The pair with 0 ends the list. */
static PyType_Slot Writer_slots[] = {
  {Py_tp_new, Writer_new},
  {Py_tp_dealloc, Writer_dealloc},
  {Py_tp_methods, Writer_methods},
  {Py_tp_getset, Writer_getset},
  {Py_tp_doc, "A drawing: the library's calls on it, one at a time."},
  {0, NULL},
};

/* The base-type flag lets the package derive its classes from Writer, which it must do to supply
   _raise and _write. */
static PyType_Spec Writer_spec = {
  "vormalin._vormalin.Writer", sizeof(Writer), 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
  Writer_slots,
};

/* load(path): the library at path, its procedures found by name; once per process. */
static PyObject *Load(PyObject *module, PyObject *args) {
  PyObject *path;
  (void)module;
  if (!PyArg_ParseTuple(args, "U", &path)) return NULL;
  /* After a success a further call does nothing, and its path is not looked at, even if it differs
     from the first. */
  if (loaded) Py_RETURN_NONE;
#ifdef _WIN32
  /* Windows takes the path as wide characters, so names outside the current code page work. The
     converted copy is freed as soon as the library is loaded. */
  wchar_t *wide = PyUnicode_AsWideCharString(path, NULL);
  if (!wide) return NULL;
  HMODULE library = LoadLibraryW(wide);
  PyMem_Free(wide);
  if (!library) return PyErr_Format(PyExc_ImportError, "cannot load %U", path);
#  define FIND(name) ((void *)GetProcAddress(library, name))
#else
  /* Elsewhere the path is bytes in the file system's encoding; the object has to live until
     dlopen() has returned. */
  PyObject *encoded = PyUnicode_EncodeFSDefault(path);
  if (!encoded) return NULL;
  /* RTLD_NOW resolves the library's own references at once, so a missing one shows as an
     ImportError here and not as a crash in a later call. RTLD_LOCAL keeps its names out of other
     modules' way. */
  void *library = dlopen(PyBytes_AsString(encoded), RTLD_NOW | RTLD_LOCAL);
  Py_DECREF(encoded);
  if (!library) return PyErr_Format(PyExc_ImportError, "cannot load %U: %s", path, dlerror());
#  define FIND(name) dlsym(library, name)
#endif
  /* Fills the pointers in the table's order. The library stays loaded afterwards, as the pointers
     lead into its code. */
  for (const Entry *e = kEntries; e->name; ++e) {
    *e->entry = FIND(e->name);
    /* One missing procedure refuses the library, so an older one that lacks some of the writers is
       noticed at loading and not at the first use. */
    if (!*e->entry)
      return PyErr_Format(PyExc_ImportError, "%U has no procedure %s", path, e->name);
  }
  /* Set last, so that a load which stopped half-way still counts as not loaded, although some
     pointers are filled. */
  loaded = 1;
  Py_RETURN_NONE;
}

static PyMethodDef module_methods[] = {
  {"load", Load, METH_VARARGS, "load(path): the library to call, found by name."},
  {NULL, NULL, 0, NULL},
};

/* The -1 says that the module keeps its state in C variables, here the pointers, the exceptions
   and the mark `loaded`, and is not made to be created once for each interpreter. */
static struct PyModuleDef module_definition = {
  PyModuleDef_HEAD_INIT, "vormalin._vormalin",
  "The package's calls into the library (see vormalin).", -1, module_methods,
  NULL, NULL, NULL, NULL,
};

PyMODINIT_FUNC PyInit__vormalin(void) {
  PyObject *module = PyModule_Create(&module_definition);
  if (!module) return NULL;
  PyObject *type = PyType_FromSpec(&Writer_spec);
  /* Made once and interned, so that Sink() need not build the method's name for each block. */
  WriteName = PyUnicode_InternFromString("write");
  NotOpenError = PyErr_NewExceptionWithDoc(
      "vormalin.NotOpenError",
      "A writing call or close while the global drawing is not open (what the library would\n"
      "end the process for with runtime error 105).", PyExc_RuntimeError, NULL);
  CallInProgressError = PyErr_NewExceptionWithDoc(
      "vormalin.CallInProgressError",
      "A call on a drawing from inside its own file object's write() (what the library refuses\n"
      "with runtime error 33): nothing of it is done.", PyExc_RuntimeError, NULL);
  /* The objects are created first and tested together; whichever failed left its exception set.
     PyModule_AddObject() hands the type's reference over to the module, while
     PyModule_AddObjectRef() adds one, so the statics keep theirs for Take() and Enter(). */
  if (!type || !NotOpenError || !CallInProgressError || !WriteName ||
      PyModule_AddObject(module, "Writer", type) < 0 ||
      PyModule_AddObjectRef(module, "NotOpenError", NotOpenError) < 0 ||
      PyModule_AddObjectRef(module, "CallInProgressError", CallInProgressError) < 0) {
    Py_XDECREF(type);
    Py_DECREF(module);
    return NULL;
  }
  return module;
}
