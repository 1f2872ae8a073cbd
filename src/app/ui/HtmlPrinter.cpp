/*
 * Turns the print document's HTML into printed pages, a preview or an exported file. For the
 * printer, LayOutForTextDocument rewrites the HTML into what QTextDocument can lay out,
 * MakeTextDocument loads it, and PaintPages scales it page by page onto the paper. Print, preview
 * and page set-up share the printer returned by Printer(); the export bypasses all this and writes
 * the HTML text unchanged. Each command builds its document inside a block that holds the progress
 * window, so the window is gone before the next dialog or message appears.
 */
#include "app/ui/HtmlPrinter.h"

#include "app/ui/FileDialogRun.h"
#include "app/ui/PrintDocument.h"
#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// The titles of the progress window per command; only a language file has texts for them.
enum PrinterTitleIds : int {
    kTitlePrint = 66015,
    kTitleExport = 66016,
    kTitlePreview = 66017,
    kTitlePageSetup = 66018,
};
constexpr int kPleaseWaitText = 33052;
constexpr int kMinimumShowMs = 300;
// The width, in document pixels, the document is laid out at before each page is scaled onto the paper:
// wide enough that the channel grid's columns keep their numbers whole.
constexpr double kLayoutWidth = 1500.0;

// A Qt printer dialog as a modal run, so that a test answers it by id like any other dialog.
class PrinterDialogRun : public ModalSubject {
public:
    // Keeps a reference, so the dialog must outlive the run; RunPrinterDialog ensures this by
    // keeping the run local.
    PrinterDialogRun(int dialogId, QDialog& dialog) : dialogId_(dialogId), dialog_(dialog) {}
    ModalRequest Begin() override { return {ModalKind::Dialog, dialogId_, nullptr, std::string(), 0}; }
    int Exec() override { return dialog_.exec() == QDialog::Accepted ? kIdOk : kIdCancel; }
    std::optional<int> Answer(int button) override { return button; }

private:
    int dialogId_;
    QDialog& dialog_;
};

bool RunPrinterDialog(int dialogId, QDialog& dialog)
{
    PrinterDialogRun run(dialogId, dialog);
    return RunModal(run) == kIdOk;
}

// The steps of a printer command up to the dialog: progress, the document, its layout.
std::unique_ptr<QTextDocument> PrepareDocument(HtmlPrinter::PrinterProgressThread& progress,
                                               const Byte* image, std::string& html)
{
    // The steps here add up to 70 of the bar's 100; the caller adds the last 30. The HTML is
    // handed back as well because the preview lays it out again for itself.
    progress.Advance(10);
    html = GetPrintDocument(image);
    progress.Advance(30);
    auto document = HtmlPrinter::MakeTextDocument(html);
    progress.Advance(30);
    return document;
}

// A div tag of the document: where it begins and ends (with its line feed), and an opening tag's class.
struct DivTag {
    // The tag covers the range from begin up to, but not including, end, so a scan can resume at
    // end.
    std::size_t begin;
    std::size_t end;
    bool closing;
    std::string cls;
};

// The next div tag from `from`; nothing when none is left.
std::optional<DivTag> NextDiv(const std::string& html, std::size_t from)
{
    const std::size_t open = html.find("<div", from);
    const std::size_t close = html.find("</div>", from);
    if (open == std::string::npos && close == std::string::npos)
        return std::nullopt;
    // A tag that was not found has position npos, the largest value, so it loses this comparison
    // and the tag that exists is taken.
    if (close < open) {
        // 6 is the length of "</div>". A line feed right after it is swallowed so that it leaves
        // no stray text between blocks.
        std::size_t end = close + 6;
        if (end < html.size() && html[end] == '\n')
            ++end;
        return DivTag{close, end, true, {}};
    }
    const std::size_t end = html.find('>', open);
    const std::size_t clsBegin = html.find("class=\"", open);
    std::string cls;
    // The class must begin before the tag's own '>'. In <div><p class="title"> the class found
    // belongs to the paragraph, so the div gets an empty one.
    if (clsBegin != std::string::npos && clsBegin < end) {
        // 7 is the length of class=" with its quote. In <div class="first"> the attribute starts
        // at 5, the value at 12 and the closing quote is at 17, which gives the five letters
        // "first".
        const std::size_t valueBegin = clsBegin + 7;
        cls = html.substr(valueBegin, html.find('"', valueBegin) - valueBegin);
    }
    return DivTag{open, end + 1, false, cls};
}

} // namespace

namespace {

// A QTextDocument draws table borders from the table's attributes and aligns by attribute, not by the
// style sheet's classes: the screens' tables and the title get theirs here.
std::string WithTextDocumentAttributes(std::string html)
{
    // The match is on the exact tag text: a table or paragraph written with other attributes
    // passes through unchanged.
    const std::pair<std::string, std::string> replacements[] = {
        {"<table width=\"100%\">", "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">"},
        {"<p class=\"title\">", "<p class=\"title\" align=\"center\">"},
    };
    for (const auto& [from, to] : replacements)
        for (std::size_t at = html.find(from); at != std::string::npos; at = html.find(from, at + to.size()))
            html.replace(at, from.size(), to);
    return html;
}

} // namespace

// Walks the div tags in order and drops them, sending the text between them to the output or to
// one of two pending halves. For a container holding a first div with A and a second div with B, A
// and B are collected separately, and the closing container tag writes one table row with A on the
// left and B on the right. The stack of open classes tells which div the text belongs to.
std::string LayOutForTextDocument(const std::string& source)
{
    const std::string html = WithTextDocumentAttributes(source);
    std::string out;
    std::array<std::string, 2> halves; // first, second
    std::array<bool, 2> hasHalf{};
    std::vector<std::string> open; // classes of the open divs
    // Writes the pending halves as one table row and clears them for the next pair. A missing half
    // becomes an empty cell, so the other keeps its side; with none pending it does nothing.
    const auto flushHalves = [&] {
        if (!hasHalf[0] && !hasHalf[1])
            return;
        out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"border: none\"><tr>"
               "<td width=\"50%\" valign=\"top\" style=\"border: none\">" +
               halves[0] + "</td><td width=\"50%\" valign=\"top\" style=\"border: none\">" + halves[1] +
               "</td></tr></table>\n";
        halves = {};
        hasHalf = {};
    };
    std::string spacing; // between halves the table row itself keeps them apart
    // The innermost open div decides where text goes. While halves are pending, text outside them
    // lands in spacing, which is not written out; otherwise it goes straight to the output.
    const auto target = [&]() -> std::string& {
        if (!open.empty() && open.back() == "first")
            return halves[0];
        if (!open.empty() && open.back() == "second")
            return halves[1];
        if (hasHalf[0] || hasHalf[1]) {
            spacing.clear();
            return spacing;
        }
        return out;
    };
    std::size_t at = 0;
    while (auto div = NextDiv(html, at)) {
        // Placed before the stack changes, since this text still belongs to the div that was open
        // up to here.
        target() += html.substr(at, div->begin - at);
        at = div->end;
        if (div->closing) {
            // A closing tag without an open div is dropped.
            if (open.empty())
                continue;
            const std::string cls = open.back();
            open.pop_back();
            // Closing a half must not write the row yet, because its partner may follow; the end
            // of the container does.
            if (cls == "container")
                flushHalves();
            continue;
        }
        // With the sequence first A, second B, first C, the row A and B goes out here and C starts
        // a new row.
        if (div->cls == "first" && hasHalf[0])
            flushHalves(); // a new block of halves
        // These blocks span the full width, so the pending row is written first to keep the
        // document's order.
        if (div->cls == "full" || div->cls == "footer")
            flushHalves();
        // Added as the footer opens, so the footer's own text follows the break onto the new page.
        if (div->cls == "footer")
            out += "<p style=\"page-break-before: always\"></p>\n";
        // Set on the opening tag, so that even a half without text produces a row.
        if (div->cls == "first" || div->cls == "second")
            hasHalf[div->cls == "first" ? 0 : 1] = true;
        open.push_back(div->cls);
    }
    // Halves still pending at the end go out before the remaining text, which is copied as it
    // stands.
    flushHalves();
    out += html.substr(at);
    return out;
}

QPrinter& HtmlPrinter::Printer()
{
    // Built at the first call, which must come after the application object exists, as Qt refuses
    // a QPrinter without one.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

std::unique_ptr<QTextDocument> HtmlPrinter::MakeTextDocument(const std::string& html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(QString::fromStdString(LayOutForTextDocument(html)));
    return document;
}

void HtmlPrinter::PrintHtml(QPrinter& printer, const std::string& html)
{
    PaintPages(*MakeTextDocument(html), printer);
}

void HtmlPrinter::PaintPages(QTextDocument& document, QPrinter& printer)
{
    const QRectF paper = printer.pageRect(QPrinter::DevicePixel);
    // Also keeps a zero width from making the scale zero, by which the next step divides.
    if (paper.isEmpty())
        return;
    // For a printable area of 3000 by 4500 device pixels the scale is 2 and the document page is
    // 1500 by 2250, so the page keeps the paper's proportions.
    const double scale = paper.width() / kLayoutWidth;
    document.setPageSize(QSizeF(kLayoutWidth, paper.height() / scale));
    const double pageHeight = document.pageSize().height();
    const int pageCount = document.pageCount();
    // Qt reports 0 for both ends when no page range is set, which means the whole document. A
    // range of 2 to 9 in a document of 5 pages prints 2 to 5.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    QPainter painter(&printer);
    for (int page = first; page <= last; ++page) {
        // The painter starts on the first sheet, so a new page is needed just from the second one
        // on.
        if (page > first)
            printer.newPage();
        // The pages lie below one another in one tall document: with a page height of 2250, page 3
        // starts at 4500.
        const QRectF area(0, (page - 1) * pageHeight, kLayoutWidth, pageHeight);
        painter.save();
        // Scaling comes first so that the shift and the clip are given in document pixels. The
        // save and restore around them keep one page's transform from adding to the next.
        painter.scale(scale, scale);
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

std::unique_ptr<QPrintPreviewDialog> HtmlPrinter::MakePreviewDialog(QPrinter& printer,
                                                                    const std::string& html)
{
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer);
    // Shared with the handler below, which keeps the document alive while the dialog may still ask
    // for repainting. Each request goes through PaintPages, so a changed paper size gives new page
    // breaks.
    std::shared_ptr<QTextDocument> document = MakeTextDocument(html);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [document](QPrinter* target) { PaintPages(*document, *target); });
    return dialog;
}

void HtmlPrinter::PrintDocument(const Byte* image)
{
    std::string html;
    std::unique_ptr<QTextDocument> document;
    {
        PrinterProgressThread progress(LoadLanguageString(kTitlePrint));
        document = PrepareDocument(progress, image, html);
        progress.Advance(30);
    }
    QPrintDialog dialog(&Printer());
    // The page range and settings chosen in the dialog are on the shared printer, where PaintPages
    // reads them.
    if (RunPrinterDialog(kPrintDialogId, dialog))
        PaintPages(*document, Printer());
}

void HtmlPrinter::ShowPrintPreview(const Byte* image)
{
    std::string html;
    {
        PrinterProgressThread progress(LoadLanguageString(kTitlePreview));
        // Just the HTML is kept; MakePreviewDialog builds the document that the preview paints.
        PrepareDocument(progress, image, html);
        progress.Advance(30);
    }
    std::unique_ptr<QPrintPreviewDialog> preview = MakePreviewDialog(Printer(), html);
    RunPrinterDialog(kPrintPreviewDialogId, *preview);
}

void HtmlPrinter::ShowPageSetup(const Byte* image)
{
    {
        PrinterProgressThread progress(LoadLanguageString(kTitlePageSetup));
        std::string html;
        PrepareDocument(progress, image, html);
        progress.Advance(30);
    }
    // The choices are stored in the shared printer, so the next print or preview takes its page
    // size from them.
    QPageSetupDialog dialog(&Printer());
    RunPrinterDialog(kPageSetupDialogId, dialog);
}

bool HtmlPrinter::ExportToHtmlFile(const Byte* image, std::string& lastPath)
{
    const std::optional<std::string> path =
        RunFileDialog({kExportDialogId, true, "html", "Html Files (*.html)", lastPath, {}});
    if (!path)
        return false;
    // Set before the write, so the folder is remembered even if writing fails.
    lastPath = *path;
    FileWriteResult written;
    {
        PrinterProgressThread progress(LoadLanguageString(kTitleExport));
        progress.Advance(20);
        const std::string html = GetPrintDocument(image);
        progress.Advance(40);
        // Points into the string's own buffer, so html must stay alive and unchanged until the
        // write returns.
        const ByteRun run{html.data(), html.size()};
        written = WriteFileAtomically(*path, {&run, 1});
        progress.Advance(40);
    }
    // Called once the progress window has closed, so a message does not compete with it.
    ReportFileWriteFailure(written, *path);
    return written.Succeeded();
}

HtmlPrinter::PrinterProgressThread::PrinterProgressThread(const std::string& title)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), bar_(new QProgressBar)
{
    setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(LoadLanguageString(kPleaseWaitText))));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    layout->addWidget(bar_);
    show();
    // The work that follows blocks the event loop, so the window is painted here. User input is
    // held back so that no other command can start meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    shownAt_ = QDateTime::currentMSecsSinceEpoch();
}

HtmlPrinter::PrinterProgressThread::~PrinterProgressThread()
{
    // Long enough to be read, even when the document came from the cache.
    while (QDateTime::currentMSecsSinceEpoch() - shownAt_ < kMinimumShowMs) {
        // If the work took 120 ms, this goes on for about 180 ms more; after 300 ms or longer
        // there is no wait. Events are still handled so the window keeps painting.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

void HtmlPrinter::PrinterProgressThread::Advance(int amount)
{
    // QProgressBar ignores a value outside its range, so a step that would pass 100 leaves the bar
    // where it is; a command's steps should total 100.
    bar_->setValue(bar_->value() + amount);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int HtmlPrinter::PrinterProgressThread::Value() const
{
    return bar_->value();
}
