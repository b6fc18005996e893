/*
 * Checks which links reach the opener behind Links::Open and which are refused with a logged
 * error. The fixture installs a recording opener and an error-counting log sink before each test
 * and detaches both afterwards, since they are set through static calls and would otherwise
 * outlive it. Further tests swap in no opener or a printing one, and the last test checks how
 * store links are rewritten for the desktop, without needing the fixture.
 */
#include "platform/services/Links.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/headless/PrintUrlOpener.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/services/UrlOpener.h"

using namespace platform;

namespace {
class Recorder : public UrlOpener {
public:
    // Links takes ownership of the opener, so the list is kept outside it, in the fixture, where
    // the test can still read it.
    explicit Recorder(std::vector<std::string>& seen) : seen_(seen) {}
    bool Open(const std::string& url) override {
        seen_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& seen_;
};

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Links::SetOpener(std::make_unique<Recorder>(opened));
        Log::SetQuiet(true);
        // The bool adds 1 for an error line and 0 for any other, so ordinary log lines don't
        // disturb the count.
        Log::SetSink([this](bool isError, std::string_view) { errors += isError; });
    }
    void TearDown() override {
        // The opener and the sink both refer to members of this fixture, so they must go before it
        // is destroyed.
        Links::SetOpener(nullptr);
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }
    std::vector<std::string> opened;
    int errors = 0;
};

TEST_F(LinksTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // Schemes match in any letter case. A bare scheme, a space, a line break, a leading hyphen and
    // an overlong link (20 + 3000 characters) are each refused even though the text contains an
    // allowed scheme or starts with one.
    const Case cases[] = {
        {"https://example.org/freecell-rules", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=com.example.block", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"sh -c 'rm -rf /'", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"-https://example.org", false},
        {"", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (auto& c : cases) {
        // All cases share one fixture, so what the last case left behind is dropped first.
        opened.clear();
        errors = 0;
        EXPECT_EQ(Links::Open(c.url), c.allowed) << c.url;
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
        EXPECT_EQ(errors, c.allowed ? 0 : 1) << c.url;
    }
}

TEST_F(LinksTest, WithoutAnOpenerNothingIsOpened) {
    Links::SetOpener(nullptr);
    EXPECT_FALSE(Links::Open("https://example.org"));
    EXPECT_EQ(errors, 1);
}

TEST_F(LinksTest, HeadlessRunsPrintTheLinkInsteadOfLaunchingIt) {
    Links::SetOpener(std::make_unique<PrintUrlOpener>());
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(Links::Open("market://details?id=com.example.block"));
    EXPECT_FALSE(Links::Open("file:///etc/passwd"));
    // The exact match also proves that the refused file link printed nothing.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "open-url market://details?id=com.example.block\n");
}

TEST(SdlUrlOpenerTest, StoreLinksGoToTheStoreWebPageOnTheDesktop) {
    EXPECT_EQ(SdlUrlOpener::ForDesktop("market://details?id=com.example.block"),
              "https://play.google.com/store/apps/details?id=com.example.block");
    EXPECT_EQ(SdlUrlOpener::ForDesktop("https://example.org"), "https://example.org");
}
}  // namespace
