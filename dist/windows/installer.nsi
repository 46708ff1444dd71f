; The Windows installer: the game in Program Files, a Start menu entry, and an
; uninstaller listed in Apps & features, both showing the game's icon. A game
; that is running is closed first, as its close box would (its settings kept),
; and nothing is left half-removed: while the game cannot go, the player is
; asked to close it, and a silent uninstall stops with nothing removed.
; makensis is given VERSION, VERSION_QUAD (four numbers), COPYRIGHT and
; PUBLISHER, the files' folder FILES, the icon ICON and the installer's path
; OUTFILE.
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

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "Vardenquest"
VIAddVersionKey "FileDescription" "Vardenquest setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardenquest"
!define WM_CLOSE 0x0010

; Asks the game's window to close, as its close box does, and waits up to 10 s
; for it to go; then removes the .exe, or asks the player to close the game
; (a run in a console has no window) and stops when they do not.
!macro RemoveTheGame UN
Function ${UN}removeTheGame
    StrCpy $1 0
    close:
        FindWindow $0 "VardenquestWindow"
        StrCmp $0 0 remove
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
        Sleep 200
        IntOp $1 $1 + 1
        IntCmp $1 50 remove close remove
    remove:
        IfFileExists "$INSTDIR\vardenquest.exe" 0 removed
        ClearErrors
        Delete "$INSTDIR\vardenquest.exe"
        IfErrors 0 removed
        Sleep 500
        ClearErrors
        Delete "$INSTDIR\vardenquest.exe"
        IfErrors 0 removed
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Vardenquest is still running. Close it, then choose Retry." /SD IDCANCEL IDRETRY remove
        Abort "Vardenquest is still running: nothing was changed."
    removed:
FunctionEnd
!macroend
!insertmacro RemoveTheGame ""
!insertmacro RemoveTheGame "un."

Section "Vardenquest"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    Call removeTheGame
    File "${FILES}\vardenquest.exe"
    File "${FILES}\vardenquest.com"
    File "${FILES}\README.txt"
    File "${FILES}\LICENCE.txt"
    File "${FILES}\vardenquest.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Vardenquest.lnk" "$INSTDIR\vardenquest.exe"
    CreateShortcut "$SMPROGRAMS\Vardenquest - continue the last run.lnk" \
        "$INSTDIR\vardenquest.exe" "--continue"
    WriteRegStr HKLM "Software\Vardenquest" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vardenquest"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vardenquest.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    SectionGetSize 0 $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The player's settings, screenshots and journal are theirs: they stay.
Section "Uninstall"
    SetShellVarContext all
    Call un.removeTheGame
    Delete "$SMPROGRAMS\Vardenquest.lnk"
    Delete "$SMPROGRAMS\Vardenquest - continue the last run.lnk"
    Delete "$INSTDIR\vardenquest.com"
    Delete "$INSTDIR\LICENCE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\vardenquest.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Vardenquest"
SectionEnd
