{ VormalinOnHandle - the procedures of the unit Vormalin, made over its _R twins on one drawing
  of its own whose sink writes the file: a program whose uses clause names this unit after
  Vormalin makes the same calls through the handle API and the sink, with the sink's calling
  convention as the library calls it. A failure of the drawing (its first, returned by
  DXFCLOSE_R) ends the program with the report on standard error and exit code 1. }
unit VormalinOnHandle;

{$IFDEF FPC}
  {$MODE OBJFPC}
{$ENDIF}

interface

procedure DXFOPEN(FileName: PChar);
procedure DXFCLOSE;
procedure DXFHEADER(MinX, MinY, MaxX, MaxY: Double);
procedure DXFSTARTTABLES(LayerCount: SmallInt);
procedure DXFADDLAYER(Layer: PChar; Color: SmallInt);
procedure DXFSTARTVIEWTABLE(ViewCount: SmallInt);
procedure DXFADDVIEW(ViewName: PChar; Height, Width, CenterX, CenterY: Double);
procedure DXFENDTABLES;
procedure DXFADDTEXT11(X, Y, Z, Height, Rotation: Double; VerticalAlign,
  HorizontalJustify: SmallInt; Text, Layer: PChar);
procedure DXFADDTEXT10(X, Y, Z, Height, Rotation: Double; Text, Layer: PChar);
procedure DXFADDPOINT(X, Y, Z: Double; Layer: PChar);
procedure DXFADDARC(X, Y, Z, Radius, StartAngle, EndAngle: Double; Layer: PChar);
procedure DXFADDSOLID(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
procedure DXFADDLINE(X1, Y1, Z1, X2, Y2, Z2: Double; Layer: PChar);
procedure DXFADDPOLY(Layer: PChar);
procedure DXFADDVERTEX(X, Y, Z, StartWidth, EndWidth: Double; Layer: PChar);
procedure DXFENDPOLY;
procedure DXFADD3DFACE(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
procedure DXFADDCIRCLE(X, Y, Z, Radius, Thickness: Double; Layer: PChar);
procedure DXFADDBAR(X, Y, Width, Height: Double; Layer: PChar);
procedure DXFADDXAXIS(XStart, Y, XEnd: Double; Divisions: SmallInt; Layer: PChar);
procedure DXFADDYAXIS(X, YStart, YEnd: Double; Divisions: SmallInt; Layer: PChar);

implementation

{$I vormalin.inc}

uses
  Vormalin;

var
  Drawing: Pointer;
  Output: File;

{ The sink: every block into the file, at once. }
function WriteBlock(Context: Pointer; Data: PChar; Size: Int32): Int32;
  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
var
  Written: Int32;
begin
  {$I-} BlockWrite(File(Context^), Data^, Size, Written); {$I+}
  if (IOResult = 0) and (Written = Size) then WriteBlock := 0 else WriteBlock := 1;
end;

procedure DXFOPEN(FileName: PChar);
begin
  Assign(Output, FileName);
  Rewrite(Output, 1);
  if DXFOPENSINK_R(@WriteBlock, @Output, Drawing) <> 0 then Halt(1);
end;

procedure DXFCLOSE;
var
  Failure: Int32;
begin
  { The twins' own results are left to this one: a failure is sticky and returned here. }
  Failure := DXFCLOSE_R(Drawing);
  Close(Output);
  if Failure <> 0 then begin
    Writeln(StdErr, 'the drawing failed with ', Failure);
    Halt(1);
  end;
end;

procedure DXFHEADER(MinX, MinY, MaxX, MaxY: Double);
begin DXFHEADER_R(Drawing, MinX, MinY, MaxX, MaxY); end;
procedure DXFSTARTTABLES(LayerCount: SmallInt);
begin DXFSTARTTABLES_R(Drawing, LayerCount); end;
procedure DXFADDLAYER(Layer: PChar; Color: SmallInt);
begin DXFADDLAYER_R(Drawing, Layer, Color); end;
procedure DXFSTARTVIEWTABLE(ViewCount: SmallInt);
begin DXFSTARTVIEWTABLE_R(Drawing, ViewCount); end;
procedure DXFADDVIEW(ViewName: PChar; Height, Width, CenterX, CenterY: Double);
begin DXFADDVIEW_R(Drawing, ViewName, Height, Width, CenterX, CenterY); end;
procedure DXFENDTABLES;
begin DXFENDTABLES_R(Drawing); end;
procedure DXFADDTEXT11(X, Y, Z, Height, Rotation: Double; VerticalAlign,
  HorizontalJustify: SmallInt; Text, Layer: PChar);
begin
  DXFADDTEXT11_R(Drawing, X, Y, Z, Height, Rotation, VerticalAlign, HorizontalJustify, Text,
                 Layer);
end;
procedure DXFADDTEXT10(X, Y, Z, Height, Rotation: Double; Text, Layer: PChar);
begin DXFADDTEXT10_R(Drawing, X, Y, Z, Height, Rotation, Text, Layer); end;
procedure DXFADDPOINT(X, Y, Z: Double; Layer: PChar);
begin DXFADDPOINT_R(Drawing, X, Y, Z, Layer); end;
procedure DXFADDARC(X, Y, Z, Radius, StartAngle, EndAngle: Double; Layer: PChar);
begin DXFADDARC_R(Drawing, X, Y, Z, Radius, StartAngle, EndAngle, Layer); end;
procedure DXFADDSOLID(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
begin DXFADDSOLID_R(Drawing, X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer); end;
procedure DXFADDLINE(X1, Y1, Z1, X2, Y2, Z2: Double; Layer: PChar);
begin DXFADDLINE_R(Drawing, X1, Y1, Z1, X2, Y2, Z2, Layer); end;
procedure DXFADDPOLY(Layer: PChar);
begin DXFADDPOLY_R(Drawing, Layer); end;
procedure DXFADDVERTEX(X, Y, Z, StartWidth, EndWidth: Double; Layer: PChar);
begin DXFADDVERTEX_R(Drawing, X, Y, Z, StartWidth, EndWidth, Layer); end;
procedure DXFENDPOLY;
begin DXFENDPOLY_R(Drawing); end;
procedure DXFADD3DFACE(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4: Double; Layer: PChar);
begin DXFADD3DFACE_R(Drawing, X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer); end;
procedure DXFADDCIRCLE(X, Y, Z, Radius, Thickness: Double; Layer: PChar);
begin DXFADDCIRCLE_R(Drawing, X, Y, Z, Radius, Thickness, Layer); end;
procedure DXFADDBAR(X, Y, Width, Height: Double; Layer: PChar);
begin DXFADDBAR_R(Drawing, X, Y, Width, Height, Layer); end;
procedure DXFADDXAXIS(XStart, Y, XEnd: Double; Divisions: SmallInt; Layer: PChar);
begin DXFADDXAXIS_R(Drawing, XStart, Y, XEnd, Divisions, Layer); end;
procedure DXFADDYAXIS(X, YStart, YEnd: Double; Divisions: SmallInt; Layer: PChar);
begin DXFADDYAXIS_R(Drawing, X, YStart, YEnd, Divisions, Layer); end;

end.
