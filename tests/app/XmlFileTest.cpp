#include "common/ui/XmlFile.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

class XmlFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("xmlfile-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(XmlFileTest, LoadsAWellFormedFileAndTellsMissingAndBrokenApart)
{
    std::ofstream(PathOf("good.xml")) << "<RD482><Main><Port>/dev/ttyUSB0</Port></Main></RD482>";
    std::ofstream(PathOf("broken.xml")) << "<RD482><Main>";
    QDomDocument document;
    EXPECT_EQ(LoadXmlFile(document, PathOf("good.xml")), XmlLoadResult::Loaded);
    QString value;
    EXPECT_TRUE(GetXmlChildValue({"Port"}, value, document.documentElement().firstChildElement("Main")));
    EXPECT_EQ(value, "/dev/ttyUSB0");
    EXPECT_EQ(LoadXmlFile(document, PathOf("missing.xml")), XmlLoadResult::NotLoaded);
    EXPECT_EQ(LoadXmlFile(document, PathOf("broken.xml")), XmlLoadResult::NotLoaded);
}

// A FIFO or a device in the settings file's place must neither block start-up nor be taken for a broken
// file (which would be moved aside and replaced).
TEST_F(XmlFileTest, SpecialFilesAreUnreadableAndNeverBlock)
{
    ASSERT_EQ(::mkfifo(PathOf("fifo.xml").c_str(), 0600), 0);
    for (const std::string& path : {PathOf("fifo.xml"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const int exitCode = RunInChild([&] {
            QDomDocument document;
            return LoadXmlFile(document, path) == XmlLoadResult::Failed;
        });
        EXPECT_EQ(exitCode, 0);
    }
}

} // namespace
