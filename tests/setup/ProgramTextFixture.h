#pragma once
// Loads the real program-text catalogue, which the build puts beside the tests.

#include <gtest/gtest.h>

#include "setup/ProgramText.h"

namespace tarnwell::test {

class ProgramTextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ProgramTextLoad load = LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat");
        ASSERT_TRUE(load.ok) << load.message;
    }
};

}  // namespace tarnwell::test
