// The window's keys as the desktop's shortcuts name them: the answer and lifeline letters,
// the digits 1 to 4, Enter (either return key) and Space; every other key is none.
#include <gtest/gtest.h>

#include <string>

#include "desktop/runner/DesktopInput.h"
#include "desktop/runner/RunOptions.h"
#include "engine/events/KeyCode.h"
#include "game/Lifelines.h"

namespace {

using engine::KeyCode;

TEST(DesktopKeysTest, OnlyTheShortcutKeysHaveANameToPress)
{
    struct Case {
        KeyCode key;
        const char* name;
    };
    const Case cases[] = {
        {KeyCode::A, "A"},      {KeyCode::B, "B"},      {KeyCode::C, "C"},     {KeyCode::D, "D"},
        {KeyCode::F, "F"},      {KeyCode::H, "H"},      {KeyCode::P, "P"},     {KeyCode::N, "N"},
        {KeyCode::Num1, "1"},   {KeyCode::Num4, "4"},   {KeyCode::Return, "Enter"}, {KeyCode::Enter, "Enter"},
        {KeyCode::Space, "Space"},
        {KeyCode::E, ""},       {KeyCode::Z, ""},       {KeyCode::Num0, ""},   {KeyCode::Num5, ""},
        {KeyCode::Num9, ""},    {KeyCode::Back, ""},    {KeyCode::Backspace, ""}, {KeyCode::Tab, ""},
        {KeyCode::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::DesktopInput::keyNameFor(c.key), c.name) << int(c.key);
        if (*c.name) {
            EXPECT_TRUE(desktop::DesktopInput::isKeyName(c.name)) << c.name;
        }
    }
}

// Every lifeline has its key, and the usage says which key is which lifeline.
TEST(DesktopKeysTest, EachLifelineHasAKeyTheUsageNames)
{
    std::string usage;
    for (const char c : desktop::RunOptions::usage()) {
        if (c == '\n' || c == ' ') {
            if (!usage.empty() && usage.back() != ' ') usage += ' ';
        } else {
            usage += c;
        }
    }
    for (const Lifeline& line : kLifelines) {
        EXPECT_TRUE(desktop::DesktopInput::isKeyName(line.key)) << line.key;
        EXPECT_NE(usage.find(std::string(", ") + line.key + " " + line.title + ","), std::string::npos)
            << line.key << " " << line.title << " in: " << usage;
    }
}

}  // namespace
