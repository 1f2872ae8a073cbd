#include "common/ui/XmlSettingsStore.h"

#include "common/ui/XmlFile.h"
#include "core/FileSafety.h"
#include "image/ProjectFile.h"
#include "share/HLogPrint.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr const char* kRootName = "InitialFile";
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* kLineBreak = "\n";
constexpr const char* kBackupSuffix = ".bak";

// A name the XML reader takes back as an element name: asking the reader itself keeps the rule exactly
// the reader's (its name characters are those of XML 1.0's fourth edition, not of Unicode's letters).
// Colons would make the name a prefixed one, which the tag-name lookups do not treat as one name.
bool IsElementName(const QString& name)
{
    if (name.isEmpty() || name.contains(u':'))
        return false;
    QXmlStreamReader reader(QLatin1Char('<') + name + QLatin1String("/>"));
    return reader.readNextStartElement() && reader.qualifiedName() == name && !reader.hasError();
}

// XML 1.0's Char production: what a document can hold at all, even written as a character reference.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The UTF-8 text as the document holds it; nothing when it is not valid UTF-8 (the decoder would replace
// bytes silently) or holds a character XML cannot carry.
std::optional<QString> StorableText(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    if (text.toStdString() != value)
        return std::nullopt;
    const QList<uint> characters = text.toUcs4();
    if (!std::all_of(characters.begin(), characters.end(), [](uint c) { return IsXmlChar(c); }))
        return std::nullopt;
    // The reader drops text made of blanks alone, so such a value would come back empty.
    if (!text.isEmpty() && text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

// The leading decimal number of the text, as C's atoi reads it but clamped to int instead of overflowing.
int LeadingDecimal(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0;
    if (text[start] == '+')
        ++start;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return text[start] == '-' ? INT_MIN : INT_MAX;
    if (error != std::errc())
        return 0;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The entry's element: the first one named `entry` in the sections named `section` directly under the
// root, in file order. Reads and writes share this rule so that they always meet in the same element.
QDomElement FindEntry(const QDomDocument& document, const QString& section, const QString& entry)
{
    if (section.isEmpty() || entry.isEmpty())
        return {}; // the DOM takes an empty name as "any element"
    const QDomElement root = document.documentElement();
    for (QDomElement sectionElement = root.firstChildElement(section); !sectionElement.isNull();
         sectionElement = sectionElement.nextSiblingElement(section)) {
        const QDomElement found = sectionElement.firstChildElement(entry);
        if (!found.isNull())
            return found;
    }
    return {};
}

// Whether the reader takes the text back as a document.
bool ReadsBack(const QByteArray& content)
{
    QDomDocument check;
    return static_cast<bool>(check.setContent(content));
}

// The reader takes some nodes that its own writer then writes in a form it refuses (a processing
// instruction whose target holds a control character): one of them would make the whole saved file
// unreadable. Each such node is tried alone, written by the same writer inside an element.
bool WritesReadably(const QDomNode& node)
{
    QDomDocument probe;
    QDomElement holder = probe.createElement(QString::fromLatin1(kRootName));
    probe.appendChild(holder);
    holder.appendChild(probe.importNode(node, true));
    return ReadsBack(probe.toByteArray(-1));
}

// Drops the nodes under `parent` that would not read back once written; elements and texts always do.
void DropUnwritableNodes(QDomNode parent)
{
    for (QDomNode node = parent.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isElement())
            DropUnwritableNodes(node);
        else if ((node.isProcessingInstruction() || node.isComment() || node.isCDATASection()) &&
                 !WritesReadably(node))
            parent.removeChild(node);
        node = next;
    }
}

QDomDocument NewSettingsDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QString::fromLatin1(kRootName)));
    return document;
}

// Keeps an unreadable settings file for a person to look at before a new one replaces it.
bool KeepAsBackup(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    const ByteRun run{content.constData(), static_cast<std::size_t>(content.size())};
    const bool kept = WriteFileAtomically(path + kBackupSuffix, {&run, 1}).Succeeded();
    HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "settings file not well-formed: %s, %s",
                     path.c_str(), kept ? "kept as backup" : "backup failed");
    return kept;
}

void SetElementText(QDomElement& element, const QString& text)
{
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    if (!text.isEmpty())
        element.appendChild(element.ownerDocument().createTextNode(text));
}

QDomElement FirstOrNewChild(QDomElement& parent, const QDomElement& found, const QString& name)
{
    if (!found.isNull())
        return found;
    QDomElement created = parent.ownerDocument().createElement(name);
    parent.appendChild(created);
    return created;
}

QDomElement AppendEntry(QDomDocument& document, const QString& section, const QString& entry)
{
    QDomElement root = document.documentElement();
    QDomElement sectionElement = FirstOrNewChild(root, root.firstChildElement(section), section);
    QDomElement created = document.createElement(entry);
    sectionElement.appendChild(created);
    return created;
}

bool HasOwnText(const QDomElement& element)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isText() && !child.nodeValue().trimmed().isEmpty())
            return true;
    return false;
}

// One element per line, so that a person can read and edit the file: an element holding only elements
// gets a line break before its first child and after every child.
void LayOutLines(QDomElement element)
{
    if (element.firstChildElement().isNull() || HasOwnText(element))
        return;
    std::vector<QDomNode> children;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        children.push_back(child);
    for (QDomNode& child : children)
        element.removeChild(child);
    QDomDocument document = element.ownerDocument();
    element.appendChild(document.createTextNode(kLineBreak));
    for (QDomNode& child : children) {
        if (child.isText())
            continue; // blank text between elements gives way to the line breaks
        element.appendChild(child);
        element.appendChild(document.createTextNode(kLineBreak));
        if (child.isElement())
            LayOutLines(child.toElement());
    }
}

QByteArray Serialise(QDomDocument& document)
{
    // The declaration is written by us: the DOM would write it with single quotes.
    for (QDomNode node = document.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isProcessingInstruction() && node.nodeName() == u"xml")
            document.removeChild(node);
        node = next;
    }
    LayOutLines(document.documentElement());
    QByteArray content = QByteArray(kDeclaration) + document.toByteArray(-1);
    if (!content.endsWith(kLineBreak))
        content += kLineBreak;
    return content;
}

} // namespace

XmlSettingsStore::XmlSettingsStore(std::string fileName)
    : fileName_(std::move(fileName)), saveContext_(std::make_unique<QObject>())
{
}

XmlSettingsStore::~XmlSettingsStore()
{
    Flush();
}

std::string XmlSettingsStore::FilePath() const
{
    const std::string folder = WritableDataFolder(GetProgramFolder());
    return folder.empty() ? std::string() : folder + fileName_;
}

bool XmlSettingsStore::EnsureLoaded()
{
    if (state_ != FileState::NotRead)
        return true;
    path_ = FilePath();
    if (path_.empty())
        return false;
    switch (LoadXmlFile(document_, path_)) {
    case XmlLoadResult::Loaded:
        if (document_.documentElement().isNull())
            document_ = NewSettingsDocument();
        DropUnwritableNodes(document_);
        state_ = FileState::Read;
        return true;
    case XmlLoadResult::Failed:
        return false; // tried again at the next access: a file we cannot read must not be replaced
    case XmlLoadResult::NotLoaded:
        break;
    }
    document_ = NewSettingsDocument();
    state_ = std::filesystem::exists(path_) ? FileState::Malformed : FileState::Read;
    return true;
}

// Before the first change replaces a file that is not well-formed, a person gets to keep it.
bool XmlSettingsStore::StartOverMalformedFile()
{
    if (state_ != FileState::Malformed)
        return true;
    if (std::filesystem::exists(path_) && !KeepAsBackup(path_))
        return false;
    state_ = FileState::Read;
    return true;
}

int XmlSettingsStore::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    const std::string value = GetProfileString(section, entry, std::string());
    return value.empty() ? defaultValue : LeadingDecimal(value);
}

std::string XmlSettingsStore::GetProfileString(const std::string& section, const std::string& entry,
                                               const std::string& defaultValue)
{
    const std::lock_guard lock(mutex_);
    if (!EnsureLoaded())
        return defaultValue;
    const QDomElement found =
        FindEntry(document_, QString::fromStdString(section), QString::fromStdString(entry));
    return found.isNull() ? defaultValue : found.text().toStdString();
}

bool XmlSettingsStore::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return WriteProfileString(section, entry, std::to_string(value));
}

bool XmlSettingsStore::WriteProfileString(const std::string& section, const std::string& entry,
                                          const std::string& value)
{
    const QString sectionName = QString::fromStdString(section);
    const QString entryName = QString::fromStdString(entry);
    const std::optional<QString> text = StorableText(value);
    if (!text)
        return false;
    const std::lock_guard lock(mutex_);
    if (!EnsureLoaded())
        return false;
    QDomElement found = FindEntry(document_, sectionName, entryName);
    if (!found.isNull() && found.text() == *text)
        return true;
    // The values held stay those of a read-only file, which the save would refuse.
    if (HasNoWriteBit(path_))
        return false;
    if (found.isNull() && (!IsElementName(sectionName) || !IsElementName(entryName)))
        return false;
    if (!StartOverMalformedFile())
        return false;
    if (found.isNull())
        found = AppendEntry(document_, sectionName, entryName);
    SetElementText(found, *text);
    dirty_ = true;
    ScheduleSave();
    return true;
}

// Inside a batch the batch's end saves. Elsewhere the save waits until the thread that made the store runs
// its event loop again, which is when the command or dialog that wrote has finished.
void XmlSettingsStore::ScheduleSave()
{
    if (batchDepth_ > 0 || saveScheduled_)
        return;
    if (QCoreApplication::instance() == nullptr) {
        SaveLocked(); // no event loop will ever run
        return;
    }
    saveScheduled_ = true;
    QMetaObject::invokeMethod(
        saveContext_.get(), [this] { Flush(); }, Qt::QueuedConnection);
}

bool XmlSettingsStore::Flush()
{
    const std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool XmlSettingsStore::SaveLocked()
{
    saveScheduled_ = false;
    if (!dirty_)
        return true;
    const QByteArray content = Serialise(document_);
    // A file the next start could not read would cost every setting: such a save is a failure.
    if (!ReadsBack(content)) {
        HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "settings would not read back: %s",
                         path_.c_str());
        return false;
    }
    const ByteRun run{content.constData(), static_cast<std::size_t>(content.size())};
    if (!WriteFileAtomically(path_, {&run, 1}).Succeeded()) {
        HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "settings file not saved: %s",
                         path_.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

XmlSettingsStore::Batch::Batch(XmlSettingsStore& store) : store_(store)
{
    const std::lock_guard lock(store_.mutex_);
    ++store_.batchDepth_;
}

XmlSettingsStore::Batch::~Batch()
{
    const std::lock_guard lock(store_.mutex_);
    if (--store_.batchDepth_ == 0)
        store_.SaveLocked();
}
