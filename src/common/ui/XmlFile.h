#pragma once
// Reading the programs' XML files (the settings file, language files): loading a file into a DOM document
// and finding the text of an element's child by its name.

#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <string>

enum class XmlLoadResult {
    Loaded,    // the document holds the file
    NotLoaded, // the file is missing or not well-formed; the document is empty
    Failed,    // the file exists but cannot be read
};

// Replaces the document's content by the file's.
XmlLoadResult LoadXmlFile(QDomDocument& document, const std::string& path);

// The text of the element's first child element named names[0]; false, and `value` unchanged, when none.
bool GetXmlChildValue(const QStringList& names, QString& value, const QDomElement& element);
