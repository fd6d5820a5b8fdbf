/*
 * Checks which program text CopyErrorText gives for a failed copy, from the error of opening the
 * source file again. The first test makes OpenFile fail in turn with each error through a fault
 * scope. The second causes a real refusal by reading a 0600 file without privileges.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/FileCopy.h"
#include "setup/ProgramText.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

class CopyErrorTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        // An empty text would let two missing texts compare equal.
        for (const int id : {172, 346, 347}) ASSERT_NE(GetText(id), "") << id;
        file = tree.WriteFile("file", "x");
    }
    test::TempTree tree;
    std::string file;
};

TEST_F(CopyErrorTextTest, ExplainsByWhyTheFileCannotBeOpened) {
    const struct {
        int error;
        int text;
    } cases[] = {
        {EACCES, 347}, {EPERM, 347},       {ETXTBSY, 346},
        {EBUSY, 346},  {EWOULDBLOCK, 346},  // a lease held by another program
        {EIO, 172},    {ENOENT, 172},
    };
    for (const auto& c : cases) {
        test::FileFaultScope fault(test::FailCall(FileCall::OpenFile, c.error));
        EXPECT_EQ(CopyErrorText(file), GetText(c.text)) << c.error;
    }
    // The fault scope has ended, so the file opens.
    EXPECT_EQ(CopyErrorText(file), GetText(172));  // it opens: the copy failed elsewhere
    EXPECT_EQ(CopyErrorText(tree.Path("missing")), GetText(172));
}

TEST_F(CopyErrorTextTest, AFileOthersCannotReadIsAccessRefused) {
    // Lets the unprivileged run reach the file, so only its own mode refuses it.
    test::OpenToOthers(tree.Root());
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(test::RunUnprivileged([&] { return CopyErrorText(file); }), GetText(347));
}

}  // namespace
}  // namespace tarnwell
