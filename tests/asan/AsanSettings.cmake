# Settings of the AddressSanitizer build, included by the top-level CMakeLists.txt before JUCE and
# the library are declared, so that everything in the build is instrumented the same way.
#
# Configure it as a Debug build: JUCE_DEBUG then turns JUCE's leak detector on, which counts the
# live instances of every class declared with JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR, while
# LeakSanitizer catches whatever else is still allocated when the tests end.
add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
add_link_options(-fsanitize=address)

# Only the library and its unit tests: the plug-ins, the test host and the benchmarks have their
# own builds.
set(ZUVI_BUILD_PLUGINS OFF)
set(ZUVI_BUILD_BENCH OFF)
set(ZUVI_BUILD_HOST OFF)
set(ZUVI_BUILD_TESTS ON)
