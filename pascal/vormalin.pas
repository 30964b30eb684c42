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
  the report 'Runtime error N at SSSS:OOOO.' and exit code N.

  On Windows the unit binds the procedures by their ordinals in VORMALIN.DLL, as the library's
  own programs do, stdcall on 32-bit Windows; elsewhere by name in libvormalin.so, cdecl. On
  Linux a program using the unit is linked with -lvormalin: give the library's folder with -Fl
  when it is not in the linker's search path (and to the loader, for example -k-rpath=DIR).
  For Free Pascal and Delphi alike. }
unit Vormalin;

{$IFDEF FPC}
  {$MODE OBJFPC}
{$ENDIF}

interface

{ On Windows the procedures are bound by their ordinals in VORMALIN.DLL, elsewhere by name. }
{$IFDEF MSWINDOWS}
  {$DEFINE VORMALIN_BY_ORDINAL}
{$ENDIF}

{ The calling convention of the C side: stdcall on 32-bit Windows, cdecl everywhere else (on
  64-bit Windows the platform's one convention, which both words name). }
{$IFDEF VORMALIN_BY_ORDINAL}
  {$IF DEFINED(CPU386) OR DEFINED(CPUX86)}
    {$DEFINE VORMALIN_STDCALL}
  {$IFEND}
{$ENDIF}

const
{$IFDEF VORMALIN_BY_ORDINAL}
  VormalinLibrary = 'VORMALIN.DLL';
{$ELSE}
  VormalinLibrary = 'vormalin';
{$ENDIF}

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
procedure DXFADDTEXT11(X, Y, Z, Height, Rotation: Double; VerticalAlign,
  HorizontalJustify: SmallInt; Text, Layer: PChar);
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

{ The unload notification: writes nothing, returns 1. }
function WEP(Reason: SmallInt): SmallInt;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 23 {$ELSE} name 'WEP' {$ENDIF};

{ The number of decimals, 0 to 18, of every real written in fixed notation from now on (1 until
  set); writes nothing and needs no open drawing. }
procedure DXFSETDECIMALS(Decimals: SmallInt);
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index 24 {$ELSE} name 'DXFSETDECIMALS' {$ENDIF};

implementation

end.
