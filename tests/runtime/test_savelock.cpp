/*
 * Checks that a lock on a save folder admits one holder at a time: a second acquire of the same
 * folder reports BUSY until the first holder releases it, and a folder that cannot be created
 * gives FAILED with a reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/SaveLock.h"
#include "support/TempDir.h"

namespace {

using Result = rt::SaveLock::Result;

TEST(SaveLock, OneHolderAtATimeAndFreeOnRelease) {
    testsupport::TempDir tmp;
    std::string dir = tmp / "fresh/save";  // made on the way
    rt::SaveLock first, second;
    std::string why;
    ASSERT_EQ(first.acquire(dir, &why), Result::HELD) << why;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(second.acquire(dir, &why), Result::BUSY);
    EXPECT_NE(why.find("in use"), std::string::npos) << why;
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir, &why), Result::HELD) << why;
    // Another folder is another lock.
    rt::SaveLock other;
    EXPECT_EQ(other.acquire(tmp / "other", &why), Result::HELD) << why;
}

TEST(SaveLock, AFolderThatCannotBeMadeFails) {
    testsupport::TempDir tmp;
    std::string file = tmp.write("plain-file", "x");
    rt::SaveLock lock;
    std::string why;
    // The parent of this path is a regular file, so no directory can be made below it.
    EXPECT_EQ(lock.acquire(file + "/save", &why), Result::FAILED);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(lock.held());
}

}  // namespace
