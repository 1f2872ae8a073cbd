#include "common/ui/XmlFile.h"

#include "core/FileSafety.h"

#include <QByteArray>

#include <sys/stat.h>

namespace {

// A settings or language document is a few kilobytes; anything near this is not one of ours.
constexpr std::size_t kMaxXmlFileBytes = 4 * 1024 * 1024;

} // namespace

XmlLoadResult LoadXmlFile(QDomDocument& document, const std::string& path)
{
    document.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return XmlLoadResult::NotLoaded;
    // A FIFO or device in its place must never block or feed us endless bytes: it counts as unreadable.
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxXmlFileBytes);
    if (!bytes)
        return XmlLoadResult::Failed;
    const QByteArray content(reinterpret_cast<const char*>(bytes->data()),
                             static_cast<qsizetype>(bytes->size()));
    if (!document.setContent(content)) {
        document.clear();
        return XmlLoadResult::NotLoaded;
    }
    return XmlLoadResult::Loaded;
}

bool GetXmlChildValue(const QStringList& names, QString& value, const QDomElement& element)
{
    if (names.isEmpty())
        return false;
    const QDomElement child = element.firstChildElement(names.front());
    if (child.isNull())
        return false;
    value = child.text();
    return true;
}
