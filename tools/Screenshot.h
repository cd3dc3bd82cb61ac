#pragma once

// duskhost screenshot PLUGIN.so OUTDIR [--display :N] [--settle SECONDS]
//
// Opens the plug-in's editor in a top-level window of a private Xvfb (or of the display given)
// and writes what the window shows as PNG files into OUTDIR. Meanwhile the plug-in processes
// bursts of noise in real time, so that its meters and displays show something. For Duskmere it
// visits its three views by clicking where a user would: credits.png (the page every open starts
// with), main-covered.png (after a click on the credits page) and main-uncovered.png (after a click
// on the workshop cover). Any other plug-in gives editor.png. --settle (default 0.6) is how long
// the editor gets to draw after it opened and after each click. Returns the exit status.

#include <string>
#include <vector>

int runScreenshot(const std::vector<std::string>& args);
