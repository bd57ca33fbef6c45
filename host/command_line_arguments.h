#pragma once

#include <QByteArray>
#include <vector>

// The arguments after the program's own path, in their order, each as UTF-8. One that is not
// valid UTF-8 is passed as an empty string in its place, never as bytes the application would
// misread.
std::vector<QByteArray> commandLineArgumentsUtf8(int argc, const char* const* argv);
