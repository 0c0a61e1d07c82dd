; The Windows installer: the program and Qt's DLLs beside it under Program Files, a Start-menu
; entry, and an uninstaller that removes all it installed. scripts/windows/package.sh passes
; VERSION, STAGE (the folder to install) and OUTFILE. A 64-bit installer, as the program is: a
; 64-bit Windows needs no 32-bit layer to run it.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Pelko!"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pelko"
RequestExecutionLevel admin
BrandingText "Pelko! ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\licences\README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Pelko!"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Pelko!.lnk" "$INSTDIR\pelko.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelko!"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Pelko developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelko.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Pelko!.lnk"
  ; Only the installer's own folder, which holds nothing of the learner's: the program keeps no
  ; files or settings.
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
