#pragma once
// The "menu" section of --dump-state: the screen controller's state, the visible screens, the
// garage menu's panel and plate, the turntables, the mode, level and arena screens, the
// currency labels against the data and the menu's preferences.
#include <nlohmann/json.hpp>

class MainUIHandler;

nlohmann::json dumpMenu(const MainUIHandler& ui);
