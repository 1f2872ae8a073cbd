#pragma once
// Typed secrets (access codes, passwords) are overwritten once they have been compared, so that the bytes
// do not linger in freed memory where a core dump or a later allocation could show them.

#include <string>

// Overwrites the text's bytes with zeros, in a way the compiler may not drop, and empties it.
void WipeSecret(std::string& text);
