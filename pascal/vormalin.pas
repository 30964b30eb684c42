{ Vormalin - the VORMALIN library for Free Pascal and Delphi programs: writes drawings in the
  ASCII DXF format, one call at a time.

    uses Vormalin;
    ...
    DXFOPEN('PLAN.DXF');
    DXFHEADER(0, 0, 10, 10);
    DXFSTARTTABLES(1);  DXFADDLAYER('WALLS', 7);  DXFSTARTVIEWTABLE(0);  DXFENDTABLES;
    DXFADDLINE(0, 0, 0, 10, 10, 0, 'WALLS');
    DXFCLOSE;

  Every procedure writes its groups at once, in the order of the calls; reals are written with
  one decimal (0.25 -> '0.3') unless DXFSETDECIMALS chooses another number. Strings are
  NUL-terminated (a string constant or PChar(AnsiString) passes as one) and written byte for
  byte, a control character in caret notation (#10 -> '^J'); nil writes an empty value line. No procedure returns an error: an output failure, a
  call while no drawing is open (105), or an unmasked floating-point fault ends the program with
  the report 'Runtime error N at SSSS:OOOO.' and exit code N. The _R twins write drawings of
  their own and return their failures instead:

    if DXFOPEN_R('PLAN.DXF', Drawing) = 0 then begin
      DXFHEADER_R(Drawing, 0, 0, 10, 10);
      ...
    end;
    Failure := DXFCLOSE_R(Drawing);    // 0, or the first failure

  On Windows the unit binds the procedures by their ordinals in VORMALIN.DLL, as the library's
  own programs do, stdcall on 32-bit Windows; elsewhere by name in libvormalin.so, cdecl. On
  Linux a program using the unit is linked with -lvormalin: give the library's folder with -Fl
  when it is not in the linker's search path (and to the loader, for example -k-rpath=DIR).
  A function of the program's own that the library calls (a sink) is declared with the
  library's calling convention, as vormalin.inc chooses it. For Free Pascal and Delphi alike. }
unit Vormalin;

{$IFDEF FPC}
  {$MODE OBJFPC}
{$ENDIF}

interface

{ VORMALIN_BY_ORDINAL and VORMALIN_STDCALL: how the procedures are bound and called. }
{$I vormalin.inc}

const
{$IFDEF VORMALIN_BY_ORDINAL}
  VormalinLibrary = 'VORMALIN.DLL';
{$ELSE}
  VormalinLibrary = 'vormalin';
{$ENDIF}

{ The procedures of release 1.0, as scripts/lib/made_lists.py makes them. }
{ The drawing file. }
procedure DXFOPEN(FileName: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 1 {$ELSE} name 'DXFOPEN' {$ENDIF};
procedure DXFCLOSE;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 19 {$ELSE} name 'DXFCLOSE' {$ENDIF};

{ HEADER and TABLES sections, opening the ENTITIES section. }
procedure DXFHEADER(MinX, MinY, MaxX, MaxY: Double);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 2 {$ELSE} name 'DXFHEADER' {$ENDIF};
procedure DXFSTARTTABLES(LayerCount: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 3 {$ELSE} name 'DXFSTARTTABLES' {$ENDIF};
procedure DXFADDLAYER(Layer: PChar; Color: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 4 {$ELSE} name 'DXFADDLAYER' {$ENDIF};
procedure DXFSTARTVIEWTABLE(ViewCount: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 5 {$ELSE} name 'DXFSTARTVIEWTABLE' {$ENDIF};
procedure DXFADDVIEW(ViewName: PChar; Height, Width, CenterX, CenterY: Double);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 6 {$ELSE} name 'DXFADDVIEW' {$ENDIF};
procedure DXFENDTABLES;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 7 {$ELSE} name 'DXFENDTABLES' {$ENDIF};

{ Entities. }
procedure DXFADDTEXT11(X, Y, Z, Height, Rotation: Double;
  VerticalAlign, HorizontalJustify: SmallInt; Text, Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 8 {$ELSE} name 'DXFADDTEXT11' {$ENDIF};
procedure DXFADDTEXT10(X, Y, Z, Height, Rotation: Double; Text, Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 9 {$ELSE} name 'DXFADDTEXT10' {$ENDIF};
procedure DXFADDPOINT(X, Y, Z: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 10 {$ELSE} name 'DXFADDPOINT' {$ENDIF};
procedure DXFADDARC(X, Y, Z, Radius, StartAngle, EndAngle: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 11 {$ELSE} name 'DXFADDARC' {$ENDIF};
procedure DXFADDSOLID(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 12 {$ELSE} name 'DXFADDSOLID' {$ENDIF};
procedure DXFADDLINE(X1, Y1, Z1, X2, Y2, Z2: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 13 {$ELSE} name 'DXFADDLINE' {$ENDIF};
procedure DXFADDPOLY(Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 14 {$ELSE} name 'DXFADDPOLY' {$ENDIF};
procedure DXFADDVERTEX(X, Y, Z, StartWidth, EndWidth: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 15 {$ELSE} name 'DXFADDVERTEX' {$ENDIF};
procedure DXFENDPOLY;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 16 {$ELSE} name 'DXFENDPOLY' {$ENDIF};
procedure DXFADD3DFACE(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 17 {$ELSE} name 'DXFADD3DFACE' {$ENDIF};
procedure DXFADDCIRCLE(X, Y, Z, Radius, Thickness: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 18 {$ELSE} name 'DXFADDCIRCLE' {$ENDIF};

{ Chart elements. }
procedure DXFADDBAR(X, Y, Width, Height: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 20 {$ELSE} name 'DXFADDBAR' {$ENDIF};
procedure DXFADDXAXIS(XStart, Y, XEnd: Double; Divisions: SmallInt; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 21 {$ELSE} name 'DXFADDXAXIS' {$ENDIF};
procedure DXFADDYAXIS(X, YStart, YEnd: Double; Divisions: SmallInt; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 22 {$ELSE} name 'DXFADDYAXIS' {$ENDIF};

{ Unload notification: writes nothing (an unclosed drawing stays unfinished), returns 1. }
function WEP(Reason: SmallInt): SmallInt;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 23 {$ELSE} name 'WEP' {$ENDIF};
procedure DXFSETDECIMALS(Decimals: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 24 {$ELSE} name 'DXFSETDECIMALS' {$ENDIF};
{ The end of the procedures of release 1.0. }

{ Drawings of their own: any number at once, each from DXFOPEN_R or DXFOPENSINK_R until
  DXFCLOSE_R, held in an untyped Pointer. Every function returns 0 or the number the report of
  the procedures above would carry (8 when memory is lacking, 105 for a nil handle), and none
  ends the program. After the first failure a drawing writes nothing more and every call
  returns that number; DXFSYSERROR_R gives the system's own code (errno, GetLastError on
  Windows, the sink's result) and DXFREPORT_R the report 'Runtime error N at SSSS:OOOO.' (40
  characters always suffice). A new drawing has 1 decimal, whatever DXFSETDECIMALS set. A
  drawing is used by one thread at a time. }

type
  { The caller's sink: receives the drawing's bytes in order, in blocks of 128 (the last one
    shorter, at DXFCLOSE_R); returns 0 when it took all Size bytes, anything else fails the
    drawing with 29 and becomes its system code. With the library's calling convention. }
  TDXFSink = function(Context: Pointer; Data: PChar; Size: Int32): Int32;
    {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}

{ Opening (the handle is stored also when the open failed: DXFCLOSE_R releases it; nil only
  with the result 8), closing (always releases the handle, returns the first failure), the
  decimals of this drawing alone, and what a failure was. }
{ The later ones, as scripts/lib/made_lists.py makes them. }
function DXFOPEN_R(FileName: PChar; var Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 25 {$ELSE} name 'DXFOPEN_R' {$ENDIF};

{ The same on the caller's Sink, called with Context; a null Sink fails with 6. }
function DXFOPENSINK_R(Sink: TDXFSink; Context: Pointer; var Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 26 {$ELSE} name 'DXFOPENSINK_R' {$ENDIF};
function DXFCLOSE_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 27 {$ELSE} name 'DXFCLOSE_R' {$ENDIF};

{ DXFSETDECIMALS for this drawing alone. }
function DXFSETDECIMALS_R(Drawing: Pointer; Decimals: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 28 {$ELSE} name 'DXFSETDECIMALS_R' {$ENDIF};
function DXFSYSERROR_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 29 {$ELSE} name 'DXFSYSERROR_R' {$ENDIF};
function DXFREPORT_R(Drawing: Pointer; Text: PChar; Size: Int32): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 30 {$ELSE} name 'DXFREPORT_R' {$ENDIF};

{ The twins of the writers. }
function DXFHEADER_R(Drawing: Pointer; MinX, MinY, MaxX, MaxY: Double): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 31 {$ELSE} name 'DXFHEADER_R' {$ENDIF};
function DXFSTARTTABLES_R(Drawing: Pointer; LayerCount: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 32 {$ELSE} name 'DXFSTARTTABLES_R' {$ENDIF};
function DXFADDLAYER_R(Drawing: Pointer; Layer: PChar; Color: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 33 {$ELSE} name 'DXFADDLAYER_R' {$ENDIF};
function DXFSTARTVIEWTABLE_R(Drawing: Pointer; ViewCount: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 34 {$ELSE} name 'DXFSTARTVIEWTABLE_R' {$ENDIF};
function DXFADDVIEW_R(Drawing: Pointer; ViewName: PChar;
  Height, Width, CenterX, CenterY: Double): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 35 {$ELSE} name 'DXFADDVIEW_R' {$ENDIF};
function DXFENDTABLES_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 36 {$ELSE} name 'DXFENDTABLES_R' {$ENDIF};
function DXFADDTEXT11_R(Drawing: Pointer; X, Y, Z, Height, Rotation: Double;
  VerticalAlign, HorizontalJustify: SmallInt; Text, Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 37 {$ELSE} name 'DXFADDTEXT11_R' {$ENDIF};
function DXFADDTEXT10_R(Drawing: Pointer; X, Y, Z, Height, Rotation: Double;
  Text, Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 38 {$ELSE} name 'DXFADDTEXT10_R' {$ENDIF};
function DXFADDPOINT_R(Drawing: Pointer; X, Y, Z: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 39 {$ELSE} name 'DXFADDPOINT_R' {$ENDIF};
function DXFADDARC_R(Drawing: Pointer; X, Y, Z, Radius, StartAngle, EndAngle: Double;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 40 {$ELSE} name 'DXFADDARC_R' {$ENDIF};
function DXFADDSOLID_R(Drawing: Pointer; X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 41 {$ELSE} name 'DXFADDSOLID_R' {$ENDIF};
function DXFADDLINE_R(Drawing: Pointer; X1, Y1, Z1, X2, Y2, Z2: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 42 {$ELSE} name 'DXFADDLINE_R' {$ENDIF};
function DXFADDPOLY_R(Drawing: Pointer; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 43 {$ELSE} name 'DXFADDPOLY_R' {$ENDIF};
function DXFADDVERTEX_R(Drawing: Pointer; X, Y, Z, StartWidth, EndWidth: Double;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 44 {$ELSE} name 'DXFADDVERTEX_R' {$ENDIF};
function DXFENDPOLY_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 45 {$ELSE} name 'DXFENDPOLY_R' {$ENDIF};
function DXFADD3DFACE_R(Drawing: Pointer; X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 46 {$ELSE} name 'DXFADD3DFACE_R' {$ENDIF};
function DXFADDCIRCLE_R(Drawing: Pointer; X, Y, Z, Radius, Thickness: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 47 {$ELSE} name 'DXFADDCIRCLE_R' {$ENDIF};
function DXFADDBAR_R(Drawing: Pointer; X, Y, Width, Height: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 48 {$ELSE} name 'DXFADDBAR_R' {$ENDIF};
function DXFADDXAXIS_R(Drawing: Pointer; XStart, Y, XEnd: Double; Divisions: SmallInt;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 49 {$ELSE} name 'DXFADDXAXIS_R' {$ENDIF};
function DXFADDYAXIS_R(Drawing: Pointer; X, YStart, YEnd: Double; Divisions: SmallInt;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 50 {$ELSE} name 'DXFADDYAXIS_R' {$ENDIF};
function DXFCLOSEREPORT_R(Drawing: Pointer; var SystemError: Int32; Text: PChar;
  Size: Int32): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 51 {$ELSE} name 'DXFCLOSEREPORT_R' {$ENDIF};
function DXFFLUSH_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 52 {$ELSE} name 'DXFFLUSH_R' {$ENDIF};
function DXFSETBLOCKSIZE_R(Drawing: Pointer; Size: Int32): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 53 {$ELSE} name 'DXFSETBLOCKSIZE_R' {$ENDIF};
procedure DXFSETPEN(Color: SmallInt; LineType: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 54 {$ELSE} name 'DXFSETPEN' {$ENDIF};
function DXFSETPEN_R(Drawing: Pointer; Color: SmallInt; LineType: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 55 {$ELSE} name 'DXFSETPEN_R' {$ENDIF};
procedure DXFHEADERUNITS(MinX, MinY, MaxX, MaxY: Double; Units: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 56 {$ELSE} name 'DXFHEADERUNITS' {$ENDIF};
function DXFHEADERUNITS_R(Drawing: Pointer; MinX, MinY, MaxX, MaxY: Double;
  Units: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 57 {$ELSE} name 'DXFHEADERUNITS_R' {$ENDIF};
procedure DXFSTARTLTYPETABLE(LineTypeCount: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 58 {$ELSE} name 'DXFSTARTLTYPETABLE' {$ENDIF};
function DXFSTARTLTYPETABLE_R(Drawing: Pointer; LineTypeCount: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 59 {$ELSE} name 'DXFSTARTLTYPETABLE_R' {$ENDIF};
procedure DXFADDLINETYPE(Name, Description: PChar; ElementCount: SmallInt; Elements: PDouble);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 60 {$ELSE} name 'DXFADDLINETYPE' {$ENDIF};
function DXFADDLINETYPE_R(Drawing: Pointer; Name, Description: PChar; ElementCount: SmallInt;
  Elements: PDouble): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 61 {$ELSE} name 'DXFADDLINETYPE_R' {$ENDIF};
procedure DXFADDSTDLINETYPE(Name: PChar; DashLength: Double);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 62 {$ELSE} name 'DXFADDSTDLINETYPE' {$ENDIF};
function DXFADDSTDLINETYPE_R(Drawing: Pointer; Name: PChar; DashLength: Double): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 63 {$ELSE} name 'DXFADDSTDLINETYPE_R' {$ENDIF};

{ Ends the LTYPE table, opens the LAYER table announcing LayerCount entries. }
procedure DXFSTARTLAYERTABLE(LayerCount: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 64 {$ELSE} name 'DXFSTARTLAYERTABLE' {$ENDIF};
function DXFSTARTLAYERTABLE_R(Drawing: Pointer; LayerCount: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 65 {$ELSE} name 'DXFSTARTLAYERTABLE_R' {$ENDIF};
procedure DXFADDLAYERLTYPE(Layer: PChar; Color: SmallInt; LineType: PChar; State: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 66 {$ELSE} name 'DXFADDLAYERLTYPE' {$ENDIF};
function DXFADDLAYERLTYPE_R(Drawing: Pointer; Layer: PChar; Color: SmallInt; LineType: PChar;
  State: SmallInt): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 67 {$ELSE} name 'DXFADDLAYERLTYPE_R' {$ENDIF};

{ In place of DXFENDTABLES: ends the open table and TABLES, opens BLOCKS. }
procedure DXFSTARTBLOCKS;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 68 {$ELSE} name 'DXFSTARTBLOCKS' {$ENDIF};
function DXFSTARTBLOCKS_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 69 {$ELSE} name 'DXFSTARTBLOCKS_R' {$ENDIF};
procedure DXFSTARTBLOCK(Name: PChar; X, Y, Z: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 70 {$ELSE} name 'DXFSTARTBLOCK' {$ENDIF};
function DXFSTARTBLOCK_R(Drawing: Pointer; Name: PChar; X, Y, Z: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 71 {$ELSE} name 'DXFSTARTBLOCK_R' {$ENDIF};

{ Ends the block. }
procedure DXFENDBLOCK;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 72 {$ELSE} name 'DXFENDBLOCK' {$ENDIF};
function DXFENDBLOCK_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 73 {$ELSE} name 'DXFENDBLOCK_R' {$ENDIF};

{ Ends BLOCKS and opens ENTITIES, which DXFCLOSE ends. }
procedure DXFENDBLOCKS;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 74 {$ELSE} name 'DXFENDBLOCKS' {$ENDIF};
function DXFENDBLOCKS_R(Drawing: Pointer): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 75 {$ELSE} name 'DXFENDBLOCKS_R' {$ENDIF};

{ INSERT: the block Name at the insertion point, scaled, rotated (degrees). }
procedure DXFADDINSERT(Name: PChar; X, Y, Z, XScale, YScale, ZScale, Rotation: Double;
  Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 76 {$ELSE} name 'DXFADDINSERT' {$ENDIF};
function DXFADDINSERT_R(Drawing: Pointer; Name: PChar;
  X, Y, Z, XScale, YScale, ZScale, Rotation: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 77 {$ELSE} name 'DXFADDINSERT_R' {$ENDIF};

{ The same as an array of Columns by Rows copies (checked, each at least 1). }
procedure DXFADDINSERTARRAY(Name: PChar; X, Y, Z, XScale, YScale, ZScale, Rotation: Double;
  Columns, Rows: SmallInt; ColumnSpacing, RowSpacing: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 78 {$ELSE} name 'DXFADDINSERTARRAY' {$ENDIF};
function DXFADDINSERTARRAY_R(Drawing: Pointer; Name: PChar;
  X, Y, Z, XScale, YScale, ZScale, Rotation: Double; Columns, Rows: SmallInt;
  ColumnSpacing, RowSpacing: Double; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 79 {$ELSE} name 'DXFADDINSERTARRAY_R' {$ENDIF};
procedure DXFADDPOLYFLAGS(Flags: SmallInt; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 80 {$ELSE} name 'DXFADDPOLYFLAGS' {$ENDIF};
function DXFADDPOLYFLAGS_R(Drawing: Pointer; Flags: SmallInt; Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 81 {$ELSE} name 'DXFADDPOLYFLAGS_R' {$ENDIF};
procedure DXFADDBULGEVERTEX(X, Y, Z, StartWidth, EndWidth, Bulge: Double; Layer: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 82 {$ELSE} name 'DXFADDBULGEVERTEX' {$ENDIF};
function DXFADDBULGEVERTEX_R(Drawing: Pointer; X, Y, Z, StartWidth, EndWidth, Bulge: Double;
  Layer: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 83 {$ELSE} name 'DXFADDBULGEVERTEX_R' {$ENDIF};
procedure DXFADDGROUP(Code: SmallInt; Value: PChar);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 84 {$ELSE} name 'DXFADDGROUP' {$ENDIF};
function DXFADDGROUP_R(Drawing: Pointer; Code: SmallInt; Value: PChar): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 85 {$ELSE} name 'DXFADDGROUP_R' {$ENDIF};

{ a real with the drawing's decimals; }
procedure DXFADDREALGROUP(Code: SmallInt; Value: Double);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 86 {$ELSE} name 'DXFADDREALGROUP' {$ENDIF};
function DXFADDREALGROUP_R(Drawing: Pointer; Code: SmallInt; Value: Double): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 87 {$ELSE} name 'DXFADDREALGROUP_R' {$ENDIF};

{ an integer (32 bits, for the codes 90 to 99 as well). }
procedure DXFADDINTGROUP(Code: SmallInt; Value: Int32);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 88 {$ELSE} name 'DXFADDINTGROUP' {$ENDIF};
function DXFADDINTGROUP_R(Drawing: Pointer; Code: SmallInt; Value: Int32): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 89 {$ELSE} name 'DXFADDINTGROUP_R' {$ENDIF};
{ The end of the later ones. }

implementation

end.
