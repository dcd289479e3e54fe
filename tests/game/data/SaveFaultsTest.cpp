#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/data/GameData.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoreProblem;
using game::GameData;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SaveFaults : ::testing::Test {
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "devour-faults-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / KeyValueStore::kFileName).string();
        data.reset();
    }
    void TearDown() override {
        data.reset();
        KeyValueStore::resetSharedInMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    KeyValueStore& store() { return KeyValueStore::shared(); }

    // A run of the game that saves some progress in the folder, then ends.
    void earlierRun() {
        KeyValueStore::openShared(dir.string());
        ASSERT_TRUE(store().keepsChanges());
        data.initData();
        data.setUserName("Keeper");
        data.setSelectMode(3);
        data.setLevelMaxScore(4, 61.5f);
        data.setDiamond(777);  // saves
        ASSERT_FALSE(data.hasUnsavedChanges());
        KeyValueStore::resetSharedInMemory();
        data.reset();
    }

    GameData& data = GameData::getInstance();
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(SaveFaults, RecordInAStoreThatCannotBeWrittenLoadsAndEverySaveFails) {
    struct Case {
        const char* name;
        std::function<void(SaveFaults&)> open;
        StoreProblem problem;
    };
    const Case cases[] = {
        {"opened read-only",
         [](SaveFaults& t) {
             KeyValueStore::installShared(
                 KeyValueStore::openReadOnly(t.path, StoreProblem::ReadOnlyFolder));
         },
         StoreProblem::ReadOnlyFolder},
        // What a read-only folder does to a store closed cleanly, even as root: the journal's
        // files cannot be made beside it.
        {"journal cannot be made",
         [](SaveFaults& t) {
             fs::create_directory(t.path + "-wal");
             fs::create_directory(t.path + "-shm");
             KeyValueStore::openShared(t.dir.string());
         },
         StoreProblem::CannotWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directory(dir);
        earlierRun();
        const std::string before = readBytes(path);
        c.open(*this);
        ASSERT_FALSE(store().inMemory());

        data.initData();
        EXPECT_EQ(data.getDiamond(), 777);
        EXPECT_EQ(data.getUserName(), "Keeper");
        EXPECT_EQ(data.getSelectMode(), 3);
        EXPECT_EQ(data.getLevelMaxScore(4), 61.5f);
        EXPECT_EQ(data.saveProblem(), c.problem);  // before any save: the store cannot keep it

        // The run goes on with the record in memory; no save claims to have kept it.
        {
            engine::LogCapture log;
            data.setDiamond(900);
            data.setUserName("Changed");
            EXPECT_FALSE(data.saveData());
            EXPECT_EQ(log.lines().size(), 1u);  // one line for the run of failures
            EXPECT_TRUE(log.contains(engine::describe(c.problem)));
        }
        EXPECT_TRUE(data.hasUnsavedChanges());
        EXPECT_EQ(data.getDiamond(), 900);
        EXPECT_EQ(data.getUserName(), "Changed");
        EXPECT_EQ(data.saveProblem(), c.problem);

        KeyValueStore::resetSharedInMemory();
        EXPECT_EQ(readBytes(path), before);
        fs::remove(path + "-wal", ec);
        fs::remove(path + "-shm", ec);
        data.reset();
        KeyValueStore::openShared(dir.string());
        data.initData();
        EXPECT_EQ(data.getDiamond(), 777);
        EXPECT_EQ(data.getUserName(), "Keeper");
        KeyValueStore::resetSharedInMemory();
        data.reset();
    }
}

TEST_F(SaveFaults, InMemoryStandInIsNotKeepingProgress) {
    // The data folder cannot be made: its parent is a file.
    std::ofstream(dir / "plain-file") << "x";
    KeyValueStore::openShared((dir / "plain-file" / "devour").string());
    ASSERT_TRUE(store().inMemory());
    data.initData();
    EXPECT_EQ(data.saveProblem(), StoreProblem::NoFolder);
    data.setDiamond(40);
    EXPECT_FALSE(data.saveData());
    EXPECT_TRUE(data.hasUnsavedChanges());
    EXPECT_EQ(data.getDiamond(), 40);
    EXPECT_EQ(data.saveProblem(), StoreProblem::NoFolder);

    // An in-memory store asked for as such (the tests' own) keeps what it is given.
    KeyValueStore::resetSharedInMemory();
    data.reset();
    data.initData();
    EXPECT_EQ(data.saveProblem(), StoreProblem::None);
    EXPECT_TRUE(data.saveData());
}

TEST_F(SaveFaults, FullDiskFailsTheSaveKeepsTheRecordAndSavesOnceThereIsRoom) {
    earlierRun();
    KeyValueStore::openShared(dir.string());
    data.initData();
    const std::string stored = *store().get(GameData::kDataKey);

    store().setFull(true);
    // The record grows past the room left: a long played streak of new progress.
    data.mData.mName = std::string(6000, 'n');
    data.setDiamond(5000);
    EXPECT_FALSE(data.saveData());
    EXPECT_TRUE(data.hasUnsavedChanges());
    EXPECT_EQ(data.saveProblem(), StoreProblem::DiskFull);
    EXPECT_EQ(store().get(GameData::kDataKey), stored);  // the old record, whole
    EXPECT_EQ(data.getDiamond(), 5000);

    store().setFull(false);
    EXPECT_TRUE(data.saveData());
    EXPECT_FALSE(data.hasUnsavedChanges());
    EXPECT_EQ(data.saveProblem(), StoreProblem::None);
    KeyValueStore::resetSharedInMemory();
    data.reset();
    KeyValueStore::openShared(dir.string());
    data.initData();
    EXPECT_EQ(data.getDiamond(), 5000);
}
