/*
 * Carries the interface language between the program settings and a combo box. The free functions
 * read the stored choice, write it, and fall back on the system's language when nothing is stored.
 * The widget reads the choice once, when it is built, and from then on writes a new one each time
 * the current item changes.
 */
#include "window/language_setting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "window/program_settings.h"

namespace kellerix::ui {

std::optional<plots::InterfaceLanguage> storedInterfaceLanguage() { return ProgramSettings::interfaceLanguage(); }

void storeInterfaceLanguage(std::optional<plots::InterfaceLanguage> language)
{
    ProgramSettings::setInterfaceLanguage(language);
}

plots::InterfaceLanguage startupInterfaceLanguage()
{
    return storedInterfaceLanguage().value_or(plots::systemInterfaceLanguage());
}

}  // namespace kellerix::ui

using kellerix::plots::InterfaceLanguage;

LanguageChooser::LanguageChooser(QWidget* parent) : QWidget(parent)
{
    Choice = new QComboBox;
    Choice->setObjectName(QStringLiteral("LanguageBox"));
    // The item's data: the language's code, empty for the system's.
    Choice->addItem(tr("Как в системе"), QString());
    Choice->addItem(QStringLiteral("Русский"), kellerix::plots::interfaceLanguageCode(InterfaceLanguage::Russian));
    Choice->addItem(QStringLiteral("English"), kellerix::plots::interfaceLanguageCode(InterfaceLanguage::English));
    const std::optional<InterfaceLanguage> stored = kellerix::ui::storedInterfaceLanguage();
    // The index is set before the signal is connected below, so showing the stored choice does not
    // write it back. With nothing stored, index 0 is the system's item.
    Choice->setCurrentIndex(stored ? Choice->findData(kellerix::plots::interfaceLanguageCode(*stored)) : 0);

    auto* label = new QLabel(tr("&Язык интерфейса:"));
    // The buddy makes the label's mnemonic, Alt+Я, move the focus to the box.
    label->setBuddy(Choice);
    Choice->setAccessibleName(tr("Язык интерфейса"));
    auto* note = new QLabel(tr("Язык сменится при следующем запуске программы."));
    note->setObjectName(QStringLiteral("LanguageNote"));
    note->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(label);
    row->addWidget(Choice);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(note);

    // What is stored comes from the item's data, not its text, so translating the first item
    // cannot change the setting.
    connect(Choice, &QComboBox::currentIndexChanged, this, [this] {
        kellerix::ui::storeInterfaceLanguage(
            kellerix::plots::interfaceLanguageFromCode(Choice->currentData().toString()));
    });
}
