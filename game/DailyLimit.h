// DailyLimit: the limit of games a day (kGameRules.gamesPerDay). The count of games started
// today is stored under today's date ("%Y-%m-%d"); once it reaches the limit, starting
// another game offers a rewarded video that sets the count back to 0 instead.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace daily {

// Games started today (0 when none is stored).
int gamesToday();
void setGamesToday(int count);
bool limitReached();

// Opens the OK-and-Cancel message box over parent with the limit's text. OK plays a
// rewarded video; when the host first reports it complete, the count becomes 0, then
// onRewarded runs, the box closes and afterClose runs. Cancel closes the box, and a video
// that completes after that changes nothing.
void offerVideo(engine::Node* parent, std::function<void()> onRewarded, std::function<void()> afterClose);

}  // namespace daily
