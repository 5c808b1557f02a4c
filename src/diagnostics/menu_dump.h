#pragma once
// The "menu" section of --dump-state: the screen controller's state, the visible screens, the
// garage menu's panel and plate, the turntables, the mode, level and arena screens, the
// currency labels against the data and the menu's preferences.
#include <nlohmann/json.hpp>

class MainUIHandler;
class YelkMessagingSystem;

nlohmann::json dumpMenu(const MainUIHandler& ui);
// "messaging": each pop-up panel's state; "messageTexts": what a player reads on each panel
// that is not idle (a script tells "Select A Car" from "Select A Robot" by it).
nlohmann::json dumpMessaging(const YelkMessagingSystem& m);
nlohmann::json dumpMessageTexts(const YelkMessagingSystem& m);
