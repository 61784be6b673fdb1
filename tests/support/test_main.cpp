// The main of every test program: GoogleTest's, with the two verdicts it leaves to ctest.
// A run that selects no test fails: GoogleTest passes it, so a filter that a renamed test
// no longer matches would pass empty. A run whose every test was skipped ends with the
// status ctest counts as a skip (SKIP_RETURN_CODE, cmake/testing.cmake), the reasons
// last, so that ctest's summary lists what did not run here. A skip beside passing tests
// would hide inside a passing entry: that fails too, and such a case needs an entry of
// its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSkipped = 77;

// "<suite>.<test>: <message>" for each skipped test.
std::string skipReasons(const testing::UnitTest& run) {
    std::string reasons;
    for (int s = 0; s < run.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *run.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const testing::TestResult& result = *test.result();
            if (!result.Skipped()) continue;
            std::string message;
            for (int p = 0; p < result.total_part_count(); ++p) {
                if (result.GetTestPartResult(p).skipped()) message = result.GetTestPartResult(p).message();
            }
            reasons += std::string("Skipped: ") + suite.name() + "." + test.name() + ": " + message + "\n";
        }
    }
    return reasons;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status != 0 || GTEST_FLAG_GET(list_tests)) return status;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0) {
        std::printf("No test ran: the filter \"%s\" selects none of this program's tests\n",
                    GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    if (run.skipped_test_count() == 0) return 0;
    const std::string reasons = skipReasons(run);
    if (run.successful_test_count() > 0) {
        std::printf("%sA skip beside passing tests hides in a passing entry: give the case an entry of its own\n",
                    reasons.c_str());
        return 1;
    }
    std::printf("%s", reasons.c_str());
    return kSkipped;
}
