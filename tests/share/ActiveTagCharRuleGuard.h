#pragma once
// Switches the active tag character rule for the life of a test and restores the previous one, so that tests
// running after it in the same process see the rule they expect.

#include "core/TagCharRule.h"

class ActiveTagCharRuleGuard {
public:
    explicit ActiveTagCharRuleGuard(const MultiLangTagCharRule& rule) : previous(g_activeTagCharRule)
    {
        g_activeTagCharRule = &rule;
    }
    ~ActiveTagCharRuleGuard() { g_activeTagCharRule = previous; }
    ActiveTagCharRuleGuard(const ActiveTagCharRuleGuard&) = delete;
    ActiveTagCharRuleGuard& operator=(const ActiveTagCharRuleGuard&) = delete;

private:
    const MultiLangTagCharRule* previous;
};
