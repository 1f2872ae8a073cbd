#pragma once
// A small help folder written by the test: a few topic pages (stored under lower-case paths, as a case-blind
// lookup must find them), a contents page, an image and a page outside the folder that no link may reach.
// The help path points at it for the test's run.

#include "help/HelpPageFile.h"
#include "help/HelpTopicTable.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class HelpFolderTest : public testing::Test {
protected:
    static constexpr int kFirstToneTopic = 92271153;   // rd482\Signal\2T\Sys\1STTONEDEC.htm
    static constexpr int kSecondToneTopic = 102271153; // rd482\Signal\2T\Sys\2NDTONEDEC.htm
    static constexpr int kMainFormTopic = 1010000;     // rd482\Main\Ch\CH_CHANNEL.htm
    static constexpr int kTopicWithoutPage = 4130001;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "rd482-helpui-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const fs::path help = root_ / "RD482WIN";
        Write(help / "rd482/signal/2t/sys/1sttonedec.htm",
              "<html><body><p>First tone decode</p><a href=\"2NDTONEDEC.htm\">second</a> "
              "<a href=\"http://example.com/\">web</a> <a href=\"../../../../../secret.htm\">up</a> "
              "<img src=\"img/tone.png\"> <img src=\"../../../../secret.png\"></body></html>");
        Write(help / "rd482/signal/2t/sys/2ndtonedec.htm",
              "<html><body><p>Second tone decode</p></body></html>");
        Write(help / "rd482/main/ch/ch_channel.htm", "<html><body><p>Channel list</p></body></html>");
        Write(help / "rd482/help/getstarted.htm", "<html><body><p>Getting started</p></body></html>");
        Write(help / "index.htm", "<html><body><p>Contents</p></body></html>");
        Write(root_ / "secret.htm", "<html><body><p>Outside</p></body></html>");
        fs::create_directories(help / "rd482/signal/2t/sys/img");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(QColor(Qt::red));
        image.save(QString::fromStdString((help / "rd482/signal/2t/sys/img/tone.png").string()));
        image.save(QString::fromStdString((root_ / "secret.png").string()));
        helpPath = help.string();
        SetHelpPath(helpPath);
    }
    void TearDown() override
    {
        SetHelpPath({});
        std::filesystem::remove_all(root_);
    }

    std::string UrlOf(int topicId) const { return BuildHelpTopicUrl(topicId, 0, helpPath); }
    // The URL a help pane or the viewer shows topicId by: its page at its own section.
    std::string SectionUrlOf(int topicId) const { return BuildHelpSectionUrl(topicId, 0, helpPath); }

    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::string helpPath;

private:
    std::filesystem::path root_;
};
