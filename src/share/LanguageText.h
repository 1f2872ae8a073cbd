#pragma once
// The texts of messages and prompts by string id. Every message box and status text takes its text from
// here, so a language file can later replace the built-in English of any id.

#include <string>

// The text of the string id; empty when the id has none.
std::string LoadLanguageString(int stringId);
