#pragma once
// Small text functions that pages share: blank tags shown as dashes, line breaks from the clipboard or a
// file made uniform, hex and DTMF digits normalised as the edits and grids accept them, and the file-name
// part of a path.

#include <string>

// Every blank replaced by '-'.
std::string ReplaceSpacesWithDashes(const std::string& text);
// A text of blanks only (or an empty one) as dashes, so that a blank tag prints visibly; any other text
// unchanged.
std::string DashIfBlank(const std::string& text);
// "\r\n" and then every remaining "\r" become "\n".
std::string NormalizeLineBreaks(const std::string& text);

// The upper-case hex digit of 0-9, A-F, a-f; 0 for any other character.
char NormalizeHexDigit(char ch);
// 0-9, A-D, '*' and '#' as they are, a-d as A-D; 0 for any other character.
char NormalizeDtmfDigit(char ch);
// Every character through NormalizeDtmfDigit; empty as soon as one of them is no DTMF digit.
std::string NormalizeDtmfString(const std::string& text);
