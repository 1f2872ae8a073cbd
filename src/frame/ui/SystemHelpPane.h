#pragma once
// What the signalling system editors need of their host's help topics pane, apart from the host itself, so
// that the pane can offer it without knowing the editors. UI thread only.

class SystemHelpPane {
public:
    // Shows the topic, or the fallback form's topic when the help has none for it.
    virtual void ShowTopic(int topicId, int fallbackFormId) = 0;

protected:
    ~SystemHelpPane() = default;
};

// The form whose topic stands in when a topic is missing.
constexpr int kHelpFallbackFormId = 101;
