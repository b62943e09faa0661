/*
 * Checks how a UTF-8 text is split into whole characters and how a label too wide for a given
 * width is shortened. One test compares the byte offsets from characterBoundaries() with a table.
 * The other shortens real labels with fitLabelWidth() and measures the outcome on a second label,
 * the probe, of the same font and size. It also uses characterBoundaries() to build the next
 * longer candidate and shows that this would be too wide, so it leans on the first test's results.
 */
#include "framework/online/LabelFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"
#include "support/EngineFixture.h"

namespace {

using vorn::online::characterBoundaries;
using vorn::online::fitLabelWidth;

TEST(LabelFitTest, CutsFallBetweenWholeCharactersWithTheirMarks)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<size_t> cuts;
    };
    const std::vector<Case> cases{
        {"empty", "", {0}},
        {"ASCII", "An", {0, 1, 2}},
        {"precomposed letters", "Thủy", {0, 1, 2, 5, 6}},          // ủ: 3 bytes
        {"decomposed letters", "Thu\u0309y", {0, 1, 2, 5, 6}},     // u + hook above
        {"two marks on one letter", "e\u0302\u0300n", {0, 5, 6}},  // ề decomposed
        {"a mark first stays a character", "\u0300a", {0, 2, 3}},
        {"four-byte code point", "a\U0001F600b", {0, 1, 5, 6}},
        {"stray bytes", "a\xff\xfe", {0, 1, 2, 3}},
        {"a sequence cut short", "a\xe1\xbb", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(characterBoundaries(c.text), c.cuts) << c.what;
}

class LabelFitFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"fonts"});
    }
};

// The fitted text is the longest whole-character head (no trailing space) with "…" that
// fits; one more character would not fit; text that fits is left alone.
TEST_F(LabelFitFixture, ATextTooWideBecomesTheLongestFittingHeadWithAnEllipsis)
{
    const std::string name = "Công Tôn Nữ Hoàng Thị Thanh Thủy Tiên";
    engine::Label* probe = engine::Label::createWithTTF(name, "arialbd.ttf", 22);
    ASSERT_NE(probe, nullptr);
    const float full = probe->getContentSize().width;
    ASSERT_GT(full, 100.0f);
    // Measuring replaces the probe's text, so the full width has to be read before the first call.
    const auto widthOf = [&](const std::string& text) {
        probe->setString(text);
        return probe->getContentSize().width;
    };
    struct Case {
        float width;
        bool cut;
    };
    const std::vector<Case> cases{{full, false}, {full + 50.0f, false}, {full - 1.0f, true},
                                  {full / 2.0f, true}, {40.0f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        engine::Label* label = engine::Label::createWithTTF(name, "arialbd.ttf", 22);
        ASSERT_NE(label, nullptr);
        // The probe stays unscaled, so the label gets 2 * c.width while the probe's widths are
        // compared with c.width itself.
        label->setScale(2.0f);  // widths are in the parent's units: twice the label's own
        EXPECT_EQ(fitLabelWidth(label, 2.0f * c.width), c.cut) << c.width;
        const std::string shown = label->getString();
        if (!c.cut) {
            EXPECT_EQ(shown, name) << c.width;
            continue;
        }
        const std::string ellipsis = vorn::online::kEllipsis;
        ASSERT_GE(shown.size(), ellipsis.size());
        const std::string head = shown.substr(0, shown.size() - ellipsis.size());
        EXPECT_EQ(shown.substr(head.size()), ellipsis);
        EXPECT_EQ(name.compare(0, head.size(), head), 0) << shown;
        if (!head.empty()) EXPECT_NE(head.back(), ' ') << shown;
        const float shownWidth = widthOf(shown);
        if (head.empty()) continue;  // the "…" alone is the least that is shown
        EXPECT_LE(shownWidth, c.width) << shown;
        // The next whole character (after any spaces) would not fit.
        const std::vector<size_t> cuts = characterBoundaries(name);
        // Finds the shortest longer head. With the head "Công" (5 bytes) the space at offset 5 is
        // skipped, since a head ending in a space is not a candidate; the first cut past 6 is 7,
        // so "Công T…" is measured.
        size_t next = head.size();
        while (next < name.size() && name[next] == ' ') ++next;
        for (size_t cut : cuts) {
            if (cut > next) {
                next = cut;
                break;
            }
        }
        EXPECT_GT(widthOf(name.substr(0, next) + ellipsis), c.width) << shown;
    }
}

}  // namespace
