// The name tables' sizes and order are what the screens index by (the audio patterns at 0 to
// 3, the voices after them): the list each table is made from must keep them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/shell/Resourses.h"

namespace {

template <typename Names>
std::set<std::string> distinct(const Names& names)
{
    return std::set<std::string>(names.begin(), names.end());
}

TEST(ResoursesTest, EachTableHoldsItsNamesOnceInTheirOrder)
{
    const auto images = Resourses::image.all();
    const auto fonts = Resourses::font.all();
    const auto audio = Resourses::audio.all();
    ASSERT_EQ(images.size(), 44u);
    ASSERT_EQ(fonts.size(), 12u);
    ASSERT_EQ(audio.size(), 52u);
    ASSERT_EQ(HighScoreResourses::all().size(), 7u);
    ASSERT_EQ(ListGameResourses::all().size(), 8u);
    EXPECT_EQ(distinct(images).size(), images.size());
    EXPECT_EQ(distinct(fonts).size(), fonts.size());
    EXPECT_EQ(distinct(audio).size(), audio.size());

    EXPECT_STREQ(images.front(), "alert_bg.png");
    EXPECT_STREQ(images.back(), "win.png");
    EXPECT_STREQ(fonts.front(), "CarterOne.ttf");
    EXPECT_STREQ(fonts.back(), "arialbd.ttf");
    const char* const patterns[] = {"play/ans_%s.mp3", "play/lose_%s.mp3", "play/true_%s.mp3", "play/ques%i.mp3"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(audio[i], patterns[i]) << i;
    EXPECT_STREQ(audio[4], "background_music.mp3");
    EXPECT_STREQ(audio[51], "play/win.mp3");
    // A field and its place in the table are the same name.
    EXPECT_EQ(Resourses::audio.ques14, audio[30]);
    EXPECT_EQ(Resourses::image.logo, images[31]);
    EXPECT_STREQ(HighScoreResourses::kenpixel, "fonts/kenpixel.ttf");
    EXPECT_STREQ(ListGameResourses::all()[4], "listgame/dl.png");
}

}  // namespace
