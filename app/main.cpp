// Bluff Table: start-up. The command line and the back end are chosen in
// App.cpp; the game itself lives in the libraries below.
#include "app/App.h"

#ifdef BT_SANITIZE
// fontconfig keeps its parsed configuration for the life of the process
// unless FcFini is called, and libdbus (opened by SDL in a window) its
// connection data: not leaks of ours (tests/lsan.supp says the same for the
// test programs). Built in, so a plain run of the sanitizer build ends clean
// without LSAN_OPTIONS.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// Nor is the table of suppressions used worth a word at every quit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv) { return RunApp(argc, argv); }
