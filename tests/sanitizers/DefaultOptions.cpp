// The sanitizers' options for every test executable, built in, so a test run by hand checks what ctest
// checks. Options in the environment still come after these and win.

extern "C" {
const char* __asan_default_options();
const char* __lsan_default_options();
const char* __ubsan_default_options();

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:strict_string_checks=1"; }

// use_tls=0: clang 14's leak checker can crash reading threads' dynamic thread storage at exit ("Tracer
// caught signal 11", depending on the process's layout); what only thread storage holds is in the
// suppressions instead.
const char* __lsan_default_options() {
    return "suppressions=" KNOCKABOUT_SANITIZERS_DIR "/lsan.supp:print_suppressions=0:use_tls=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" KNOCKABOUT_SANITIZERS_DIR "/ubsan.supp";
}
}
