#include "frame/ui/HelpHtmlView.h"

#include "help/HelpPageFile.h"
#include "help/HelpPathSafety.h"
#include "help/HelpTopicTable.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>

namespace {

std::function<void(int)> g_mainFrameCommandHook;

struct HelpCommandRange {
    int first;
    int last;
    HelpViewCommand action;
};

// The main menu's commands that would otherwise act on the view once it is the active one: the file,
// print and settings commands go to the main window, the rest of their ranges does nothing.
constexpr std::array<HelpCommandRange, 14> kHelpCommandRanges = {{
    {32775, 32775, HelpViewCommand::ForwardToFrame}, // Configure
    {32809, 32810, HelpViewCommand::ForwardToFrame}, // Print Preview, Page Setup
    {32811, 32811, HelpViewCommand::Swallow},
    {32812, 32812, HelpViewCommand::ForwardToFrame}, // Export to File
    {32893, 32893, HelpViewCommand::ForwardToFrame}, // File Convert
    {32900, 32900, HelpViewCommand::ForwardToFrame}, // Language
    {57600, 57601, HelpViewCommand::ForwardToFrame}, // New, Open
    {57602, 57602, HelpViewCommand::Swallow},
    {57603, 57604, HelpViewCommand::ForwardToFrame}, // Save, Save As
    {57605, 57606, HelpViewCommand::Swallow},
    {57607, 57607, HelpViewCommand::ForwardToFrame}, // Print
    {57608, 57608, HelpViewCommand::Swallow},
    {57609, 57609, HelpViewCommand::ForwardToFrame}, // print preview
    {57610, 57613, HelpViewCommand::Swallow},
}};
constexpr HelpCommandRange kRecentFileCommands = {57616, 57631, HelpViewCommand::ForwardToFrame};

bool IsSwallowedKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_F5;
}

std::string MissingPageHtml()
{
    return "<html><body><h3>No help page</h3><p>The help has no page for this topic.</p></body></html>";
}

} // namespace

std::string MakeHelpPageUrl(const std::string& relativePath)
{
    std::string path = relativePath;
    std::ranges::replace(path, '/', '\\');
    std::string url(kHelpUrlScheme);
    url.append(GetHelpPath()).append(kHelpUrlSeparator).append(path);
    return url;
}

CHelpHtmlView::CHelpHtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { OnLinkClicked(link); });
}

void CHelpHtmlView::Navigate(const std::string& url)
{
    if (historyIndex_ < 0 || history_[historyIndex_] != url) {
        history_.resize(historyIndex_ + 1);
        history_.push_back(url);
        historyIndex_ = static_cast<int>(history_.size()) - 1;
    }
    Load(url);
}

void CHelpHtmlView::GoBack()
{
    if (!CanGoBack())
        return;
    --historyIndex_;
    Load(history_[historyIndex_]);
}

void CHelpHtmlView::GoForward()
{
    if (!CanGoForward())
        return;
    ++historyIndex_;
    Load(history_[historyIndex_]);
}

void CHelpHtmlView::Load(const std::string& url)
{
    pagePath_.clear();
    loadedUrl_ = url;
    if (url == kBlankUrl) {
        clear();
        OnDocumentComplete(url);
        return;
    }
    const std::string& helpPath = GetHelpPath();
    const std::size_t hash = url.find('#');
    const std::string pageUrl = url.substr(0, hash);
    const std::string anchor = hash != std::string::npos ? url.substr(hash + 1) : std::string();
    std::optional<std::string> bytes;
    if (const std::optional<std::string> path = HelpUrlToTopicPath(pageUrl, helpPath))
        if (const auto file = FindHelpPageFile(helpPath, *path)) {
            bytes = ReadHelpPageFile(*file);
            if (bytes)
                pagePath_ = *path; // before the text goes in: its images load relative to it
        }
    setHtml(bytes ? QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()))
                  : QString::fromStdString(MissingPageHtml()));
    if (bytes && !anchor.empty())
        ScrollSectionToTop(anchor);
    OnDocumentComplete(url);
}

// A section opens at the top of the view even near the end of a page shorter than the view: the page gets
// room below its last line to scroll that far.
void CHelpHtmlView::ScrollSectionToTop(const std::string& anchor)
{
    QTextFrameFormat page = document()->rootFrame()->frameFormat();
    page.setBottomMargin(std::max(page.bottomMargin(), static_cast<qreal>(viewport()->height())));
    document()->rootFrame()->setFrameFormat(page);
    scrollToAnchor(QString::fromStdString(anchor));
}

// The view shows every page as it is: at its major version no page is rewritten.
void CHelpHtmlView::OnDocumentComplete(const std::string& url)
{
    currentUrl_ = url;
    if (documentComplete)
        documentComplete(url);
}

// A link leads to another page of the help folder or nowhere; "#name" scrolls the page.
void CHelpHtmlView::OnLinkClicked(const QUrl& link)
{
    const std::string reference = link.toString().toStdString();
    if (reference.starts_with('#')) {
        scrollToAnchor(QString::fromStdString(reference.substr(1)));
        return;
    }
    if (pagePath_.empty())
        return;
    if (const std::optional<std::string> target = ResolveHelpReference(pagePath_, reference))
        Navigate(MakeHelpPageUrl(*target));
}

// Images and style sheets come from the help folder only; nothing else is ever fetched.
QVariant CHelpHtmlView::loadResource(int type, const QUrl& name)
{
    if ((type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) ||
        pagePath_.empty())
        return {};
    const std::optional<std::string> target = ResolveHelpReference(pagePath_, name.toString().toStdString());
    if (!target)
        return {};
    const auto file = FindHelpPageFile(GetHelpPath(), *target);
    const std::optional<std::string> bytes = file ? ReadHelpPageFile(*file) : std::nullopt;
    if (!bytes)
        return {};
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

HelpViewCommand CHelpHtmlView::CommandAction(int commandId)
{
    if (commandId >= kRecentFileCommands.first && commandId <= kRecentFileCommands.last)
        return kRecentFileCommands.action;
    for (const HelpCommandRange& range : kHelpCommandRanges)
        if (commandId >= range.first && commandId <= range.last)
            return range.action;
    return HelpViewCommand::NotMapped;
}

void CHelpHtmlView::ForwardCommandToMainFrame(int commandId)
{
    if (CommandAction(commandId) == HelpViewCommand::ForwardToFrame && g_mainFrameCommandHook)
        g_mainFrameCommandHook(commandId);
}

void CHelpHtmlView::SetMainFrameCommandHook(std::function<void(int)> hook)
{
    g_mainFrameCommandHook = std::move(hook);
}

void CHelpHtmlView::keyPressEvent(QKeyEvent* event)
{
    // Enter, Esc and F5 neither refresh the view nor close the window around it.
    if (IsSwallowedKey(event->key())) {
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void CHelpHtmlView::paintEvent(QPaintEvent* event)
{
    QTextBrowser::paintEvent(event);
    if (!repaintFlag)
        return;
    repaintFlag = false;
    QTimer::singleShot(0, this, [this] {
        hide();
        show();
        viewport()->update();
    });
}
