#pragma once
// Reading the programs' XML files (the settings file, language files): loading a file into a DOM document
// and finding an entry's text by the names of its enclosing element and its own.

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

// names = {section, entry}: every element named `section` anywhere in the document is searched for its
// first child element named `entry`; the last one found gives its text. Returns whether one was found;
// `value` is left unchanged when none was.
bool GetXmlValue(const QStringList& names, const QDomDocument& document, QString& value);

// The text of the element's first child element named names[0]; false, and `value` unchanged, when none.
bool GetXmlChildValue(const QStringList& names, QString& value, const QDomElement& element);

// Drops the document's content (a language file no longer needed).
void ReleaseXmlDocument(QDomDocument& document);
