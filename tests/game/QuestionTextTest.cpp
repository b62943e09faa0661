/*
 * Feeds questionTitle a table of patterns with the number 7 and checks the returned text, the log
 * and isOneIntegerPattern against each other. An accepted pattern is formatted; a refused one
 * comes back unchanged and is logged.
 */
#include <gtest/gtest.h>

#include "game/QuestionText.h"
#include "support/EngineFixture.h"

namespace {

using QuestionTextTest = testing_support::EngineFixture;

TEST_F(QuestionTextTest, OnlyAPatternWithOneIntegerPlaceholderIsUsedAsAFormat)
{
    struct Case {
        const char* pattern;
        const char* title;
    };
    const Case cases[] = {
        {"Câu %d", "Câu 7"},
        {"Câu hỏi %i", "Câu hỏi 7"},
        {"%02d%% done", "07% done"},
        // Shown as they are: a wrong conversion, two placeholders, none, a cut one.
        {"Câu %s", "Câu %s"},
        {"%d / %d", "%d / %d"},
        {"Câu hỏi", "Câu hỏi"},
        {"Câu %", "Câu %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Without this, a refusal logged by an earlier row would count for this one.
        engine().clearLog();
        EXPECT_EQ(questionTitle(c.pattern, 7), c.title);
        const bool used = isOneIntegerPattern(c.pattern);
        EXPECT_EQ(engine().logContains("has no single integer placeholder"), !used);
    }
}

}  // namespace
