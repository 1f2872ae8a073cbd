#pragma once
// The texts the user sees, by text id (share/TextIds.h), in English or from the loaded language file.
//
// Every text is written in English in the program. A language file item replaces an English text only
// under its id and only where its "base" equals that English text, so one id can serve a whole option
// table or menu. Items may carry a separate text for printing. Texts are UTF-8 throughout. Language-file
// texts are data: they are never used as format strings.
//
// The maps are filled and emptied on the UI thread (language start-up and the Language dialog), never while
// a radio operation runs; look-ups may come from any thread in between.

#include "image/OptionTable.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// g_printMode (look-ups prefer print texts while the print document is built) and g_printCachesInvalid
// (set when a language file is loaded, so every cached printed fragment is rebuilt) are program-wide.
#include "core/ProgramGlobals.h"

// One language file item: the English text it replaces, the screen text and the print text (either may be
// empty).
struct LangTableItem {
    std::string base;
    std::string string;
    std::string print;
};

// The items of one text id.
class RID_node {
public:
    virtual ~RID_node() = default;
    // The screen (or print) text of the item whose base equals the key without its surrounding blanks; false
    // when there is none or its text is empty.
    virtual bool GetScreenText(const std::string& key, std::string& out) const = 0;
    virtual bool GetPrintText(const std::string& key, std::string& out) const = 0;
};

class RID_node_single : public RID_node {
public:
    explicit RID_node_single(LangTableItem item) : item_(std::move(item)) {}
    bool GetScreenText(const std::string& key, std::string& out) const override;
    bool GetPrintText(const std::string& key, std::string& out) const override;

private:
    LangTableItem item_;
};

// Several items keyed by base; of two items with one base the later one counts.
class RID_node_plural : public RID_node {
public:
    explicit RID_node_plural(const std::vector<LangTableItem>& items);
    bool GetScreenText(const std::string& key, std::string& out) const override;
    bool GetPrintText(const std::string& key, std::string& out) const override;

private:
    std::unordered_map<std::string, LangTableItem> items_;
};

// No items: no node; one: a single node; more: a plural node.
std::unique_ptr<RID_node> CreateRIDNode(const std::vector<LangTableItem>& items);

// Text id -> the items of the loaded language file.
extern std::unordered_map<int, std::unique_ptr<RID_node>> g_languageTexts;
// Common word id (70000-70045) -> the word, filled by InitCommonWordTable.
extern std::map<int, LangTableItem> g_commonWordTexts;

// The 46 common words, value 70000 + position ("OK" 70000 ... "Sys" 70045), ended by value -1.
constexpr int kCommonWordFirstId = 70000;
constexpr int kCommonWordCount = 46;
extern ST_DISPDATA CommonWordTable[kCommonWordCount + 1];

// Items of a file, listed per text id in file order; installs one node per id.
using LanguageItemLists = std::map<int, std::vector<LangTableItem>>;
void InstallLanguageTexts(const LanguageItemLists& lists);

// Empties the text map and the common words.
void ClearLanguageTables();
// Fills the common words from CommonWordTable.
void InitCommonWordTable();

// The language text of the id for the English text. The never-translated forms answer with the English text
// itself. While printing, an item's print text is preferred to its screen text.
bool LookupLanguageText(int textId, const std::string& english, std::string& out);

// A program's own built-in texts, looked up before the shared table: the companion programs give some
// string ids texts other than RD482's. Set once at start-up, before any look-up; the table must live as
// long as the program (a static table). An empty span removes it.
struct ProgramString {
    int id;
    const char* text;
};
void SetProgramStringTable(std::span<const ProgramString> table);

// The built-in English text of a string id (the program's own table first); empty when the id has none.
std::string LoadBuiltInString(int stringId);
// The built-in text of the string id, replaced by its language text when the file has one. Ids that only a
// language file knows need items with an empty base.
std::string LoadLanguageString(int stringId);
// The built-in text is not empty and the language file has a text for it.
bool HasLanguageText(int stringId);

// The word's language text when it is a common word the file translates, else the word.
std::string TranslateCommonWord(const std::string& word);
// A text made of one common word and signs, digits or blanks ("100 msec"), with the word translated; nothing
// when the text holds no such word or the file does not translate it.
std::optional<std::string> TranslateByCommonWord(const std::string& text);

// Option tables keep their English texts in text2, so switching languages translates from English again.
// Both calls remember the table as it was before it was first localised, for RestoreLocalizedTables: they
// are for the program's own tables, which live as long as it does. A text made on the fly is localised with
// LocalizeText.
// Copies every text into text2, unless a row already has a text2.
void SaveOriginalTexts(ST_DISPDATA* table);
// Translates text2 of every row (or one row) into text under the id, through the common words where the id
// has no item (while printing, an item's print text is preferred).
void LocalizeTable(ST_DISPDATA* table, int textId);
void LocalizeTableRow(ST_DISPDATA& row, int textId);
// One English text localised like a one-row table.
std::string LocalizeText(const std::string& english, int textId);
// Puts every table that SaveOriginalTexts or LocalizeTable touched back as it was before, and forgets them;
// tests call it after each test so no test sees another's language.
void RestoreLocalizedTables();

// A fixed English word of cells, combos and labels ("Disable", "CH", "RX") in the loaded language (its print
// text while printing). Like every text, it is escaped once, by the renderer that puts it on the page.
std::string TranslateFixedText(const std::string& word);
