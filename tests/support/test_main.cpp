#include "support/own_config_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::OwnConfigHome());
    return RUN_ALL_TESTS();
}
