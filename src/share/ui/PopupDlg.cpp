/*
 * Runs one pick from an option table. RunPopupDlg creates the dialog, sets its help topic and
 * size, and reads the chosen position once DoModal has returned. OnInitDialog fills the list and,
 * in step with it, itemValues_, so that one position indexes both. Each change of selection passes
 * through IsSelectionValid to set the OK button, and OnOK asks it again before it stores the
 * position and ends the dialog.
 */
#include "share/ui/PopupDlg.h"

#include "platform/ui/ContextHelp.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QFont>
#include <QListWidget>

namespace {

const ControlRow kPopupControls[] = {
    {kIdcPopupList, ControlKind::ListBox, "", 0, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 1, 1, kNoGroup},
};

// Long tables flow into further columns with a horizontal scroll bar, in a fixed-pitch font so that codes
// line up.
void MakeMultiColumn(QListWidget* list)
{
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    list->setFont(font);
}

} // namespace

std::span<const ControlRow> CPopupDlg::ControlTable()
{
    return kPopupControls;
}

CPopupDlg::CPopupDlg(const std::string& caption, const ST_DISPDATA* options, int initialIndex,
                     QWidget* parent)
    : TableDialog(kPopupDialogId, kPopupControls, EnterKey::IsOk, parent), caption(caption), options(options),
      initialIndex(initialIndex)
{
    if (auto* list = qobject_cast<QListWidget*>(Controls().GetWidget(kIdcPopupList)))
        MakeMultiColumn(list);
}

void CPopupDlg::OnInitDialog()
{
    LocalizeDialog(*this, kPopupControls, kPopupDialogId, languageGroup);
    setWindowTitle(QString::fromStdString(caption));
    FillList();
    // Comes after FillList, since the check reads both the preselected position and itemValues_.
    EnableOk();
    if (windowSize)
        resize(*windowSize); // the list grows with the window; the buttons keep to the lower edge
}

void CPopupDlg::FillList()
{
    ComboControl* list = Controls().GetComboBox(kIdcPopupList);
    list->ResetContent();
    // Cleared together with the list: IsSelectionValid relies on entry n here belonging to list
    // position n.
    itemValues_.clear();
    // The table ends at its first row without a text.
    for (const ST_DISPDATA* row = options; row != nullptr && !row->text.empty(); ++row) {
        list->AddString(row->text);
        itemValues_.push_back(row->value);
    }
    // A position outside the list selects nothing here, and without a selection OK stays disabled.
    if (initialIndex >= 0 && initialIndex < list->GetCount())
        list->SetCurSel(initialIndex);
}

bool CPopupDlg::IsSelectionValid()
{
    const int selected = Controls().GetDlgItemCurSel(kIdcPopupList);
    return selected >= 0 && selected < static_cast<int>(itemValues_.size()) &&
           itemValues_[static_cast<std::size_t>(selected)] != kOptionTableEnd;
}

void CPopupDlg::EnableOk()
{
    Controls().EnableDlgItem(kIdOk, IsSelectionValid());
}

void CPopupDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId != kIdcPopupList)
        return;
    if (event == ControlEvent::SelChange)
        EnableOk();
    else if (event == ControlEvent::DblClk)
        OnOK();
}

void CPopupDlg::OnOK()
{
    // A double click gets here without the OK button, so a separator row must be turned away here
    // too.
    if (!IsSelectionValid())
        return;
    selectedValue = Controls().GetDlgItemCurSel(kIdcPopupList);
    EndDialog(kIdOk);
}

void CPopupDlg::OnHelpInfo()
{
    if (helpTopicId == 0) {
        TableDialog::OnHelpInfo();
        return;
    }
    ShowHelpTopicOr(this, helpTopicId, MakeTextId(0, TextIdForm(helpTopicId), 0));
}

int RunPopupDlg(int& result, const std::string& caption, const ST_DISPDATA* options, int initialIndex,
                int helpTopicId, const std::optional<QSize>& size)
{
    // Position 0 is also the first row, so only the return value tells a cancelled picker from
    // that choice.
    result = 0;
    CPopupDlg dialog(caption, options, initialIndex);
    dialog.helpTopicId = helpTopicId;
    if (size)
        dialog.SetWindowSize(*size);
    // The options table is read through the caller's pointer while the dialog runs, so it must
    // outlive this call.
    const int ended = dialog.DoModal();
    if (ended == kIdOk)
        result = dialog.selectedValue;
    return ended;
}
