/*
 * Checks the menu's warning that progress can't be saved, against real store files in a temporary
 * folder. A test may first call earlierRun() to leave a saved record behind, then calls start()
 * with a function that opens the store in the state it wants, and only then is the scene built.
 * Tapping the speed card buys something and so causes a save, and after the next frame the warning
 * reflects how that save went. The store and the game data are shared by the whole process, so
 * they are reset between runs and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "FrontEndFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/data/TextCfg.h"
#include "game/screens/UIManager.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoreProblem;
using game::Cover;
using game::TextCfg;

namespace {

// The whole scene, as the menu comes up, on a store the test opens first.
struct SaveWarning : testing_support::FrontEndFixture {
    fs::path dir;
    std::string path;
    const TextCfg& text = TextCfg::getInstance();

    // The base SetUp is not called: the scene must not load a record before the test has chosen
    // its store, so start() builds it instead. mkdtemp replaces the X's in place, which is why it
    // gets the string's own writable buffer.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "devour-warning-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / KeyValueStore::kFileName).string();
    }
    void TearDown() override {
        FrontEndFixture::TearDown();
        // The data and the shared store let go of the folder before it is deleted. The error_code
        // overload keeps a failed delete from throwing out of the teardown.
        data.reset();
        KeyValueStore::resetSharedInMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void start(const std::function<void()>& openStore) {
        openStore();
        // The order matters: the store is opened first and the old data dropped, so that building
        // the scene loads the record from this store and not from leftovers.
        data.reset();
        game::Tools::getInstance().setSeed(5);
        setDay(0);
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        refs = game::buildGameScene(scene);  // the menu loads the record
        // Marks today's sign-in as done, so that the sign-in panel doesn't open over the menu
        // while the scene settles.
        data.mData.mLastSignInTime = testing_support::kToday;
        settle();
    }
    // A record with 777 diamonds saved in the folder by an earlier run.
    void earlierRun() {
        KeyValueStore::openShared(dir.string());
        data.reset();
        data.initData();
        data.setDiamond(777);
        // Drops both the store and the data in memory, so the 777 can reach the next run only
        // through the file.
        KeyValueStore::resetSharedInMemory();
        data.reset();
    }
    bool warningShown() { return shown(cover().saveWarning); }
    std::string warning() { return cover().saveWarningText->text; }
    engine::GameObject* speedCard() { return find("Cover/Bottom/BtnSpeed"); }
};

}  // namespace

TEST_F(SaveWarning, StoreThatCannotBeWrittenShowsTheWarningWithTheRecordLoaded) {
    earlierRun();
    start([this] {
        KeyValueStore::installShared(KeyValueStore::openReadOnly(path, StoreProblem::ReadOnlyFile));
    });
    EXPECT_EQ(refs.uiMgr->diamondTexts.back()->text, "777");
    ASSERT_TRUE(warningShown());
    EXPECT_EQ(warning(), text.cover_saveWarning + text.cover_saveReadOnlyFile);
    // Buying still works for the run; the save behind it fails and the warning stays.
    ASSERT_TRUE(tap(*speedCard()));
    frame();
    // The card costs 10, so 777 becomes 767 in memory. The change stays marked as unsaved because
    // the store refuses the write.
    EXPECT_EQ(data.getDiamond(), 767);
    EXPECT_TRUE(data.hasUnsavedChanges());
    EXPECT_TRUE(warningShown());
}

TEST_F(SaveWarning, HiddenWhileSavesGoThroughShownWhileTheDiskIsFull) {
    earlierRun();
    start([this] { KeyValueStore::openShared(dir.string()); });
    EXPECT_FALSE(warningShown());
    ASSERT_TRUE(tap(*speedCard()));
    frame();
    EXPECT_FALSE(warningShown());

    KeyValueStore::shared().setFull(true);
    // Makes the record itself outgrow the space left, so the save caused by the next tap can't
    // fit.
    data.mData.mName = std::string(6000, 'n');  // more than the room left
    ASSERT_TRUE(tap(*speedCard()));
    frame();
    ASSERT_TRUE(warningShown());
    EXPECT_EQ(warning(), text.cover_saveWarning + text.cover_saveDiskFull);

    KeyValueStore::shared().setFull(false);
    // Lifting the limit alone writes nothing; it takes another purchase to save again, and that
    // success hides the warning.
    ASSERT_TRUE(tap(*speedCard()));
    frame();
    EXPECT_FALSE(warningShown());
}

TEST_F(SaveWarning, InMemoryStandInSaysProgressIsNotKept) {
    // No folder can be created beneath a regular file, whatever rights the user has, so this fails
    // for root as well.
    std::ofstream(dir / "plain-file") << "x";
    start([this] { KeyValueStore::openShared((dir / "plain-file" / "devour").string()); });
    ASSERT_TRUE(warningShown());
    EXPECT_EQ(warning(), text.cover_saveWarning + text.cover_saveNoFolder);

    // Every reason has a line of its own; none for None.
    EXPECT_EQ(Cover::saveWarningLine(text, StoreProblem::None), "");
    std::set<std::string> lines;
    for (StoreProblem p :
         {StoreProblem::NoFolder, StoreProblem::ReadOnlyFolder, StoreProblem::ReadOnlyFile,
          StoreProblem::DiskFull, StoreProblem::Busy, StoreProblem::CannotWrite}) {
        const std::string line = Cover::saveWarningLine(text, p);
        // rfind with position 0 is a starts-with test: the common opening comes first, and the
        // size check then asks for a reason after it.
        EXPECT_EQ(line.rfind(text.cover_saveWarning, 0), 0u) << line;
        EXPECT_GT(line.size(), text.cover_saveWarning.size()) << line;
        lines.insert(line);
    }
    // A set drops duplicates, so six entries mean that no two reasons share a line.
    EXPECT_EQ(lines.size(), 6u);
}
