#pragma once
// The Related Items pane (bottom right of the main window): while the user moves through the columns of a
// channel grid or zone list, a two-column grid lists the names and values of the settings related to the
// current column, read from the related-items file "RD482_USA.xml" in the program folder. Each key is read
// once and cached for the rest of the run (help/RelatedItems.h). UI thread only.

#include "help/RelatedItems.h"
#include "image/RadioImage.h"
#include "share/ui/HPainBaseDlg.h"

#include <string>
#include <string_view>

class CVSFlexGrid;
class PaneHost;

class CRelatedItem : public HPainBaseDlg {
public:
    static constexpr int kTemplateId = 133;
    static constexpr int kGridId = 1013;
    // Data rows below the header row.
    static constexpr int kDataRows = kRelatedItemRows;

    // The file is the program folder's related-items file unless a path is given. Listens to the main
    // window's grids (help/RelatedItems.h) while it exists; its keys step the host's zones and edit the
    // image as the Help Topics pane's do.
    explicit CRelatedItem(QWidget* parent = nullptr, std::string filePath = {}, PaneHost* host = nullptr,
                          Byte* image = nullptr);
    ~CRelatedItem() override;
    CRelatedItem(const CRelatedItem&) = delete;
    CRelatedItem& operator=(const CRelatedItem&) = delete;

    void OnInitDialog() override;

    // The column of a main-window grid (form 134, 140, 172-175) became current.
    void ShowColumnRelatedItems(int formId, int column);
    void ShowRelatedItems(CVSFlexGrid& grid, int formId, int keyControl, std::string_view elementName,
                          int group);
    // The text of the field (a child element) of the first element of that name anywhere in the file; the
    // default when the file is missing, too large, not well-formed, or has no such element or field.
    std::string ReadRelatedItemField(std::string_view elementName, std::string_view fieldName,
                                     const std::string& defaultText) const;
    // Clears rows 1-9 of column 0 or 1 and fills them from the text; any other column is left alone.
    static void FillRelatedColumn(CVSFlexGrid& grid, std::string_view text, int column);

    CVSFlexGrid& Grid() { return *grid_; }
    const std::string& FilePath() const { return filePath_; }

protected:
    // The pane's keys come before the grid's (which would take F2 and F4 itself).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CVSFlexGrid* grid_;
    std::string filePath_;
    PaneHost* host_;
    Byte* image_;
};

// Path of the related-items file in the program folder.
std::string RelatedItemFilePath();
