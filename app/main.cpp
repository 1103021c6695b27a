// Bluff Table: start-up. Everything lives in the game library; this file
// only picks the back end.
#include "automation/App.h"

int main(int argc, char** argv) { return RunApp(argc, argv); }
