// Resourses (spelled so): the constant tables through which every screen names its image,
// font and sound files. Each field is named after its file, without folder and extension;
// names are looked up through the asset search paths. Built at static initialisation.
#pragma once

#include <array>
#include <cstddef>

// The three tables' types; reached as Resourses::Image, Resourses::Font, Resourses::Audio.
// 44 image names.
struct ResoursesImage {
    // The in-class defaults fill the table, so a value-initialised object holds pointers to string
    // literals that last for the whole run and are never freed. A new name needs the field, an
    // entry in all() and a larger array size there. Raising the size without adding the entry
    // leaves a null pointer at the end; too many entries do not compile.
    const char* alert_bg = "alert_bg.png";
    const char* ashome = "ashome.png";
    const char* asplay = "asplay.png";
    const char* asthang = "asthang.png";
    const char* background = "background.png";
    const char* boxgame = "boxgame.png";
    const char* boxgame_dialog = "boxgame_dialog.png";
    // Upper and lower case must match the file exactly, since some platforms look names up
    // case-sensitively.
    const char* boxgame_tabMoney = "boxgame_tabMoney.png";
    const char* boxgame_tabQues = "boxgame_tabQues.png";
    const char* btn_bg = "btn_bg.png";
    const char* btnmfx_off = "btnmfx_off.png";
    const char* btnmfx_on = "btnmfx_on.png";
    const char* facebook = "facebook.png";
    const char* google = "google.png";
    const char* help_5050 = "help_5050.png";
    // A _removed name does not always follow its partner in all(): help_5050 is at 14 and 15, but
    // help_guest is at 20 and 23, so partners are found by field and not by index plus one.
    const char* help_5050_removed = "help_5050_removed.png";
    const char* help_A = "help_A.png";
    const char* help_B = "help_B.png";
    const char* help_C = "help_C.png";
    const char* help_D = "help_D.png";
    const char* help_guest = "help_guest.png";
    const char* help_guest_bg = "help_guest_bg.png";
    const char* help_guest_load = "help_guest_load.png";
    const char* help_guest_removed = "help_guest_removed.png";
    const char* help_phone = "help_phone.png";
    const char* help_phone_image1 = "help_phone_image1.png";
    const char* help_phone_image2 = "help_phone_image2.png";
    const char* help_phone_image3 = "help_phone_image3.png";
    const char* help_phone_removed = "help_phone_removed.png";
    const char* help_request = "help_request.png";
    const char* help_request_removed = "help_request_removed.png";
    const char* logo = "logo.png";
    const char* lose = "lose.png";
    // The four letters are adjacent in all(), at 33 to 36, so 33 + 2 gives question_C. A name
    // inserted earlier in the list shifts these positions.
    const char* question_A = "question_A.png";
    const char* question_B = "question_B.png";
    const char* question_C = "question_C.png";
    const char* question_D = "question_D.png";
    const char* question_default = "question_default.png";
    const char* question_right = "question_right.png";
    const char* question_wrong = "question_wrong.png";
    const char* sec = "sec.png";
    const char* tabmonet = "tabmonet.png";
    const char* time = "time.png";
    const char* win = "win.png";

    // Every name, in table order.
    constexpr std::array<const char*, 44> all() const { return {alert_bg, ashome, asplay, asthang, background, boxgame, boxgame_dialog, boxgame_tabMoney, boxgame_tabQues, btn_bg, btnmfx_off, btnmfx_on, facebook, google, help_5050, help_5050_removed, help_A, help_B, help_C, help_D, help_guest, help_guest_bg, help_guest_load, help_guest_removed, help_phone, help_phone_image1, help_phone_image2, help_phone_image3, help_phone_removed, help_request, help_request_removed, logo, lose, question_A, question_B, question_C, question_D, question_default, question_right, question_wrong, sec, tabmonet, time, win}; }
};
// 12 font file names.
struct ResoursesFont {
    const char* CarterOne = "CarterOne.ttf";
    // A hyphen cannot stand in a C++ name, so it becomes an underscore in the field while the
    // string keeps it. The table is ordered by file name, which puts Roboto-Bold before
    // RobotoCondensed-Bold.
    const char* Roboto_Bold = "Roboto-Bold.ttf";
    const char* Roboto_Medium = "Roboto-Medium.ttf";
    const char* RobotoCondensed_Bold = "RobotoCondensed-Bold.ttf";
    const char* RobotoCondensed_Light = "RobotoCondensed-Light.ttf";
    const char* RobotoCondensed_Regular = "RobotoCondensed-Regular.ttf";
    const char* RobotoSlab_Light = "RobotoSlab-Light.ttf";
    const char* UVFMuseo300 = "UVFMuseo300.ttf";
    const char* UVFMuseo500 = "UVFMuseo500.ttf";
    const char* UVFMuseo700 = "UVFMuseo700.ttf";
    const char* arial = "arial.ttf";
    const char* arialbd = "arialbd.ttf";

    // Every name, in table order.
    constexpr std::array<const char*, 12> all() const { return {CarterOne, Roboto_Bold, Roboto_Medium, RobotoCondensed_Bold, RobotoCondensed_Light, RobotoCondensed_Regular, RobotoSlab_Light, UVFMuseo300, UVFMuseo500, UVFMuseo700, arial, arialbd}; }
};
// 52 sound names; entries 0 to 3 are patterns the screens fill in.
struct ResoursesAudio {
    // Needs a string argument before it names a file: "a" gives play/ans_a.mp3, the same text as
    // ans_a below. The suffix is lower case here, unlike the letters in the image names.
    const char* ans_pattern = "play/ans_%s.mp3";
    const char* lose_pattern = "play/lose_%s.mp3";
    const char* true_pattern = "play/true_%s.mp3";
    // Takes an int, not a string as the three patterns above do. The number is not padded: 7 gives
    // play/ques7.mp3. The table lists 1 to 15, so other numbers name files it does not hold.
    const char* ques_pattern = "play/ques%i.mp3";
    // Index 4 in all() and the first entry that is a real file name; a loop that loads sounds from
    // all() has to start here. It is also the only sound without the play/ folder.
    const char* background_music = "background_music.mp3";
    const char* ans_a = "play/ans_a.mp3";
    const char* ans_b = "play/ans_b.mp3";
    const char* ans_c = "play/ans_c.mp3";
    const char* ans_d = "play/ans_d.mp3";
    const char* ans_now1 = "play/ans_now1.mp3";
    const char* ans_now2 = "play/ans_now2.mp3";
    const char* call = "play/call.mp3";
    const char* gofind = "play/gofind.mp3";
    const char* khan_gia = "play/khan_gia.mp3";
    // The image table has a lose and a win too; separate types keep the equal field names apart.
    const char* lose = "play/lose.mp3";
    const char* lose_a = "play/lose_a.mp3";
    const char* lose_b = "play/lose_b.mp3";
    const char* lose_c = "play/lose_c.mp3";
    const char* lose_d = "play/lose_d.mp3";
    const char* luatchoi = "play/luatchoi.mp3";
    const char* moc1 = "play/moc1.mp3";
    const char* moc2 = "play/moc2.mp3";
    const char* moc3 = "play/moc3.mp3";
    const char* out_of_time = "play/out_of_time.mp3";
    const char* pass14 = "play/pass14.mp3";
    const char* ques1 = "play/ques1.mp3";
    // Byte order puts 10 to 15 between 1 and 2, so an index in all() is not a question number:
    // ques10 is at 26 and ques2 at 32. Use the field or ques_pattern to reach a given number.
    const char* ques10 = "play/ques10.mp3";
    const char* ques11 = "play/ques11.mp3";
    const char* ques12 = "play/ques12.mp3";
    const char* ques13 = "play/ques13.mp3";
    const char* ques14 = "play/ques14.mp3";
    const char* ques15 = "play/ques15.mp3";
    const char* ques2 = "play/ques2.mp3";
    const char* ques3 = "play/ques3.mp3";
    const char* ques4 = "play/ques4.mp3";
    const char* ques5 = "play/ques5.mp3";
    const char* ques6 = "play/ques6.mp3";
    const char* ques7 = "play/ques7.mp3";
    const char* ques8 = "play/ques8.mp3";
    const char* ques9 = "play/ques9.mp3";
    const char* ready = "play/ready.mp3";
    const char* ringback = "play/ringback.mp3";
    const char* sound5050 = "play/sound5050.mp3";
    const char* splashrise = "play/splashrise.mp3";
    const char* true_a = "play/true_a.mp3";
    const char* true_b = "play/true_b.mp3";
    const char* true_c = "play/true_c.mp3";
    // Only c and d have a second variant; true_pattern reaches it with "c2" or "d2", while "a2"
    // would name a file outside this table.
    const char* true_c2 = "play/true_c2.mp3";
    const char* true_d = "play/true_d.mp3";
    const char* true_d2 = "play/true_d2.mp3";
    const char* true_fast = "play/true_fast.mp3";
    const char* win = "play/win.mp3";

    // Every name, in table order.
    constexpr std::array<const char*, 52> all() const { return {ans_pattern, lose_pattern, true_pattern, ques_pattern, background_music, ans_a, ans_b, ans_c, ans_d, ans_now1, ans_now2, call, gofind, khan_gia, lose, lose_a, lose_b, lose_c, lose_d, luatchoi, moc1, moc2, moc3, out_of_time, pass14, ques1, ques10, ques11, ques12, ques13, ques14, ques15, ques2, ques3, ques4, ques5, ques6, ques7, ques8, ques9, ready, ringback, sound5050, splashrise, true_a, true_b, true_c, true_c2, true_d, true_d2, true_fast, win}; }
};

// Gathers the three tables under one name as compile-time constants, so their pointers are already
// set when static initialisers in other source files run. It is used without making an object, for
// example Resourses::image.logo or Resourses::audio.all().
struct Resourses {
    using Image = ResoursesImage;
    using Font = ResoursesFont;
    using Audio = ResoursesAudio;

    static constexpr Image image{};
    // This and ui are bare words without an extension and belong to no table, so no all() returns
    // them.
    static constexpr const char* game = "game";
    static constexpr const char* ui = "ui";
    static constexpr Font font{};
    static constexpr Audio audio{};
};

// Names of the high-score screens.
struct HighScoreResourses {
    // The folder is spelled hightscore in all four image paths here; correcting it in the code
    // alone would break the lookups.
    static constexpr const char* hg_title = "hightscore/hg_title.png";
    static constexpr const char* icon_close = "hightscore/icon_close.png";
    static constexpr const char* ui_yellow_scale = "hightscore/ui_yellow_scale.png";
    static constexpr const char* ui_button = "hightscore/ui_button.png";
    // Carries the fonts/ folder, while the font table above has plain CarterOne.ttf. The two
    // strings are looked up differently, so one cannot simply replace the other.
    static constexpr const char* CarterOne = "fonts/CarterOne.ttf";
    static constexpr const char* arialbd = "fonts/arialbd.ttf";
    // Absent from ResoursesFont, so a pass over Resourses::font.all() does not cover it.
    static constexpr const char* kenpixel = "fonts/kenpixel.ttf";

    // Static because the fields are, so no object is needed. Each call returns a new array by
    // value: take begin() and end() from one stored array, not from two calls.
    static constexpr std::array<const char*, 7> all() { return {hg_title, icon_close, ui_yellow_scale, ui_button, CarterOne, arialbd, kenpixel}; }
};

// Names of the more-games screen.
struct ListGameResourses {
    static constexpr const char* mg_title = "listgame/mg_title.png";
    // Shares its file name with the high-score entry but lies in another folder, so changing one
    // picture leaves the other as it was.
    static constexpr const char* icon_close = "listgame/icon_close.png";
    static constexpr const char* ui_yellow_scale = "listgame/ui_yellow_scale.png";
    static constexpr const char* ui_button = "listgame/ui_button.png";
    static constexpr const char* dl = "listgame/dl.png";
    static constexpr const char* CarterOne = "fonts/CarterOne.ttf";
    static constexpr const char* arialbd = "fonts/arialbd.ttf";
    static constexpr const char* kenpixel = "fonts/kenpixel.ttf";

    // Five images come first, then three fonts from index 5. Code that loads by type has to split
    // the list there.
    static constexpr std::array<const char*, 8> all() { return {mg_title, icon_close, ui_yellow_scale, ui_button, dl, CarterOne, arialbd, kenpixel}; }
};
