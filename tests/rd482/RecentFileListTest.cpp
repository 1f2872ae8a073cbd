/*
 * Pins the rules of the recent-file list: order and size in memory, its round trip through the
 * settings section, and the text and command ids it puts in a menu. The list is never handed the
 * FakeProfileStore, yet its reads and writes land there, so a test creates the store before it
 * calls ReadList or WriteList.
 */
#include "common/ui/RecentFileList.h"

#include "shareui/FakeProfileStore.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

using Files = std::vector<std::string>;

// The marker keeps an entry that was never written apart from one written as an empty string.
std::string Stored(const FakeProfileStore& store, const std::string& entry)
{
    const auto found = store.values.find({"RecentFileList", entry});
    return found != store.values.end() ? found->second : "<unset>";
}

TEST(RecentFileList, NewestFirstWithoutDoublesAndAtMostFour)
{
    CRecentFileList list;
    for (const char* path :
         {"/d/a.r482", "/d/b.r482", "/d/c.r482", "/d/a.r482", "/d/e.r482", "/d/f.r482", ""})
        list.Add(path);
    EXPECT_EQ(list.Files(), (Files{"/d/f.r482", "/d/e.r482", "/d/a.r482", "/d/c.r482"}));
    // Files differing only in case are different files here.
    list.Add("/d/C.r482");
    EXPECT_EQ(list.Files().front(), "/d/C.r482");
    // Indexes count from the newest, so 1 takes out /d/f.r482 and the older entries move up.
    list.Remove(1);
    EXPECT_EQ(list.Files(), (Files{"/d/C.r482", "/d/e.r482", "/d/a.r482"}));
}

TEST(RecentFileList, ReadsAndWritesTheSettingsSection)
{
    FakeProfileStore store;
    store.values[{"RecentFileList", "File1"}] = "/d/one.r482";
    // File2 is left out on purpose: reading must close the gap, not stop at it.
    store.values[{"RecentFileList", "File3"}] = "/d/three.r482";
    CRecentFileList list;
    list.ReadList();
    EXPECT_EQ(list.Files(), (Files{"/d/one.r482", "/d/three.r482"}));

    list.Add("/d/new.r482");
    list.WriteList();
    EXPECT_EQ(Stored(store, "File1"), "/d/new.r482");
    EXPECT_EQ(Stored(store, "File2"), "/d/one.r482");
    EXPECT_EQ(Stored(store, "File3"), "/d/three.r482");
    EXPECT_EQ(Stored(store, "File4"), "");
}

TEST(RecentFileList, ARemovedFileDoesNotComeBackAtTheNextStart)
{
    FakeProfileStore store;
    CRecentFileList list;
    list.Add("/d/kept.r482");
    list.Add("/d/gone.r482");
    list.WriteList();
    list.Remove(0);
    // The first write put gone in File1 and kept in File2; this one has to overwrite File1 with
    // kept.
    list.WriteList();

    CRecentFileList next;
    next.ReadList();
    EXPECT_EQ(next.Files(), (Files{"/d/kept.r482"}));
}

TEST(RecentFileList, DisplayNamesAreNumberedShortenedAndEscaped)
{
    struct Case {
        std::string path;
        std::string shown;
    };
    // With a limit of 30, /home/.../2024/radio.r482 takes 25 characters, and keeping /fleet too
    // would make 31. A file name is never cut, even at 46.
    const Case cases[] = {
        {"/home/me/radio.r482", "/home/me/radio.r482"},
        {"/home/me/projects/fleet/2024/radio.r482", "/home/.../2024/radio.r482"},
        {"/home/me/a-very-long-folder-name/radio.r482", "/home/.../radio.r482"},
        {"/x/a-file-name-longer-than-thirty-characters.r482",
         "a-file-name-longer-than-thirty-characters.r482"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, 30), c.shown) << c.path;

    CRecentFileList list;
    list.Add("/d/R&D.r482");
    // Qt reads a single & as a mnemonic marker, so the one in the name is doubled.
    EXPECT_EQ(list.GetDisplayName(0), "&1 /d/R&&D.r482");
}

TEST(RecentFileList, MenuShowsTheEntriesOrADisabledPlaceholder)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Recent File"))->setData(CRecentFileList::kFirstCommandId);
    menu.addSeparator();
    menu.addAction(QStringLiteral("E&xit"))->setData(57665);

    CRecentFileList list;
    list.Add("/d/a.r482");
    list.Add("/d/b.r482");
    list.UpdateMenu(&menu);
    // A second update must not add the entries again.
    list.UpdateMenu(&menu);
    std::vector<std::pair<std::string, int>> visible;
    for (const QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            visible.emplace_back(action->text().toStdString(), action->data().toInt());
    EXPECT_EQ(visible, (std::vector<std::pair<std::string, int>>{
                           {"&1 /d/b.r482", 57616}, {"&2 /d/a.r482", 57617}, {"E&xit", 57665}}));

    list.Remove(0);
    list.Remove(0);
    list.UpdateMenu(&menu);
    // Stops here on a mismatch, since the checks below index into the actions.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions()[0]->isVisible());
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), "Recent File");
}

} // namespace
