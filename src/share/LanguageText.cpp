/*
 * Finds the shown text for the program's English messages and option tables. LookupLanguageText
 * asks the nodes in g_languageTexts by text id; for table rows TranslateByCommonWord tries the
 * common words next, and the English text stays when both fail. Tables are changed in place: text2
 * keeps the English lookup key, text receives the result, and RestoreLocalizedTables puts back
 * what was remembered. A language change has an order: ClearLanguageTables, which also empties the
 * common words, then InitCommonWordTable and InstallLanguageTexts, and SaveOriginalTexts for a
 * table with empty text2 before LocalizeTable.
 */
#include "share/LanguageText.h"

#include "share/TextIds.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>

namespace {

struct BuiltInString {
    int id;
    const char* text;
};

// The program's own English texts, by string id: what every message shows without a language file.
constexpr BuiltInString kBuiltInStrings[] = {
    {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {106, "The File's attribute is Read_Only.\nFile Name = "},
    {109, "Out of Frequency Range!"},
    {110, "Problem writing to file.\nFile Name = "},
    {104, "There may be possibility to have fatal damage to the radio control when using the Engineer Mode.\n"
          "Norvane does not have any responsibility for the defected radio by using Engineer Mode."},
    {105,
     "There may be possibility to have fatal damage to the radio control when using the Manufacture Mode.\n"
     "Norvane does not have any responsibility for the defected radio by using Manufacture Mode."},
    {102, "Do you want to save changes ?"},
    {111, "Caution"},
    {112, "This baud rate is not recommended.\nWhen this setting is used, the programming may not be able to "
          "complete successfully.\nIn the worst case, the programming data may be damaged and broken."},
    {114, "Switch the mobile radio OFF before PC is shut down or disconnected the USB cable.\n(It will be "
          "switched the radio to transmit.)"},
    {32920, "File Convert is Completed."},
    {32921,
     "The \"Programming Password\" is required when you upload or download the radio data.\nYou cannot "
     "upload or download the radio data without the Password.\n\nWhen the \"Programming Password\" is set "
     "\"Enable\", it is strongly recommended to save the data file of the target radio and to make a copy "
     "of the password."},
    {32922, "Programming password have been set to "},
    {33050, "No Priority CH!"},
    {33051, "No Active CH!"},
    {33024, "FCC Rule Caution!\nYour Data includes some Wide bandwidth CHs in 150 - 174 MHz or 421 - 512 MHz "
            "band.\nAfter Jan.1, 2013, You must change their CHs to Narrow bandwidth.\nDo you change them to "
            "Narrow bandwidth before downloading?\n(No: they are downloaded as they are.)"},
    {33025,
     "FCC Rule Caution!\nYour Data includes some Wide bandwidth CHs in 150 - 174 MHz or 421 - 512 MHz "
     "band.\nAfter Jan.1, 2013, You must change their CHs to Narrow bandwidth.\nSo, the Wide bandwidth CHs "
     "in your data was changed to Narrow bandwidth automatically.\n"},
    {33026, "Do you start downloading them?\n"},
    {33027, "Download"},
    {33052, "Please wait..."},
    {33053, "File Not Found"},
    {33055,
     "File Not Found!\nThere is no corresponding alignment file.\nUpdate the RD482 PC programming software."},
    {33054,
     "Normally it does not need to align this parameter.\n\nIt is strongly recommended to align only by "
     "technicians\nwho are experienced with the circuitry and fully equipped for repair and "
     "alignment.\n\nContinue this alignment?"},
    {33056, "Do you finish Alignment feature?"},
    {33058, "Can not execute"},
    {33059, "Cmd Request Error!"},
    {33060, "Tune Set Error!"},
    {33061, "Save changes to"},
    {33057,
     "If \"1 Goup Mode\" is changed to Enable\" ,\nit will be changed the Group Status of all groups to "
     "\"Conventional\"."},
    {33302, "There is a possibility of the garble. \nDo you continue?"},
    {33304, "There is no corresponding default file.\nIt needs to update the RD482 programming software."},
    {33305, "It doesn't need maintenance."},
    {33306, "Could you start maintenance?"},
    {61697, "Failed to open document.\nFile Name = "},
    {57356, "F2 for Next CH   F5 for Previous CH"},
    // Our own messages, in a range the string table leaves free.
    {34001, "The MDC1200 setup type was changed.\nThe System No. of every MDC1200 channel was reset."},
    {34002, "The language file could not be loaded; the current language stays.\nFile Name = "},
    {34003, "The dialog could not be opened."},
    {34300, "This file is the default file of a radio model: File New, Upload and Radio Data Recovery start "
            "from it, so it is never overwritten.\nPlease save under another file name.\nFile Name = "},
    {34250, "A tone cannot be stored with the tone table's frequency constant: it was stored as not set."},
    {34160, "The \"Programming Password\" must be exactly six hexadecimal digits (0-9, A-F) while it is "
            "enabled."},
    {34161, "A \"Custom Type Code\" field holds a character that is not a hexadecimal digit (0-9, A-F)."},
    {34162, "The \"Serial Number\" cannot be stored: it needs a digit, a letter B-N or Q-S, then six "
            "digits."},
    {34240, "The radio cannot count these 2-Tone tones with its tone word scale; they were stored as not "
            "usable (0xFFFF). Tone: "},
    {34241, "A DTMF page code must be exactly three DTMF digits, and \"###\" marks no code. Check "},
    {34270,
     "The alignment backup file cannot be read, so the radio still holds the test channels.\nRetry reads "
     "it again; Cancel ends the alignment without writing to the radio and keeps the file.\nFile Name = "},
    {34271,
     "The alignment could not be ended in the radio. The radio's data from before the alignment is kept "
     "in its backup file.\nRetry tries again; Cancel closes the alignment.\nFile Name = "},
    // The radio link's progress texts and result messages.
    {107, "Error"},
    {115, "(Mobile) Please wait...\n\n(Portable) Switch Radio ON, then start uploading."},
    {116, "(Mobile) Please wait...\n\n(Portable) Switch Radio ON, then start downloading."},
    {117, "(Mobile) Please wait...\n\n(Portable) Switch Radio ON, then start preparing for alignment."},
    {32905, "Switch Radio ON, then start uploading"},
    {32906, "Switch Radio ON, then start downloading"},
    {32907, "Now, Uploading... Please Wait."},
    {32908, "Now, Downloading... Please Wait."},
    {32909, "Port Open Error!"},
    {32910, "Time Out Error"},
    {32911, "Communication Error"},
    {32912, "Product Type Error!"},
    {32913, "Password is Mismatched!"},
    {32914, "Communication Error"},
    {32915, "Upload is Completed!"},
    {32916, "Download is Completed!"},
    {32917, "Do you start downloading?"},
    {33000, "Product Type mismatched (1)"},
    {33001, "Product Type mismatched (2)"},
    {33002, "Frequency Band Mismatched"},
    {33003, "Frequency Range Mismatched"},
    {33004, "There is no enable CH."},
    {33006, "Switch Radio ON,\nthen start preparing for Alignment"},
    {33101, "Radio Data Recovery"},
    {33102, "It starts to check the \"Error Code\"."},
    {33103, "Product Type Error !\nUpdate the firmware for this product."},
    {33104, "ERROR_1 is recovered."},
    {33105, "ERROR_2(Communication Error) is recovered."},
    {33106, "ERROR_3(Password Error) is recovered."},
    {33107, "ERROR_4(Kill/Stun Error) is recovered."},
    {33109, "Radio Information was broken.\nRadio Data Recovery Complete !"},
    {33110, "Radio Information is broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33111, "There is not the \"Error Code\".\nContinue to check the data in detail?"},
    {33112, "ADJ Backup Data was broken.\nRadio Data Recovery Complete !"},
    {33113, "ADJ Backup Data is broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33114, "Hardware Data was broken.\nDownload begins."},
    {33115, "Hardware Data is broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33116, "Sub-Audio Filter Data was broken.\nRadio Data Recovery Complete !"},
    {33117, "Sub-Audio Fileter Data is broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33118, "LCD TAG Data was broken.\nRadio Data Recovery Complete !"},
    {33119, "LCD TAG Data is broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33120, "Data is not broken.\nIt is not able to recovery.\nPlease contact your dealer."},
    {33121, "Hardware Data was broken.\nRadio Data Recovery Complete !"},
    {33201, "ADJ-Data Return to Default"},
    {33202, "Do you start to return ADJ-Data to Default ?"},
    {33203, "Product Type Error !"},
    {33204, "Backup Data is broken.\nTry to \"Radio Data Recovery\"."},
    {33205, "\"ADJ-Data Return to Default\" is complete."},
    {33301,
     "Alignment is completed!\n\nDisable CHs are displayed for default data.\nIf it needs to edit disable "
     "CHs,\nyou should upload data from the radio."},
    {33303, "Input the ID between 1 to 250"},
    {57344, "RD482"},
};

// Empty until SetProgramStringTable is called. It is only a view: the table behind it must live as
// long as strings are looked up.
std::span<const ProgramString> g_programStrings;

// Looks in the installed program table first, so a row there overrides a built-in text of the same
// id. Both searches are linear, since kBuiltInStrings is not sorted by id. An unknown id gives
// null.
const char* FindBuiltInString(int stringId)
{
    for (const ProgramString& row : g_programStrings)
        if (row.id == stringId)
            return row.text;
    for (const BuiltInString& row : kBuiltInStrings)
        if (row.id == stringId)
            return row.text;
    return nullptr;
}

std::string TrimBlanks(const std::string& text)
{
    constexpr const char* kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// An empty translation counts as none: the result is false and out stays untouched, so the caller
// can fall back from the print text to the screen text and from there to English.
bool AnswerFrom(const std::string& text, std::string& out)
{
    if (text.empty())
        return false;
    out = text;
    return true;
}

std::string ReplaceAll(std::string text, const std::string& word, const std::string& replacement)
{
    // The search goes on behind the inserted text, so replacing "CH" by "CH." in "CH 1" gives "CH.
    // 1" and ends. The word must not be empty, as it would match at every step.
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + replacement.size())) {
        text.replace(at, word.size(), replacement);
    }
    return text;
}

// What may stand beside a common word for the word alone to carry the text's meaning: ASCII that is no
// letter, no control character and no access-key mark.
bool OnlySignsLeft(const std::string& text)
{
    // After "sec" is removed, "5 sec" leaves "5 " and passes, while "secs" leaves "s" and fails.
    // Nothing left passes too, which covers a text equal to the word. The range check comes first,
    // so isalpha and iscntrl see ASCII codes only.
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto code = static_cast<unsigned char>(ch);
        return code < 0x80 && !std::isalpha(code) && !std::iscntrl(code) && ch != '&';
    });
}

// The order in which the common words are tried: blocks of sixteen ids, each from its highest id down.
std::vector<int> CommonWordSearchOrder()
{
    // With 46 words the offsets run 15 to 0, 31 to 16, then 45 to 32; std::min cuts the last block
    // short. The first word that fits decides in TranslateByCommonWord, so this order can settle
    // which word is used.
    constexpr int kBlock = 16;
    std::vector<int> order;
    for (int blockStart = 0; blockStart < kCommonWordCount; blockStart += kBlock)
        for (int offset = std::min(blockStart + kBlock, kCommonWordCount) - 1; offset >= blockStart; --offset)
            order.push_back(kCommonWordFirstId + offset);
    return order;
}

// Reads text2 and writes only text, so it can run again after a language change without
// translating a translation. When nothing is found, text becomes a copy of text2, so text2 must be
// filled first or the row loses its text.
void TranslateRow(ST_DISPDATA& row, int textId)
{
    std::string translated;
    if (LookupLanguageText(textId, row.text2, translated))
        row.text = translated;
    else if (std::optional<std::string> byWord = TranslateByCommonWord(row.text2))
        row.text = *byWord;
    else
        row.text = row.text2;
}

} // namespace

std::unordered_map<int, std::unique_ptr<RID_node>> g_languageTexts;
// Holds the English common words by id, not their translations; these come from g_languageTexts
// under the same id.
std::map<int, LangTableItem> g_commonWordTexts;

// The value of a row is also the text id of its translation. The row with kOptionTableEnd stops
// the loops over the table, so it must stay last.
ST_DISPDATA CommonWordTable[kCommonWordCount + 1] = {
    {70000, "OK", ""},        {70001, "Cancel", ""},    {70002, "Disable", ""},    {70003, "Enable", ""},
    {70004, "ON", ""},        {70005, "OFF", ""},       {70006, "Hz", ""},         {70007, "kHz", ""},
    {70008, "MHz", ""},       {70009, "sec", ""},       {70010, "msec", ""},       {70011, "mS", ""},
    {70012, "min", ""},       {70013, "CH", ""},        {70014, "Group", ""},      {70015, "RX", ""},
    {70016, "TX", ""},        {70017, "Call", ""},      {70018, "Frequency", ""},  {70019, "No.", ""},
    {70020, "dB", ""},        {70021, "dBm", ""},       {70022, "times", ""},      {70023, "%", ""},
    {70024, "REF", ""},       {70025, "Decode", ""},    {70026, "Encode", ""},     {70027, "Code", ""},
    {70028, "ENC Code", ""},  {70029, "Enc Code-", ""}, {70030, "Grp", ""},        {70031, "Enc-", ""},
    {70032, "Help", ""},      {70033, "dBuV", ""},      {70034, "dBuV(EMF)", ""},  {70035, "dBuV(PD)", ""},
    {70036, "uV(EMF)", ""},   {70037, "uV(PD)", ""},    {70038, "5Tone_ACC", ""},  {70039, "CH SW", ""},
    {70040, "Direct CH", ""}, {70041, "CNV", ""},       {70042, "LTR", ""},        {70043, "PPT", ""},
    {70044, "System", ""},    {70045, "Sys", ""},       {kOptionTableEnd, "", ""},
};

// The key is trimmed but item_.base is compared as it stands, so a base with blanks at its ends
// never matches.
bool RID_node_single::GetScreenText(const std::string& key, std::string& out) const
{
    return TrimBlanks(key) == item_.base && AnswerFrom(item_.string, out);
}

bool RID_node_single::GetPrintText(const std::string& key, std::string& out) const
{
    return TrimBlanks(key) == item_.base && AnswerFrom(item_.print, out);
}

RID_node_plural::RID_node_plural(const std::vector<LangTableItem>& items)
{
    // Of two items with the same base the later one replaces the earlier.
    for (const LangTableItem& item : items)
        items_[item.base] = item;
}

bool RID_node_plural::GetScreenText(const std::string& key, std::string& out) const
{
    const auto found = items_.find(TrimBlanks(key));
    return found != items_.end() && AnswerFrom(found->second.string, out);
}

bool RID_node_plural::GetPrintText(const std::string& key, std::string& out) const
{
    const auto found = items_.find(TrimBlanks(key));
    return found != items_.end() && AnswerFrom(found->second.print, out);
}

// A null result means there were no items; InstallLanguageTexts checks for it, because
// LookupLanguageText calls the nodes it finds without a null test.
std::unique_ptr<RID_node> CreateRIDNode(const std::vector<LangTableItem>& items)
{
    if (items.empty())
        return nullptr;
    if (items.size() == 1)
        return std::make_unique<RID_node_single>(items.front());
    return std::make_unique<RID_node_plural>(items);
}

// Adds to what is already there: a text id in lists replaces its old node, while an id that is
// absent or has no items keeps it. Texts of an earlier language therefore stay unless
// ClearLanguageTables runs first.
void InstallLanguageTexts(const LanguageItemLists& lists)
{
    for (const auto& [textId, items] : lists)
        if (std::unique_ptr<RID_node> node = CreateRIDNode(items))
            g_languageTexts[textId] = std::move(node);
}

void ClearLanguageTables()
{
    // Only a size hint that spares rehashing while the texts are installed; more or fewer texts
    // work as well.
    constexpr std::size_t kExpectedTexts = 14593;
    g_languageTexts.clear();
    g_languageTexts.reserve(kExpectedTexts);
    g_commonWordTexts.clear();
}

// Must run after ClearLanguageTables, which empties this map; until then TranslateByCommonWord
// finds no word and gives up. Running it again overwrites the entries by id.
void InitCommonWordTable()
{
    for (const ST_DISPDATA* row = CommonWordTable; row->value != kOptionTableEnd; ++row)
        g_commonWordTexts[row->value] = {std::string(), row->text, row->text};
}

bool LookupLanguageText(int textId, const std::string& english, std::string& out)
{
    // For these ids the English text is the answer, not a miss: true keeps TranslateRow from going
    // on to the common words.
    if (IsUntranslatedForm(textId)) {
        out = english;
        return true;
    }
    const auto found = g_languageTexts.find(textId);
    if (found == g_languageTexts.end())
        return false;
    // A missing print text falls through to the screen text, so a printout does not drop back to
    // English while a screen translation exists.
    if (g_printMode && found->second->GetPrintText(english, out))
        return true;
    return found->second->GetScreenText(english, out);
}

void SetProgramStringTable(std::span<const ProgramString> table)
{
    g_programStrings = table;
}

std::string LoadBuiltInString(int stringId)
{
    const char* text = FindBuiltInString(stringId);
    return text != nullptr ? std::string(text) : std::string();
}

// The built-in text is both the fallback and the lookup key. When its wording differs from the
// base texts of the node, English comes back even though the id has translations, so editing a
// built-in text can lose its translation.
std::string LoadLanguageString(int stringId)
{
    const std::string builtIn = LoadBuiltInString(stringId);
    std::string translated;
    return LookupLanguageText(stringId, builtIn, translated) ? translated : builtIn;
}

// Also true for an id that IsUntranslatedForm accepts, because the lookup then succeeds with
// English. An id without a built-in text gives false before any lookup.
bool HasLanguageText(int stringId)
{
    const std::string builtIn = LoadBuiltInString(stringId);
    std::string translated;
    return !builtIn.empty() && LookupLanguageText(stringId, builtIn, translated);
}

// The word must equal a table text exactly, case and blanks included: "sec" is found, "5 sec" is
// not and comes back unchanged. TranslateByCommonWord handles such longer texts.
std::string TranslateCommonWord(const std::string& word)
{
    for (const ST_DISPDATA* row = CommonWordTable; row->value != kOptionTableEnd; ++row) {
        if (row->text != word)
            continue;
        std::string translated;
        return LookupLanguageText(row->value, word, translated) ? translated : word;
    }
    return word;
}

std::optional<std::string> TranslateByCommonWord(const std::string& text)
{
    for (const int wordId : CommonWordSearchOrder()) {
        const auto found = g_commonWordTexts.find(wordId);
        if (found == g_commonWordTexts.end())
            continue;
        const std::string& word = found->second.string;
        // An empty word is sorted out first, since find would match it anywhere and ReplaceAll
        // would not end. "ON/OFF" passes for neither word: without "OFF" the letters of "ON"
        // remain, and the other way round.
        if (word.empty() || text.find(word) == std::string::npos ||
            !OnlySignsLeft(ReplaceAll(text, word, "")))
            continue;
        std::string translated;
        // Ends the search instead of trying the next word: this word already carries the whole
        // meaning, and TranslateRow then keeps the English text.
        if (!LookupLanguageText(wordId, word, translated))
            return std::nullopt;
        return ReplaceAll(text, word, translated);
    }
    return std::nullopt;
}

namespace {

// The localised tables as they were before their first localisation (text, text2 of each row). UI thread.
std::map<ST_DISPDATA*, std::vector<std::pair<std::string, std::string>>>& LocalizedTables()
{
    // The key is the table's address, so a table must stay in place with its rows in order until
    // RestoreLocalizedTables has written them back.
    static std::map<ST_DISPDATA*, std::vector<std::pair<std::string, std::string>>> tables;
    return tables;
}

void RememberTable(ST_DISPDATA* table)
{
    auto& tables = LocalizedTables();
    // Only the first call may record: by a later one the rows can already hold translations, and
    // these would be restored as originals.
    if (tables.count(table) != 0)
        return;
    auto& rows = tables[table];
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        rows.emplace_back(row->text, row->text2);
}

} // namespace

void RestoreLocalizedTables()
{
    // The end row was not recorded, and index counts the table's rows in the same order. text2
    // goes back too, so a table that began with empty text2 needs SaveOriginalTexts again before
    // its next LocalizeTable.
    for (auto& [table, rows] : LocalizedTables())
        for (size_t index = 0; index < rows.size(); ++index)
            std::tie(table[index].text, table[index].text2) = rows[index];
    LocalizedTables().clear();
}

void SaveOriginalTexts(ST_DISPDATA* table)
{
    RememberTable(table);
    // One filled text2 means the English texts are already stored and text may be translated;
    // copying now would overwrite them. The test covers the whole table, so a table with text2 in
    // only some rows stays as it is.
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (!row->text2.empty())
            return;
    for (ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        row->text2 = row->text;
}

// All rows share one text id, and each row's text2 selects its translation within that node.
// RememberTable does nothing when SaveOriginalTexts has already recorded the table, but it still
// matters for tables that arrive with text2 filled.
void LocalizeTable(ST_DISPDATA* table, int textId)
{
    RememberTable(table);
    for (ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        TranslateRow(*row, textId);
}

// Records nothing, as a single row does not show where its table starts: RestoreLocalizedTables
// resets the row only if its table was remembered.
void LocalizeTableRow(ST_DISPDATA& row, int textId)
{
    TranslateRow(row, textId);
}

std::string LocalizeText(const std::string& english, int textId)
{
    // A temporary row lets a single text take the same path as a table row: text id, common word,
    // then English. Its value 0 is not read on that path.
    ST_DISPDATA row{0, english, english};
    LocalizeTableRow(row, textId);
    return row.text;
}

std::string TranslateFixedText(const std::string& word)
{
    return TranslateCommonWord(word);
}
