#include <gtest/gtest.h>

#include "career/game_data_handler.h"
#include "test_support.h"

namespace {
GameData designer(int bikes) {
  GameData g;
  LevelModelFly l;
  l.levelTitle = "Rooftops";
  l.totalEnemies = 4;
  g.data.levelModel.push_back(l);
  RobotModelFly r;
  r.price = 900;
  r.health = 0.75f;
  g.data.robotModel.push_back(r);
  for (int i = 0; i < bikes; ++i) {
    BikeModel b;
    b.isLocked = i > 0;
    b.price = 100 * i;
    b.acceleration = 0.3f;
    b.topSpeed = 0.5f;
    g.data.bikeModel.push_back(b);
  }
  return g;
}
}  // namespace

class SecondaryRecords : public sptest::EngineTest {
 protected:
  GameDataHandler* place(const GameData& data) {
    GameDataHandler* h = nullptr;
    loadTestScene([&](sp::Scene& s) {
      h = &s.createObject("GameDataHandler").addComponent<GameDataHandler>();
      h->gameData = data;
    });
    engine->frame();
    return h;
  }
};

TEST_F(SecondaryRecords, FirstRunWritesTheDesignerDataInDeclarationOrder) {
  place(designer(1));
  ASSERT_TRUE(engine->prefs().hasKey("GameState"));
  EXPECT_TRUE(log->contains("Saved"));
  EXPECT_FALSE(engine->prefs().dirty());  // flushed
  std::string text = engine->prefs().getString("GameState");
  EXPECT_EQ(text,
            "{\"data\":{\"levelModel\":[{\"levelTitle\":\"Rooftops\",\"levelDescription\":\"\","
            "\"totalEnemies\":4,\"maxInWaves\":0,\"playerType\":\"Robot\",\"locked\":true,"
            "\"unlockNextOnSucces\":true,\"imageLink\":\"\",\"objective\":\"\"}],"
            "\"robotModel\":[{\"isLocked\":false,\"price\":900,\"health\":0.75,"
            "\"healthRecovery\":0.0,\"stamina\":0.0,\"staminaRecovery\":0.0}],"
            "\"bikeModel\":[{\"isLocked\":false,\"price\":0,\"acceleration\":0.3,"
            "\"brakingPower\":0.0,\"topSpeed\":0.5,\"handling\":0.0}]}}");
}

TEST_F(SecondaryRecords, LaterRunsReplaceTheDesignerDataWithTheStoredCopy) {
  place(designer(3));
  engine->shutdown();
  makeEngine();
  log->clear();
  GameDataHandler* h = place(designer(1));  // the designer data changed in between
  EXPECT_FALSE(log->contains("Saved"));
  ASSERT_EQ(h->gameData.data.bikeModel.size(), 3u);
  EXPECT_TRUE(h->gameData.data.bikeModel[2].isLocked);
  EXPECT_EQ(h->gameData.data.bikeModel[2].price, 200);
  EXPECT_FLOAT_EQ(h->gameData.data.bikeModel[1].acceleration, 0.3f);
  EXPECT_EQ(h->gameData.data.levelModel.at(0).levelTitle, "Rooftops");
  EXPECT_EQ(GameDataHandler::Instance(), h);
}

TEST_F(SecondaryRecords, MissingKeysKeepTheirDefaults) {
  engine->prefs().setString("GameState",
                            "{\"data\":{\"levelModel\":[{\"totalEnemies\":9}],"
                            "\"bikeModel\":[{\"price\":5}]}}");
  GameDataHandler* h = place(designer(2));
  ASSERT_EQ(h->gameData.data.levelModel.size(), 1u);
  const auto& l = h->gameData.data.levelModel[0];
  EXPECT_EQ(l.totalEnemies, 9);
  EXPECT_EQ(l.levelTitle, "Level");
  EXPECT_EQ(l.playerType, "Robot");
  EXPECT_TRUE(l.locked);
  EXPECT_TRUE(l.unlockNextOnSucces);
  EXPECT_TRUE(h->gameData.data.robotModel.empty());  // a new record, not the designer's
  ASSERT_EQ(h->gameData.data.bikeModel.size(), 1u);
  EXPECT_EQ(h->gameData.data.bikeModel[0].price, 5);
  EXPECT_FALSE(h->gameData.data.bikeModel[0].isLocked);
}

TEST_F(SecondaryRecords, AMalformedStoredCopyIsLoggedAndLeftAlone) {
  // Numbers out of their field's range are a wrong value kind too, not a wrapped value.
  for (const char* stored :
       {"{\"data\": [", "not json", "[1,2]", "{\"data\":{\"bikeModel\":[{\"price\":\"cheap\"}]}}",
        "{\"data\":{\"bikeModel\":[{\"price\":4294967296}]}}",
        "{\"data\":{\"bikeModel\":[{\"topSpeed\":1e300}]}}",
        "{\"data\":{\"levelModel\":[{\"totalEnemies\":-1e300}]}}"}) {
    SCOPED_TRACE(stored);
    makeEngine();
    log->clear();
    engine->prefs().setString("GameState", stored);
    GameDataHandler* h = place(designer(2));
    EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Stored GameState cannot be read"));
    EXPECT_EQ(h->gameData.data.bikeModel.size(), 2u);  // designer data kept
    EXPECT_EQ(engine->prefs().getString("GameState"), stored);
  }
}

TEST(SecondaryRecordDefaults, ALevelMadeByCodeStartsLockedTitledLevelForTheRobot) {
  LevelModelFly l;
  EXPECT_TRUE(l.locked);
  EXPECT_EQ(l.levelTitle, "Level");
  EXPECT_EQ(l.playerType, "Robot");
  EXPECT_TRUE(l.unlockNextOnSucces);
  EXPECT_EQ(l.levelDescription, "");
  GameData g = gameDataFromText(gameDataToText(GameData{}));
  EXPECT_TRUE(g.data.levelModel.empty());
}
