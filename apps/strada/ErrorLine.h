#pragma once
#include <string_view>

// Prints "strada: <message>" as one line on stderr. What the message quotes of the command
// line, a file or the environment is made safe for the terminal first.
void PrintErrorLine(std::string_view message);
