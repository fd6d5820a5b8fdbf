#include <gtest/gtest.h>

#include "setup/CommandLineRun.h"
#include "support/ScopedTimeZone.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(CommandLineAsksShutdown, AnyCaseAnywhere) {
    EXPECT_TRUE(CommandLineAsksShutdown("shutdown"));
    EXPECT_TRUE(CommandLineAsksShutdown("now ShutDown please"));
    EXPECT_TRUE(CommandLineAsksShutdown("--SHUTDOWN"));
    EXPECT_FALSE(CommandLineAsksShutdown("backup"));
    EXPECT_FALSE(CommandLineAsksShutdown("shut down"));
}

TEST(CommandLineReportFile, TargetTextThenTheLocalTimeWithDots) {
    test::ScopedTimeZone zone("EST5");  // local time is five hours behind
    const std::time_t now = test::UtcTime(2026, 3, 7, 9, 5, 59);
    EXPECT_EQ(CommandLineReportFile("/media/usb/backup/", now),
              "/media/usb/backup/_Backup report 2026-03-07 04.05.txt");
    EXPECT_EQ(CommandLineReportFile("", now), "_Backup report 2026-03-07 04.05.txt");
}

}  // namespace
}  // namespace tarnwell
