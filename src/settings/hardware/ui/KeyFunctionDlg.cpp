/*
 * Describes the two key-function dialogs as control tables and connects them to a
 * KeyFunctionEngine that does the list, load and save work. A form pairs with one set of key
 * parameters, and the protected constructor hands both on: the form to the base page, the
 * parameters with the image to the engine. The lists are prepared first, then the stored functions
 * are loaded and hold blocking is applied; combo events go through the base class before they
 * reach the engine. OK lets the engine save ahead of the base class. The mobile dialog inherits
 * this flow and replaces the form, the parameters and the restriction object.
 */
#include "settings/hardware/ui/KeyFunctionDlg.h"

#include "share/HtmlText.h"
#include "share/ui/PageSupport.h"

namespace {

constexpr int kPortableFormId = 358;
constexpr int kMobileFormId = 606;
constexpr const char* kKeyFunctionSection = "KeyFunction"; // shared by both dialogs
constexpr int kPressColumn = kFieldColumn;
constexpr int kHoldColumn = kUnitColumn;

// Line 0 holds the column headings; each key is a line of label, press combo and press-and-hold combo.
#define RD_KEY_LINE(line, label, text, press, hold)                                                          \
    {label, ControlKind::Label, text, line, kLabelColumn, kNoGroup},                                         \
        {press, ControlKind::Combo, "", line, kPressColumn, kNoGroup},                                       \
    {                                                                                                        \
        hold, ControlKind::Combo, "", line, kHoldColumn, kNoGroup                                            \
    }

// A single ampersand in a label marks the access key, so "Press && Hold" doubles it to show one
// literal ampersand.
#define RD_KEY_HEADINGS                                                                                      \
    {kIdcKeyNameHeading, ControlKind::Label, "Key Name", 0, kLabelColumn, kNoGroup},                         \
        {kIdcPressHeading, ControlKind::Label, "Press", 0, kPressColumn, kNoGroup},                          \
    {                                                                                                        \
        kIdcPressHoldHeading, ControlKind::Label, "Press && Hold", 0, kHoldColumn, kNoGroup                  \
    }

// The line passed in has to be the one after the last key, 12 for the portable table and 13 for
// the mobile one; 0, 1 and 2 are the buttons' places on it.
#define RD_KEY_BUTTONS(line)                                                                                 \
    {kHelpButtonId, ControlKind::PushButton, "Help", line, 0, kNoGroup},                                     \
        {kIdOk, ControlKind::PushButton, "OK", line, 1, kNoGroup},                                           \
    {                                                                                                        \
        kIdcCancelButton, ControlKind::PushButton, "Cancel", line, 2, kNoGroup                               \
    }

// The ids follow a pattern: press is label plus 100 and hold is press plus 16, so label 2008 goes
// with 2108 and 2124. This table leaves out 2006 and 2007, so ids do not follow the line numbers
// here.
const ControlRow kPortableControls[] = {
    RD_KEY_HEADINGS,
    RD_KEY_LINE(1, 2001, "&Top SEL", 2101, 2117),
    RD_KEY_LINE(2, 2002, "Side&1", 2102, 2118),
    RD_KEY_LINE(3, 2003, "Side&2", 2103, 2119),
    RD_KEY_LINE(4, 2004, "&EXT MIC", 2104, 2120),
    RD_KEY_LINE(5, 2005, "E&XT MIC 2", 2105, 2121),
    RD_KEY_LINE(6, 2008, "&A", 2108, 2124),
    RD_KEY_LINE(7, 2009, "&B", 2109, 2125),
    RD_KEY_LINE(8, 2010, "&C", 2110, 2126),
    RD_KEY_LINE(9, 2011, "&D", 2111, 2127),
    RD_KEY_LINE(10, 2012, "&*", 2112, 2128),
    RD_KEY_LINE(11, 2013, "&#", 2113, 2129),
    RD_KEY_BUTTONS(12),
};

// The ids overlap the portable table's but stand for other keys: 2009 is "B" there and "MIC C"
// here. An id therefore means something only together with its own form and key parameters.
const ControlRow kMobileControls[] = {
    RD_KEY_HEADINGS,
    RD_KEY_LINE(1, 2001, "&Up", 2101, 2117),
    RD_KEY_LINE(2, 2002, "&Down", 2102, 2118),
    RD_KEY_LINE(3, 2003, "P&1", 2103, 2119),
    RD_KEY_LINE(4, 2004, "P&2", 2104, 2120),
    RD_KEY_LINE(5, 2005, "P&3", 2105, 2121),
    RD_KEY_LINE(6, 2006, "P&4", 2106, 2122),
    RD_KEY_LINE(7, 2007, "MIC &A", 2107, 2123),
    RD_KEY_LINE(8, 2008, "MIC &B", 2108, 2124),
    RD_KEY_LINE(9, 2009, "MIC &C", 2109, 2125),
    RD_KEY_LINE(10, 2010, "MIC &D", 2110, 2126),
    RD_KEY_LINE(11, 2011, "MIC &*", 2111, 2127),
    RD_KEY_LINE(12, 2012, "MIC &#", 2112, 2128),
    RD_KEY_BUTTONS(13),
};

#undef RD_KEY_LINE
#undef RD_KEY_HEADINGS
#undef RD_KEY_BUTTONS

const SettingsPageForm kPortableForm{
    .tables = {.name = "KeyFunction",
               .formId = kPortableFormId,
               .controls = kPortableControls,
               .restrictions = KeyFunctionRestrictionTable,
               .ruleGates = &KeyFunctionRuleGates,
               .choiceVariants = &KeyFunctionChoiceVariants},
    .placementSection = kKeyFunctionSection,
    .caption = "Key Function",
};

// The controls, restrictions, rule gates and choice variants here all belong to the mobile id set;
// mixing in a portable table would apply its entries to different keys.
const SettingsPageForm kMobileForm{
    .tables = {.name = "KeyFunctionM",
               .formId = kMobileFormId,
               .controls = kMobileControls,
               .restrictions = KeyFunctionRestrictionTableM,
               .ruleGates = &KeyFunctionRuleGatesM,
               .choiceVariants = &KeyFunctionChoiceVariantsM},
    .placementSection = kKeyFunctionSection,
    .caption = "Key Function",
};

} // namespace

CKeyFunctionDlg::CKeyFunctionDlg(Byte* image, QWidget* parent)
    : CKeyFunctionDlg(kPortableForm, PortableKeyParams(), image, parent)
{
}

// Form and params must describe the same radio kind, since both refer to keys by the same id
// numbers. The empty factory means the page brings no widgets of its own, and the engine is built
// after the base class.
CKeyFunctionDlg::CKeyFunctionDlg(const SettingsPageForm& form, const KeyDialogParams& params, Byte* image,
                                 QWidget* parent)
    : SettingsPageDlg(form, image, ControlWidgetFactory(), parent), engine_(params, image)
{
}

void CKeyFunctionDlg::AttachSpecialControls()
{
    engine_.PrepareKeyFunctionLists(Controls());
}

// Loading comes first and collects the combos it could not fill in a local list, which is then
// handed to the frame. CreateRestraction is virtual, so the mobile dialog loads under its own
// restrictions through this same code.
void CKeyFunctionDlg::RunDependentHandlers()
{
    const std::unique_ptr<CRestraction> restraction = CreateRestraction();
    InvalidControlList invalid;
    engine_.LoadKeyFunctions(Controls(), restraction.get(), invalid);
    // The frame blanks them last, after the restrictions: a key whose function is not offered shows nothing.
    for (int controlId : invalid)
        Frame().AddInvalidControl(controlId);
    // Runs after the load, so that it works on the functions the combos now hold and not on their
    // earlier contents.
    engine_.ApplyHoldBlocking(Controls());
}

void CKeyFunctionDlg::OnOK()
{
    // The engine takes no controls here: it saves from the state it kept while the combos changed.
    // It has to run before the base class completes the OK.
    engine_.SaveKeyFunctions();
    SettingsPageDlg::OnOK();
}

void CKeyFunctionDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class sees the event first. Only a changed selection and an arriving focus go on to
    // the engine; the focus case collects into focusInvalid_, which is not passed to the frame.
    SettingsPageDlg::OnCommand(controlId, event);
    if (event == ControlEvent::SelChange)
        engine_.OnKeyComboSelChange(Controls(), controlId);
    else if (event == ControlEvent::SetFocus)
        engine_.OnKeyComboSetFocus(Controls(), controlId, focusInvalid_);
}

std::unique_ptr<CRestraction> CKeyFunctionDlg::CreateRestraction()
{
    return std::make_unique<CKeyFunctionDlg_Restraction>(&Controls(), Image());
}

int CKeyFunctionDlg::HelpGroup() const
{
    // The two possible results are 0 for list kind 0 and 1 for any other kind.
    return engine_.listKind != 0 ? 1 : 0;
}

std::string CKeyFunctionDlg::RenderCaptionHeader(const Byte* /*image*/, int columns)
{
    const std::string span = std::to_string(columns);
    std::string out = "<colgroup span=\"" + span + "\"></colgroup>\n";
    {
        // The block ends the title's row and cell before the heading row below is started, so the
        // two rows do not nest.
        HtmlTag row(out, "tr");
        HtmlTag cell(out, "th", "colspan=\"" + span + "\"");
        out += "[" + TextToHtml(PrintCaption()) + "]";
    }
    HtmlTag row(out, "tr");
    for (int heading : {kIdcKeyNameHeading, kIdcPressHeading, kIdcPressHoldHeading}) {
        HtmlTag cell(out, "th");
        // The headings are read from the live controls, so the printout carries the same text as
        // the dialog.
        out += TextToHtml(Controls().GetDlgItemText(heading));
    }
    return out;
}

CKeyFunctionDlgM::CKeyFunctionDlgM(Byte* image, QWidget* parent)
    : CKeyFunctionDlg(kMobileForm, MobileKeyParams(), image, parent)
{
}

std::unique_ptr<CRestraction> CKeyFunctionDlgM::CreateRestraction()
{
    return std::make_unique<CKeyFunctionDlgM_Restraction>(&Controls());
}

const PageTables& KeyFunctionTables()
{
    return kPortableForm.tables;
}

const PageTables& KeyFunctionTablesM()
{
    return kMobileForm.tables;
}

std::unique_ptr<TableDialog> CreateKeyFunctionDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CKeyFunctionDlg>(image, parent);
}

std::unique_ptr<TableDialog> CreateKeyFunctionDlgM(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CKeyFunctionDlgM>(image, parent);
}
