; The Windows installer: the program and Qt's DLLs beside it, for all users under Program Files
; (with admin rights) or for the current user alone under the user's local Programs folder
; (without), a Start-menu entry and an Apps entry in the matching place, and an uninstaller that
; removes what was installed, by name. /S installs silently, /AllUsers and /CurrentUser choose
; the mode. scripts/windows/package.sh passes VERSION, VERSION4 (four numbers), STAGE (the folder
; to install), FILES (the list of its files, see there), SIZE_KB, ICON, LICENCE_PAGE, COPYRIGHT
; and OUTFILE. A 64-bit installer, as the program is: a 64-bit Windows needs no 32-bit layer.
;
; Run again, it proposes the mode and the folder of the copy already installed (its Apps entry's
; InstallLocation); installed into another folder, it first removes that copy with the copy's own
; uninstaller. An uninstaller removes only the Apps and Start-menu entries of its own folder.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
; Sharp at 150 and 200 %: Windows must not stretch the pages' pictures of themselves.
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Pelko"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineDir
; The mode and the folder of an installed copy, from its Apps entry.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller looks at the entries of both modes, by the folder they name.
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"

Name "Pelko!"
OutFile "${OUTFILE}"
BrandingText "Pelko! ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_CUSTOMFUNCTION_GUIINIT OnTop
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.OnTop

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "Pelko!"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Pelko! ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "Pelko developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

; The folder /D= gave, which choosing the mode would otherwise replace with the mode's default.
Var CommandLineDir
; The Apps entry's name: "Pelko!", with the mode added when the other mode holds a copy too.
Var EntryName

; MUI's own texts end in the program's name and a full stop, which after "Pelko!" reads doubled.
!define MUI_PAGE_HEADER_SUBTEXT "Please review the licence before you install Pelko!"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "If you accept its terms, choose I Agree to continue."
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!define MUI_PAGE_HEADER_SUBTEXT "Choose for whom to install Pelko!"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "Install Pelko! for everyone who uses this computer, \
or for you alone? $(^ClickNext)"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder to install Pelko! in"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE SayOtherModeCopy
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page shows only when the learner watches: a silent install starts nothing.
!define MUI_FINISHPAGE_RUN "$INSTDIR\pelko.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Run Pelko!"
!define MUI_FINISHPAGE_TEXT_REBOOT "Windows must restart to finish the installation. Restart now?"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The program's windows stay on top of every other: the installer's and the uninstaller's must too,
; or they open hidden beneath the main menu. Their boxes belong to them and so stay on top as well
; (MB_TOPMOST alone does not do it under Wine).
!macro ON_TOP UN
Function ${UN}OnTop
  ; HWND_TOPMOST; SWP_NOSIZE | SWP_NOMOVE
  System::Call 'user32::SetWindowPos(p $HWNDPARENT, p -1, i 0, i 0, i 0, i 0, i 3)'
FunctionEnd
!macroend
!insertmacro ON_TOP ""
!insertmacro ON_TOP "un."

; Whether pelko.exe in the folder $R0 runs, in any session: Windows refuses to open a running
; program's file for writing (a sharing violation), and that is also what would keep the
; uninstaller from deleting it. Asks the learner to close it; silently, or when the learner
; cancels, ends with status 2 before anything changed.
!macro WAIT_UNTIL_CLOSED UN
Function ${UN}WaitUntilClosed
  ${Do}
    IfFileExists "$R0\pelko.exe" 0 closed
    ; GENERIC_WRITE, no sharing, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w "$R0\pelko.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 P<> -1
      System::Call 'kernel32::CloseHandle(p r0)'
      Goto closed
    ${EndIf}
    ${If} $1 <> 32
      Goto closed
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND \
      "Pelko! is running from $R0.$\r$\n$\r$\nClose it, then choose Retry." \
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

; The folder of a copy installed for the mode not chosen into $0, "" when there is none.
Function OtherModeCopy
  ${If} $MultiUser.InstallMode == "AllUsers"
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
FunctionEnd

; Leaving the folder page: a copy for the other mode stays, so the learner hears of the second
; one before it is made (Cancel goes back to choose).
Function SayOtherModeCopy
  Call OtherModeCopy
  ${If} $0 == ""
    Return
  ${EndIf}
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $1 "for you alone, in $0"
    StrCpy $2 "for all users as well makes a second copy, named $\"Pelko! (all users)$\""
  ${Else}
    StrCpy $1 "for all users of this computer, in $0"
    StrCpy $2 "for you alone as well makes a second copy, named $\"Pelko! (current user)$\""
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION|MB_TOPMOST \
    "Pelko! is already installed $1.$\r$\n$\r$\nInstalling it $2 in Settings › Apps; \
the other stays until it is uninstalled there." IDOK +2
  Abort
FunctionEnd

; A copy installed for this mode in another folder goes first, by its own uninstaller, silently
; and in place (_?=) so that its status is the uninstall's. When that fails (the program runs
; there, say), the install says so (silently: by its status alone) and ends with that status,
; having installed nothing.
Function RemoveOldCopy
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == ""
  ${OrIf} $R0 == $INSTDIR
  ${OrIfNot} ${FileExists} "$R0\uninstall.exe"
    Return
  ${EndIf}
  Call WaitUntilClosed
  DetailPrint "Removing the copy in $R0"
  ClearErrors
  ExecWait '"$R0\uninstall.exe" /S _?=$R0' $0
  ${If} ${Errors}
    StrCpy $0 1
  ${EndIf}
  ${If} $0 <> 0
    MessageBox MB_OK|MB_ICONSTOP|MB_TOPMOST \
      "The copy of Pelko! in $R0 could not be removed (its uninstaller ended with $0).\
$\r$\n$\r$\nNothing was installed." /SD IDOK
    SetErrorLevel $0
    Quit
  ${EndIf}
  ; Run in place, the uninstaller cannot delete itself.
  Delete "$R0\uninstall.exe"
  RMDir "$R0"
FunctionEnd

Section "Pelko!"
  StrCpy $R0 $INSTDIR
  Call WaitUntilClosed
  Call RemoveOldCopy
  StrCpy $EntryName "Pelko!"
  Call OtherModeCopy
  ${If} $0 != ""
    ${If} $MultiUser.InstallMode == "AllUsers"
      StrCpy $EntryName "Pelko! (all users)"
    ${Else}
      StrCpy $EntryName "Pelko! (current user)"
    ${EndIf}
    DetailPrint "Pelko! stays installed in $0 too"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Pelko!.lnk" "$INSTDIR\pelko.exe"
  ; SHCTX is HKLM for all users and HKCU for the current user (MultiUser sets the context).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "$EntryName"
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

; The target of the shortcut $0 into $1, "" when it cannot be read (IShellLinkW through
; IPersistFile).
Function un.ShortcutTarget
  StrCpy $1 ""
  !define CLSID_ShellLink "{00021401-0000-0000-C000-000000000046}"
  !define IID_IShellLinkW "{000214F9-0000-0000-C000-000000000046}"
  System::Call 'ole32::CoCreateInstance(g "${CLSID_ShellLink}", p 0, i 1, g "${IID_IShellLinkW}", *p .r2) i .r3'
  ${If} $3 <> 0
    Return
  ${EndIf}
  System::Call '$2->0(g "{0000010b-0000-0000-C000-000000000046}", *p .r4) i .r3'
  ${If} $3 = 0
    System::Call '$4->5(w r0, i 0) i .r3'
    ${If} $3 = 0
      System::Call '$2->3(w .r1, i ${NSIS_MAX_STRLEN}, p 0, i 0)'
    ${EndIf}
    System::Call '$4->2()'
  ${EndIf}
  System::Call '$2->2()'
FunctionEnd

; The Start-menu entry of the current shell context, when it starts this folder's program: one
; left by a copy elsewhere belongs to that copy.
Function un.RemoveOwnShortcut
  StrCpy $0 "$SMPROGRAMS\Pelko!.lnk"
  Call un.ShortcutTarget
  ${If} $1 == "$INSTDIR\pelko.exe"
    Delete $0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Here, not in un.onInit: the box then belongs to the uninstaller's window, which is on top.
  StrCpy $R0 $INSTDIR
  Call un.WaitUntilClosed
  ; Both modes, each only for the entries naming this folder: a copy installed elsewhere since
  ; owns the rest.
  SetShellVarContext all
  Call un.RemoveOwnShortcut
  SetShellVarContext current
  Call un.RemoveOwnShortcut
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  ; What the installer put there, by name; a folder goes only when nothing else is left in it,
  ; so whatever the learner keeps in the folder stays.
  !include "${FILES}"
  ; Run in place (_?=) the uninstaller cannot delete itself: Windows does it at the next start.
  Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
SectionEnd
