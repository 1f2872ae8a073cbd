#include "app/common/ui/XmlFile.h"

#include <QFile>

XmlLoadResult LoadXmlFile(QDomDocument& document, const std::string& path)
{
    document.clear();
    QFile file(QString::fromStdString(path));
    if (!file.exists())
        return XmlLoadResult::NotLoaded;
    if (!file.open(QIODevice::ReadOnly))
        return XmlLoadResult::Failed;
    if (!document.setContent(&file)) {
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

bool GetXmlValue(const QStringList& names, const QDomDocument& document, QString& value)
{
    if (names.size() != 2)
        return false;
    const QDomNodeList sections = document.elementsByTagName(names[0]);
    bool found = false;
    for (int i = 0; i < sections.count(); ++i)
        found = GetXmlChildValue({names[1]}, value, sections.item(i).toElement()) || found;
    return found;
}

void ReleaseXmlDocument(QDomDocument& document)
{
    document.clear();
}
