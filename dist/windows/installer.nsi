; The Windows installer: the game in Program Files, a Start menu entry, and an
; uninstaller listed in Apps & features, both showing the game's icon.
; makensis is given VERSION, the files' folder FILES, the icon ICON and the
; installer's path OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Vardenquest"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Vardenquest"
InstallDirRegKey HKLM "Software\Vardenquest" "InstallDir"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardenquest"

Section "Vardenquest"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${FILES}\vardenquest.exe"
    File "${FILES}\README.txt"
    File "${FILES}\vardenquest.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Vardenquest.lnk" "$INSTDIR\vardenquest.exe"
    WriteRegStr HKLM "Software\Vardenquest" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vardenquest"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vardenquest.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Vardenquest.lnk"
    Delete "$INSTDIR\vardenquest.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\vardenquest.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Vardenquest"
SectionEnd
