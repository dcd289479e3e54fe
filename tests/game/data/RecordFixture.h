#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "game/data/GameData.h"

namespace testing_support {

// A fresh in-memory store and an unloaded record for each test, and the keys the record's
// unreadable texts were copied aside under.
class RecordFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::KeyValueStore::resetSharedInMemory();
        data.reset();
    }
    void TearDown() override {
        data.reset();
        engine::KeyValueStore::resetSharedInMemory();
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    std::vector<std::string> backupKeys() {
        std::vector<std::string> out;
        for (const auto& k : store().keys())
            if (k.rfind(game::GameData::kBackupPrefix, 0) == 0) out.push_back(k);
        return out;
    }

    game::GameData& data = game::GameData::getInstance();
};

}  // namespace testing_support
