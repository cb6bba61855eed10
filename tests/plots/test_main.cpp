// Test main of the picture tests: one QGuiApplication (fonts need it), on
// the offscreen platform unless the environment names another one.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Test discovery runs this binary without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
