// The window shows the version the build was configured with, the same
// the runner's --version prints.
#include <QLabel>

#include "kellerix_version.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

TEST_F(WindowTest, CaptionAndAboutTabShowTheBuildsVersion)
{
    auto form = makeForm();
    const QString version = QStringLiteral(KELLERIX_VERSION);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Kellerix ver.") + version + QStringLiteral("[*]"));  // [*]: the unsaved mark
    EXPECT_EQ(control<QLabel>(*form, "VersionLabel")->text(), QString::fromUtf8("Версия ") + version);
}

}  // namespace
}  // namespace kellerix::test
