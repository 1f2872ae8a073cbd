#include "tools/mkhelp/FinderRuns.h"

#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "tools/mkhelp/FindingFiles.h"
#include "tools/mkhelp/ShownWindows.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <set>
#include <utility>

std::vector<HelpContext> FinderContexts()
{
    // The models of a radio type differ in their bands, which decide no control of another: the first of
    // each type stands for them all, at each access level; the first mobile radio also with channels in
    // its groups.
    std::vector<HelpContext> contexts;
    std::set<int> types;
    bool mobileProgrammed = false;
    RadioImage image{};
    for (const ModelIdentificationRow& row : ModelIdentificationTable()) {
        WriteModelIdentity(image.data(), row.identity);
        if (types.insert(GetRadioType(image.data())).second)
            for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture})
                contexts.push_back({row.code, level});
        if (row.identity.productType == kProductMobile && !std::exchange(mobileProgrammed, true))
            contexts.push_back({.model = row.code, .channelsInGroups = true});
    }
    return contexts;
}

namespace {

// What an item of the document decides of a control the window keeps unavailable until a gate opens it is
// read after the gate; where the item decides the control in some reading without a gate (a file that
// holds the channel in use), that reading states it, and the gated ones would only say it again.
void DropGatedWhereFoundOpen(std::vector<Finding>& findings)
{
    std::set<std::pair<const DocumentItem*, OfferKey>> open;
    for (const Finding& finding : findings)
        if (finding.cause.item != nullptr && !finding.gate)
            open.insert({finding.cause.item, finding.affected.Offer()});
    std::erase_if(findings, [&](const Finding& finding) {
        return finding.cause.item != nullptr && finding.gate &&
               open.count({finding.cause.item, finding.affected.Offer()}) != 0;
    });
}

} // namespace

struct FinderRuns::Children {
    QTemporaryDir folder;
    std::vector<HelpContext> contexts = FinderContexts();
    std::vector<std::unique_ptr<QProcess>> running;

    std::filesystem::path FileOf(std::size_t context) const
    {
        return std::filesystem::path(folder.path().toStdString()) / (std::to_string(context) + ".findings");
    }
};

// Every child starts at once: the system shares the cores among them and the reading the caller does
// meanwhile.
FinderRuns::FinderRuns(const std::filesystem::path& programFolder, const std::string& self)
    : children_(std::make_unique<Children>())
{
    for (std::size_t context = 0; context < children_->contexts.size() && children_->folder.isValid();
         ++context) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->setStandardOutputFile(QProcess::nullDevice());
        child->start(QString::fromStdString(self),
                     {kFinderChildArgument, QString::fromStdString(programFolder.string()),
                      QString::number(context), QString::fromStdString(children_->FileOf(context).string())});
        children_->running.push_back(std::move(child));
    }
}

FinderRuns::~FinderRuns() = default;

FoundInContexts FinderRuns::Take()
{
    FoundInContexts found{children_->contexts, {}};
    bool failed = children_->running.size() != found.contexts.size();
    for (std::size_t context = 0; context < children_->running.size(); ++context) {
        QProcess& child = *children_->running[context];
        child.waitForFinished(-1);
        std::optional<FinderResult> read;
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            read = ReadFindings(children_->FileOf(context));
        failed = failed || !read;
        if (read) {
            found.found.findings.insert(found.found.findings.end(),
                                        std::make_move_iterator(read->findings.begin()),
                                        std::make_move_iterator(read->findings.end()));
            found.found.windows.insert(found.found.windows.end(),
                                       std::make_move_iterator(read->windows.begin()),
                                       std::make_move_iterator(read->windows.end()));
        }
    }
    DropGatedWhereFoundOpen(found.found.findings);
    if (failed) {
        std::fprintf(stderr, "mkhelp: the finder failed in a context\n");
        found.found = {};
    }
    return found;
}

int RunFinderChild(int argc, char* argv[])
{
    const std::vector<HelpContext> contexts = FinderContexts();
    const std::size_t context = argc == 5 ? std::stoul(argv[3]) : contexts.size();
    RadioImage image{};
    if (context >= contexts.size() || !ReadContextImage(argv[2], contexts[context], image.data()))
        return 2;
    g_accessLevel = contexts[context].accessLevel;
    return WriteFindings(argv[4], FindConditions(image.data(), context, TopicControlsByForm())) ? 0 : 1;
}
