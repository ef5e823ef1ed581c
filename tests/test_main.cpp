// Test entry point: a Qt application object for the suites, offscreen unless a display is chosen,
// so that test discovery can run the binary at build time on a machine without a display.
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef VARN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
