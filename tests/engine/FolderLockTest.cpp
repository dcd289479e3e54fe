// One copy of the game owns a data folder at a time; a killed owner never blocks the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoreProblem;

// A forked child owns the data folder while the parent opens the same folder, once with the child
// alive and once after SIGKILL. The pipe sets the order: the parent opens its store only after the
// child's byte arrives, and 'y' says the child got the folder.
TEST(FolderLock, ASecondCopyReadsButWritesNothingUntilTheFirstIsKilled) {
    std::string tmpl = (fs::temp_directory_path() / "devour-lock-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    {
        KeyValueStore& first = KeyValueStore::openShared(dir);
        ASSERT_TRUE(first.set("data", "first"));
        // Closed before the fork so that the child opens the folder itself instead of inheriting
        // an open store.
        KeyValueStore::closeShared();
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The first copy: holds the folder and waits.
        close(fds[0]);
        engine::setLogSink([](std::string_view) {});
        KeyValueStore& store = KeyValueStore::openShared(dir);
        const char ok = store.heldByAnotherCopy() ? 'n' : 'y';
        if (write(fds[1], &ok, 1) != 1) _exit(4);
        for (;;)
            pause();
    }
    // With this write end closed, a child that dies early makes the read below return 0 instead of
    // blocking forever.
    close(fds[1]);
    char ok = 0;
    ASSERT_EQ(read(fds[0], &ok, 1), 1);
    close(fds[0]);
    ASSERT_EQ(ok, 'y');

    {
        engine::LogCapture log;
        KeyValueStore& second = KeyValueStore::openShared(dir);
        EXPECT_TRUE(second.heldByAnotherCopy());
        EXPECT_EQ(second.problem(), StoreProblem::Busy);
        EXPECT_EQ(second.get("data"), "first") << "what is there can still be read";
        EXPECT_FALSE(second.set("data", "second"));
        EXPECT_TRUE(log.contains("another copy of the game is using the data folder"));
        KeyValueStore::closeShared();
    }

    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    // kill only sends the signal; waiting here makes sure the child has ended before the folder is
    // opened again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    KeyValueStore& next = KeyValueStore::openShared(dir);
    EXPECT_FALSE(next.heldByAnotherCopy()) << "the lock of a killed copy stayed";
    EXPECT_TRUE(next.keepsChanges());
    EXPECT_TRUE(next.set("data", "next"));
    KeyValueStore::resetSharedInMemory();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
