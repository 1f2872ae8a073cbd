/*
 * Turns a live Qt window into plain rectangles and texts that the layout rules can judge. Measurer
 * walks the widget tree depth first, sorts children by RoleOf, and records controls in one flat
 * list, where a control names its enclosing box by index; a box is recorded before what it holds.
 * Scrolled pages get a Measurer of their own, and nested measurers share one list of pages. Texts
 * are measured in the widget's font and placed in the room the style's geometry gives them. The
 * window must be shown and laid out beforehand, because hidden and zero-sized widgets are skipped.
 */
#include "LayoutCheck.h"

#include "platform/ui/ControlPane.h"
#include "platform/ui/WindowCaption.h"
#include "share/HtmlText.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <utility>

namespace {

// Far taller than any label: the height word wrap may use.
constexpr int kUnboundedHeight = 100000;

// How the walker treats a widget.
enum class Role {
    Skip,    // no control: splitter handles, size grips, focus frames
    Through, // a plain holder: its children are the controls
    Control, // a control, whatever it holds inside
    Box,     // a group box: a control that holds controls
    Page,    // a scroll area whose page is measured as a window of its own
};

// A dialog parented to the widget is among its children too but is not drawn inside it, so child
// windows do not count. isVisible also needs the ancestors shown: in a window not yet shown, a
// holder looks childless.
bool HasVisibleChildWidget(const QWidget& widget)
{
    for (const QObject* child : widget.children())
        if (const auto* childWidget = qobject_cast<const QWidget*>(child))
            if (!childWidget->isWindow() && childWidget->isVisible())
                return true;
    return false;
}

// Folds qobject_cast over the listed classes with ||, stopping at the first match. A subclass
// matches as well, which is why RoleOf depends on the order of its tests.
template <typename... Classes> bool IsAnyOf(const QWidget& widget)
{
    return (... || (qobject_cast<const Classes*>(&widget) != nullptr));
}

// The order of the tests decides the role. Handles and grips go first, because the last line would
// take them for controls when they hold no visible child. QGroupBox must come before that line
// too, or a filled box would be passed through and its title and frame lost.
Role RoleOf(const QWidget& widget)
{
    if (IsAnyOf<QSplitterHandle, QSizeGrip, QRubberBand, QFocusFrame>(widget))
        return Role::Skip;
    if (IsAnyOf<QGroupBox>(widget))
        return Role::Box;
    // This has to stand before the QAbstractScrollArea test below, which a QScrollArea also
    // passes; the page inside would then go unmeasured. An area with no page set falls through and
    // becomes an ordinary control.
    if (const auto* area = qobject_cast<const QScrollArea*>(&widget); area != nullptr && area->widget())
        return Role::Page;
    // The walk does not go into a Control. A spin box or an editable combo box has a line edit of
    // its own inside, and recording that as well would make the two overlap in the findings.
    if (IsAnyOf<QLabel, QAbstractButton, QLineEdit, QComboBox, QAbstractSpinBox, QAbstractSlider,
                QProgressBar, QTabBar, QAbstractScrollArea, QMenuBar>(widget))
        return Role::Control;
    // A widget that paints itself is a control; one that only holds others is not.
    return HasVisibleChildWidget(widget) ? Role::Through : Role::Control;
}

// Copies width and height, not edges, because the two types count the far edge differently. For x
// 10 and width 20, QRect::right() is 29 while LayoutRect::Right() is 30, one past the last pixel.
LayoutRect ToLayout(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The raw text, with access-key marks and markup left in. It serves the names in findings, while
// the text judged for fit comes from Measurer::Texts. Other widget kinds give an empty string, and
// NameOf then leaves out the quotes.
std::string OwnText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().toStdString();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title().toStdString();
    return {};
}

// A push button with control id 1 and the text OK becomes QPushButton 1 "OK". An id of 0 or less
// is left out, as is an empty text.
std::string NameOf(const QWidget& widget)
{
    std::string name = widget.metaObject()->className();
    if (const int id = ControlIdOfWidget(&widget); id > 0)
        name += " " + std::to_string(id);
    if (const std::string text = OwnText(widget); !text.empty())
        name += " \"" + text + "\"";
    return name;
}

// Measures the controls of one window or page, in its coordinates.
class Measurer {
public:
    // Keeps references to the root and the page list, so both must outlive the measurer. A
    // scrolled page has no title bar: its caption stays empty and its caption width 0.
    Measurer(const QWidget& root, std::string name, bool isTopLevel, std::vector<LayoutWindow>& pages)
        : root_(root), pages_(pages)
    {
        window_.name = std::move(name);
        window_.width = root.width();
        window_.height = root.height();
        window_.isTopLevel = isTopLevel;
        if (isTopLevel) {
            window_.caption = root.windowTitle().toStdString();
            window_.captionWidth = CaptionWidth(root.windowTitle());
        }
    }

    // Moves the result out, so a Measurer is good for one call. The walk starts with box -1, which
    // stands for the window itself.
    LayoutWindow Measure()
    {
        Walk(root_, -1);
        return std::move(window_);
    }

private:
    // Adds the visible controls below the holder to the flat list. holderBox is the index of the
    // nearest group box or splitter part, and plain holders pass it on unchanged. A control inside
    // nested frames is therefore checked against that box and not against the frames.
    void Walk(const QWidget& holder, int holderBox)
    {
        const auto* splitter = qobject_cast<const QSplitter*>(&holder);
        for (const QObject* child : holder.children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            // An empty rectangle strictly inside another still passes the rules' overlap test, so
            // widgets without width or height must be dropped here.
            if (widget == nullptr || widget->isWindow() || !widget->isVisible() || widget->width() <= 0 ||
                widget->height() <= 0)
                continue;
            const Role role = RoleOf(*widget);
            // Handles must be gone before AddSplitterPart runs: QSplitter::indexOf finds handles
            // too, and a thin handle would be recorded as a widget that leaves its part mostly
            // empty.
            if (role == Role::Skip)
                continue;
            // Inside a splitter the widget may get a box of its own, the part allotted to it. That
            // box lies in holderBox in turn.
            const int box = splitter != nullptr ? AddSplitterPart(*splitter, *widget, holderBox) : holderBox;
            switch (role) {
            case Role::Skip:
                break;
            case Role::Through:
                Walk(*widget, box);
                break;
            case Role::Control:
                Add(*widget, box);
                break;
            case Role::Box:
                // The inner Add runs first, so the group box is in the list before its contents
                // and its index becomes their box.
                Walk(*widget, Add(*widget, box));
                break;
            // The scroll area itself is recorded as a control of this window, and its contents are
            // judged apart, in the page's own coordinates.
            case Role::Page: {
                Add(*widget, box);
                // RoleOf answers Page only for a QScrollArea with a page set, which the cast and
                // the dereference rely on.
                const QWidget& page = *static_cast<const QScrollArea*>(widget)->widget();
                // The nested measurer appends the pages inside this page while it runs, so an
                // inner page stands before the outer one in the list.
                if (page.isVisible())
                    pages_.push_back(
                        Measurer(page, window_.name + " / " + NameOf(page), false, pages_).Measure());
                break;
            }
            }
        }
    }

    // The part of the splitter that the widget fills: a box as large as the splitter gives it, which the
    // widget may fill less than (a widget of a fixed size); the widget itself when it fills it.
    int AddSplitterPart(const QSplitter& splitter, const QWidget& widget, int box)
    {
        // indexOf takes a non-const pointer, hence the cast. A child that the splitter does not
        // manage gives -1 and keeps the holder's box.
        const int index = splitter.indexOf(const_cast<QWidget*>(&widget));
        const QList<int> sizes = splitter.sizes();
        if (index < 0 || index >= sizes.size())
            return box;
        // A vertical splitter stacks its parts, so its sizes are heights; otherwise they are
        // widths. Only that direction is compared and stretched below.
        const bool rows = splitter.orientation() == Qt::Vertical;
        QRect part(widget.mapTo(&root_, QPoint(0, 0)), widget.size());
        if ((rows ? part.height() : part.width()) >= sizes[index])
            return box;
        // Example: a widget 40 high in a part 120 high is recorded as a box 120 high with natural
        // height 40. CheckExtent allows 40 + 20 = 60 and reports the empty band.
        LayoutControl control;
        control.name = "the part of " + NameOf(splitter) + " that holds " + NameOf(widget);
        (rows ? control.naturalHeight : control.naturalWidth) = rows ? part.height() : part.width();
        rows ? part.setHeight(sizes[index]) : part.setWidth(sizes[index]);
        control.rect = ToLayout(part);
        control.box = box;
        // Marked as a box so that CheckUpDown does not take the part for the field beside a pair
        // of arrows.
        control.isBox = true;
        window_.controls.push_back(std::move(control));
        return static_cast<int>(window_.controls.size()) - 1;
    }

    // Records one widget and returns its index, which Walk uses as the box of a group's contents.
    // Indices stay valid because the list only grows. mapTo needs root_ to be an ancestor of the
    // widget, which holds as the walk starts there.
    int Add(const QWidget& widget, int box)
    {
        LayoutControl control;
        control.name = NameOf(widget);
        control.rect = ToLayout(QRect(widget.mapTo(&root_, QPoint(0, 0)), widget.size()));
        control.box = box;
        control.isBox = qobject_cast<const QGroupBox*>(&widget) != nullptr;
        control.isLabel = qobject_cast<const QLabel*>(&widget) != nullptr;
        // These kinds have a height of their own, so extra height counts as an empty band. Other
        // widgets keep 0, which CheckExtent passes over. The natural width stays 0 here, so excess
        // width is judged for splitter parts alone.
        if (IsAnyOf<QPushButton, QCheckBox, QRadioButton, QLineEdit, QComboBox, QTabBar>(widget))
            control.naturalHeight = widget.sizeHint().height();
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
            control.isUpDown = IsUpDown(*spin);
        Texts(widget, control.texts);
        window_.controls.push_back(std::move(control));
        return static_cast<int>(window_.controls.size()) - 1;
    }

    // The text placed in the room (in the widget's coordinates) as the alignment puts it.
    void AddText(const QWidget& widget, const QString& shown, const QRect& room, const QSize& size,
                 Qt::Alignment alignment, std::vector<LayoutText>& texts) const
    {
        if (shown.isEmpty())
            return;
        const QPoint offset = widget.mapTo(&root_, QPoint(0, 0));
        // The size is not cut to the room, so a text that is too long stays visible to CheckTexts.
        // A text 80 wide centered in a room 60 wide at x 100 starts at 100 + 30 - 40 = 90 and
        // spills out on both sides. In a right-to-left layout, left alignment turns into right.
        const QRect drawn = QStyle::alignedRect(widget.layoutDirection(), alignment, size, room);
        // Room and drawn extent move by the same offset into the root's coordinates, where texts
        // of different labels can be compared.
        texts.push_back(
            {shown.toStdString(), ToLayout(room.translated(offset)), ToLayout(drawn.translated(offset))});
    }

    static QString Shown(const QString& text)
    {
        return QString::fromStdString(ShownMnemonicText(text.toStdString()));
    }

    // Picks the measuring method by widget class. A kind not listed, such as a line edit or a
    // progress bar, gets no texts and is judged by its geometry alone.
    void Texts(const QWidget& widget, std::vector<LayoutText>& texts) const
    {
        const QFontMetrics metrics = widget.fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            LabelText(*label, metrics, texts);
        else if (const auto* push = qobject_cast<const QPushButton*>(&widget))
            ButtonText(*push, QStyle::SE_PushButtonContents, Qt::AlignCenter, texts);
        else if (const auto* check = qobject_cast<const QCheckBox*>(&widget))
            ButtonText(*check, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter, texts);
        else if (const auto* radio = qobject_cast<const QRadioButton*>(&widget))
            ButtonText(*radio, QStyle::SE_RadioButtonContents, Qt::AlignLeft | Qt::AlignVCenter, texts);
        else if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
            ToolButtonText(*tool, metrics, texts);
        else if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
            BoxTitle(*box, metrics, texts);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget))
            TabTexts(*tabs, metrics, texts);
        else if (const auto* combo = qobject_cast<const QComboBox*>(&widget); combo && !combo->isEditable())
            ComboText(*combo, metrics, texts);
    }

    // The choice a closed list shows, in the field beside its arrow.
    void ComboText(const QComboBox& combo, const QFontMetrics& metrics, std::vector<LayoutText>& texts) const
    {
        // initStyleOption is protected in QComboBox, so the option is filled by hand. The frame
        // matters because the style may take its width off the edit field.
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.frame = combo.hasFrame();
        const QRect room =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        // The current choice is measured as it stands, since an ampersand in a choice is no
        // access-key mark. Longer choices further down the list are not looked at.
        const QString shown = combo.currentText();
        AddText(combo, shown, room, metrics.size(0, shown), Qt::AlignLeft | Qt::AlignVCenter, texts);
    }

    void LabelText(const QLabel& label, const QFontMetrics& metrics, std::vector<LayoutText>& texts) const
    {
        // Plain metrics would count the tags of rich text as characters, so such labels get no
        // text entry. AutoText is decided by the text itself.
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        if (rich || label.text().isEmpty())
            return;
        // Access-key marks are drawn as such only where the label has a buddy to take the key.
        const QString shown = label.buddy() != nullptr ? Shown(label.text()) : label.text();
        const int margin = label.margin();
        const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
        // With word wrap a lack of room shows as height: a text that needs two lines of 16 px in a
        // room 16 high comes out 32 high. A single word too long for the line still comes out
        // wider than the room. Without wrap the width alone grows, apart from line breaks in the
        // text.
        const QSize size = label.wordWrap()
                               ? metrics
                                     .boundingRect(QRect(0, 0, room.width(), kUnboundedHeight),
                                                   Qt::TextWordWrap | int(label.alignment()), shown)
                                     .size()
                               : metrics.size(0, shown);
        AddText(label, shown, room, size, label.alignment(), texts);
    }

    // Shared by push buttons, check boxes and radio buttons; the caller names the style element
    // that holds the contents and how the text is aligned in it.
    void ButtonText(const QAbstractButton& button, QStyle::SubElement contents, Qt::Alignment alignment,
                    std::vector<LayoutText>& texts) const
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        QRect room = button.style()->subElementRect(contents, &option, &button);
        // The icon takes its width plus 4 px from the left. With a 16 px icon the left edge moves
        // by 20 and the right edge stays, so the room shrinks by 20.
        if (!button.icon().isNull())
            room.setLeft(room.left() + button.iconSize().width() + 4);
        const QString shown = Shown(button.text());
        AddText(button, shown, room, button.fontMetrics().size(0, shown), alignment, texts);
    }

    void ToolButtonText(const QToolButton& button, const QFontMetrics& metrics,
                        std::vector<LayoutText>& texts) const
    {
        // A tool button that shows an icon, alone or with text, gets no text entry.
        if (button.toolButtonStyle() != Qt::ToolButtonTextOnly || button.text().isEmpty())
            return;
        const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        const QString shown = Shown(button.text());
        AddText(button, shown, button.rect().adjusted(frame, frame, -frame, -frame), metrics.size(0, shown),
                Qt::AlignCenter, texts);
    }

    void BoxTitle(const QGroupBox& box, const QFontMetrics& metrics, std::vector<LayoutText>& texts) const
    {
        if (box.title().isEmpty())
            return;
        // The style places the title from this option, so alignment, flatness and the label part
        // must be set before it is asked.
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.lineWidth = 1;
        option.textAlignment = box.alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box.isFlat())
            option.features |= QStyleOptionFrame::Flat;
        // The label rectangle supplies the left edge, top and height of the room, not its width.
        // With its left at 9 in a box 200 wide, the room is 200 - 18 = 182 px.
        const QRect label =
            box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
        // The title may use the box's width but the margin it keeps on its left, on the right as well.
        const QRect room(label.left(), label.top(), box.width() - 2 * label.left(), label.height());
        const QString shown = Shown(box.title());
        AddText(box, shown, room, metrics.size(0, shown), Qt::AlignLeft | Qt::AlignVCenter, texts);
    }

    void TabTexts(const QTabBar& tabs, const QFontMetrics& metrics, std::vector<LayoutText>& texts) const
    {
        // The style's horizontal tab space is for both sides together, so half of it goes off each
        // side: 24 leaves 12 on the left and 12 on the right.
        const int padding = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs) / 2;
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (!tabs.isTabVisible(tab))
                continue;
            // Cutting the tab to the bar makes a half-scrolled tab show up as too little room. A
            // tab wholly outside the bar is left with no room at all.
            const QRect room = tabs.tabRect(tab).intersected(tabs.rect()).adjusted(padding, 0, -padding, 0);
            const QString shown = Shown(tabs.tabText(tab));
            AddText(tabs, shown, room, metrics.size(0, shown), Qt::AlignCenter, texts);
        }
    }

    // Up-down arrows: a spin box too narrow to show two digits of its own.
    static bool IsUpDown(const QAbstractSpinBox& spin)
    {
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.frame = spin.hasFrame();
        option.buttonSymbols = spin.buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown |
                             QStyle::SC_SpinBoxFrame;
        // If two zeros are 14 px wide and the style leaves a field of 4 px, the spin box counts as
        // bare arrows and CheckUpDown looks for its field.
        const QRect field =
            spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin);
        return field.width() < spin.fontMetrics().horizontalAdvance(QStringLiteral("00"));
    }

    // Coordinates are taken relative to this widget, be it the window or a scrolled page.
    const QWidget& root_;
    // Owned by MeasureWindow and handed on to the nested measurers.
    std::vector<LayoutWindow>& pages_;
    LayoutWindow window_;
};

} // namespace

// Pages are appended while the window is still being walked, so the window itself is finished last
// and has to be inserted at the front.
std::vector<LayoutWindow> MeasureWindow(const QWidget& window, const std::string& name)
{
    std::vector<LayoutWindow> pages;
    LayoutWindow top = Measurer(window, name, true, pages).Measure();
    pages.insert(pages.begin(), std::move(top));
    return pages;
}

// The window and its pages are judged one by one. A control on a scrolled page is therefore not
// compared with controls outside that page, whose coordinates differ.
std::vector<std::string> CheckWindowLayout(const QWidget& window, const std::string& name)
{
    std::vector<std::string> findings;
    for (const LayoutWindow& measured : MeasureWindow(window, name))
        for (std::string& finding : CheckLayout(measured))
            findings.push_back(std::move(finding));
    return findings;
}
