// The settings file ("RD482.xml") as anyone may have edited it: reads of the entries the program uses and of
// entries the file names itself, then writes, each of which every later read must see.

#include "FuzzSupport.h"

#include "common/ui/XmlFile.h"
#include "common/ui/XmlSettingsStore.h"

#include <QDomDocument>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFileName = "RD482.xml";

// Section and entry names the program reads, and the first ones the file itself holds.
std::vector<std::pair<std::string, std::string>> EntriesToRead(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> entries = {
        {"Configure", "ComPort"}, {"Hardware", "FreqBand"}, {"LanguageFilePath", "Language"}};
    QDomDocument document;
    if (LoadXmlFile(document, path) != XmlLoadResult::Loaded)
        return entries;
    const QDomElement section = document.documentElement().firstChildElement();
    const QDomElement entry = section.firstChildElement();
    if (!section.isNull() && !entry.isNull())
        entries.emplace_back(section.tagName().toStdString(), entry.tagName().toStdString());
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::ProgramFolder() + kFileName;
    fuzz::WriteFile(path, data, size);
    XmlSettingsStore store(kFileName);
    if (store.FilePath() != path)
        __builtin_trap(); // the harness relies on a writable program folder
    const auto entries = EntriesToRead(path);
    for (const auto& [section, entry] : entries) {
        (void)store.GetProfileInt(section, entry, -1);
        (void)store.GetProfileString(section, entry, "default");
    }
    const std::string value = "v" + std::to_string(size);
    for (const auto& [section, entry] : entries) {
        if (store.WriteProfileString(section, entry, value) &&
            store.GetProfileString(section, entry, "") != value)
            __builtin_trap(); // a write that a later read does not see
    }
    if (store.WriteProfileInt("Configure", "ComPort", static_cast<int>(size)) &&
        store.GetProfileInt("Configure", "ComPort", -1) != static_cast<int>(size))
        __builtin_trap();
    return 0;
}
