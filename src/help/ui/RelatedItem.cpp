/*
 * Fills a two-column grid with the names and values that belong to the grid column the user has
 * just moved to. The constructor registers a column listener; each notice goes through
 * ShowColumnRelatedItems, which derives a key and an element name, to ShowRelatedItems, which asks
 * the shared cache and writes both columns. The cache is handed ReadRelatedItemField as its
 * reader, so the XML file is opened only from there. Key presses take a separate path: the event
 * filter sees the grid's keys first, and keyPressEvent handles those that reach the pane itself.
 */
#include "help/ui/RelatedItem.h"

#include "common/ui/XmlFile.h"
#include "frame/ui/HelpTopics.h"
#include "image/ProjectFile.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidthTwips = 1995;
constexpr int kKeyControlBase = 4000;
constexpr const char* kFileName = "RD482_USA.xml";
constexpr const char* kHeaders[] = {"Name", "Value"};

} // namespace

std::string RelatedItemFilePath()
{
    // The name is appended as it is, so the folder text must already end in a separator.
    return GetProgramFolder() + kFileName;
}

CRelatedItem::CRelatedItem(QWidget* parent, std::string filePath, PaneHost* host, Byte* image)
    : HPainBaseDlg(parent), grid_(new CVSFlexGrid(this)),
      filePath_(filePath.empty() ? RelatedItemFilePath() : std::move(filePath)), host_(host), image_(image)
{
    grid_->setObjectName(QString::number(kGridId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->SetCols(2);
    grid_->SetRows(1 + kDataRows);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetEditable(0); // it shows what the file says; typing on it opens no editor
    for (int column = 0; column < 2; ++column) {
        grid_->SetColWidth(column, kColumnWidthTwips);
        grid_->SetTextMatrix(0, column, LocalizeText(kHeaders[column], MakeTextId(0, kTemplateId, column)));
    }
    grid_->installEventFilter(this);
    // The listener captures this pane, so it must not outlive it; the destructor takes it out
    // again under the same owner pointer.
    SetRelatedColumnListener(this,
                             [this](int formId, int column) { ShowColumnRelatedItems(formId, column); });
}

CRelatedItem::~CRelatedItem()
{
    ClearRelatedColumnListener(this);
}

void CRelatedItem::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
}

void CRelatedItem::ShowColumnRelatedItems(int formId, int column)
{
    const int keyControl = MakeRelatedControlId(kGridId, kKeyControlBase, column);
    ShowRelatedItems(*grid_, formId, keyControl, RelatedElementName(formId, column), 0);
}

void CRelatedItem::ShowRelatedItems(CVSFlexGrid& grid, int formId, int keyControl,
                                    std::string_view elementName, int group)
{
    const RelatedItem& item =
        GetRelatedItemCache().LookUp(MakeTextId(group, formId, keyControl), elementName,
                                     [this](std::string_view element, std::string_view field) {
                                         // The default is empty text, so an unreadable file or a
                                         // missing field gives an empty string instead of an
                                         // error.
                                         return ReadRelatedItemField(element, field, {});
                                     });
    FillRelatedColumn(grid, item.name, 0);
    FillRelatedColumn(grid, item.value, 1);
}

std::string CRelatedItem::ReadRelatedItemField(std::string_view elementName, std::string_view fieldName,
                                               const std::string& defaultText) const
{
    // An empty name is no element: nothing to read.
    if (elementName.empty())
        return defaultText;
    // Read anew for every field not cached yet; the reader checks the file's size.
    // A related-items file has no use for a document type: one that declares any (and with it entities)
    // is not read at all.
    QDomDocument document;
    if (LoadXmlFile(document, filePath_) != XmlLoadResult::Loaded || !document.doctype().name().isEmpty())
        return defaultText;
    // With no match, item(0) is a null node and toElement() a null element, which the isNull()
    // test below catches before the child is read.
    const QDomElement element =
        document.elementsByTagName(QString::fromUtf8(elementName.data(), elementName.size()))
            .item(0)
            .toElement();
    QString value;
    if (element.isNull() ||
        !GetXmlChildValue({QString::fromUtf8(fieldName.data(), fieldName.size())}, value, element))
        return defaultText;
    return value.toStdString();
}

void CRelatedItem::FillRelatedColumn(CVSFlexGrid& grid, std::string_view text, int column)
{
    if (column != 0 && column != 1)
        return;
    const RelatedItemColumn rows = SplitRelatedItemText(text);
    // All data rows are written, even for a short text, so nothing of the previous column's list
    // stays behind. Entry 0 goes to grid row 1, because row 0 holds the headers.
    for (int row = 0; row < kDataRows; ++row)
        grid.SetTextMatrix(1 + row, column, rows[row]);
}

bool CRelatedItem::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the grid never sees a key the pane has used.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        TranslateHelpPaneKey(*static_cast<QKeyEvent*>(event), host_, image_))
        return true;
    return HPainBaseDlg::eventFilter(watched, event);
}

void CRelatedItem::keyPressEvent(QKeyEvent* event)
{
    if (TranslateHelpPaneKey(*event, host_, image_)) {
        event->accept();
        return;
    }
    HPainBaseDlg::keyPressEvent(event);
}
