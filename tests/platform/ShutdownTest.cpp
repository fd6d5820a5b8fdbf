/*
 * Checks the argument lists for requesting and cancelling a shutdown, and that
 * SystemShutdownRequester runs the given program with them. The script in the temporary tree
 * appends each argument in brackets, one line per call, and then exits with status 1. That way,
 * what arrived can be read back without shutting the machine down.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Shutdown.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(ShutdownArgumentsTest, PowerOffInAMinuteWithTheOptionalComment) {
    // The request powers off in one minute. When asked for, the comment text is one more argument.
    EXPECT_EQ(ShutdownArguments("shutdown", false),
              (std::vector<std::string>{"shutdown", "-P", "+1"}));
    EXPECT_EQ(ShutdownArguments("shutdown", true),
              (std::vector<std::string>{"shutdown", "-P", "+1",
                                        "Cancellation possible.\nSee comment below"}));
    EXPECT_EQ(AbortShutdownArguments("shutdown"), (std::vector<std::string>{"shutdown", "-c"}));
}

// A stand-in for the system's command that writes down its arguments; the
// real one is never run by a test.
class SystemShutdownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = tree.WriteFile("fake-shutdown",
                                 "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> \"" +
                                     tree.Path("arguments") + "\"\necho >> \"" +
                                     tree.Path("arguments") + "\"\nexit 1\n");
        chmod(program.c_str(), 0755);
    }
    test::TempTree tree;
    std::string program;
};

TEST_F(SystemShutdownTest, RunsTheCommandDirectlyWithEachArgumentWhole) {
    SystemShutdownRequester requester(program);
    // The stand-in fails; a started command counts as done all the same.
    EXPECT_TRUE(requester.RequestShutdown(true));
    EXPECT_TRUE(requester.RequestShutdown(false));
    EXPECT_TRUE(requester.AbortShutdown());
    // The bracketed comment shows that its line break arrives inside a single argument, with no
    // shell splitting it.
    EXPECT_EQ(tree.ReadFile("arguments"),
              "[-P][+1][Cancellation possible.\nSee comment below]\n[-P][+1]\n[-c]\n");
}

TEST_F(SystemShutdownTest, CommandThatCannotBeStartedIsAFailure) {
    // Neither a missing path nor a bare name that no program answers to can be started.
    for (const std::string& missing :
         {tree.Path("no-such-program"), std::string("tarnwell-no-such-shutdown-program")}) {
        SystemShutdownRequester requester(missing);
        EXPECT_FALSE(requester.RequestShutdown(true));
        EXPECT_FALSE(requester.AbortShutdown());
    }
    // Without its execute bit the script can no longer be started, which also counts as a failure.
    chmod(program.c_str(), 0644);
    EXPECT_FALSE(SystemShutdownRequester(program).RequestShutdown(false));
}

}  // namespace
}  // namespace tarnwell
