// The words a page writes beside a window's typed fields, held against the field in its shown, active window
// of the window tour, with real keys: the characters it keeps as typed (each printable character typed in
// turn), the length of text it takes, what a typed text becomes when the field is left, and each clause of
// its Keys row. A clause no check here knows fails: words written beside a field come with their check.

#include "WindowTour.h"

#include "channel/ChannelDATA.h"
#include "channel/ui/CHInfoSub.h"
#include "core/CoreHooks.h"
#include "frame/ui/SettingsPageDlg.h"
#include "frame/ui/SettingsTabDlg.h"
#include "image/LtrItems.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/HPainBaseDlg.h"
#include "support/ActiveWindow.h"
#include "support/ComboChoice.h"
#include "support/FormControls.h"
#include "support/HelpPageFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace help_field_words {

// A section of a generated page with words beside a field: its heading, its rows by their heading and the
// fields it describes (form, control).
struct WordsSection {
    std::string page;
    std::string heading;
    std::map<std::string, std::string> rows;
    std::vector<std::pair<int, int>> fields;
};

const std::vector<WordsSection>& WordsSections()
{
    static const std::vector<WordsSection> sections = [] {
        std::vector<WordsSection> found;
        static const std::regex row(R"re(<tr><th>([^<]*)</th><td>(.*)</td></tr>)re");
        ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
            WordsSection words{section.file.filename().string(), UnescapedHtml(section.heading), {}, {}};
            for (auto it = std::sregex_iterator(section.rows.begin(), section.rows.end(), row);
                 it != std::sregex_iterator(); ++it)
                words.rows[(*it)[1].str()] = (*it)[2].str();
            if (words.rows.count("Characters") + words.rows.count("Length") + words.rows.count("Typed") +
                    words.rows.count("Keys") + words.rows.count("Shows") ==
                0)
                return;
            for (int topic : section.topics)
                words.fields.emplace_back(TextIdForm(topic), topic % kTextIdControlLimit);
            found.push_back(std::move(words));
        });
        return found;
    }();
    return sections;
}

// The forms a widget stands on: each pane, page and window around it.
std::set<int> FormsOf(const QWidget& widget)
{
    std::set<int> forms;
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (const auto* pane = dynamic_cast<const HPainBaseDlg*>(parent))
            forms.insert(pane->TemplateId());
        if (const auto* controls = dynamic_cast<const ControlPane*>(parent))
            forms.insert(controls->DialogId());
        if (const auto* dialog = dynamic_cast<const TableDialog*>(parent)) {
            forms.insert(dialog->DialogId());
            forms.insert(dialog->HelpForm());
        }
    }
    return forms;
}

// The "; "-joined clauses of a row, as a reader reads them.
std::vector<std::string> ClausesOf(const std::string& html)
{
    std::vector<std::string> clauses;
    const std::string text = UnescapedHtml(html);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find("; ", start), text.size());
        clauses.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return clauses;
}

// The characters a Characters row names ("- 0-9 A-Z space"), and whether a small letter is taken as its
// capital.
struct StatedCharacters {
    std::set<char> characters;
    bool capitals = false;
    bool Holds(char c) const
    {
        const char held = capitals && std::islower(static_cast<unsigned char>(c))
                              ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                              : c;
        return characters.count(held) != 0;
    }
};

StatedCharacters CharactersOf(std::string text)
{
    StatedCharacters stated;
    const std::string note = "; a small letter is taken as its capital";
    if (text.ends_with(note)) {
        stated.capitals = true;
        text.erase(text.size() - note.size());
    }
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string token = text.substr(start, end - start);
        if (token == "space")
            stated.characters.insert(' ');
        else if (token.size() == 3 && token[1] == '-' && std::isalnum(static_cast<unsigned char>(token[0])))
            for (char c = token[0]; c <= token[2]; ++c)
                stated.characters.insert(c);
        else if (token.size() == 1)
            stated.characters.insert(token[0]);
        start = end + 1;
    }
    return stated;
}

// The windows opened while it lives, whether a responder answered them or none did.
class OpenedWindows {
public:
    OpenedWindows()
    {
        previous_ = SetMessageHook([this](int id, const std::string&, unsigned) {
            messages.push_back(id);
            return kIdOk;
        });
    }
    ~OpenedWindows() { SetMessageHook(std::move(previous_)); }
    OpenedWindows(const OpenedWindows&) = delete;
    OpenedWindows& operator=(const OpenedWindows&) = delete;
    int Count()
    {
        unanswered_ += static_cast<int>(TakeUnansweredModalRuns().size());
        return unanswered_;
    }
    std::vector<int> messages;

private:
    int unanswered_ = 0;
    MessageHook previous_;
};

// One field of a shown window and the section that describes it.
class FieldDriver {
public:
    FieldDriver(HEditBase& edit, QWidget& elsewhere, const WordsSection& section,
                const std::function<HEditBase*(const std::string& heading)>& sibling, OpenedWindows& windows)
        : edit_(edit), elsewhere_(elsewhere), section_(section), sibling_(sibling), windows_(windows)
    {
    }

    void Drive()
    {
        const std::string before = edit_.Text();
        if (const auto row = section_.rows.find("Characters"); row != section_.rows.end())
            DriveCharacters(CharactersOf(UnescapedHtml(row->second)));
        if (const auto row = section_.rows.find("Length"); row != section_.rows.end())
            DriveLength(UnescapedHtml(row->second));
        Restore(before);
        if (const auto row = section_.rows.find("Entry"); row != section_.rows.end())
            DriveEntry(UnescapedHtml(row->second));
        if (const auto row = section_.rows.find("Typed"); row != section_.rows.end())
            for (const std::string& clause : ClausesOf(row->second)) {
                SCOPED_TRACE(clause);
                DriveTypedClause(clause);
            }
        if (const auto row = section_.rows.find("Keys"); row != section_.rows.end())
            for (const std::string& clause : ClausesOf(row->second)) {
                SCOPED_TRACE(clause);
                DriveKeysClause(clause);
            }
        Restore(before);
    }

private:
    // The text typed over the field's own, the field keeping the focus.
    std::string TypeOnly(const std::string& text)
    {
        edit_.setFocus();
        edit_.selectAll();
        QTest::keyClick(&edit_, Qt::Key_Delete);
        QTest::keyClicks(&edit_, QString::fromStdString(text));
        QApplication::processEvents();
        return edit_.Text();
    }

    // The text typed over the field's own and the field left for another.
    std::string TypeAndLeave(const std::string& text)
    {
        TypeOnly(text);
        elsewhere_.setFocus();
        QApplication::processEvents();
        return edit_.Text();
    }

    void Restore(const std::string& text)
    {
        if (edit_.Text() != text)
            TypeAndLeave(text);
    }

    // Each printable character is kept as typed, alone or after a digit, exactly when the row names it; a
    // small letter the row takes as its capital shows as one once the field is left.
    void DriveCharacters(const StatedCharacters& stated)
    {
        for (int code = 0x20; code < 0x7F; ++code) {
            const char c = static_cast<char>(code);
            const std::string capital(1, static_cast<char>(std::toupper(code)));
            const auto keeps = [&](const std::string& before) {
                const std::string typed = TypeOnly(before + c);
                return typed == before + c || (stated.capitals && typed == before + capital);
            };
            const bool kept = keeps("") || keeps("1");
            EXPECT_EQ(kept, stated.Holds(c))
                << "'" << c << "' " << (kept ? "is kept" : "is refused") << ", the row says otherwise";
        }
        if (stated.capitals) {
            std::string left = TypeAndLeave("a");
            left.erase(left.find_last_not_of(' ') + 1);
            EXPECT_EQ(left, "A") << "a small letter left as it was typed";
        }
    }

    // A text longer than the row says is cut to its length.
    void DriveLength(const std::string& row)
    {
        static const std::regex length(R"re(^(?:up to|exactly) ([0-9]+) characters(?:, or none)?$)re");
        std::smatch said;
        ASSERT_TRUE(std::regex_match(row, said, length))
            << "no check holds this Length row against the field";
        const std::size_t stated = std::stoul(said[1].str());
        // A character the field keeps anywhere, where the page names them: it takes as many as the row says.
        const auto characters = section_.rows.find("Characters");
        const std::optional<StatedCharacters> kept =
            characters == section_.rows.end()
                ? std::nullopt
                : std::optional(CharactersOf(UnescapedHtml(characters->second)));
        const char c = !kept || kept->Holds('1') ? '1' : *kept->characters.rbegin();
        const std::string typed = TypeOnly(std::string(stated + 3, c));
        EXPECT_LE(typed.size(), stated) << "the field took " << typed;
        if (kept && section_.rows.count("Range") == 0) {
            EXPECT_EQ(typed.size(), stated) << "the field took " << typed;
        }
    }

    // A field that keeps any character reads its leading number when it is left, and a text holding another
    // character changes nothing.
    void DriveEntry(const std::string& entry)
    {
        if (!entry.starts_with("any text, read as "))
            return;
        EXPECT_EQ(section_.rows.count("Characters"), 0u) << "any text, and yet a Characters row";
        const std::string before = edit_.Text();
        EXPECT_EQ(TypeOnly("x#"), "x#") << "the field refused characters";
        EXPECT_EQ(TypeAndLeave(before.substr(0, 3) + "x"), before)
            << "a text with a letter changed the field";
    }

    void DriveTypedClause(const std::string& clause)
    {
        static const std::regex samples(R"re(^(?:[A-Z0-9.]+ gives [^,]+)(?:, [A-Z0-9.]+ gives [^,]+)*$)re");
        static const std::regex bounds(
            R"re(^a number beyond the range becomes the nearer bound \((.+)\), a text that is no number \((\S+)\) the lower one$)re");
        static const std::regex pasted(
            R"re(^a pasted text of other characters \((\S+)\) is refused, and the tone shows as it was$)re");
        static const std::regex tones(
            R"re(^C and any CTCSS tone of (\S+) to (\S+) Hz at 0\.1 Hz \(one beyond becomes the nearer end\), or D and any DCS code of (\S+) to (\S+) with N or I( \(B: either polarity\))?$)re");
        static const std::regex transmit(
            R"re(^the TX frequency becomes the typed frequency plus Default Split \(Miscellaneous\), kept to the band without a message of its own(, and a transmit side that was off is switched on)?$)re");
        std::smatch said;
        if (std::regex_match(clause, said, bounds)) {
            DriveSamples(said[1].str());
            const auto range = section_.rows.find("Range");
            ASSERT_NE(range, section_.rows.end()) << "the lower bound of no range";
            EXPECT_EQ(TypeAndLeave(said[2].str()), range->second.substr(0, range->second.find(' ')));
        } else if (std::regex_match(clause, said, pasted)) {
            const std::string before = edit_.Text();
            QApplication::clipboard()->setText(QString::fromStdString(said[1].str()));
            edit_.setFocus();
            edit_.selectAll();
            QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
            elsewhere_.setFocus();
            QApplication::processEvents();
            EXPECT_EQ(edit_.Text(), before) << "the paste changed the field";
        } else if (std::regex_match(clause, samples)) {
            DriveSamples(clause);
        } else if (std::regex_match(clause, said, tones)) {
            for (const auto& [typed, shown] :
                 {std::pair("C" + said[1].str(), "C-" + said[1].str()),
                  std::pair("C" + said[2].str(), "C-" + said[2].str()),
                  std::pair("D" + said[3].str() + "N", "D-" + said[3].str() + "N"),
                  std::pair("D" + said[4].str() + "I", "D-" + said[4].str() + "I")})
                EXPECT_EQ(TypeAndLeave(typed), shown) << "typed " << typed;
            if (said[5].matched) {
                EXPECT_EQ(TypeAndLeave("D023B"), "D-023B");
            }
        } else if (clause == "the encode tone takes the typed tone too (a B code as N)") {
            HEditBase* encode = Sibling("Dec", "Enc");
            ASSERT_NE(encode, nullptr) << "no encode field";
            for (const auto& [typed, shown] :
                 {std::pair("C100.5", "C-100.5"), std::pair("D023B", "D-023N")}) {
                TypeAndLeave(typed);
                EXPECT_EQ(encode->Text(), shown) << "typed " << typed;
            }
        } else if (std::regex_match(clause, said, transmit)) {
            DriveTransmitFollows(said[1].matched);
        } else {
            ADD_FAILURE() << "no check holds this Typed clause against the field";
        }
    }

    // Each "X gives Y" of the text, typed and left.
    void DriveSamples(const std::string& text)
    {
        static const std::regex sample(R"re(([A-Z0-9.]+) gives ([^,;)]+))re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), sample); it != std::sregex_iterator();
             ++it)
            EXPECT_EQ(TypeAndLeave((*it)[1].str()), (*it)[2].str()) << "typed " << (*it)[1].str();
    }

    // The field of the same window whose heading is this one's with a word for another ("Enc" for "Dec"),
    // the receive side's word (RX) for the transmit side's with it or not.
    HEditBase* Sibling(const std::string& word, const std::string& other) const
    {
        const auto replaced = [](std::string heading, const std::string& from, const std::string& to) {
            if (const std::size_t at = heading.rfind(from); at != std::string::npos)
                heading.replace(at, from.size(), to);
            return heading;
        };
        const std::string heading = replaced(section_.heading, word, other);
        if (heading == section_.heading)
            return nullptr;
        if (HEditBase* found = sibling_(heading))
            return found;
        return sibling_(replaced(heading, "RX", "TX"));
    }

    // A typed receive frequency puts the transmit frequency at the default split above it (the split is
    // set for the check), and switches a transmit side that was off on where the clause says so.
    void DriveTransmitFollows(bool switchesOn)
    {
        HEditBase* transmit = Sibling("RX", "TX");
        ASSERT_NE(transmit, nullptr) << "no TX field";
        Byte* image = CurrentDocumentImage();
        ASSERT_NE(image, nullptr);
        const int split = GetDefaultSplit(image);
        SetDefaultSplit(image, 1); // 0.1 MHz
        const double before = std::stod(edit_.Text());
        for (const double typed : {before + 1.0, before - 1.0}) {
            char text[32];
            std::snprintf(text, sizeof text, "%.5f", typed);
            const double received = std::stod(TypeAndLeave(text));
            if (std::abs(received - before) < 1e-6)
                continue; // the band's edge: the other way
            EXPECT_NEAR(std::stod(transmit->Text()), received + 0.1, 1e-6) << "typed " << text;
            break;
        }
        if (switchesOn) {
            TypeAndLeave(edit_.Text());
            EXPECT_NE(transmit->Text(), "---.-----") << "the transmit side stayed off";
        }
        // Typed beyond the band: the receive side says so once; the transmit side, a split above it, stops
        // at the same edge without a word.
        int warnings = 0;
        MessageHook previous = SetMessageHook([&](int id, const std::string&, unsigned) {
            warnings += id == kOutOfFrequencyRangeMessage ? 1 : 0;
            return static_cast<int>(kIdOk);
        });
        const std::string edge = TypeAndLeave("999");
        SetMessageHook(std::move(previous));
        EXPECT_EQ(transmit->Text(), edge) << "the transmit side left the band";
        EXPECT_EQ(warnings, 1);
        SetDefaultSplit(image, split);
    }

    void Press(const std::string& input)
    {
        edit_.setFocus();
        QApplication::processEvents();
        if (input == "Space")
            QTest::keyClick(&edit_, Qt::Key_Space);
        else if (input == "Enter")
            QTest::keyClick(&edit_, Qt::Key_Return);
        else if (input == "F3")
            QTest::keyClick(&edit_, Qt::Key_F3);
        else if (input == "a double click")
            QTest::mouseDClick(&edit_, Qt::LeftButton, Qt::NoModifier, edit_.rect().center());
        else if (input == "a click")
            QTest::mouseClick(&edit_, Qt::LeftButton, Qt::NoModifier, edit_.rect().center());
        else
            ADD_FAILURE() << "no input " << input;
        QApplication::processEvents();
    }

    // Space until the field shows a text the check takes; false when it never does.
    bool SpaceUntil(const std::function<bool(const std::string&)>& wanted)
    {
        for (int press = 0; press < 6 && !wanted(edit_.Text()); ++press)
            Press("Space");
        return wanted(edit_.Text());
    }

    void DriveKeysClause(const std::string& clause)
    {
        static const std::regex inputs(
            R"re(^((?:Space|Enter|F3|a double click|a click)(?:(?:, | and )(?:Space|Enter|F3|a double click|a click))*): (.+)$)re");
        static const std::regex separator(R"re(, | and )re");
        std::smatch named;
        ASSERT_TRUE(std::regex_match(clause, named, inputs))
            << "no check holds this Keys clause against the field";
        const std::string list = named[1].str();
        for (auto it = std::sregex_token_iterator(list.begin(), list.end(), separator, -1);
             it != std::sregex_token_iterator(); ++it) {
            SCOPED_TRACE(it->str());
            DriveEffect(it->str(), named[2].str());
        }
    }

    void DriveEffect(const std::string& input, const std::string& effect)
    {
        static const std::regex kinds(
            R"re(^none, CTCSS \((\S+)\) and DCS \((\S+)\) in turn(, on both sides)?$)re");
        static const std::regex picker(
            R"re(^pick (?:the tone or code|a standard tone|it) from a list(?: \(not while none\)| of .*)?$)re");
        static const std::regex polarity(
            R"re(^the DCS code's polarity, (.+) in turn(, the encode code's with it \(B as N\))?$)re");
        std::smatch said;
        if (std::regex_match(effect, said, kinds)) {
            HEditBase* encode = said[3].matched ? Sibling("Dec", "Enc") : nullptr;
            ASSERT_TRUE(!said[3].matched || encode != nullptr) << "no encode field";
            ASSERT_TRUE(SpaceUntil([](const std::string& text) { return text == "------"; }));
            for (const std::string& shown : {said[1].str(), said[2].str(), std::string("------")}) {
                Press(input);
                EXPECT_EQ(edit_.Text(), shown);
                if (encode != nullptr) {
                    EXPECT_EQ(encode->Text(), shown) << "the other side";
                }
            }
        } else if (std::regex_match(effect, said, picker)) {
            // On none the list stays shut, where the clause says so.
            const bool notWhileNone = effect.find("(not while none)") != std::string::npos;
            if (notWhileNone) {
                ASSERT_TRUE(SpaceUntil([](const std::string& text) { return text == "------"; }));
                const int before = windows_.Count();
                Press(input);
                EXPECT_EQ(windows_.Count(), before) << "a list opened on none";
                SpaceUntil([](const std::string& text) { return text != "------"; });
            }
            const int before = windows_.Count();
            Press(input);
            EXPECT_GT(windows_.Count(), before) << "no list opened";
        } else if (std::regex_match(effect, said, polarity)) {
            DrivePolarity(input, said[1].str(), said[2].matched);
        } else {
            ADD_FAILURE() << "no check holds this effect against the field: " << effect;
        }
    }

    // On a DCS code, each press shows the next polarity letter of the stated ones; where it says so the
    // encode field the same code with B as N.
    void DrivePolarity(const std::string& input, const std::string& letters, bool encodeFollows)
    {
        static const std::regex separator(R"re(, | and )re");
        std::vector<std::string> order;
        for (auto it = std::sregex_token_iterator(letters.begin(), letters.end(), separator, -1);
             it != std::sregex_token_iterator(); ++it)
            order.push_back(it->str());
        HEditBase* encode = encodeFollows ? Sibling("Dec", "Enc") : nullptr;
        ASSERT_TRUE(!encodeFollows || encode != nullptr) << "no encode field";
        ASSERT_TRUE(SpaceUntil([](const std::string& text) { return text.starts_with("D-"); }));
        for (std::size_t press = 0; press < order.size(); ++press) {
            const std::string before = edit_.Text();
            const auto at = std::find(order.begin(), order.end(), before.substr(before.size() - 1));
            ASSERT_NE(at, order.end()) << before;
            const std::string next = at + 1 == order.end() ? order.front() : *(at + 1);
            Press(input);
            const std::string code = before.substr(0, before.size() - 1);
            EXPECT_EQ(edit_.Text(), code + next);
            if (encode != nullptr) {
                EXPECT_EQ(encode->Text(), code + (next == "B" ? "N" : next)) << "the encode side";
            }
        }
    }

    HEditBase& edit_;
    QWidget& elsewhere_;
    const WordsSection& section_;
    std::function<HEditBase*(const std::string& heading)> sibling_;
    OpenedWindows& windows_;
};

// A field that only shows a value: no one types into it, and its text has the form the row gives after "as"
// ("as 20YY/MM/DD": the letters stand for digits).
void DriveShows(const HEditBase& edit, const std::string& said)
{
    EXPECT_FALSE(edit.isEnabled()) << "the field takes typing";
    static const std::regex form(R"re( as ([^;]+);)re");
    std::smatch pattern;
    if (!std::regex_search(said, pattern, form))
        return;
    std::string expression;
    const std::string written = pattern[1].str();
    for (std::size_t at = 0; at < written.size(); ++at) {
        const char c = written[at];
        if (c == 'Y' || c == 'M' || c == 'D')
            expression += "[0-9]";
        else if (c == 'N')
            expression += "[0-9]+";
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ')
            expression += c;
        else
            expression += std::string("\\") + c;
    }
    EXPECT_TRUE(std::regex_match(edit.Text(), std::regex(expression)))
        << "the field shows " << edit.Text() << ", not " << written;
}

// The window as a person readies it for its fields: in the main window the channel detail shows channel 1,
// taken into use.
void Ready(QWidget& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        auto* detail = dynamic_cast<CCHInfoSub*>(widget);
        if (detail == nullptr || !detail->isVisible())
            continue;
        Byte* image = CurrentDocumentImage();
        if (image == nullptr)
            continue;
        ChannelDATA(image, 0).SetPresent(true);
        if (auto* listNo = qobject_cast<QComboBox*>(detail->Controls().GetWidget(kIdcChListNo)))
            combo_choice::ChooseWithMouse(*listNo, 0);
    }
}

// The fields of the window that a words section describes, each driven once.
void DriveWindow(QWidget& window, std::set<const WordsSection*>& driven, std::set<const WordsSection*>& seen)
{
    Ready(window);
    QLineEdit elsewhere(&window);
    elsewhere.show();
    OpenedWindows windows;
    // Cancel every list a key opens.
    const auto edits = window.findChildren<HEditBase*>();
    const auto fieldOf = [&](int form, int control) -> HEditBase* {
        for (HEditBase* edit : edits)
            if (ControlIdOfWidget(edit) == control && FormsOf(*edit).count(form) != 0)
                return edit;
        return nullptr;
    };
    for (const WordsSection& section : WordsSections()) {
        for (const auto& [form, control] : section.fields) {
            HEditBase* edit = fieldOf(form, control);
            if (edit == nullptr || driven.count(&section) != 0)
                continue;
            seen.insert(&section);
            ShowTabOf(window, *edit);
            if (const auto shows = section.rows.find("Shows");
                shows != section.rows.end() && edit->isVisible()) {
                SCOPED_TRACE(section.page + ": " + section.heading);
                driven.insert(&section);
                DriveShows(*edit, UnescapedHtml(shows->second));
                continue;
            }
            if (!edit->isVisible() || !edit->isEnabled())
                continue;
            SCOPED_TRACE(section.page + ": " + section.heading);
            driven.insert(&section);
            const auto sibling = [&, form = form](const std::string& heading) -> HEditBase* {
                for (const WordsSection& other : WordsSections())
                    if (other.heading == heading)
                        for (const auto& [otherForm, otherControl] : other.fields)
                            if (otherForm == form)
                                if (HEditBase* found = fieldOf(otherForm, otherControl))
                                    return found;
                return nullptr;
            };
            FieldDriver(*edit, elsewhere, section, sibling, windows).Drive();
        }
    }
}

TEST(HelpFieldWords, EachFieldTakesWhatItsWordsSay)
{
    TourWorld world;
    std::set<const WordsSection*> driven;
    std::set<const WordsSection*> seen;
    for (const TourStop& stop : TourStops())
        stop.run([&](const std::string&, QWidget& window) {
            ASSERT_TRUE(ShowActive(window));
            DriveWindow(window, driven, seen);
        });
    EXPECT_GT(driven.size(), 50u);
    // Every typed field some window of the tour shows (a section with Keys is a grid's column or a field with
    // keys of its own; a grid's part has a Place: the grid sweep's).
    for (const WordsSection& section : WordsSections())
        if (seen.count(&section) == 0 && section.rows.count("Characters") != 0 &&
            section.rows.count("Keys") == 0 && section.rows.count("Place") == 0)
            ADD_FAILURE() << section.page << ": " << section.heading << " was never shown";
    // Every field that only shows a value was read.
    for (const WordsSection& section : WordsSections()) {
        if (section.rows.count("Shows") != 0 && seen.count(&section) != 0) {
            EXPECT_EQ(driven.count(&section), 1u)
                << section.page << ": " << section.heading << " was never read";
        }
    }
}

} // namespace help_field_words
