#include "app/common/ui/XmlSettingsStore.h"

#include "app/common/ui/XmlFile.h"
#include "image/ProjectFile.h"
#include "share/FileSafety.h"
#include "share/HLogPrint.h"

#include <QFile>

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

// A name the file can hold as an element name; anything else would make the file unreadable next time.
bool IsElementName(const QString& name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.')
            return false;
    return true;
}

// XML 1.0 has no way to carry most control characters, even escaped.
bool IsStorableText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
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

std::optional<QString> ReadEntry(const std::string& path, const std::string& section,
                                 const std::string& entry)
{
    QDomDocument document;
    if (path.empty() || LoadXmlFile(document, path) != XmlLoadResult::Loaded)
        return std::nullopt;
    QString value;
    if (!GetXmlValue({QString::fromStdString(section), QString::fromStdString(entry)}, document, value))
        return std::nullopt;
    return value;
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
    const bool kept = WriteFileAtomically(path + kBackupSuffix, {&run, 1});
    HLogPrint::Print(0, kLogWarning, __FILE__, __LINE__, __func__, "settings file not well-formed: %s, %s",
                     path.c_str(), kept ? "kept as backup" : "backup failed");
    return kept;
}

// The document the write starts from: the file's, or a new one when there is none or it is not
// well-formed. Nothing when the file must not be replaced.
std::optional<QDomDocument> DocumentToChange(const std::string& path)
{
    QDomDocument document;
    switch (LoadXmlFile(document, path)) {
    case XmlLoadResult::Loaded:
        return document;
    case XmlLoadResult::Failed:
        return std::nullopt; // a file we cannot read must not be replaced by one holding a single entry
    case XmlLoadResult::NotLoaded:
        break;
    }
    if (std::filesystem::exists(path) && !KeepAsBackup(path))
        return std::nullopt;
    return NewSettingsDocument();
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

void SetEntry(QDomDocument& document, const QString& section, const QString& entry, const QString& value)
{
    QDomElement root = document.documentElement();
    QDomElement sectionElement =
        FirstOrNewChild(root, root.elementsByTagName(section).item(0).toElement(), section);
    QDomElement entryElement =
        FirstOrNewChild(sectionElement, sectionElement.firstChildElement(entry), entry);
    SetElementText(entryElement, value);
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

XmlSettingsStore::XmlSettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string XmlSettingsStore::FilePath() const
{
    const std::string folder = WritableDataFolder(GetProgramFolder());
    return folder.empty() ? std::string() : folder + fileName_;
}

int XmlSettingsStore::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    const std::optional<QString> value = ReadEntry(FilePath(), section, entry);
    return value && !value->isEmpty() ? LeadingDecimal(value->toStdString()) : defaultValue;
}

std::string XmlSettingsStore::GetProfileString(const std::string& section, const std::string& entry,
                                               const std::string& defaultValue)
{
    const std::optional<QString> value = ReadEntry(FilePath(), section, entry);
    return value ? value->toStdString() : defaultValue;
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
    const QString text = QString::fromStdString(value);
    if (!IsElementName(sectionName) || !IsElementName(entryName) || !IsStorableText(text))
        return false;
    const std::lock_guard lock(mutex_);
    const std::string path = FilePath();
    if (path.empty() || HasNoWriteBit(path))
        return false;
    std::optional<QDomDocument> document = DocumentToChange(path);
    if (!document)
        return false;
    SetEntry(*document, sectionName, entryName, text);
    const QByteArray content = Serialise(*document);
    const ByteRun run{content.constData(), static_cast<std::size_t>(content.size())};
    return WriteFileAtomically(path, {&run, 1});
}
