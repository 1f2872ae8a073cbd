/*
 * Builds and serves the controls that tuning pages have in common. A key or a mouse move on a
 * scroll bar becomes a Qt slider action, and ScrollActionValue turns it, with the page's current
 * position, into a clamped value that the page then applies. The scale needs three calls in order:
 * AddScaleRows puts the box and its marks in the control table, LayOutScale arranges them once the
 * controls exist, and ShowScaleMarks writes the numbers for a range. No state is kept between
 * calls.
 */
#include "alignment/ui/TuningControls.h"

#include "share/LanguageText.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kScaleBox = 1459;
constexpr int kScaleMarkCount = 5;
// Used both for the bar's own page step and in ScrollActionValue, so the two agree.
constexpr int kPageStep = 10;

bool IsRowControl(int id, int base, int rows)
{
    // The upper end is exclusive: base 1311 with 1 row accepts 1311 alone, with 3 rows 1311 to
    // 1313.
    return id >= base && id < base + rows;
}

// A tuning scroll bar's keys move the value as a desktop scroll bar's do: Left and Up a line down, Right and
// Down a line up, Page Up and Page Down a page, Home and End to the ends (which the pages ignore). Qt's own
// horizontal scroll bar reverses Left and Right (its controls are inverted so that Page Up scrolls back).
class TuningScrollBar : public QScrollBar {
public:
    TuningScrollBar() : QScrollBar(Qt::Horizontal) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const std::optional<SliderAction> action = KeyAction(event->key());
        if (!action) {
            QScrollBar::keyPressEvent(event);
            return;
        }
        // triggerAction moves the slider position and emits actionTriggered, so a key reaches the
        // page by the same path as a click on the bar.
        triggerAction(*action);
        event->accept();
    }

private:
    static std::optional<SliderAction> KeyAction(int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SliderSingleStepSub;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return std::nullopt;
        }
    }
};

} // namespace

QWidget* MakeTuningRowWidget(const ControlRow& row, int rows)
{
    if (IsRowControl(row.id, kIdcRowScroll, rows)) {
        auto* scroll = new TuningScrollBar;
        scroll->setFocusPolicy(Qt::StrongFocus);
        scroll->setMinimumWidth(160);
        scroll->setPageStep(kPageStep);
        return scroll;
    }
    return nullptr;
}

void AddScaleRows(std::vector<ControlRow>& table, int line, int column)
{
    table.push_back({kScaleBox, ControlKind::GroupBox, "", line, column, kNoGroup});
    constexpr const char* kScaleTexts[kScaleMarkCount] = {"0", "64", "128", "192", "255"};
    for (int i = 0; i < kScaleMarkCount; ++i)
        table.push_back({kIdcScaleFirst + i, ControlKind::Label, kScaleTexts[i], 0, i, kScaleBox});
}

void LayOutScale(ControlPane& controls)
{
    auto* scale = static_cast<QGroupBox*>(controls.GetWidget(kScaleBox));
    scale->setFlat(true);
    auto* grid = qobject_cast<QGridLayout*>(scale->layout());
    if (grid == nullptr)
        return;
    grid->setContentsMargins(0, 0, 0, 0);
    // Four equal columns share the width, each with its mark at the left edge, and the last mark
    // is held to the right end. itemAtPosition relies on AddScaleRows having put a mark in every
    // one of these cells.
    for (int column = 0; column < kScaleMarkCount; ++column) {
        const bool last = column == kScaleMarkCount - 1;
        grid->setColumnStretch(column, last ? 0 : 1);
        grid->itemAtPosition(0, column)->setAlignment(last ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The column after the last mark must take no width, or the last mark would not reach the end
    // of the bar.
    grid->setColumnStretch(kScaleMarkCount, 0);
}

void ShowScaleMarks(ControlPane& controls, RowRange range)
{
    const std::array<int, 5> marks = ScaleMarks(range);
    for (int i = 0; i < kScaleMarkCount; ++i)
        controls.SetDlgItemText(kIdcScaleFirst + i, std::to_string(marks[i]));
}

void SetUpTransmitIndicator(ControlPane& controls)
{
    QFont font("Courier New", 20);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    controls.GetWidget(kIdcIndicator)->setFont(font);
}

void ShowTransmitIndicator(ControlPane& controls, bool transmitting)
{
    controls.SetDlgItemText(kIdcIndicator, TranslateFixedText(transmitting ? "TX" : "RX"));
    controls.GetWidget(kIdcIndicator)
        ->setStyleSheet(transmitting ? "background-color: rgb(255, 0, 0);"
                                     : "background-color: rgb(0, 255, 0);");
}

std::optional<int> ScrollActionValue(const QScrollBar& bar, int action, int position)
{
    int value = position;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        value = position - 1;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        value = position + 1;
        break;
    case QAbstractSlider::SliderPageStepSub:
        value = position - kPageStep;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        value = position + kPageStep;
        break;
    // Only a drag takes its value from the bar; the steps are counted from the caller's position,
    // as the bar may already have moved.
    case QAbstractSlider::SliderMove:
        value = bar.sliderPosition();
        break;
    // Home and End land here too, which is why they leave the value alone.
    default:
        return std::nullopt;
    }
    // With a range of 0 to 255, a page up from 250 gives 260 and comes back as 255.
    return std::clamp(value, bar.minimum(), bar.maximum());
}

int LeadingNumber(const std::string& text)
{
    // Text without a leading digit gives 0, so both an empty text and "-5" read as 0, while "12a"
    // reads as 12.
    int value = 0;
    for (char ch : text) {
        // The cast is needed because isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            break;
        value = value * 10 + (ch - '0');
        // Stopping past a million keeps the sum within int: the largest value reached is 1000000 *
        // 10 + 9.
        if (value > 1000000)
            break;
    }
    return value;
}
