/*
 * Turns a FinderResult into one flat run of numbers and length-prefixed texts and builds it again
 * from that run. The Put overloads write and Reader takes back the same fields in the same order:
 * first the windows with their causes and base states, then the findings. The stream carries no
 * field names, tags or format number, so a field added, dropped or moved on one side needs the
 * same change at the same place on the other. Reader remembers the first failure, and ReadFindings
 * turns it into an empty optional at the end.
 */
#include "tools/mkhelp/FindingFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The space ends the number, so 1 followed by 2 is "1 2 " and not "12"; Reader::Number requires
// it, after the last number too.
void Put(std::ostream& out, long long number)
{
    out << number << ' ';
}

// The length comes first and nothing follows the text: "OFF" becomes "3:OFF". A colon, a space or
// a line break inside the text needs no escaping, because the reader counts bytes.
void Put(std::ostream& out, const std::string& text)
{
    out << text.size() << ':' << text;
}

// Reader::Key relies on this order: form, control, column, row.
void Put(std::ostream& out, const StateKey& key)
{
    for (int part : {key.form, key.control, key.column, key.row})
        Put(out, part);
}

// Shown and enabled, with choices A and B, no row name and position A, comes out as "1 1 2
// 1:A1:B0:1:A".
void Put(std::ostream& out, const ControlState& state)
{
    Put(out, state.shown);
    Put(out, state.enabled);
    Put(out, static_cast<long long>(state.choices.size()));
    for (const std::string& choice : state.choices)
        Put(out, choice);
    Put(out, state.rowName);
    Put(out, state.position);
}

// An item is written as the window and control that set it ("" for none).
void Put(std::ostream& out, const Cause& cause)
{
    // The item is a pointer, which means nothing in another process, so its names stand in for it.
    // A cause in window 7 without an item starts "7 0:0 ", and the four numbers of its lever
    // follow.
    Put(out, cause.window);
    Put(out, std::string(cause.item != nullptr ? cause.item->tables->name : ""));
    Put(out, cause.item != nullptr ? cause.item->binding->controlId : 0);
    Put(out, cause.lever);
}

// Once ok_ is false it stays false: later calls consume nothing more, numbers come back as 0 and
// texts as empty. Callers can therefore read a whole record and test ok() afterwards, but loops
// driven by a count have to test it as they go.
class Reader {
public:
    explicit Reader(std::istream& in) : in_(in) {}
    bool ok() const { return ok_; }

    long long Number()
    {
        long long number = 0;
        // The && chain stops at the first failure, so a missing separator also counts as one, even
        // where digits were read.
        ok_ = ok_ && static_cast<bool>(in_ >> number) && in_.get() == ' ';
        return number;
    }

    std::string Text()
    {
        std::size_t length = 0;
        ok_ = ok_ && static_cast<bool>(in_ >> length) && in_.get() == ':';
        // Sized only after the length and its colon were read; after a failure the text is empty
        // and the read below is skipped.
        std::string text(ok_ ? length : 0, '\0');
        // An unformatted read keeps leading spaces and line breaks; fewer bytes than the length
        // promised is a failure.
        ok_ = ok_ && static_cast<bool>(in_.read(text.data(), static_cast<std::streamsize>(text.size())));
        return text;
    }

    StateKey Key()
    {
        StateKey key{};
        for (int* part : {&key.form, &key.control, &key.column, &key.row})
            *part = static_cast<int>(Number());
        return key;
    }

    ControlState State()
    {
        ControlState state;
        state.shown = Number() != 0;
        state.enabled = Number() != 0;
        const long long choices = Number();
        for (long long i = 0; i < choices && ok_; ++i)
            state.choices.push_back(Text());
        state.rowName = Text();
        state.position = Text();
        return state;
    }

    // Finds the item again in this process's own DocumentItems() by window name and control id;
    // the first match is taken. An empty name means the cause had no item.
    Cause ReadCause()
    {
        Cause cause{static_cast<int>(Number())};
        const std::string window = Text();
        const long long control = Number();
        if (!window.empty()) {
            const std::vector<DocumentItem>& items = DocumentItems();
            const auto item = std::find_if(items.begin(), items.end(), [&](const DocumentItem& row) {
                return row.tables->name == window && row.binding->controlId == control;
            });
            // A named item that is not in the list fails the whole read, so the cause is not
            // mistaken for one without an item.
            ok_ = ok_ && item != items.end();
            cause.item = ok_ ? &*item : nullptr;
        }
        cause.lever = Key();
        return cause;
    }

private:
    std::istream& in_;
    bool ok_ = true;
};

// Counterpart of the Put for a list of texts; the ok() test ends the loop at the first failure,
// whatever the count says.
std::vector<std::string> Texts(Reader& in)
{
    std::vector<std::string> texts;
    const long long count = in.Number();
    for (long long i = 0; i < count && in.ok(); ++i)
        texts.push_back(in.Text());
    return texts;
}

// The count goes first: OFF and ON become "2 3:OFF2:ON".
void Put(std::ostream& out, const std::vector<std::string>& texts)
{
    Put(out, static_cast<long long>(texts.size()));
    for (const std::string& text : texts)
        Put(out, text);
}

void Put(std::ostream& out, const MovedInWindow& moved)
{
    Put(out, static_cast<long long>(moved.context));
    Put(out, moved.window);
    Put(out, static_cast<long long>(moved.causes.size()));
    for (const MovedInWindow::Moved& cause : moved.causes) {
        Put(out, cause.cause);
        Put(out, cause.positions);
        Put(out, cause.reference);
    }
    Put(out, static_cast<long long>(moved.base.size()));
    for (const auto& [key, state] : moved.base) {
        Put(out, key);
        Put(out, state.first);
        Put(out, state.second);
    }
}

} // namespace

bool WriteFindings(const std::filesystem::path& file, const FinderResult& found)
{
    // Everything is gathered in memory first, so the file is opened only when the content is
    // complete.
    std::ostringstream out;
    Put(out, static_cast<long long>(found.windows.size()));
    for (const MovedInWindow& moved : found.windows)
        Put(out, moved);
    const std::vector<Finding>& findings = found.findings;
    Put(out, static_cast<long long>(findings.size()));
    for (const Finding& finding : findings) {
        Put(out, static_cast<long long>(finding.context));
        Put(out, finding.cause);
        // A 0 or 1 tells the reader whether the gate's fields follow. Both gate lists are written
        // only along with a gate, so without one they come back empty.
        Put(out, finding.gate.has_value());
        if (finding.gate) {
            Put(out, finding.gate->cause);
            Put(out, finding.gate->position);
            for (const std::vector<std::string>* list : {&finding.gateOpening, &finding.gatePositions}) {
                Put(out, static_cast<long long>(list->size()));
                for (const std::string& position : *list)
                    Put(out, position);
            }
        }
        Put(out, finding.affected);
        Put(out, finding.rows);
        Put(out, finding.reference);
        Put(out, finding.atReference);
        Put(out, static_cast<long long>(finding.positions.size()));
        for (const std::string& position : finding.positions)
            Put(out, position);
        Put(out, static_cast<long long>(finding.moved.size()));
        for (const auto& [position, state] : finding.moved) {
            Put(out, position);
            Put(out, state);
        }
        // Another presence mark; the parts that follow carry no count, as their number is fixed by
        // the type.
        Put(out, finding.sinceFirmware.has_value());
        if (finding.sinceFirmware)
            for (int part : *finding.sinceFirmware)
                Put(out, part);
        Put(out, static_cast<long long>(finding.setFromElsewhere.size()));
        for (const auto& [position, choice] : finding.setFromElsewhere) {
            Put(out, position);
            Put(out, choice);
        }
        Put(out, static_cast<long long>(finding.notSetFrom.size()));
        for (const auto& [position, from] : finding.notSetFrom) {
            Put(out, position);
            Put(out, static_cast<long long>(from.size()));
            for (const std::string& text : from)
                Put(out, text);
        }
    }
    // Binary mode keeps line ends untranslated, which would otherwise make the stored lengths
    // wrong.
    std::ofstream stream(file, std::ios::binary);
    stream << out.str();
    // Flushing before the test lets a write error still held in the buffer show in the result; a
    // file that could not be opened gives false as well.
    return static_cast<bool>(stream.flush());
}

// Empty when the file cannot be opened, ends early or does not parse. A result with no windows and
// no findings is a valid file, "0 0 ", and comes back as an empty FinderResult instead.
std::optional<FinderResult> ReadFindings(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    Reader in(stream);
    FinderResult found;
    // A negative count is taken as 0, since the cast would turn it into a huge size.
    found.windows.resize(static_cast<std::size_t>(std::max(0LL, in.Number())));
    for (MovedInWindow& moved : found.windows) {
        moved.context = static_cast<std::size_t>(in.Number());
        moved.window = static_cast<int>(in.Number());
        const long long causes = in.Number();
        for (long long i = 0; i < causes && in.ok(); ++i) {
            // Cause and positions are read in statements of their own, in file order, before the
            // reference text that ends the entry.
            Cause cause = in.ReadCause();
            std::vector<std::string> positions = Texts(in);
            moved.causes.push_back({cause, std::move(positions), in.Text()});
        }
        const long long keys = in.Number();
        for (long long i = 0; i < keys && in.ok(); ++i) {
            const StateKey key = in.Key();
            const bool shown = in.Number() != 0;
            moved.base[key] = {shown, in.Number() != 0};
        }
    }
    std::vector<Finding>& findings = found.findings;
    findings.resize(static_cast<std::size_t>(std::max(0LL, in.Number())));
    for (Finding& finding : findings) {
        if (!in.ok())
            break;
        finding.context = static_cast<std::size_t>(in.Number());
        finding.cause = in.ReadCause();
        if (in.Number() != 0) {
            const Cause gate = in.ReadCause();
            // The gate's cause is already read here, so this text is its position.
            finding.gate = CauseAt{gate, in.Text()};
            for (std::vector<std::string>* list : {&finding.gateOpening, &finding.gatePositions}) {
                const long long count = in.Number();
                for (long long i = 0; i < count && in.ok(); ++i)
                    list->push_back(in.Text());
            }
        }
        finding.affected = in.Key();
        finding.rows = static_cast<int>(in.Number());
        finding.reference = in.Text();
        finding.atReference = in.State();
        const long long positions = in.Number();
        for (long long i = 0; i < positions && in.ok(); ++i)
            finding.positions.push_back(in.Text());
        const long long moved = in.Number();
        for (long long i = 0; i < moved && in.ok(); ++i) {
            // The key needs its own statement: an assignment evaluates its right side first, so
            // reading both in one would take the state before the position.
            std::string position = in.Text();
            finding.moved[std::move(position)] = in.State();
        }
        if (in.Number() != 0) {
            // The loop runs over the array itself, so it reads as many parts as the writer put
            // out.
            FirmwareParts version{};
            for (int& part : version)
                part = static_cast<int>(in.Number());
            finding.sinceFirmware = version;
        }
        const long long setFromElsewhere = in.Number();
        for (long long i = 0; i < setFromElsewhere && in.ok(); ++i) {
            std::string position = in.Text();
            finding.setFromElsewhere[std::move(position)] = in.Text();
        }
        const long long notSetFrom = in.Number();
        for (long long i = 0; i < notSetFrom && in.ok(); ++i) {
            // Indexing creates the entry, so a position with an empty set keeps its key.
            std::set<std::string>& from = finding.notSetFrom[in.Text()];
            const long long count = in.Number();
            for (long long j = 0; j < count && in.ok(); ++j)
                from.insert(in.Text());
        }
    }
    // The one test that decides the outcome: after a failure anywhere above, the partly filled
    // result is dropped whole.
    if (!in.ok())
        return std::nullopt;
    return found;
}
