/*
 * Checks the size and number formatters against fixed cases, with the decimal and group symbols
 * pinned to "." and "," by the fixture and restored afterwards. Two ExpectAll overloads run a
 * table through a formatter, passing the option either as the capitalized flag or as a decimal
 * count. The formatter's pointer type picks the overload. Further tests cover injected symbols,
 * the locale fallback under a scoped LC_ALL, free-space text through a fixed disk query, and two
 * small text helpers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "report/NumberFormat.h"
#include "report/SizeFormat.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

// Every test formats with "." and "," unless it says otherwise.
class SizeFormat : public ::testing::Test {
  protected:
    void SetUp() override { SetNumberSymbols({".", ","}); }
    void TearDown() override { SetNumberSymbols(saved_); }

  private:
    // Initialised when the fixture is built, before SetUp replaces the symbols, so TearDown puts
    // back whatever was in force.
    NumberSymbols saved_ = CurrentNumberSymbols();
};

struct FormatCase {
    double size;
    int option;  // `capitalized` (0/1) or `decimals`
    std::string text;
};

void ExpectAll(std::string (*format)(double, bool), std::initializer_list<FormatCase> cases) {
    // The option becomes the bool argument here, so any nonzero value capitalises "Bytes".
    for (const auto& c : cases) EXPECT_EQ(format(c.size, c.option != 0), c.text) << c.size;
}

void ExpectAll(std::string (*format)(double, int), std::initializer_list<FormatCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.size, c.option), c.text) << c.size << " with " << c.option;
    }
}

TEST_F(SizeFormat, FormatBytes) {
    // Negative sizes give an empty string, and 2^53 still prints exactly with every group.
    ExpectAll(FormatBytes, {{0, 0, "0 bytes"},
                            {0, 1, "0 Bytes"},
                            {-1, 1, ""},
                            {1, 0, "1 bytes"},
                            {999, 0, "999 bytes"},
                            {1000, 0, "1,000 bytes"},
                            {1234567, 0, "1,234,567 bytes"},
                            {9007199254740992.0, 0, "9,007,199,254,740,992 bytes"}});
}

TEST_F(SizeFormat, FormatBytesAndMB) {
    // The MB part appears only above 1048576 bytes, so exactly one MB shows bytes alone.
    // 233222222222 / 1048576 gives 222,418.04.
    ExpectAll(FormatBytesAndMB, {{-5, 0, ""},
                                 {0, 0, "0 bytes"},
                                 {1048576, 0, "1,048,576 bytes"},
                                 {1048577, 0, "1,048,577 bytes (1.00 MB)"},
                                 {1048577, 1, "1,048,577 Bytes (1.00 MB)"},
                                 {233222222222, 0, "233,222,222,222 bytes (222,418.04 MB)"}});
}

TEST_F(SizeFormat, FormatSizeShort) {
    // Bytes below 1024 show without grouping. 2560 is 2.5 KB and rounds to 3. 1048575 rounds to
    // 1,024.00 KB rather than moving up a unit. This formatter stops at MB, so 5368709120 shows as
    // 5,120 MB.
    ExpectAll(FormatSizeShort, {{-1, 0, ""},
                                {0, 2, "0 bytes"},
                                {512, 0, "512 bytes"},
                                {1023, 1, "1023 bytes"},
                                {1024, 0, "1 KB"},
                                {1536, 1, "1.5 KB"},
                                {2560, 0, "3 KB"},  // halves round away from zero
                                {1048575, 2, "1,024.00 KB"},
                                {1048576, 2, "1.00 MB"},
                                {5368709120, 0, "5,120 MB"}});
}

TEST_F(SizeFormat, FormatSizeShortGB) {
    // Like FormatSizeShort but continuing to GB, so 5368709120 is 5 GB, while 1073741823 stays at
    // 1,024.00 MB.
    ExpectAll(FormatSizeShortGB, {{-1, 0, ""},
                                  {0, 1, "0 bytes"},
                                  {1023, 1, "1023 bytes"},
                                  {1536, 1, "1.5 KB"},
                                  {1048576, 1, "1.0 MB"},
                                  {1073741823, 2, "1,024.00 MB"},
                                  {1073741824, 2, "1.00 GB"},
                                  {5368709120, 0, "5 GB"}});
}

TEST_F(SizeFormat, FormatSize) {
    // Byte counts are grouped here, and larger units always show two decimals: 315968000 / 1048576
    // is 301.33 MB, and 5e12 / 1073741824 is 4,656.61 GB.
    ExpectAll(FormatSize, {{0, 0, "0 bytes"},
                           {0, 1, "0 Bytes"},
                           {1023, 1, "1,023 Bytes"},
                           {1024, 0, "1.00 KB"},
                           {1536, 0, "1.50 KB"},
                           {1048576, 0, "1.00 MB"},
                           {315968000, 0, "301.33 MB"},
                           {1073741824, 0, "1.00 GB"},
                           {5e12, 0, "4,656.61 GB"}});
}

TEST_F(SizeFormat, InjectedSymbolsAreUsedEverywhere) {
    SetNumberSymbols({",", "."});
    // With the symbols swapped, "," marks decimals and "." groups, in the MB figure as well as the
    // byte count.
    EXPECT_EQ(FormatBytesAndMB(233222222222, false), "233.222.222.222 bytes (222.418,04 MB)");
    EXPECT_EQ(FormatSizeShort(0.5, 0), "0,5 bytes");
    // A group symbol of several bytes is inserted whole.
    SetNumberSymbols({",", "\u202F"});  // a multi-byte narrow no-break space
    EXPECT_EQ(FormatBytes(1234567, false), "1\u202F234\u202F567 bytes");
}

TEST_F(SizeFormat, FormatNumber) {
    // Rounding goes half away from zero and may add a group, as 999.995 becomes 1,000. A result
    // that rounds to zero drops its minus sign, and a negative decimal count acts as zero.
    const struct {
        double value;
        int decimals;
        bool grouping;
        std::string text;
    } cases[] = {
        {0, 2, true, "0.00"},
        {0.004, 2, true, "0.00"},
        {0.005, 3, true, "0.005"},
        {999.995, 0, true, "1,000"},
        {-1234.5, 0, true, "-1,235"},
        {-0.001, 1, true, "0.0"},
        {1234567.891, 2, false, "1234567.89"},
        {12, -3, true, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.grouping), c.text) << c.value;
    }
}

class ScopedLocaleEnvironment {
  public:
    explicit ScopedLocaleEnvironment(const char* value) {
        // Saves LC_ALL, if it is set, so the destructor can restore it or unset it. The optional
        // tells an unset variable from an empty one.
        if (const char* old = std::getenv("LC_ALL")) previous_ = old;
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLocaleEnvironment() {
        if (previous_) {
            setenv("LC_ALL", previous_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

  private:
    std::optional<std::string> previous_;
};

TEST(NumberSymbolsFromLocale, FallBackWhereTheLocaleGivesNothing) {
    // Covers the plain C and POSIX locales and a name that matches no locale. Each must fall back
    // to "." and ",".
    for (const char* locale : {"C.UTF-8", "POSIX", "xx_NOWHERE.UTF-8"}) {
        ScopedLocaleEnvironment environment(locale);
        const NumberSymbols symbols = LocaleNumberSymbols();
        EXPECT_EQ(symbols.decimal, ".") << locale;
        EXPECT_EQ(symbols.group, ",") << locale;
    }
}

class FixedDisk : public DiskSpaceQuery {
  public:
    explicit FixedDisk(int status) : status_(status) {}
    int GetDiskFreeSpace(const std::string& path, double& freeBytes, double& totalBytes) override {
        askedFor = path;
        // A zero status fills in fixed figures. Any other status is returned with the outputs
        // untouched.
        if (status_ == 0) {
            freeBytes = 5000000000.0;
            totalBytes = 8000000000.0;
        }
        return status_;
    }
    std::string askedFor;

  private:
    int status_;
};

TEST_F(SizeFormat, FreeSpaceText) {
    FixedDisk disk(0);
    // 5000000000 bytes over 1073741824 is about 4.657, shown as 4.66 GB. The path is passed on
    // unchanged.
    EXPECT_EQ(FreeSpaceText("/media/usb/", disk), "4.66 GB");
    EXPECT_EQ(disk.askedFor, "/media/usb/");
    FixedDisk failing(-1);
    EXPECT_EQ(FreeSpaceText("/media/usb/", failing), "");

    test::TempTree tree;
    // Without a query object, the real file system is asked: a temporary folder yields some text,
    // and an empty path yields none.
    EXPECT_NE(FreeSpaceText(tree.Root()), "");
    EXPECT_EQ(FreeSpaceText(""), "");
}

TEST(Counting, Plural) {
    // Only exactly one takes no "s"; zero and negatives do.
    EXPECT_EQ(Plural(0), "s");
    EXPECT_EQ(Plural(1), "");
    EXPECT_EQ(Plural(2), "s");
    EXPECT_EQ(Plural(-1), "s");
}

TEST(Counting, TrimControlTail) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"abc\r\n ", "abc"}, {"   ", ""},      {"", ""},
        {"a\tb\t", "a\tb"},  {"été\n", "été"}, {"x\x01\x1F", "x"},
    };
    // Taken by value so each copy can be trimmed in place. Trailing blanks, tabs, line ends and
    // other control characters go, while inner tabs and the accented é stay.
    for (auto c : cases) {
        TrimControlTail(c.text);
        EXPECT_EQ(c.text, c.trimmed);
    }
}

}  // namespace
}  // namespace tarnwell
