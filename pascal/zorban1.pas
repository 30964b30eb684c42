{ ZORBAN1 in Pascal: writes the sample drawing ZORBAN1.DXF into the current directory through
  the unit Vormalin, with the same calls, in the same order, as the C program, and so the same
  bytes; and reports on the console when it starts and when it is done.

  Build (Free Pascal, the library's folder in LIBDIR):
    fpc -Fu<this folder> -FlLIBDIR -k-rpath=LIBDIR zorban1.pas }
program Zorban1;

{$IFDEF FPC}
  {$MODE OBJFPC}
{$ENDIF}

{ Built with -dZORBAN1_ON_HANDLE (and the tests' unit VormalinOnHandle in the unit path), the
  same calls go through the _R twins on a drawing of its own, whose sink writes the file. }
uses
  Vormalin{$IFDEF ZORBAN1_ON_HANDLE}, VormalinOnHandle{$ENDIF};

const
  FileName = 'ZORBAN1.DXF';

var
  I: SmallInt; { the one counter of all three loops }

begin
  Writeln('Testing VORMALIN DLL. Creating DXF file: ', FileName);
  DXFOPEN(FileName);

  DXFHEADER(1.0, 1.0, 10.0, 10.0);
  DXFSTARTTABLES(5);
  DXFADDLAYER('LINES', 1);
  DXFADDLAYER('TEXT', 7);
  DXFADDLAYER('ARC', 1);
  DXFADDLAYER('SOLID', 5);
  DXFADDLAYER('POLY', 7);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES;

  { A filled rectangle behind everything, reaching beyond the header extents. }
  DXFADDBAR(-2.0, -2.0, 15.0, 16.0, 'POLY');

  { A staircase of ten bars standing on y = 1: bar k spans x = k to k + 1 and has height k;
    the even ones are written first. }
  for I := 1 to 5 do
    DXFADDBAR(2 * I, 1.0, 1.0, 2 * I, 'SOLID');
  for I := 1 to 5 do
    DXFADDBAR(2 * I - 1, 1.0, 1.0, 2 * I - 1, 'LINES');

  { A polyline of varying width; 0.35 and 0.15 are held slightly below those decimals, so
    they are written 0.3 and 0.1. }
  DXFADDPOLY('POLY');
  DXFADDVERTEX(3.0, 1.0, 0.0, 0.5, 0.25, 'POLY');
  DXFADDVERTEX(4.0, 3.0, 0.0, 0.35, 0.5, 'POLY');
  DXFADDVERTEX(5.0, 3.0, 0.0, 0.75, 0.15, 'POLY');
  DXFADDVERTEX(7.0, 5.0, 0.0, 0.25, 0.25, 'POLY');
  DXFENDPOLY;

  DXFADDLINE(0.0, 0.5, 0.0, 10.0, 0.5, 0.0, 'LINES');
  DXFADDLINE(0.0, 0.5, 0.0, 0.0, 8.0, 0.0, 'LINES');
  DXFADDTEXT10(2.0, 12.0, 0.0, 0.5, 0.0, 'Vormalin! from Virel', 'TEXT');
  DXFADDCIRCLE(3.0, 3.0, 0.0, 2.0, 0.0, 'ARC');

  { A star of eight texts about one point, the last turned a full 360 degrees. }
  for I := 1 to 8 do
    DXFADDTEXT10(3.0, 7.0, 0.0, 0.25, 45 * I, 'Vormalin!', 'TEXT');

  DXFADDARC(6.0, 5.0, 0.0, 5.0, -10.0, 110.0, 'ARC');
  DXFADDSOLID(7.5, 1.0, 0.0, 9.5, 1.0, 0.0, 9.5, 6.0, 0.0, 7.5, 3.0, 0.0, 'TEXT');
  DXFADDXAXIS(0.0, 0.0, 10.0, 10, 'TEXT');
  DXFADDYAXIS(0.0, 0.0, 10.0, 10, 'TEXT');

  DXFCLOSE;
  Writeln('Test Complete. DXF file closed.');
  Writeln('Use Corel Draw, Micrografx Designer etc to view.');
end.
