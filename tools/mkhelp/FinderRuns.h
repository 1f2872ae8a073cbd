#pragma once
// The finder (ConditionFinder.h) read in its contexts, each by a process of its own, side by side: the
// default file of the first model of each radio type at each access level. mkhelp starts itself for each
// context with the arguments RunFinderChild takes.

#include "tools/mkhelp/ConditionFinder.h"
#include "tools/mkhelp/HelpContexts.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct FoundInContexts {
    std::vector<HelpContext> contexts;
    FinderResult found; // each names its context by its place in `contexts`
};

// The contexts the finder reads.
std::vector<HelpContext> FinderContexts();

// The finder read in every context by child processes of `self`, which run while the caller goes on;
// needs a QCoreApplication.
class FinderRuns {
public:
    FinderRuns(const std::filesystem::path& programFolder, const std::string& self);
    ~FinderRuns();
    FinderRuns(const FinderRuns&) = delete;
    FinderRuns& operator=(const FinderRuns&) = delete;

    // Waits for every child; empty findings and a message on standard error when one failed.
    FoundInContexts Take();

private:
    struct Children;
    std::unique_ptr<Children> children_;
};

// The first argument that makes mkhelp a finder child: "--find <program folder> <context> <findings file>".
constexpr const char* kFinderChildArgument = "--find";
// Runs one child's context; returns the process's exit code.
int RunFinderChild(int argc, char* argv[]);
