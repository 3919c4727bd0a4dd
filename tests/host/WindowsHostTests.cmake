# The Windows test host's checks, run under Wine (Debian's wine64) by tools/wine-run.sh in a Wine
# prefix of this build's own: the same checks as on Linux, on the Windows VST3 and VST2 and the
# standalone program. Run ctest under xvfb-run -a: Wine's windows are X windows.
if(NOT TARGET zuviChord2_vst3_VST3 OR NOT TARGET zuviChord2_vst2_VST)
    return()
endif()

add_dependencies(zuvi_test_host zuviChord2_vst3_VST3 zuviChord2_vst2_VST)

set(wine_prefix "${CMAKE_BINARY_DIR}/wine-prefix")
set(wine_run bash "${PROJECT_SOURCE_DIR}/tools/wine-run.sh" --prefix "${wine_prefix}")
set(host "$<TARGET_FILE:zuvi_test_host>")

# JUCE's Windows VST3 hosting loads the DLL inside the bundle (<bundle>/Contents/x86_64-win/),
# not the bundle folder; for the VST3 target that DLL is the target's file.
set(vst3_dll "$<TARGET_FILE:zuviChord2_vst3_VST3>")
set(vst2_dll "$<TARGET_FILE:zuviChord2_vst2_VST>")

foreach(flavour vst3 vst2)
    add_test(NAME windows_host_${flavour}
        COMMAND ${wine_run} "${host}" --plugin "${${flavour}_dll}" --gtest_color=no --gtest_filter=${host_checks_filter})
    add_test(NAME windows_host_${flavour}_end_to_end
        COMMAND ${wine_run} "${host}" --plugin "${${flavour}_dll}" --gtest_color=no --gtest_filter=EndToEnd.*)
    # A time limit of their own: the Ctrl-drag runs Windows' drag loop inside the host's message
    # loop, which no wait of the host can bound should Wine never end it.
    set_tests_properties(windows_host_${flavour} windows_host_${flavour}_end_to_end PROPERTIES
        LABELS "host;display;windows"
        RESOURCE_LOCK display
        TIMEOUT 600
        ENVIRONMENT "ZUVI_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots")
endforeach()

if(TARGET zuviChord2_app_Standalone)
    add_test(NAME windows_standalone_smoke
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_standalone_smoke_test.sh"
                "${PROJECT_SOURCE_DIR}/tools/wine-run.sh" "${wine_prefix}" "$<TARGET_FILE:zuviChord2_app_Standalone>")
    set_tests_properties(windows_standalone_smoke PROPERTIES LABELS "windows;display" RESOURCE_LOCK display TIMEOUT 300)
endif()
