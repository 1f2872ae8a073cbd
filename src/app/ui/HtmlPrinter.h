#pragma once
// Printing, print preview, page set-up and export of the print document. The three printer commands lay the
// document out in a QTextDocument on one printer kept for the whole run, so the page set-up holds for later
// prints; the export writes the document's HTML text itself. Each command shows a "Please wait..." progress
// window while the document is built. UI thread only.

#include "image/RadioImage.h"

#include <QDialog>

#include <memory>
#include <string>

class QPrinter;
class QPrintPreviewDialog;
class QProgressBar;
class QTextDocument;
class QWidget;

// The ids under which the printer dialogs and the export's file dialog run (tests answer them by id).
enum HtmlPrinterDialogIds : int {
    kPrintDialogId = 57607,
    kPrintPreviewDialogId = 32809,
    kPageSetupDialogId = 32810,
    kExportDialogId = 32812,
};

class HtmlPrinter {
public:
    static void PrintDocument(const Byte* image);
    static void ShowPrintPreview(const Byte* image);
    static void ShowPageSetup(const Byte* image);
    // Asks for a file, starting in the folder of `lastPath` (the file last chosen in Open, Save As or
    // Export), and writes the document there; the chosen path becomes `lastPath`. False when cancelled or
    // when the file could not be written (the person was told, and an existing file is left as it was).
    static bool ExportToHtmlFile(const Byte* image, std::string& lastPath);

    // The printer every command uses, with its page set-up.
    static QPrinter& Printer();
    // The document laid out for the printer: the halves of a page block side by side, page breaks kept.
    static std::unique_ptr<QTextDocument> MakeTextDocument(const std::string& html);
    // Prints the document on the printer, without a dialog.
    static void PrintHtml(QPrinter& printer, const std::string& html);
    // Lays the document out on pages of the printer's proportions and paints them, each scaled to the paper.
    static void PaintPages(QTextDocument& document, QPrinter& printer);
    // The preview window of the document, not yet shown.
    static std::unique_ptr<QPrintPreviewDialog> MakePreviewDialog(QPrinter& printer, const std::string& html);

    // The progress window: shown from construction to destruction, at least 300 ms so it can be read.
    class PrinterProgressThread : public QDialog {
    public:
        explicit PrinterProgressThread(const std::string& title);
        ~PrinterProgressThread() override;
        // Advances the bar by `amount` of its 100.
        void Advance(int amount);
        int Value() const;

    protected:
        void reject() override {} // Escape does not close it

    private:
        QProgressBar* bar_;
        qint64 shownAt_;
    };
};

// The document's HTML as a QTextDocument can lay it out: the page blocks' floating halves become the two
// cells of one table row and every page break a paragraph that starts a new page.
std::string LayOutForTextDocument(const std::string& html);
