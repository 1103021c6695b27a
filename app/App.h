#pragma once
// Command-line start of the game: options, the back end (window or
// headless automation), the scene and the frame loop.
int RunApp(int argc, char** argv);
