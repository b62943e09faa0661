// The host messages of the online screens, in the game's language.
#pragma once

namespace vorn {
namespace online {

inline constexpr const char* kNoNetworkMessage = "Không kết nối được mạng, vui lòng kiểm tra kết nối";
inline constexpr const char* kNoNameMessage = "Bạn chưa nhập tên";
inline constexpr const char* kPostedMessage = "Bạn đã ghi điểm thành công!";
// A post the service did not accept (no reply, refused, failed): the pending score stays.
inline constexpr const char* kNotPostedMessage = "Chưa gửi được điểm, vui lòng thử lại";
// The service answered 401 or 403: the game's service user or password is wrong.
inline constexpr const char* kRefusedMessage = "Máy chủ từ chối thông tin xác thực của trò chơi";
// The cached board is shown because the fetch failed.
inline constexpr const char* kStaleBoardMessage = "Không tải được bảng điểm mới, bảng điểm có thể đã cũ";
inline constexpr const char* kRefusedStaleBoardMessage =
    "Máy chủ từ chối thông tin xác thực của trò chơi, bảng điểm có thể đã cũ";

}  // namespace online
}  // namespace vorn
