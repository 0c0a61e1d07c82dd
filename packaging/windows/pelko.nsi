; The Windows installer: the program and Qt's DLLs beside it, for all users under Program Files
; (with admin rights) or for the current user alone under the user's local Programs folder
; (without), a Start-menu entry and an Apps entry in the matching place, and an uninstaller that
; removes what was installed, by name. /S installs silently, /AllUsers and /CurrentUser choose
; the mode. scripts/windows/package.sh passes VERSION, VERSION4 (four numbers), STAGE (the folder
; to install), FILES (the list of its files, see there), SIZE_KB, ICON, LICENCE_PAGE, COPYRIGHT
; and OUTFILE. A 64-bit installer, as the program is: a 64-bit Windows needs no 32-bit layer.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Pelko"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineDir
; The uninstaller finds its mode from where it was installed (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"

Name "Pelko!"
OutFile "${OUTFILE}"
BrandingText "Pelko! ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "Pelko!"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Pelko! ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "Pelko developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko"

; The folder /D= gave, which choosing the mode would otherwise replace with the mode's default.
Var CommandLineDir

!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Whether pelko.exe in $INSTDIR runs, in any session: Windows refuses to open a running
; program's file for writing (a sharing violation), and that is also what would keep the
; uninstaller from deleting it. Asks the learner to close it; silently, or when the learner
; cancels, ends with status 2 before anything changed.
!macro WAIT_UNTIL_CLOSED UN
Function ${UN}WaitUntilClosed
  ${Do}
    IfFileExists "$INSTDIR\pelko.exe" 0 closed
    ; GENERIC_WRITE, no sharing, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\pelko.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 P<> -1
      System::Call 'kernel32::CloseHandle(p r0)'
      Goto closed
    ${EndIf}
    ${If} $1 <> 32
      Goto closed
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Pelko! is running from $INSTDIR.$\r$\n$\r$\nClose it, then choose Retry." \
      /SD IDCANCEL IDRETRY again
    SetErrorLevel 2
    Quit
    again:
  ${Loop}
  closed:
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

Function .onInit
  StrCpy $CommandLineDir $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function KeepCommandLineDir
  ${If} $CommandLineDir != ""
    StrCpy $INSTDIR $CommandLineDir
  ${EndIf}
FunctionEnd

Section "Pelko!"
  Call WaitUntilClosed
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Pelko!.lnk" "$INSTDIR\pelko.exe"
  ; SHCTX is HKLM for all users and HKCU for the current user (MultiUser sets the context).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Pelko!"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Pelko developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelko.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; _?= runs the uninstaller in place, so that its status is the status of the uninstall: without
  ; it an NSIS uninstaller starts a copy of itself and ends at once with 0.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  ; Installed for the current user when that user's Apps entry names this folder.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext current
  ${Else}
    SetShellVarContext all
  ${EndIf}
  Call un.WaitUntilClosed
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Pelko!.lnk"
  ; What the installer put there, by name; a folder goes only when nothing else is left in it,
  ; so whatever the learner keeps in the folder stays.
  !include "${FILES}"
  ; Run in place (_?=) the uninstaller cannot delete itself: Windows does it at the next start.
  Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
