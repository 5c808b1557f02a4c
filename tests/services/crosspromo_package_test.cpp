#include "crosspromo_fixture.h"

#include <nlohmann/json.hpp>
#include "platform/core/state_dump.h"

namespace {

using Phase = CPPluginInitializer::DownloadPhase;

class PackageTest : public sptest::CrossPromoTest {};

TEST_F(PackageTest, FirstRunDownloadsAndUnpacksThePackage) {
  // One archive for serving and comparing: two builds a second apart differ in their dates.
  const std::string zip = goodZip();
  server.serve(zipPath(), sptest::HttpReply{200, zip});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });

  EXPECT_EQ(CPPluginInitializer::instance(), init);
  EXPECT_EQ(init->fileToDownLoadPath, server.url("/com.test.game.zip"));
  EXPECT_EQ(init->downloadDirectoryPath, dir->path() + "/CP Plugin/");
  EXPECT_EQ(init->downloadedFilePath, dir->path() + "/CP Plugin/com.test.game.zip");
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));

  EXPECT_EQ(server.hits(zipPath()), 1);
  EXPECT_EQ(*sp::files::readText(init->downloadedFilePath), zip);
  EXPECT_EQ(init->pictureNames(),
            (std::vector<std::string>{"com.maker.alpha.png", "com.maker.beta.jpg"}));
  EXPECT_TRUE(sp::files::exists(pluginFile("readme.txt")));

  auto dump = engine->stateDump().dump()["crossPromotion"];
  EXPECT_EQ(dump["downloadedSuccessfully"], true);
  ASSERT_EQ(dump["pictures"].size(), 2u);
  EXPECT_EQ(dump["pictures"][0]["name"], "com.maker.alpha.png");
  EXPECT_EQ(dump["pictures"][0]["width"], 4);
  EXPECT_EQ(dump["pictures"][1]["height"], 8);

  // Survives a scene load and does not download again.
  EXPECT_EQ(&init->object().scene(), &engine->persistentScene());
  engine->runFrames(30);
  EXPECT_EQ(server.hits(zipPath()), 1);
}

TEST_F(PackageTest, AFailingServerIsTriedAgainEvery60SecondsOfGameTime) {
  server.serve(zipPath(), sptest::HttpReply{503, "down"});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  // Both conditions are needed. The server counts the hit when the request reaches it, while
  // Waiting shows that the game has taken in the failed answer.
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 1 && init->downloadPhase() == Phase::Waiting; }));
  double failedAt = engine->time().time();
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Cross-promotion download of"));

  // Subtracts whatever game time has passed since the failure, so the clock stops 59 s after it.
  // With a failure at 2.0 the clock goes to 61.0, a second before the retry is due.
  engine->runGameSeconds(59.0 - (engine->time().time() - failedAt));
  EXPECT_EQ(init->downloadPhase(), Phase::Waiting);
  EXPECT_EQ(server.hits(zipPath()), 1);
  ASSERT_TRUE(runUntil([&] { return init->downloadPhase() == Phase::Requesting; }));
  // Measured at the first frame in Requesting, before any network time comes in. Game time moves
  // in whole frames, hence the small tolerance around 60.
  EXPECT_NEAR(engine->time().time() - failedAt, 60.0, 0.05);
  ASSERT_TRUE(runUntil([&] { return server.hits(zipPath()) == 2; }));

  // Exchanged only once the second request has been counted. That one is still expected to fail,
  // as the wait below checks, and the third gets the archive.
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 2 && init->downloadPhase() == Phase::Waiting; }));
  // Half a second past the 60 s wait, so the retry has begun and only its answer is left to wait
  // for.
  engine->runGameSeconds(60.5);
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  EXPECT_EQ(server.hits(zipPath()), 3);
  EXPECT_EQ(init->pictureNames().size(), 2u);
}

TEST_F(PackageTest, ABodyThatIsNotAZipPublishesNothingAndIsTriedAgain) {
  // The status is 200, so the transfer itself succeeds. It is the body, which can't be opened as
  // an archive, that has to send the initializer back to Waiting.
  server.serve(zipPath(), sptest::HttpReply{200, "<html>captive portal</html>", "text/html"});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 1 && init->downloadPhase() == Phase::Waiting; }));

  EXPECT_FALSE(init->downloadedSuccessfully);
  EXPECT_TRUE(sp::files::listFiles(pluginDir()).empty());
  EXPECT_TRUE(std::filesystem::is_empty(pluginDir()));  // no zip, no temporary folder
  EXPECT_TRUE(log->contains("not a readable zip archive"));

  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  engine->runGameSeconds(60.5);
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  EXPECT_EQ(init->pictureNames().size(), 2u);
}

TEST_F(PackageTest, AHostileArchiveCreatesNothingOutsideThePackageFolder) {
  std::string outside = dir->file("owned.png");
  // Five entries each try another way out or in: one folder up, an absolute path, two folders up,
  // a symbolic link, and the name of the stored archive itself. The last entry is a proper
  // picture, which shows that bad entries are skipped one by one and don't make the whole package
  // fail.
  server.serve(
      zipPath(),
      sptest::HttpReply{200, sptest::zipBytes({{"../x.png", "evil"},
                                               {outside, "evil"},
                                               {"../../escape.png", "evil"},
                                               {"linked.png", dir->path(), sptest::ZipEntry::Link},
                                               {"com.test.game.zip", "replace"},
                                               {"com.maker.good.png", sptest::pngBytes(2, 2)}})});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));

  // The package folder lies directly in the persistent folder, so one step up would write here,
  // and two steps up would write beside the persistent folder, as checked below.
  EXPECT_FALSE(sp::files::exists(dir->file("x.png")));
  EXPECT_FALSE(sp::files::exists(outside));
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(dir->path()).parent_path() / "escape.png"));
  EXPECT_FALSE(std::filesystem::is_symlink(pluginFile("linked.png")));
  EXPECT_EQ(sp::files::listFiles(pluginDir()),
            (std::vector<std::string>{"com.maker.good.png", "com.test.game.zip"}));
  // The entry named like the archive must not overwrite the stored download.
  EXPECT_NE(*sp::files::readText(init->downloadedFilePath), "replace");
  // Goes through everything in the persistent folder, so a stray file under an unforeseen name is
  // caught too. Apart from the package folder, only paths with "prefs" in them may exist.
  for (auto& p : persistentTree())
    EXPECT_TRUE(p.rfind("CP Plugin", 0) == 0 || p.find("prefs") != std::string::npos) << p;
  // One message for each of the five refused entries.
  EXPECT_GE(log->count("Skipping zip entry"), 5);
}

// A run killed mid-publish left a set without its zip (or a staging folder): the next start
// clears them and downloads again, rather than waiting for the weekly refresh.
TEST_F(PackageTest, AnUnpublishedSetIsSweptAtStartAndDownloadedAgain) {
  const std::string zip = goodZip();
  server.serve(zipPath(), sptest::HttpReply{200, zip});
  // Three leftovers are planted: a picture with no archive beside it, a staging folder next to the
  // package folder, and another inside it. The first staging folder even holds a complete archive,
  // which must not be taken over as the package.
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.maker.partial.png"), sptest::pngBytes(2, 2)));
  ASSERT_TRUE(sp::files::writeAtomic(dir->file(".unpack-Kill01/com.test.game.zip"), zip));
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile(".unpack-Kill02/a.png"), std::string("x")));
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  // One request shows that the package came from the server and not from the planted archive.
  EXPECT_EQ(server.hits(zipPath()), 1);
  EXPECT_TRUE(log->contains("the set was never published whole"));
  EXPECT_EQ(log->count("left by an unpacking that did not finish"), 2);
  // com.maker.partial.png is absent, so the old set was cleared and not merged with the new one.
  EXPECT_EQ(init->pictureNames(),
            (std::vector<std::string>{"com.maker.alpha.png", "com.maker.beta.jpg"}));
  EXPECT_EQ(*sp::files::readText(init->downloadedFilePath), zip);
  for (auto& p : persistentTree()) EXPECT_EQ(p.find(".unpack-"), std::string::npos) << p;
}

// A download past "web.maxResponseBytes" is stopped and tried again, never stored.
TEST_F(PackageTest, APackagePastTheResponseCapIsNotStored) {
  // Set before the initializer exists, so its first request already falls under the cap. One zip
  // entry takes at least 30 bytes of local header and 46 in the central directory, so even the
  // smallest archive with a file in it is past 64.
  engine->settings().set("web.maxResponseBytes", 64);
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return server.hits(zipPath()) == 1 && log->contains("stopped"); }));
  // Gives a wrongly accepted body a few frames in which to be stored before its absence is
  // checked.
  engine->runFrames(5);
  EXPECT_FALSE(init->downloadedSuccessfully);
  EXPECT_FALSE(sp::files::exists(init->downloadedFilePath));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "response larger than 64 bytes"));
}

// 4294967296 used to become a cap of 0 and refuse every archive.
TEST_F(PackageTest, AnUnpackCapPast32BitsIsRefusedAndTheDefaultHolds) {
  // This is 2 to the power of 32, whose low 32 bits are all zero, so cutting it down to 32 bits
  // would leave 0. The value is refused as a whole instead, and the archive unpacks under the
  // default cap.
  engine->settings().set("crosspromo.maxUnpackedBytes", 4294967296LL);
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                            "Setting crosspromo.maxUnpackedBytes = 4294967296 is not a 32-bit"));
  EXPECT_EQ(init->pictureNames().size(), 2u);
}

TEST_F(PackageTest, OneDownloadAtATime) {
  // The last argument holds the reply back, so the request is still under way when the two calls
  // below are made.
  server.serve(zipPath(), sptest::HttpReply{200, goodZip(), "application/zip", {}, 150});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadPhase() == Phase::Requesting; }));
  // A request while one is in flight joins it.
  init->DeleteAndRedownload();
  init->DeleteAndRedownload();
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  // The initializer's own request and the two calls add up to a single hit.
  EXPECT_EQ(server.hits(zipPath()), 1);

  // A request while a retry waits cuts the wait short.
  server.serve(zipPath(), sptest::HttpReply{500, "down"});
  // Nothing is under way now, so this call starts a new download. The old archive is gone as soon
  // as it returns, before a frame has run.
  init->DeleteAndRedownload();
  EXPECT_FALSE(sp::files::exists(init->downloadedFilePath));
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 2 && init->downloadPhase() == Phase::Waiting; }));
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  init->DeleteAndRedownload();
  // One frame is enough to leave Waiting; without the call the retry would be up to 60 s away.
  engine->frame();
  EXPECT_EQ(init->downloadPhase(), Phase::Requesting);
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 3 && init->downloadPhase() == Phase::Idle; }));
  EXPECT_TRUE(sp::files::exists(init->downloadedFilePath));
}

TEST_F(PackageTest, DeleteAndRedownloadEmptiesTheFolderFirst) {
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  ASSERT_TRUE(runUntil([&] { return init->downloadedSuccessfully; }));
  // Neither archive contains this file, so it can only disappear by the folder being emptied.
  ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.maker.stale.png"), std::string("old")));
  server.serve(
      zipPath(),
      sptest::HttpReply{200, sptest::zipBytes({{"com.maker.new.png", sptest::pngBytes(2, 2)}})});

  init->DeleteAndRedownload();
  // No frame has run since the call, so the folder is emptied within it and not when the new
  // package arrives. Until then there are no pictures to show.
  EXPECT_TRUE(sp::files::listFiles(pluginDir()).empty());
  ASSERT_TRUE(runUntil(
      [&] { return server.hits(zipPath()) == 2 && init->downloadPhase() == Phase::Idle; }));
  EXPECT_EQ(init->pictureNames(), std::vector<std::string>{"com.maker.new.png"});
}

TEST_F(PackageTest, NothingHappensWithoutAPackageIdentifierOrAServer) {
  engine->settings().set("app.packageIdentifier", "");
  CPPluginInitializer* init = nullptr;
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  engine->runFrames(10);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Please provice bundle id"));
  // Without an identifier the initializer doesn't stay registered, so this half of the test reads
  // nothing through its pointer.
  EXPECT_EQ(CPPluginInitializer::instance(), nullptr);

  // The second half needs a new engine with the usual settings. The address is changed after
  // configure(), so that it stands whatever configure() sets.
  makeEngine();
  configure();
  engine->settings().set("crosspromo.serverAddress", "");
  loadTestScene([&](sp::Scene& s) { init = addInitializer(s); });
  engine->runFrames(10);
  // Unlike a missing identifier, a missing address leaves the initializer in place. It stays Idle
  // rather than Waiting, so no retry is pending.
  EXPECT_EQ(init->downloadPhase(), Phase::Idle);
  EXPECT_TRUE(log->contains("server address is not set"));
  EXPECT_EQ(server.hits(zipPath()), 0);
}

TEST_F(PackageTest, ASecondInitializerRemovesItself) {
  server.serve(zipPath(), sptest::HttpReply{200, goodZip()});
  CPPluginInitializer* first = nullptr;
  // Both are added while the same scene is built, and the one added first must be the one that
  // remains.
  loadTestScene([&](sp::Scene& s) {
    first = addInitializer(s);
    addInitializer(s);
  });
  engine->frame();
  EXPECT_EQ(engine->findObjectsOfType<CPPluginInitializer>().size(), 1u);
  EXPECT_EQ(CPPluginInitializer::instance(), first);
  ASSERT_TRUE(runUntil([&] { return first->downloadedSuccessfully; }));
  // A single hit shows that the second initializer did not start a download of its own before it
  // went.
  EXPECT_EQ(server.hits(zipPath()), 1);
}

}  // namespace
