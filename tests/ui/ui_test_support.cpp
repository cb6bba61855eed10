#include "ui_test_support.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QTest>

namespace kellerix::test {

UrlCatcher::UrlCatcher()
{
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void WindowTest::SetUp()
{
    // Number texts of these tests are written with a decimal comma.
    previousLocale_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    work_ = std::make_unique<TempDir>();
    data_ = std::make_unique<TempDir>();
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(work_->path()));
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    settings.clear();
    setCounter(QStringLiteral("0"));
}

void WindowTest::TearDown()
{
    QLocale::setDefault(previousLocale_);
    QDir::setCurrent(previousFolder_);
    QSettings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix")).clear();
}

std::unique_ptr<TMainForm> WindowTest::makeForm(const QString& dataDirectory)
{
    return std::make_unique<TMainForm>(nullptr,
                                       dataDirectory.isEmpty() ? QString::fromStdString(data_->path()) : dataDirectory);
}

void WindowTest::setCounter(const QString& value)
{
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    if (value.isNull())
        settings.remove(QStringLiteral("Update/UpdateCheckCounter"));
    else
        settings.setValue(QStringLiteral("Update/UpdateCheckCounter"), value);
}

QString WindowTest::counter()
{
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    const QVariant v = settings.value(QStringLiteral("Update/UpdateCheckCounter"));
    return v.isValid() ? v.toString() : QString();
}

void FormTest::SetUp()
{
    WindowTest::SetUp();
    form_ = makeForm();
    if (!shown_) return;
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

void FormTest::start(const CalculationParameters& p)
{
    form_->setParameters(p);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
}

}  // namespace kellerix::test
