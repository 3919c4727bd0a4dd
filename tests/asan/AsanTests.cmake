# The unit tests under AddressSanitizer and LeakSanitizer, in a Debug build with JUCE's leak
# detector live (see AsanSettings.cmake): the ordinary zuvi_tests_<folder> executables, each case
# under its own ctest name, prefixed "asan.".
#
# JUCE reports a leaked or doubly deleted instance from a static destructor after main has
# returned, through an assertion that only prints when no debugger is attached: the printed line
# is what fails the test.
set(ZUVI_TEST_PREFIX "asan.")
set(ZUVI_UNIT_TEST_PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
    FAIL_REGULAR_EXPRESSION "Leaked objects detected|Dangling pointer deletion")
