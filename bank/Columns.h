// The column names of the "question" table, shared by every piece of code that reads
// question records (the bank's table definition, the game, the launch probe). Plain
// character arrays so they are usable during static construction in any order.
#pragma once

namespace columns {

inline constexpr char id[] = "id";
inline constexpr char level[] = "level";
inline constexpr char question[] = "question";
inline constexpr char a[] = "a";
inline constexpr char b[] = "b";
inline constexpr char c[] = "c";
inline constexpr char d[] = "d";
inline constexpr char trueAns[] = "true_ans";   // the right answer, "1" to "4" for A to D
inline constexpr char catagory[] = "catagory";  // spelled so in every shipped database
inline constexpr char language[] = "language";

}  // namespace columns
