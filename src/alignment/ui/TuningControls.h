#pragma once
// What the tuning page templates share: the control ids of a value row (row n = base + n), the scroll bar a
// row is built with, the scale under the scroll bars, the transmit indicator and the rule that turns a
// scroll bar action into a value.

#include "alignment/ChannelRowModel.h"
#include "platform/ui/ControlPane.h"

#include <optional>
#include <string>
#include <vector>

class QScrollBar;

constexpr int kIdcRowLabel = 1420;
constexpr int kIdcRowFrequency = 2001;
constexpr int kIdcRowScroll = 1311;
constexpr int kIdcRowEdit = 2301;
constexpr int kIdcRowUpDown = 2701;
constexpr int kIdcRowPtt = 2401;
constexpr int kIdcRowDefault = 2806;
constexpr int kIdcScaleFirst = 1450; // five labels under the scroll bars
constexpr int kIdcIndicator = 1134;
constexpr int kIdcHelp = 2450;

// The scroll bars of the first `rows` value rows; null for every other control. Their keys ask for the
// actions a desktop scroll bar's do (Left a line down, Right a line up, Page Up a page down, ...).
QWidget* MakeTuningRowWidget(const ControlRow& row, int rows);

// The scale: a frameless box at the line and column holding the five marks spread over its width.
void AddScaleRows(std::vector<ControlRow>& table, int line, int column);
void LayOutScale(ControlPane& controls);
void ShowScaleMarks(ControlPane& controls, RowRange range);

// The indicator reads "RX" on green while receiving and "TX" on red while transmitting.
void SetUpTransmitIndicator(ControlPane& controls);
void ShowTransmitIndicator(ControlPane& controls, bool transmitting);

// The value a scroll bar action asks for from the position: a line moves by 1, a page by 10, the thumb goes
// where it was dragged; clamped to the bar's range. None for any other action.
std::optional<int> ScrollActionValue(const QScrollBar& bar, int action, int position);

// A row edit's number: the digits at its start.
int LeadingNumber(const std::string& text);
