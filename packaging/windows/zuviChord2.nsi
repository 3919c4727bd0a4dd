; zuviChord2's Windows installer, made by tools/package.sh with Debian's NSIS:
;
;   makensis -DVERSION=<x.y.z> -DSTAGE=<folder of the files> -DOUTFILE=<setup.exe> zuviChord2.nsi
;
; STAGE holds zuviChord2_vst3.vst3 (a bundle folder), zuviChord2_vst2.dll, zuviChord2.exe, the
; licences as .txt files, and vst3-files.nsh, which names the bundle's files in a fixed order.
;
; The installer is a 64-bit program for all users (administrator). Its three components, all
; chosen by default, go where Windows hosts look:
;   VST3        C:\Program Files\Common Files\VST3\zuviChord2_vst3.vst3
;   VST2        the folder of HKLM\SOFTWARE\VST\VSTPluginsPath when that is set, else
;               C:\Program Files\VSTPlugins (a page asks; a reinstallation keeps the last one)
;   standalone  C:\Program Files\zuvi\zuviChord2\zuviChord2.exe, with a Start-menu shortcut
; The licences and the uninstaller go to C:\Program Files\zuvi\zuviChord2 too. An older
; installation is uninstalled first, so that one replaces the other in place. The uninstaller
; removes exactly what was installed; the exported chords (C:\ProgramData\zuvi, %APPDATA%\zuvi)
; and the program's settings stay. /S installs or uninstalls silently, with the defaults.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "zuviChord2"
!define PUBLISHER "zuvi"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define VST3_BUNDLE "zuviChord2_vst3.vst3"
!define VST2_LIBRARY "zuviChord2_vst2.dll"
!define PROGRAM "zuviChord2.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GPL-3.0"

Var Vst2Folder

; --- pages ------------------------------------------------------------------------------------

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS

; The VST2 folder, asked only when the VST2 plug-in is chosen.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipVst2FolderUnlessChosen
!define MUI_PAGE_HEADER_TEXT "VST2 plug-in folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder your host scans for VST2 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will put the VST2 plug-in ${VST2_LIBRARY} into this folder. It should be the folder your host scans for VST2 plug-ins; hosts usually show it in their plug-in settings."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST2 plug-in folder"
!define MUI_DIRECTORYPAGE_VARIABLE $Vst2Folder
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- installing -------------------------------------------------------------------------------

; The installer is itself a 64-bit program (Target amd64-unicode): 32-bit Windows refuses to start
; it, with its own message ("This app can't run on your PC"), before any code of it runs. (A
; 32-bit installer could say so in words of its own, but no 32-bit Wine runs here to test it.)
Function .onInit
    SetRegView 64
    SetShellVarContext all

    ; The VST2 folder of an earlier installation, else the one hosts share through the registry,
    ; else the usual one.
    ReadRegStr $Vst2Folder HKLM "${UNINSTALL_KEY}" "Vst2Folder"
    ${If} $Vst2Folder == ""
        ReadRegStr $Vst2Folder HKLM "SOFTWARE\VST" "VSTPluginsPath"
        ExpandEnvStrings $Vst2Folder $Vst2Folder
    ${EndIf}
    ${If} $Vst2Folder == ""
        StrCpy $Vst2Folder "$PROGRAMFILES64\VSTPlugins"
    ${EndIf}
    StrCpy $0 $Vst2Folder 1 -1
    ${If} $0 == "\"
        StrCpy $Vst2Folder $Vst2Folder -1
    ${EndIf}
FunctionEnd

; Writes <value>Created=1 into the uninstall key when <folder> does not exist yet, so that the
; uninstaller removes the folder again (when it is empty) and no other.
!macro RememberIfMissing folder value
    ${IfNot} ${FileExists} "${folder}\*.*"
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${value}Created" 1
    ${EndIf}
!macroend

; An earlier installation goes first, through its own uninstaller (run in place, so that this
; waits for it), which also removes its uninstall entry.
Section "-Earlier installation"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "Removing the earlier installation in $0"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Section "VST3 plug-in" SectionVst3
    !insertmacro RememberIfMissing "$COMMONFILES64\VST3" "Vst3Folder"
    !include "${STAGE}/vst3-files.nsh"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Vst3Folder" "$COMMONFILES64\VST3"
SectionEnd

Section "VST2 plug-in" SectionVst2
    !insertmacro RememberIfMissing "$Vst2Folder" "Vst2Folder"
    SetOutPath "$Vst2Folder"
    File "${STAGE}/${VST2_LIBRARY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Vst2Folder" "$Vst2Folder"
SectionEnd

Section "Standalone program" SectionProgram
    SetOutPath "$INSTDIR"
    File "${STAGE}/${PROGRAM}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
        SW_SHOWNORMAL "" "${PRODUCT}: play chords to a synth over MIDI"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
SectionEnd

Section "-Licences and uninstaller" SectionLicencesAndUninstaller
    SetOutPath "$INSTDIR"
    File "${STAGE}/LICENSE.txt"
    File "${STAGE}/LICENSE-MPLUS1.txt"
    File "${STAGE}/LICENSE-NotoSansCJK.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; In KiB: what the chosen components and this section put on the disk.
    SectionGetSize ${SectionLicencesAndUninstaller} $1
    ${ForEach} $2 ${SectionVst3} ${SectionProgram} + 1
        ${If} ${SectionIsSelected} $2
            SectionGetSize $2 $3
            IntOp $1 $1 + $3
        ${EndIf}
    ${Next}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; After the sections, whose indices it reads.
Function SkipVst2FolderUnlessChosen
    ${IfNot} ${SectionIsSelected} ${SectionVst2}
        Abort
    ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionVst3} "The VST3 plug-in, in C:\Program Files\Common Files\VST3, where every VST3 host looks."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionVst2} "The VST2 plug-in, in the VST2 folder of your host (the next page asks which)."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "The standalone program, with a Start-menu shortcut: plays chords to any MIDI output without a host."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; --- uninstalling -----------------------------------------------------------------------------

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Removes <folder> when the installer made it and it is empty now.
!macro RemoveIfMade folder value
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "${value}Created"
    ${If} $1 == 1
        RMDir "${folder}"
    ${EndIf}
!macroend

Section "Uninstall"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Vst3Folder"
    ${If} $0 != ""
        RMDir /r "$0\${VST3_BUNDLE}"
        !insertmacro RemoveIfMade "$0" "Vst3Folder"
    ${EndIf}

    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Vst2Folder"
    ${If} $0 != ""
        Delete "$0\${VST2_LIBRARY}"
        !insertmacro RemoveIfMade "$0" "Vst2Folder"
    ${EndIf}

    Delete "${SHORTCUT}"
    Delete "$INSTDIR\${PROGRAM}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\LICENSE-MPLUS1.txt"
    Delete "$INSTDIR\LICENSE-NotoSansCJK.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: nothing of the musician's is ever removed.
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PUBLISHER}"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
