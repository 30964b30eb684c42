Attribute VB_Name = "VORMALIN"
' VORMALIN.bas: the procedures of VORMALIN.DLL for VBA (Office) and Visual Basic 6, and an
' example that draws. Import it (in the Visual Basic editor: File, Import File) into a project.
'
' Put VORMALIN.DLL where the process finds it: the DLL of the process's own width (64-bit
' Office: the x64 DLL; 32-bit Office and Visual Basic 6: the x86 DLL), in a folder of PATH or
' beside a compiled program's .exe, or give its full path in every Lib "...".
'
' An Integer is 16 bits here, as the library wants; Doubles and Strings go ByVal, a String as a
' NUL-terminated copy in the system's code page (keep names and texts ASCII), vbNullString as a
' null string, which writes an empty value line.
'
' A failure of one of the 24 procedures (a folder that does not exist, a read-only file, a full
' disk) ends the calling process at once, and under Office that process is Office itself, with
' its unsaved work. So check the folder before DXFOPEN, as DrawHouse does, and call the
' procedures in the order of the file. The functions ending in _R (a drawing of your own, a
' handle in a LongPtr) return the error number instead and never end the process.
'
' A relative file name lands in the current folder of the process, CurDir, which under Office
' is not the folder of the workbook (often the Documents folder): give a full path, built from
' ThisWorkbook.Path in Excel (ThisDocument.Path in Word, App.Path in Visual Basic 6).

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
#End If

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

' Draws the front of a house into HOUSE.DXF beside the workbook. Written for Excel: in Word
' write ThisDocument.Path, in Visual Basic 6 App.Path, for ThisWorkbook.Path.
Public Sub DrawHouse()
    Dim Folder As String, FileName As String
    Folder = ThisWorkbook.Path          ' "" for a workbook that was never saved
    If Not FolderIsWritable(Folder) Then
        MsgBox "Save the workbook in a folder that may be written first: the drawing goes " & _
            "beside it.", vbExclamation, "VORMALIN"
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
