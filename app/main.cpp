// Bluff Table: start-up. The command line and the back end are chosen in
// App.cpp; the game itself lives in the libraries below.
#include "app/App.h"

int main(int argc, char** argv) { return RunApp(argc, argv); }
