/* sample_drawing.h - the sample drawing of ZORBAN1, in two parts: its header and tables, and
   its entities and chart elements (77 records). Written between DXFOPEN and DXFCLOSE, in
   this order, they make ZORBAN1.DXF. */
#ifndef ZORBAN_SAMPLE_DRAWING_H
#define ZORBAN_SAMPLE_DRAWING_H

#ifdef __cplusplus
extern "C" {
#endif

/* The HEADER section (extents (1, 1) to (10, 10)), the five layers, no views, and the start of
   the ENTITIES section. */
void SampleDrawingTables(void);

/* The sample's entities and chart elements, in their order. */
void SampleDrawingEntities(void);

#ifdef __cplusplus
}
#endif

#endif /* ZORBAN_SAMPLE_DRAWING_H */
