#pragma once
// Sets the program's access level for one test and puts the previous one back.

#include "core/ProgramGlobals.h"

class AccessLevelGuard {
public:
    explicit AccessLevelGuard(int level) : saved_(g_accessLevel) { g_accessLevel = level; }
    ~AccessLevelGuard() { g_accessLevel = saved_; }
    AccessLevelGuard(const AccessLevelGuard&) = delete;
    AccessLevelGuard& operator=(const AccessLevelGuard&) = delete;

private:
    int saved_;
};
