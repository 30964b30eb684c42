Attribute VB_Name = "VORMALIN"
' VORMALIN.bas: the procedures of VORMALIN.DLL for VBA (Office) and Visual Basic 6, and
' examples that draw. Import it (in the Visual Basic editor: File, Import File) into a project.
'
' Put VORMALIN.DLL where the process finds it: the DLL of the process's own width (64-bit
' Office: the x64 DLL; 32-bit Office and Visual Basic 6: the x86 DLL), in a folder of PATH or
' beside a compiled program's .exe, or give its full path in every Lib "...".
'
' An Integer is 16 bits here, as the library wants; Doubles and Strings go ByVal, a String as a
' NUL-terminated copy in the system's code page (keep names and texts ASCII), vbNullString as a
' null string, which writes an empty value line.
'
' A failure of one of the 24 procedures or of the other procedures without _R (DXFSETPEN ...
' DXFADDINTGROUP: a folder that does not exist, a read-only file, a full disk, an argument out
' of its range) ends the calling process at once, and under Office that process is Office
' itself, with its unsaved work. So check the folder before DXFOPEN, as DrawHouse does, and
' call the procedures in the order of the file. The functions ending in _R (a drawing of your
' own, a handle in a LongPtr) return the error number instead and never end the process: see
' DrawHouseOnHandle, and DrawHouseIntoText for a drawing written to a function of yours (a
' sink) instead of a file.
'
' An empty file name means standard output, which Office has not: the drawing fails, and with
' DXFOPEN that ends Office. A relative file name lands in the current folder of the process,
' CurDir, which under Office is not the folder of the document (often the Documents folder):
' give a full path. The examples write into the folder of Environ$("TEMP"), which every Office
' application and Visual Basic 6 have; beside the document it would be ThisWorkbook.Path in
' Excel, ActiveDocument.Path in Word, App.Path in Visual Basic 6.

Option Explicit

' The declarations, for VBA 7 and for Visual Basic 6 and VBA 6: made from vormalin.h
' (scripts/lib/made_lists.py).
#If VBA7 Then
    Declare PtrSafe Sub DXFOPEN Lib "VORMALIN.DLL" (ByVal FileName As String)
    Declare PtrSafe Sub DXFCLOSE Lib "VORMALIN.DLL" ()
    Declare PtrSafe Sub DXFHEADER Lib "VORMALIN.DLL" (ByVal MinX As Double, ByVal MinY As Double, _
        ByVal MaxX As Double, ByVal MaxY As Double)
    Declare PtrSafe Sub DXFSTARTTABLES Lib "VORMALIN.DLL" (ByVal LayerCount As Integer)
    Declare PtrSafe Sub DXFADDLAYER Lib "VORMALIN.DLL" (ByVal Layer As String, _
        ByVal Color As Integer)
    Declare PtrSafe Sub DXFSTARTVIEWTABLE Lib "VORMALIN.DLL" (ByVal ViewCount As Integer)
    Declare PtrSafe Sub DXFADDVIEW Lib "VORMALIN.DLL" (ByVal ViewName As String, _
        ByVal Height As Double, ByVal Width As Double, ByVal CenterX As Double, _
        ByVal CenterY As Double)
    Declare PtrSafe Sub DXFENDTABLES Lib "VORMALIN.DLL" ()
    Declare PtrSafe Sub DXFADDTEXT11 Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal VerticalAlign As Integer, ByVal HorizontalJustify As Integer, ByVal Text As String, _
        ByVal Layer As String)
    Declare PtrSafe Sub DXFADDTEXT10 Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal Text As String, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDPOINT Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDARC Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Radius As Double, ByVal StartAngle As Double, _
        ByVal EndAngle As Double, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDSOLID Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal X3 As Double, ByVal Y3 As Double, ByVal Z3 As Double, ByVal X4 As Double, _
        ByVal Y4 As Double, ByVal Z4 As Double, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDLINE Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal Layer As String)
    Declare PtrSafe Sub DXFADDPOLY Lib "VORMALIN.DLL" (ByVal Layer As String)
    Declare PtrSafe Sub DXFADDVERTEX Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal StartWidth As Double, ByVal EndWidth As Double, _
        ByVal Layer As String)
    Declare PtrSafe Sub DXFENDPOLY Lib "VORMALIN.DLL" ()
    Declare PtrSafe Sub DXFADD3DFACE Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal X3 As Double, ByVal Y3 As Double, ByVal Z3 As Double, ByVal X4 As Double, _
        ByVal Y4 As Double, ByVal Z4 As Double, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDCIRCLE Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Radius As Double, ByVal Thickness As Double, _
        ByVal Layer As String)
    Declare PtrSafe Sub DXFADDBAR Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Width As Double, ByVal Height As Double, ByVal Layer As String)
    Declare PtrSafe Sub DXFADDXAXIS Lib "VORMALIN.DLL" (ByVal XStart As Double, _
        ByVal Y As Double, ByVal XEnd As Double, ByVal Divisions As Integer, _
        ByVal Layer As String)
    Declare PtrSafe Sub DXFADDYAXIS Lib "VORMALIN.DLL" (ByVal X As Double, _
        ByVal YStart As Double, ByVal YEnd As Double, ByVal Divisions As Integer, _
        ByVal Layer As String)
    Declare PtrSafe Function WEP Lib "VORMALIN.DLL" (ByVal Reason As Integer) As Integer
    Declare PtrSafe Sub DXFSETDECIMALS Lib "VORMALIN.DLL" (ByVal Decimals As Integer)
    Declare PtrSafe Function DXFOPEN_R Lib "VORMALIN.DLL" (ByVal FileName As String, _
        ByRef Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFOPENSINK_R Lib "VORMALIN.DLL" (ByVal Sink As LongPtr, _
        ByVal Context As LongPtr, ByRef Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFCLOSE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFSETDECIMALS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Decimals As Integer) As Long
    Declare PtrSafe Function DXFSYSERROR_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFREPORT_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Text As String, ByVal Size As Long) As Long
    Declare PtrSafe Function DXFHEADER_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal MinX As Double, ByVal MinY As Double, ByVal MaxX As Double, _
        ByVal MaxY As Double) As Long
    Declare PtrSafe Function DXFSTARTTABLES_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal LayerCount As Integer) As Long
    Declare PtrSafe Function DXFADDLAYER_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Layer As String, ByVal Color As Integer) As Long
    Declare PtrSafe Function DXFSTARTVIEWTABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal ViewCount As Integer) As Long
    Declare PtrSafe Function DXFADDVIEW_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal ViewName As String, ByVal Height As Double, ByVal Width As Double, _
        ByVal CenterX As Double, ByVal CenterY As Double) As Long
    Declare PtrSafe Function DXFENDTABLES_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFADDTEXT11_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Height As Double, _
        ByVal Rotation As Double, ByVal VerticalAlign As Integer, _
        ByVal HorizontalJustify As Integer, ByVal Text As String, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDTEXT10_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Height As Double, _
        ByVal Rotation As Double, ByVal Text As String, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDPOINT_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDARC_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Radius As Double, _
        ByVal StartAngle As Double, ByVal EndAngle As Double, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDSOLID_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X1 As Double, ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, _
        ByVal Y2 As Double, ByVal Z2 As Double, ByVal X3 As Double, ByVal Y3 As Double, _
        ByVal Z3 As Double, ByVal X4 As Double, ByVal Y4 As Double, ByVal Z4 As Double, _
        ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDLINE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X1 As Double, ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, _
        ByVal Y2 As Double, ByVal Z2 As Double, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDPOLY_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDVERTEX_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal StartWidth As Double, _
        ByVal EndWidth As Double, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFENDPOLY_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFADD3DFACE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X1 As Double, ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, _
        ByVal Y2 As Double, ByVal Z2 As Double, ByVal X3 As Double, ByVal Y3 As Double, _
        ByVal Z3 As Double, ByVal X4 As Double, ByVal Y4 As Double, ByVal Z4 As Double, _
        ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDCIRCLE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Radius As Double, _
        ByVal Thickness As Double, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDBAR_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Width As Double, ByVal Height As Double, _
        ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDXAXIS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal XStart As Double, ByVal Y As Double, ByVal XEnd As Double, _
        ByVal Divisions As Integer, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFADDYAXIS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal YStart As Double, ByVal YEnd As Double, _
        ByVal Divisions As Integer, ByVal Layer As String) As Long
    Declare PtrSafe Function DXFCLOSEREPORT_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByRef SystemError As Long, ByVal Text As String, ByVal Size As Long) As Long
    Declare PtrSafe Function DXFFLUSH_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Function DXFSETBLOCKSIZE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Size As Long) As Long
    Declare PtrSafe Sub DXFSETPEN Lib "VORMALIN.DLL" (ByVal Color As Integer, _
        ByVal LineType As String)
    Declare PtrSafe Function DXFSETPEN_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Color As Integer, ByVal LineType As String) As Long
    Declare PtrSafe Sub DXFHEADERUNITS Lib "VORMALIN.DLL" (ByVal MinX As Double, _
        ByVal MinY As Double, ByVal MaxX As Double, ByVal MaxY As Double, ByVal Units As Integer)
    Declare PtrSafe Function DXFHEADERUNITS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal MinX As Double, ByVal MinY As Double, ByVal MaxX As Double, ByVal MaxY As Double, _
        ByVal Units As Integer) As Long
    Declare PtrSafe Sub DXFSTARTLTYPETABLE Lib "VORMALIN.DLL" (ByVal LineTypeCount As Integer)
    Declare PtrSafe Function DXFSTARTLTYPETABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal LineTypeCount As Integer) As Long
    Declare PtrSafe Sub DXFADDLINETYPE Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal Description As String, ByVal ElementCount As Integer, ByRef Elements As Double)
    Declare PtrSafe Function DXFADDLINETYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Name As String, ByVal Description As String, ByVal ElementCount As Integer, _
        ByRef Elements As Double) As Long
    Declare PtrSafe Sub DXFADDSTDLINETYPE Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal DashLength As Double)
    Declare PtrSafe Function DXFADDSTDLINETYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Name As String, ByVal DashLength As Double) As Long
    Declare PtrSafe Sub DXFSTARTLAYERTABLE Lib "VORMALIN.DLL" (ByVal LayerCount As Integer)
    Declare PtrSafe Function DXFSTARTLAYERTABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal LayerCount As Integer) As Long
    Declare PtrSafe Sub DXFADDLAYERLTYPE Lib "VORMALIN.DLL" (ByVal Layer As String, _
        ByVal Color As Integer, ByVal LineType As String, ByVal State As Integer)
    Declare PtrSafe Function DXFADDLAYERLTYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Layer As String, ByVal Color As Integer, ByVal LineType As String, _
        ByVal State As Integer) As Long
    Declare PtrSafe Sub DXFSTARTBLOCKS Lib "VORMALIN.DLL" ()
    Declare PtrSafe Function DXFSTARTBLOCKS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Sub DXFSTARTBLOCK Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal Layer As String)
    Declare PtrSafe Function DXFSTARTBLOCK_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal Layer As String) As Long
    Declare PtrSafe Sub DXFENDBLOCK Lib "VORMALIN.DLL" ()
    Declare PtrSafe Function DXFENDBLOCK_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Sub DXFENDBLOCKS Lib "VORMALIN.DLL" ()
    Declare PtrSafe Function DXFENDBLOCKS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr) As Long
    Declare PtrSafe Sub DXFADDINSERT Lib "VORMALIN.DLL" (ByVal Name As String, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal XScale As Double, ByVal YScale As Double, _
        ByVal ZScale As Double, ByVal Rotation As Double, ByVal Layer As String)
    Declare PtrSafe Function DXFADDINSERT_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal XScale As Double, ByVal YScale As Double, ByVal ZScale As Double, _
        ByVal Rotation As Double, ByVal Layer As String) As Long
    Declare PtrSafe Sub DXFADDINSERTARRAY Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal XScale As Double, _
        ByVal YScale As Double, ByVal ZScale As Double, ByVal Rotation As Double, _
        ByVal Columns As Integer, ByVal Rows As Integer, ByVal ColumnSpacing As Double, _
        ByVal RowSpacing As Double, ByVal Layer As String)
    Declare PtrSafe Function DXFADDINSERTARRAY_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal XScale As Double, ByVal YScale As Double, ByVal ZScale As Double, _
        ByVal Rotation As Double, ByVal Columns As Integer, ByVal Rows As Integer, _
        ByVal ColumnSpacing As Double, ByVal RowSpacing As Double, ByVal Layer As String) As Long
    Declare PtrSafe Sub DXFADDPOLYFLAGS Lib "VORMALIN.DLL" (ByVal Flags As Integer, _
        ByVal Layer As String)
    Declare PtrSafe Function DXFADDPOLYFLAGS_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Flags As Integer, ByVal Layer As String) As Long
    Declare PtrSafe Sub DXFADDBULGEVERTEX Lib "VORMALIN.DLL" (ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal StartWidth As Double, _
        ByVal EndWidth As Double, ByVal Bulge As Double, ByVal Layer As String)
    Declare PtrSafe Function DXFADDBULGEVERTEX_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal StartWidth As Double, _
        ByVal EndWidth As Double, ByVal Bulge As Double, ByVal Layer As String) As Long
    Declare PtrSafe Sub DXFADDGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, _
        ByVal Value As String)
    Declare PtrSafe Function DXFADDGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Code As Integer, ByVal Value As String) As Long
    Declare PtrSafe Sub DXFADDREALGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, _
        ByVal Value As Double)
    Declare PtrSafe Function DXFADDREALGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Code As Integer, ByVal Value As Double) As Long
    Declare PtrSafe Sub DXFADDINTGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, _
        ByVal Value As Long)
    Declare PtrSafe Function DXFADDINTGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As LongPtr, _
        ByVal Code As Integer, ByVal Value As Long) As Long
#Else
    Declare Sub DXFOPEN Lib "VORMALIN.DLL" (ByVal FileName As String)
    Declare Sub DXFCLOSE Lib "VORMALIN.DLL" ()
    Declare Sub DXFHEADER Lib "VORMALIN.DLL" (ByVal MinX As Double, ByVal MinY As Double, _
        ByVal MaxX As Double, ByVal MaxY As Double)
    Declare Sub DXFSTARTTABLES Lib "VORMALIN.DLL" (ByVal LayerCount As Integer)
    Declare Sub DXFADDLAYER Lib "VORMALIN.DLL" (ByVal Layer As String, ByVal Color As Integer)
    Declare Sub DXFSTARTVIEWTABLE Lib "VORMALIN.DLL" (ByVal ViewCount As Integer)
    Declare Sub DXFADDVIEW Lib "VORMALIN.DLL" (ByVal ViewName As String, ByVal Height As Double, _
        ByVal Width As Double, ByVal CenterX As Double, ByVal CenterY As Double)
    Declare Sub DXFENDTABLES Lib "VORMALIN.DLL" ()
    Declare Sub DXFADDTEXT11 Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal VerticalAlign As Integer, ByVal HorizontalJustify As Integer, ByVal Text As String, _
        ByVal Layer As String)
    Declare Sub DXFADDTEXT10 Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal Text As String, ByVal Layer As String)
    Declare Sub DXFADDPOINT Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Layer As String)
    Declare Sub DXFADDARC Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Radius As Double, ByVal StartAngle As Double, _
        ByVal EndAngle As Double, ByVal Layer As String)
    Declare Sub DXFADDSOLID Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal X3 As Double, ByVal Y3 As Double, ByVal Z3 As Double, ByVal X4 As Double, _
        ByVal Y4 As Double, ByVal Z4 As Double, ByVal Layer As String)
    Declare Sub DXFADDLINE Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal Layer As String)
    Declare Sub DXFADDPOLY Lib "VORMALIN.DLL" (ByVal Layer As String)
    Declare Sub DXFADDVERTEX Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal StartWidth As Double, ByVal EndWidth As Double, _
        ByVal Layer As String)
    Declare Sub DXFENDPOLY Lib "VORMALIN.DLL" ()
    Declare Sub DXFADD3DFACE Lib "VORMALIN.DLL" (ByVal X1 As Double, ByVal Y1 As Double, _
        ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, ByVal Z2 As Double, _
        ByVal X3 As Double, ByVal Y3 As Double, ByVal Z3 As Double, ByVal X4 As Double, _
        ByVal Y4 As Double, ByVal Z4 As Double, ByVal Layer As String)
    Declare Sub DXFADDCIRCLE Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal Radius As Double, ByVal Thickness As Double, _
        ByVal Layer As String)
    Declare Sub DXFADDBAR Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Width As Double, ByVal Height As Double, ByVal Layer As String)
    Declare Sub DXFADDXAXIS Lib "VORMALIN.DLL" (ByVal XStart As Double, ByVal Y As Double, _
        ByVal XEnd As Double, ByVal Divisions As Integer, ByVal Layer As String)
    Declare Sub DXFADDYAXIS Lib "VORMALIN.DLL" (ByVal X As Double, ByVal YStart As Double, _
        ByVal YEnd As Double, ByVal Divisions As Integer, ByVal Layer As String)
    Declare Function WEP Lib "VORMALIN.DLL" (ByVal Reason As Integer) As Integer
    Declare Sub DXFSETDECIMALS Lib "VORMALIN.DLL" (ByVal Decimals As Integer)
    Declare Function DXFOPEN_R Lib "VORMALIN.DLL" (ByVal FileName As String, _
        ByRef Drawing As Long) As Long
    Declare Function DXFOPENSINK_R Lib "VORMALIN.DLL" (ByVal Sink As Long, ByVal Context As Long, _
        ByRef Drawing As Long) As Long
    Declare Function DXFCLOSE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Function DXFSETDECIMALS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Decimals As Integer) As Long
    Declare Function DXFSYSERROR_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Function DXFREPORT_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal Text As String, _
        ByVal Size As Long) As Long
    Declare Function DXFHEADER_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal MinX As Double, _
        ByVal MinY As Double, ByVal MaxX As Double, ByVal MaxY As Double) As Long
    Declare Function DXFSTARTTABLES_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal LayerCount As Integer) As Long
    Declare Function DXFADDLAYER_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Layer As String, ByVal Color As Integer) As Long
    Declare Function DXFSTARTVIEWTABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal ViewCount As Integer) As Long
    Declare Function DXFADDVIEW_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal ViewName As String, ByVal Height As Double, ByVal Width As Double, _
        ByVal CenterX As Double, ByVal CenterY As Double) As Long
    Declare Function DXFENDTABLES_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Function DXFADDTEXT11_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal VerticalAlign As Integer, ByVal HorizontalJustify As Integer, ByVal Text As String, _
        ByVal Layer As String) As Long
    Declare Function DXFADDTEXT10_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Height As Double, ByVal Rotation As Double, _
        ByVal Text As String, ByVal Layer As String) As Long
    Declare Function DXFADDPOINT_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Layer As String) As Long
    Declare Function DXFADDARC_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Radius As Double, ByVal StartAngle As Double, _
        ByVal EndAngle As Double, ByVal Layer As String) As Long
    Declare Function DXFADDSOLID_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X1 As Double, _
        ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, _
        ByVal Z2 As Double, ByVal X3 As Double, ByVal Y3 As Double, ByVal Z3 As Double, _
        ByVal X4 As Double, ByVal Y4 As Double, ByVal Z4 As Double, _
        ByVal Layer As String) As Long
    Declare Function DXFADDLINE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X1 As Double, _
        ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, ByVal Y2 As Double, _
        ByVal Z2 As Double, ByVal Layer As String) As Long
    Declare Function DXFADDPOLY_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Layer As String) As Long
    Declare Function DXFADDVERTEX_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal StartWidth As Double, _
        ByVal EndWidth As Double, ByVal Layer As String) As Long
    Declare Function DXFENDPOLY_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Function DXFADD3DFACE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal X1 As Double, ByVal Y1 As Double, ByVal Z1 As Double, ByVal X2 As Double, _
        ByVal Y2 As Double, ByVal Z2 As Double, ByVal X3 As Double, ByVal Y3 As Double, _
        ByVal Z3 As Double, ByVal X4 As Double, ByVal Y4 As Double, ByVal Z4 As Double, _
        ByVal Layer As String) As Long
    Declare Function DXFADDCIRCLE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Radius As Double, ByVal Thickness As Double, _
        ByVal Layer As String) As Long
    Declare Function DXFADDBAR_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal Y As Double, ByVal Width As Double, ByVal Height As Double, _
        ByVal Layer As String) As Long
    Declare Function DXFADDXAXIS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal XStart As Double, ByVal Y As Double, ByVal XEnd As Double, _
        ByVal Divisions As Integer, ByVal Layer As String) As Long
    Declare Function DXFADDYAXIS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, ByVal X As Double, _
        ByVal YStart As Double, ByVal YEnd As Double, ByVal Divisions As Integer, _
        ByVal Layer As String) As Long
    Declare Function DXFCLOSEREPORT_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByRef SystemError As Long, ByVal Text As String, ByVal Size As Long) As Long
    Declare Function DXFFLUSH_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Function DXFSETBLOCKSIZE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Size As Long) As Long
    Declare Sub DXFSETPEN Lib "VORMALIN.DLL" (ByVal Color As Integer, ByVal LineType As String)
    Declare Function DXFSETPEN_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Color As Integer, ByVal LineType As String) As Long
    Declare Sub DXFHEADERUNITS Lib "VORMALIN.DLL" (ByVal MinX As Double, ByVal MinY As Double, _
        ByVal MaxX As Double, ByVal MaxY As Double, ByVal Units As Integer)
    Declare Function DXFHEADERUNITS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal MinX As Double, ByVal MinY As Double, ByVal MaxX As Double, ByVal MaxY As Double, _
        ByVal Units As Integer) As Long
    Declare Sub DXFSTARTLTYPETABLE Lib "VORMALIN.DLL" (ByVal LineTypeCount As Integer)
    Declare Function DXFSTARTLTYPETABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal LineTypeCount As Integer) As Long
    Declare Sub DXFADDLINETYPE Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal Description As String, ByVal ElementCount As Integer, ByRef Elements As Double)
    Declare Function DXFADDLINETYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Name As String, ByVal Description As String, ByVal ElementCount As Integer, _
        ByRef Elements As Double) As Long
    Declare Sub DXFADDSTDLINETYPE Lib "VORMALIN.DLL" (ByVal Name As String, _
        ByVal DashLength As Double)
    Declare Function DXFADDSTDLINETYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Name As String, ByVal DashLength As Double) As Long
    Declare Sub DXFSTARTLAYERTABLE Lib "VORMALIN.DLL" (ByVal LayerCount As Integer)
    Declare Function DXFSTARTLAYERTABLE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal LayerCount As Integer) As Long
    Declare Sub DXFADDLAYERLTYPE Lib "VORMALIN.DLL" (ByVal Layer As String, _
        ByVal Color As Integer, ByVal LineType As String, ByVal State As Integer)
    Declare Function DXFADDLAYERLTYPE_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Layer As String, ByVal Color As Integer, ByVal LineType As String, _
        ByVal State As Integer) As Long
    Declare Sub DXFSTARTBLOCKS Lib "VORMALIN.DLL" ()
    Declare Function DXFSTARTBLOCKS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Sub DXFSTARTBLOCK Lib "VORMALIN.DLL" (ByVal Name As String, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal Layer As String)
    Declare Function DXFSTARTBLOCK_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal Layer As String) As Long
    Declare Sub DXFENDBLOCK Lib "VORMALIN.DLL" ()
    Declare Function DXFENDBLOCK_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Sub DXFENDBLOCKS Lib "VORMALIN.DLL" ()
    Declare Function DXFENDBLOCKS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long) As Long
    Declare Sub DXFADDINSERT Lib "VORMALIN.DLL" (ByVal Name As String, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal XScale As Double, ByVal YScale As Double, _
        ByVal ZScale As Double, ByVal Rotation As Double, ByVal Layer As String)
    Declare Function DXFADDINSERT_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal XScale As Double, ByVal YScale As Double, ByVal ZScale As Double, _
        ByVal Rotation As Double, ByVal Layer As String) As Long
    Declare Sub DXFADDINSERTARRAY Lib "VORMALIN.DLL" (ByVal Name As String, ByVal X As Double, _
        ByVal Y As Double, ByVal Z As Double, ByVal XScale As Double, ByVal YScale As Double, _
        ByVal ZScale As Double, ByVal Rotation As Double, ByVal Columns As Integer, _
        ByVal Rows As Integer, ByVal ColumnSpacing As Double, ByVal RowSpacing As Double, _
        ByVal Layer As String)
    Declare Function DXFADDINSERTARRAY_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Name As String, ByVal X As Double, ByVal Y As Double, ByVal Z As Double, _
        ByVal XScale As Double, ByVal YScale As Double, ByVal ZScale As Double, _
        ByVal Rotation As Double, ByVal Columns As Integer, ByVal Rows As Integer, _
        ByVal ColumnSpacing As Double, ByVal RowSpacing As Double, ByVal Layer As String) As Long
    Declare Sub DXFADDPOLYFLAGS Lib "VORMALIN.DLL" (ByVal Flags As Integer, _
        ByVal Layer As String)
    Declare Function DXFADDPOLYFLAGS_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Flags As Integer, ByVal Layer As String) As Long
    Declare Sub DXFADDBULGEVERTEX Lib "VORMALIN.DLL" (ByVal X As Double, ByVal Y As Double, _
        ByVal Z As Double, ByVal StartWidth As Double, ByVal EndWidth As Double, _
        ByVal Bulge As Double, ByVal Layer As String)
    Declare Function DXFADDBULGEVERTEX_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal X As Double, ByVal Y As Double, ByVal Z As Double, ByVal StartWidth As Double, _
        ByVal EndWidth As Double, ByVal Bulge As Double, ByVal Layer As String) As Long
    Declare Sub DXFADDGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, ByVal Value As String)
    Declare Function DXFADDGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Code As Integer, ByVal Value As String) As Long
    Declare Sub DXFADDREALGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, ByVal Value As Double)
    Declare Function DXFADDREALGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Code As Integer, ByVal Value As Double) As Long
    Declare Sub DXFADDINTGROUP Lib "VORMALIN.DLL" (ByVal Code As Integer, ByVal Value As Long)
    Declare Function DXFADDINTGROUP_R Lib "VORMALIN.DLL" (ByVal Drawing As Long, _
        ByVal Code As Integer, ByVal Value As Long) As Long
#End If

' The sink of DrawHouseIntoText reads the bytes at Data with RtlMoveMemory.
#If VBA7 Then
    Private Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" ( _
        ByRef Destination As Any, ByVal Source As LongPtr, ByVal Length As LongPtr)
#Else
    Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" ( _
        ByRef Destination As Any, ByVal Source As Long, ByVal Length As Long)
#End If

' What the sink has received of the drawing of DrawHouseIntoText.
Private SinkText As String

' True when Folder exists and a file can be created in it: the check that keeps a failing
' DXFOPEN from ending Office.
Private Function FolderIsWritable(ByVal Folder As String) As Boolean
    Dim Probe As String, Unit As Integer
    FolderIsWritable = False
    If Len(Folder) = 0 Then Exit Function
    If Len(Dir$(Folder, vbDirectory)) = 0 Then Exit Function
    Probe = Folder & "\VORMALIN.TMP"
    Unit = FreeFile
    On Error GoTo NotWritable
    Open Probe For Output As #Unit
    Close #Unit
    Kill Probe
    FolderIsWritable = True
    Exit Function
NotWritable:
    FolderIsWritable = False
End Function

' Draws the front of a house into HOUSE.DXF in the TEMP folder with the 24 procedures, after
' the checks that keep a failure from ending the application.
Public Sub DrawHouse()
    Dim Folder As String, FileName As String
    Folder = Environ$("TEMP")
    If Not FolderIsWritable(Folder) Then
        MsgBox "The folder " & Folder & " cannot be written.", vbExclamation, "VORMALIN"
        Exit Sub
    End If
    FileName = Folder & "\HOUSE.DXF"
    If Len(Dir$(FileName)) > 0 Then
        If (GetAttr(FileName) And vbReadOnly) <> 0 Then
            MsgBox FileName & " is read-only.", vbExclamation, "VORMALIN"
            Exit Sub
        End If
    End If

    DXFOPEN FileName
    DXFHEADER 0, 0, 12, 10
    DXFSTARTTABLES 3
    DXFADDLAYER "WALLS", 7
    DXFADDLAYER "ROOF", 1
    DXFADDLAYER "NOTES", 3
    DXFSTARTVIEWTABLE 0
    DXFENDTABLES

    DXFADDPOLY "WALLS"
    DXFADDVERTEX 1, 1, 0, 0, 0, "WALLS"
    DXFADDVERTEX 11, 1, 0, 0, 0, "WALLS"
    DXFADDVERTEX 11, 6, 0, 0, 0, "WALLS"
    DXFADDVERTEX 1, 6, 0, 0, 0, "WALLS"
    DXFADDVERTEX 1, 1, 0, 0, 0, "WALLS"
    DXFENDPOLY
    DXFADDSOLID 0.5, 6, 0, 11.5, 6, 0, 6, 9, 0, 6, 9, 0, "ROOF"
    DXFADDLINE 5, 1, 0, 5, 4, 0, "WALLS"
    DXFADDLINE 5, 4, 0, 7, 4, 0, "WALLS"
    DXFADDLINE 7, 4, 0, 7, 1, 0, "WALLS"
    DXFADDCIRCLE 3, 4, 0, 0.8, 0, "WALLS"
    DXFADDTEXT10 1, 0.2, 0, 0.5, 0, "Front view", "NOTES"
    DXFCLOSE

    MsgBox "Wrote " & FileName, vbInformation, "VORMALIN"
End Sub

' The outline of the house on a drawing of one's own (DrawHouseOnHandle, DrawHouseIntoText).
' Each call returns 0 or an error number; after the first failure the drawing writes nothing
' more and every call returns that number, so DXFCLOSE_R's result alone tells whether the
' drawing is complete. A result that is not needed is dropped by calling without parentheses.
#If VBA7 Then
Private Sub DrawOutline(ByVal Drawing As LongPtr)
#Else
Private Sub DrawOutline(ByVal Drawing As Long)
#End If
    DXFHEADER_R Drawing, 0, 0, 12, 10
    DXFSTARTTABLES_R Drawing, 1
    DXFADDLAYER_R Drawing, "WALLS", 7
    DXFSTARTVIEWTABLE_R Drawing, 0
    DXFENDTABLES_R Drawing
    DXFADDSOLID_R Drawing, 0.5, 6, 0, 11.5, 6, 0, 6, 9, 0, 6, 9, 0, "WALLS"
    DXFADDBAR_R Drawing, 1, 1, 10, 5, "WALLS"
End Sub

' The handle interface: a failure (try a folder that does not exist) comes back as a number
' and a report, and the application goes on.
Public Sub DrawHouseOnHandle()
#If VBA7 Then
    Dim Drawing As LongPtr
#Else
    Dim Drawing As Long
#End If
    Dim FileName As String, Failure As Long, SystemCode As Long, Report As String
    FileName = Environ$("TEMP") & "\OUTLINE.DXF"
    If DXFOPEN_R(FileName, Drawing) = 0 Then DrawOutline Drawing
    ' The report of the first failure so far ("" for none), while the handle is valid.
    Report = String$(40, vbNullChar)
    DXFREPORT_R Drawing, Report, Len(Report)
    Report = Left$(Report, InStr(Report, vbNullChar) - 1)
    SystemCode = DXFSYSERROR_R(Drawing)
    ' Always: it ends the drawing, releases the handle (also after a failed open) and returns
    ' the first failure, 0 when the file is complete.
    Failure = DXFCLOSE_R(Drawing)
    If Failure = 0 Then
        MsgBox "Wrote " & FileName, vbInformation, "VORMALIN"
    Else
        MsgBox FileName & ": error " & Failure & " (system code " & SystemCode & ") " & _
            Report, vbExclamation, "VORMALIN"
    End If
End Sub

' The sink of DrawHouseIntoText: called with each block of the drawing in turn (Size bytes at
' Data, valid only during the call), it appends them to SinkText and returns 0, which says it
' took them all. It must not raise an error: none may leave a function that the DLL calls.
#If VBA7 Then
Private Function CollectText(ByVal Context As LongPtr, ByVal Data As LongPtr, _
        ByVal Size As Long) As Long
#Else
Private Function CollectText(ByVal Context As Long, ByVal Data As Long, _
        ByVal Size As Long) As Long
#End If
    Dim Block() As Byte
    If Size > 0 Then
        ReDim Block(0 To Size - 1)
        CopyMemory Block(0), Data, Size
        SinkText = SinkText & StrConv(Block, vbUnicode)
    End If
    CollectText = 0
End Function

' A drawing written to a sink, here into a String: no file is made, and what the drawing holds
' can go anywhere (a cell, a mail, a file of one's own).
Public Sub DrawHouseIntoText()
#If VBA7 Then
    Dim Drawing As LongPtr
#Else
    Dim Drawing As Long
#End If
    SinkText = ""
    If DXFOPENSINK_R(AddressOf CollectText, 0, Drawing) <> 0 Then
        DXFCLOSE_R Drawing
        MsgBox "Not enough memory for a drawing.", vbExclamation, "VORMALIN"
        Exit Sub
    End If
    DrawOutline Drawing
    If DXFCLOSE_R(Drawing) = 0 Then
        MsgBox "The drawing has " & Len(SinkText) & " characters; it begins:" & vbCrLf & _
            Left$(SinkText, 60), vbInformation, "VORMALIN"
    End If
End Sub
