#include "share/ui/LanguageFile.h"

#include "core/FileSafety.h"
#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <algorithm>
#include <optional>
#include <vector>

std::string g_screenFontName = kDefaultLanguageFont;
std::string g_printFontName = kDefaultLanguageFont;

namespace {

constexpr const char* kTextElementPrefix = "RID_";
// Far above any real language file; a larger file is not read at all.
constexpr std::size_t kLanguageFileReadLimit = 16 * 1024 * 1024;

std::optional<QDomDocument> LoadXmlDocument(const std::string& path)
{
    const auto content = ReadRegularFile(path, kLanguageFileReadLimit);
    if (!content)
        return std::nullopt;
    const QByteArray bytes(reinterpret_cast<const char*>(content->data()),
                           static_cast<qsizetype>(content->size()));
    QDomDocument document;
    if (!document.setContent(bytes, false) || document.documentElement().isNull())
        return std::nullopt;
    return document;
}

// A name without its namespace prefix.
QString LocalName(const QDomNode& node)
{
    const QString name = node.nodeName();
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

// The text id of "RID_<digits>..." (the leading digits count); nothing for any other element name.
std::optional<int> TextIdOfElement(const QDomElement& element)
{
    const QLatin1String prefix(kTextElementPrefix);
    const QString name = element.nodeName();
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QString rest = name.mid(prefix.size());
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits].isDigit() && rest[digits].unicode() < 0x80)
        ++digits;
    bool ok = false;
    const int textId = rest.left(digits).toInt(&ok);
    return ok ? std::optional<int>(textId) : std::nullopt;
}

void AppendJoined(std::string& target, const QString& text)
{
    if (!target.empty())
        target += "\r\n";
    target += text.toStdString();
}

LangTableItem ReadItem(const QDomElement& element)
{
    LangTableItem item;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString kind = LocalName(child);
        if (kind == QLatin1String("string"))
            AppendJoined(item.string, child.text());
        else if (kind == QLatin1String("print"))
            AppendJoined(item.print, child.text());
        else if (kind == QLatin1String("base"))
            AppendJoined(item.base, child.text());
    }
    return item;
}

LanguageItemLists ReadItems(const QDomElement& root)
{
    LanguageItemLists lists;
    for (QDomElement group = root.firstChildElement(); !group.isNull(); group = group.nextSiblingElement())
        for (QDomElement text = group.firstChildElement(); !text.isNull(); text = text.nextSiblingElement())
            if (const std::optional<int> textId = TextIdOfElement(text))
                lists[*textId].push_back(ReadItem(text));
    return lists;
}

void ReadFontName(const QDomElement& root, const char* attribute, std::string& name)
{
    if (root.hasAttribute(QLatin1String(attribute)))
        name = root.attribute(QLatin1String(attribute)).toStdString();
}

// The window's own text, for the kinds of window that show one.
std::optional<QString> WindowText(const QWidget* window)
{
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(window))
        return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    if (window->isWindow())
        return window->windowTitle();
    return std::nullopt;
}

void SetWindowText(QWidget* window, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(window)) {
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(text);
    } else {
        window->setWindowTitle(text);
    }
}

// A menu item's command id: items opening a submenu count as addressed, as do items without one.
bool HasCommandId(const QAction* action)
{
    if (action->menu() != nullptr || !action->data().isValid())
        return true;
    return action->data().toInt() != 0;
}

QString BeforeTab(const QString& text)
{
    return text.left(text.indexOf(QLatin1Char('\t')));
}

} // namespace

bool ParseLanguageFile(const std::string& path)
{
    if (path.empty()) {
        g_screenFontName = kDefaultLanguageFont;
        g_printFontName = kDefaultLanguageFont;
        return true;
    }
    const std::optional<QDomDocument> document = LoadXmlDocument(path);
    if (!document)
        return false;
    const QDomElement root = document->documentElement();
    ReadFontName(root, "screenfont", g_screenFontName);
    ReadFontName(root, "printfont", g_printFontName);
    InstallLanguageTexts(ReadItems(root));
    return true;
}

std::string GetLanguageFileCulture(const std::string& path)
{
    if (path.empty())
        return kBuiltInCulture;
    const std::optional<QDomDocument> document = LoadXmlDocument(path);
    return document ? document->documentElement().attribute(QStringLiteral("xml:lang")).toStdString()
                    : std::string();
}

void LocalizeWindowText(QWidget* window, int controlId, int formId, int group)
{
    if (window == nullptr)
        return;
    const std::optional<QString> current = WindowText(window);
    if (!current)
        return;
    const std::string localized = LocalizeText(current->toStdString(), MakeTextId(group, formId, controlId));
    if (!localized.empty())
        SetWindowText(window, QString::fromStdString(localized));
}

void LocalizeMenu(QMenu* menu, int textId, bool recurse)
{
    if (menu == nullptr)
        return;
    const QList<QAction*> actions = menu->actions();
    if (recurse)
        for (QAction* action : actions)
            LocalizeMenu(action->menu(), textId, true);
    for (QAction* action : actions) {
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || !HasCommandId(action))
            continue;
        const std::string localized = LocalizeText(BeforeTab(text).toStdString(), textId);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        action->setText(QString::fromStdString(localized) + (tab >= 0 ? text.mid(tab) : QString()));
    }
}

void FillPopupListBox(QListWidget* list, int listControlId, int group, ST_DISPDATA* table, int currentValue)
{
    SaveOriginalTexts(table);
    LocalizeTable(table, MakeTextId(group, kPopupListFormId, listControlId));
    list->setUpdatesEnabled(false);
    int selected = -1;
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row) {
        if (row->text.empty())
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(row->text), list);
        item->setData(Qt::UserRole, row->value);
        if (selected < 0 && row->value == currentValue)
            selected = list->row(item);
    }
    list->setCurrentRow(selected >= 0 ? selected : 0);
    list->setUpdatesEnabled(true);
    list->update();
}
