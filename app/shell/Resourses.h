// Resourses (spelled so): the constant tables through which every screen names its image,
// font and sound files. Each field is named after its file, without folder and extension;
// names are looked up through the asset search paths. Built at static initialisation.
//
// Each table is one list below (name, file), written once: the fields, the table's order
// and its count all follow from it.
#pragma once

#include <array>
#include <cstddef>

// 44 image names.
#define QUIZ_RESOURSES_IMAGES(X) \
    X(alert_bg, "alert_bg.png") \
    X(ashome, "ashome.png") \
    X(asplay, "asplay.png") \
    X(asthang, "asthang.png") \
    X(background, "background.png") \
    X(boxgame, "boxgame.png") \
    X(boxgame_dialog, "boxgame_dialog.png") \
    X(boxgame_tabMoney, "boxgame_tabMoney.png") \
    X(boxgame_tabQues, "boxgame_tabQues.png") \
    X(btn_bg, "btn_bg.png") \
    X(btnmfx_off, "btnmfx_off.png") \
    X(btnmfx_on, "btnmfx_on.png") \
    X(facebook, "facebook.png") \
    X(google, "google.png") \
    X(help_5050, "help_5050.png") \
    X(help_5050_removed, "help_5050_removed.png") \
    X(help_A, "help_A.png") \
    X(help_B, "help_B.png") \
    X(help_C, "help_C.png") \
    X(help_D, "help_D.png") \
    X(help_guest, "help_guest.png") \
    X(help_guest_bg, "help_guest_bg.png") \
    X(help_guest_load, "help_guest_load.png") \
    X(help_guest_removed, "help_guest_removed.png") \
    X(help_phone, "help_phone.png") \
    X(help_phone_image1, "help_phone_image1.png") \
    X(help_phone_image2, "help_phone_image2.png") \
    X(help_phone_image3, "help_phone_image3.png") \
    X(help_phone_removed, "help_phone_removed.png") \
    X(help_request, "help_request.png") \
    X(help_request_removed, "help_request_removed.png") \
    X(logo, "logo.png") \
    X(lose, "lose.png") \
    X(question_A, "question_A.png") \
    X(question_B, "question_B.png") \
    X(question_C, "question_C.png") \
    X(question_D, "question_D.png") \
    X(question_default, "question_default.png") \
    X(question_right, "question_right.png") \
    X(question_wrong, "question_wrong.png") \
    X(sec, "sec.png") \
    X(tabmonet, "tabmonet.png") \
    X(time, "time.png") \
    X(win, "win.png")

// 12 font file names.
#define QUIZ_RESOURSES_FONTS(X) \
    X(CarterOne, "CarterOne.ttf") \
    X(Roboto_Bold, "Roboto-Bold.ttf") \
    X(Roboto_Medium, "Roboto-Medium.ttf") \
    X(RobotoCondensed_Bold, "RobotoCondensed-Bold.ttf") \
    X(RobotoCondensed_Light, "RobotoCondensed-Light.ttf") \
    X(RobotoCondensed_Regular, "RobotoCondensed-Regular.ttf") \
    X(RobotoSlab_Light, "RobotoSlab-Light.ttf") \
    X(UVFMuseo300, "UVFMuseo300.ttf") \
    X(UVFMuseo500, "UVFMuseo500.ttf") \
    X(UVFMuseo700, "UVFMuseo700.ttf") \
    X(arial, "arial.ttf") \
    X(arialbd, "arialbd.ttf")

// 52 sound names; entries 0 to 3 are patterns the screens fill in.
#define QUIZ_RESOURSES_AUDIO(X) \
    X(ans_pattern, "play/ans_%s.mp3") \
    X(lose_pattern, "play/lose_%s.mp3") \
    X(true_pattern, "play/true_%s.mp3") \
    X(ques_pattern, "play/ques%i.mp3") \
    X(background_music, "background_music.mp3") \
    X(ans_a, "play/ans_a.mp3") \
    X(ans_b, "play/ans_b.mp3") \
    X(ans_c, "play/ans_c.mp3") \
    X(ans_d, "play/ans_d.mp3") \
    X(ans_now1, "play/ans_now1.mp3") \
    X(ans_now2, "play/ans_now2.mp3") \
    X(call, "play/call.mp3") \
    X(gofind, "play/gofind.mp3") \
    X(khan_gia, "play/khan_gia.mp3") \
    X(lose, "play/lose.mp3") \
    X(lose_a, "play/lose_a.mp3") \
    X(lose_b, "play/lose_b.mp3") \
    X(lose_c, "play/lose_c.mp3") \
    X(lose_d, "play/lose_d.mp3") \
    X(luatchoi, "play/luatchoi.mp3") \
    X(moc1, "play/moc1.mp3") \
    X(moc2, "play/moc2.mp3") \
    X(moc3, "play/moc3.mp3") \
    X(out_of_time, "play/out_of_time.mp3") \
    X(pass14, "play/pass14.mp3") \
    X(ques1, "play/ques1.mp3") \
    X(ques10, "play/ques10.mp3") \
    X(ques11, "play/ques11.mp3") \
    X(ques12, "play/ques12.mp3") \
    X(ques13, "play/ques13.mp3") \
    X(ques14, "play/ques14.mp3") \
    X(ques15, "play/ques15.mp3") \
    X(ques2, "play/ques2.mp3") \
    X(ques3, "play/ques3.mp3") \
    X(ques4, "play/ques4.mp3") \
    X(ques5, "play/ques5.mp3") \
    X(ques6, "play/ques6.mp3") \
    X(ques7, "play/ques7.mp3") \
    X(ques8, "play/ques8.mp3") \
    X(ques9, "play/ques9.mp3") \
    X(ready, "play/ready.mp3") \
    X(ringback, "play/ringback.mp3") \
    X(sound5050, "play/sound5050.mp3") \
    X(splashrise, "play/splashrise.mp3") \
    X(true_a, "play/true_a.mp3") \
    X(true_b, "play/true_b.mp3") \
    X(true_c, "play/true_c.mp3") \
    X(true_c2, "play/true_c2.mp3") \
    X(true_d, "play/true_d.mp3") \
    X(true_d2, "play/true_d2.mp3") \
    X(true_fast, "play/true_fast.mp3") \
    X(win, "play/win.mp3")

// Names of the high-score screens.
#define QUIZ_HIGHSCORE_RESOURSES(X) \
    X(hg_title, "hightscore/hg_title.png") \
    X(icon_close, "hightscore/icon_close.png") \
    X(ui_yellow_scale, "hightscore/ui_yellow_scale.png") \
    X(ui_button, "hightscore/ui_button.png") \
    X(CarterOne, "fonts/CarterOne.ttf") \
    X(arialbd, "fonts/arialbd.ttf") \
    X(kenpixel, "fonts/kenpixel.ttf")

// Names of the more-games screen.
#define QUIZ_LISTGAME_RESOURSES(X) \
    X(mg_title, "listgame/mg_title.png") \
    X(icon_close, "listgame/icon_close.png") \
    X(ui_yellow_scale, "listgame/ui_yellow_scale.png") \
    X(ui_button, "listgame/ui_button.png") \
    X(dl, "listgame/dl.png") \
    X(CarterOne, "fonts/CarterOne.ttf") \
    X(arialbd, "fonts/arialbd.ttf") \
    X(kenpixel, "fonts/kenpixel.ttf")

// Used for the tables that are read through an object: each entry becomes an ordinary member with
// a default value, so X(logo, "logo.png") turns into const char* logo = "logo.png"; and the text
// exists only in an instance. This helper and the three after it are undefined again at the end of
// the header, while the list macros stay defined for other expansions.
#define QUIZ_RESOURSES_FIELD(name, file) const char* name = file;
// The same entry as a class constant, for tables read through the type name without any object. A
// static constexpr member is implicitly inline, so the header can be included in many sources
// without a separate definition.
#define QUIZ_RESOURSES_STATIC_FIELD(name, file) static constexpr const char* name = file;
// Keeps the member's name and drops the file, so all() reads the fields themselves. The comma left
// after the last entry is legal in a braced list.
#define QUIZ_RESOURSES_NAME(name, file) name,
// Turns each entry into +1; after the leading 0 at the point of use, a list of three would read 0
// +1 +1 +1, a compile-time 3.
#define QUIZ_RESOURSES_ONE(name, file) +1

// The three tables' types; reached as Resourses::Image, Resourses::Font, Resourses::Audio.
struct ResoursesImage {
    // Every name in the list must be a valid identifier, unique within it and different from
    // kCount and all, or the struct does not compile.
    QUIZ_RESOURSES_IMAGES(QUIZ_RESOURSES_FIELD)
    static constexpr std::size_t kCount = 0 QUIZ_RESOURSES_IMAGES(QUIZ_RESOURSES_ONE);
    // Every name, in table order.
    constexpr std::array<const char*, kCount> all() const { return {QUIZ_RESOURSES_IMAGES(QUIZ_RESOURSES_NAME)}; }
};

// Hyphens cannot appear in a field name, so Roboto-Bold.ttf is reached as Roboto_Bold; only the
// second part of an entry has to match the file exactly.
struct ResoursesFont {
    QUIZ_RESOURSES_FONTS(QUIZ_RESOURSES_FIELD)
    static constexpr std::size_t kCount = 0 QUIZ_RESOURSES_FONTS(QUIZ_RESOURSES_ONE);
    // The array is returned by value, but it holds only pointers to string literals, so the names
    // stay valid after the array is gone. Size and contents expand from the same list, so no slot
    // is left null.
    constexpr std::array<const char*, kCount> all() const { return {QUIZ_RESOURSES_FONTS(QUIZ_RESOURSES_NAME)}; }
};

// The patterns are printf formats: ques_pattern takes an int, the other three a C string. Filling
// ques_pattern with 7 gives "play/ques7.mp3", the same text as the field ques7.
struct ResoursesAudio {
    // Positions follow the list, not the question numbers: ques1 is entry 25, ques10 is 26 and
    // ques2 is 32. Pick a question's sound by field or pattern, not by offset.
    QUIZ_RESOURSES_AUDIO(QUIZ_RESOURSES_FIELD)
    static constexpr std::size_t kCount = 0 QUIZ_RESOURSES_AUDIO(QUIZ_RESOURSES_ONE);
    // The result includes the four patterns, so code that opens every entry as a file has to start
    // at index 4, background_music; 48 names remain from there.
    constexpr std::array<const char*, kCount> all() const { return {QUIZ_RESOURSES_AUDIO(QUIZ_RESOURSES_NAME)}; }
};

// The tables are defined before this struct rather than nested in it: the objects below need their
// default member values at once, and those of a nested class are not usable until the enclosing
// class is complete.
struct Resourses {
    using Image = ResoursesImage;
    using Font = ResoursesFont;
    using Audio = ResoursesAudio;

    // The empty braces take every field's default value, so a screen writes Resourses::image.logo.
    // Being a compile-time constant, the table can be read from other static initialisers in any
    // order.
    static constexpr Image image{};
    // This and ui are single strings outside the lists, so no kCount or all() covers them.
    static constexpr const char* game = "game";
    static constexpr const char* ui = "ui";
    static constexpr Font font{};
    static constexpr Audio audio{};
};

// Entries here carry their folder, unlike those in ResoursesFont: CarterOne is
// "fonts/CarterOne.ttf" here and "CarterOne.ttf" there, so the two are different lookup names.
struct HighScoreResourses {
    QUIZ_HIGHSCORE_RESOURSES(QUIZ_RESOURSES_STATIC_FIELD)
    static constexpr std::size_t kCount = 0 QUIZ_HIGHSCORE_RESOURSES(QUIZ_RESOURSES_ONE);
    // Static, as the fields are, so it is called on the type itself; the three tables above need
    // an object for theirs.
    static constexpr std::array<const char*, kCount> all() { return {QUIZ_HIGHSCORE_RESOURSES(QUIZ_RESOURSES_NAME)}; }
};

// A separate struct lets the same field name lead to another picture: icon_close is under
// listgame/ here and under hightscore/ in HighScoreResourses, while the three font entries are
// identical in both. Positions differ too, since dl moves CarterOne from index 4 to 5.
struct ListGameResourses {
    QUIZ_LISTGAME_RESOURSES(QUIZ_RESOURSES_STATIC_FIELD)
    static constexpr std::size_t kCount = 0 QUIZ_LISTGAME_RESOURSES(QUIZ_RESOURSES_ONE);
    static constexpr std::array<const char*, kCount> all() { return {QUIZ_LISTGAME_RESOURSES(QUIZ_RESOURSES_NAME)}; }
};

#undef QUIZ_RESOURSES_FIELD
#undef QUIZ_RESOURSES_STATIC_FIELD
#undef QUIZ_RESOURSES_NAME
#undef QUIZ_RESOURSES_ONE
