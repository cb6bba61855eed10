#include "pages/about_page.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "window/language_setting.h"

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit clicked(); return;
    default: QLabel::keyPressEvent(event);
    }
}

AboutPage::AboutPage(const QString& version, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Kellerix"));
    name->setObjectName(QStringLiteral("ProgramNameLabel"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    name->setFont(bold);
    auto* versionLine = new QLabel(tr("Версия %1").arg(version));
    versionLine->setObjectName(QStringLiteral("VersionLabel"));
    auto* about = new QLabel(tr("Расчет теплопотерь подземной части здания в промерзающий грунт"));
    auto* link = new LinkLabel(tr("Страница программы"));
    link->setObjectName(QStringLiteral("Label23"));
    link->setToolTip(tr("Открыть страницу программы"));
    layout->addStretch(1);
    for (QLabel* label : {name, versionLine, about, static_cast<QLabel*>(link)}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // The link takes clicks on its text only.
    layout->setAlignment(link, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(new LanguageChooser);
    layout->addStretch(2);
    connect(link, &LinkLabel::clicked, this, &AboutPage::linkClicked);
}
