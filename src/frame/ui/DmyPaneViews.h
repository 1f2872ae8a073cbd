#pragma once
// The views the System editors' split frame (CHelpFrameWnd) holds in its panes: the base of the grid and
// button panes, and the view that hosts a ready-made dialog (the help pane). They stand apart from the host
// (CDialogDmy) so that the frame can know its panes without knowing the host. UI thread only.

#include <QPointer>
#include <QWidget>

class CDialogDmy;
class CVSFlexGrid;

// A guest of the host: the view of one pane.
class DmyPaneView : public QWidget {
public:
    using QWidget::QWidget;
    // OK: the pane writes its edits into the image.
    virtual void SaveToImage() {}
    // The pane's grid, whose column widths the host keeps; null for none.
    virtual CVSFlexGrid* Grid() { return nullptr; }
    // The control id of that grid, which names its column help topics; 0 for none.
    virtual int GridId() const { return 0; }
    // An Edit menu command (Copy, Paste, Row Copy, Row Paste) while the pane has the focus.
    virtual void OnEditCommand(int /*commandId*/) {}
};

// A view that hosts a dialog fitted to its whole area (the help pane's Help Topics dialog).
class CDialogView : public QWidget {
public:
    explicit CDialogView(QWidget* parent = nullptr);
    ~CDialogView() override;

    // Shows the dialog inside the view as a child, fitted to the view; the previous one is taken out. The
    // view does not own the dialog.
    void SetDialog(QWidget* dialog, int templateId);
    QWidget* Dialog() const { return dialog_; }
    int TemplateId() const { return templateId_; }

    static QWidget* Create(CDialogDmy& host);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> dialog_;
    int templateId_ = 0;
};
