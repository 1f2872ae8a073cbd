#pragma once
// The TAG cell of a signalling system editor grid (2-Tone and 5-Tone Encode and Decode) as a tag place: the
// view shown and focused on the image, the cell typed into key by key and pasted into through the view.

#include "frame/CommandIds.h"
#include "frame/ui/SystemGridView.h"
#include "share/TagTextCases.h"
#include "share/ui/PageSupport.h"
#include "support/TypingKeys.h"

#include <QApplication>

inline tag_text_cases::TagPlace SystemViewTagPlace(const char* name, SystemGridView& view, Byte* field,
                                                   int entry, int column)
{
    view.OnInitialUpdate();
    view.show();
    CVSFlexGrid& grid = *view.Grid();
    const int row = grid.FixedRows() + entry;
    auto go = [&view, &grid, row, column] {
        QApplication::setActiveWindow(&view);
        grid.setFocus();
        grid.SetRow(row);
        grid.SetCol(column);
    };
    return {name, [field] { return field; },
            [&view, &grid, row, column] {
                view.FillGrid();
                return grid.TextMatrix(row, column);
            },
            [go, &grid](const std::string& text) {
                go();
                TypeIntoCurrentCell(grid, text);
            },
            [go, &view](const std::string& text) {
                go();
                ASSERT_TRUE(CopyTextToClipboard(text));
                view.OnEditCommand(kCmdEditPaste);
            }};
}
