/* on_handle.h - turns a source written for the 24 procedures into one that writes a drawing of
   its own: included after vormalin.h, it makes every call of a procedure a call of its _R twin
   on the drawing `on_handle_drawing`, which the including source declares. So one list of
   calls (a program's, the sample's) serves both faces, and a test can compare their bytes.
   A failure of the drawing is sticky and returned by DXFCLOSE_R, which DXFCLOSE() turns into
   exit status 1. */
#ifndef VORMALIN_TEST_ON_HANDLE_H
#define VORMALIN_TEST_ON_HANDLE_H

#include <stdlib.h>

#define DXFOPEN(FileName) ((void)DXFOPEN_R(FileName, &on_handle_drawing))
#define DXFCLOSE()                                         \
  do {                                                     \
    if (DXFCLOSE_R(on_handle_drawing) != 0) exit(1);       \
  } while (0)
#define DXFSETDECIMALS(Decimals) ((void)DXFSETDECIMALS_R(on_handle_drawing, Decimals))
#define DXFHEADER(...) ((void)DXFHEADER_R(on_handle_drawing, __VA_ARGS__))
#define DXFSTARTTABLES(...) ((void)DXFSTARTTABLES_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDLAYER(...) ((void)DXFADDLAYER_R(on_handle_drawing, __VA_ARGS__))
#define DXFSTARTVIEWTABLE(...) ((void)DXFSTARTVIEWTABLE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDVIEW(...) ((void)DXFADDVIEW_R(on_handle_drawing, __VA_ARGS__))
#define DXFENDTABLES() ((void)DXFENDTABLES_R(on_handle_drawing))
#define DXFADDTEXT11(...) ((void)DXFADDTEXT11_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDTEXT10(...) ((void)DXFADDTEXT10_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDPOINT(...) ((void)DXFADDPOINT_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDARC(...) ((void)DXFADDARC_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDSOLID(...) ((void)DXFADDSOLID_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDLINE(...) ((void)DXFADDLINE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDPOLY(...) ((void)DXFADDPOLY_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDVERTEX(...) ((void)DXFADDVERTEX_R(on_handle_drawing, __VA_ARGS__))
#define DXFENDPOLY() ((void)DXFENDPOLY_R(on_handle_drawing))
#define DXFADD3DFACE(...) ((void)DXFADD3DFACE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDCIRCLE(...) ((void)DXFADDCIRCLE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDBAR(...) ((void)DXFADDBAR_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDXAXIS(...) ((void)DXFADDXAXIS_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDYAXIS(...) ((void)DXFADDYAXIS_R(on_handle_drawing, __VA_ARGS__))

/* The words beyond the 24. */
#define DXFSETPEN(...) ((void)DXFSETPEN_R(on_handle_drawing, __VA_ARGS__))
#define DXFHEADERUNITS(...) ((void)DXFHEADERUNITS_R(on_handle_drawing, __VA_ARGS__))
#define DXFSTARTLTYPETABLE(...) ((void)DXFSTARTLTYPETABLE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDLINETYPE(...) ((void)DXFADDLINETYPE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDSTDLINETYPE(...) ((void)DXFADDSTDLINETYPE_R(on_handle_drawing, __VA_ARGS__))
#define DXFSTARTLAYERTABLE(...) ((void)DXFSTARTLAYERTABLE_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDLAYERLTYPE(...) ((void)DXFADDLAYERLTYPE_R(on_handle_drawing, __VA_ARGS__))
#define DXFSTARTBLOCKS() ((void)DXFSTARTBLOCKS_R(on_handle_drawing))
#define DXFSTARTBLOCK(...) ((void)DXFSTARTBLOCK_R(on_handle_drawing, __VA_ARGS__))
#define DXFENDBLOCK() ((void)DXFENDBLOCK_R(on_handle_drawing))
#define DXFENDBLOCKS() ((void)DXFENDBLOCKS_R(on_handle_drawing))
#define DXFADDINSERT(...) ((void)DXFADDINSERT_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDINSERTARRAY(...) ((void)DXFADDINSERTARRAY_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDPOLYFLAGS(...) ((void)DXFADDPOLYFLAGS_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDBULGEVERTEX(...) ((void)DXFADDBULGEVERTEX_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDGROUP(...) ((void)DXFADDGROUP_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDREALGROUP(...) ((void)DXFADDREALGROUP_R(on_handle_drawing, __VA_ARGS__))
#define DXFADDINTGROUP(...) ((void)DXFADDINTGROUP_R(on_handle_drawing, __VA_ARGS__))

#endif /* VORMALIN_TEST_ON_HANDLE_H */
