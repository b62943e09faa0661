// The host messages of the online screens, in the game's language.
#pragma once

namespace vorn {
namespace online {

inline constexpr const char* kNoNetworkMessage = "Không kết nối được mạng, vui lòng kiểm tra kết nối";
inline constexpr const char* kNoNameMessage = "Bạn chưa nhập tên";
inline constexpr const char* kPostedMessage = "Bạn đã ghi điểm thành công!";

}  // namespace online
}  // namespace vorn
