#pragma once
// The career's sections of --dump-state: "root" (the selection), "coinsAndGems", "levelDetails",
// "gameState" and "catalog". The last two read "not loaded" until the loading routine has filled
// them; no section ever fails on an unloaded or broken state.
#include <nlohmann/json.hpp>

class GlobalDataHandler;
class GlobalGameManager;
class GlobalGiftManager;

nlohmann::json dumpRootSelection(const GlobalGameManager& root);
nlohmann::json dumpCoinsAndGems(const GlobalGameManager& root);
nlohmann::json dumpLevelDetails(const GlobalGameManager& root);
nlohmann::json dumpGameState(const GlobalGameManager& root);
nlohmann::json dumpCatalog(const GlobalGameManager& root);
// "loading": the loading routine's progress and outcome; "gift": the gift pop-up.
nlohmann::json dumpLoading(const GlobalDataHandler& h);
nlohmann::json dumpGift(const GlobalGiftManager& g);
