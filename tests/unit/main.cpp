// The unit tests' main: GoogleTest's, except that a filter that selects no test fails the run
// rather than passing it with nothing run.
#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter (--gtest_list_tests lists them)\n");
        return 1;
    }
    return status;
}
