#pragma once
// The findings of one context as a file, so that the contexts can be read by processes of their own side by
// side: the windows live on each process's one UI thread. Texts are written with their lengths, so any
// character a control shows passes unchanged.

#include "tools/mkhelp/ConditionFinder.h"

#include <filesystem>
#include <optional>
#include <vector>

bool WriteFindings(const std::filesystem::path& file, const FinderResult& found);
std::optional<FinderResult> ReadFindings(const std::filesystem::path& file);
