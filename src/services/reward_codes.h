#pragma once
// The preference "RewardNo": which reward the next completed rewarded video grants. A screen
// writes its code when the player asks for a video; each listener grants only its own code.
namespace reward_codes {

inline constexpr const char* kKey = "RewardNo";

inline constexpr int kGems = 1;              // add-gems button: 50 gems
inline constexpr int kCoins = 2;             // add-coins button: 500 coins
inline constexpr int kCarVideoUnlock = 4;    // item selector: one more video toward the car
inline constexpr int kRobotVideoUnlock = 5;  // item selector: the same for the robot
inline constexpr int kReviveRestart = 6;     // level manager: revive and restart the mission
inline constexpr int kEdgeRevive = 7;        // level manager: revive (EdgeOnWacthVideo)
inline constexpr int kHealthRevive = 8;      // level manager: revive after a health failure
inline constexpr int kLevelThumbnails = 10;  // main menu: refresh the thumbnails' locks
inline constexpr int kTurntableItem = 11;    // item selector: unlock the current item
inline constexpr int kShopCoins = 12;        // shop: 500 into the sending screen's coin balance
inline constexpr int kShopGems = 13;         // shop: 50 gems

// The stored code (0 when none was ever written).
int current();
void request(int code);
// True when the stored code is `code`: the listener owning it grants its reward.
bool isMine(int code);

}  // namespace reward_codes
