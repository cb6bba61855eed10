// The interface language the user chose on the page "О программе": kept in
// the user's settings under "Language" ("ru" or "en"; absent: the system's
// language) and applied when the program starts next.
#pragma once

#include <QWidget>

#include <optional>

#include "plots/interface_language.h"

class QComboBox;

namespace kellerix::ui {

// The stored choice; nothing when the language is left to the system (or
// the stored text names no language the program has).
std::optional<plots::InterfaceLanguage> storedInterfaceLanguage();
// Stores the choice; nothing removes it, so the system decides again.
void storeInterfaceLanguage(std::optional<plots::InterfaceLanguage> language);
// The language the program starts in: the stored choice, else the
// system's.
plots::InterfaceLanguage startupInterfaceLanguage();

}  // namespace kellerix::ui

// "Язык интерфейса:" with the choice of the system's language, Russian or
// English, and a note that the choice takes effect at the next start. Each
// language is named in its own words, so a user who cannot read the current
// one still finds theirs.
class LanguageChooser : public QWidget {
    Q_OBJECT
public:
    explicit LanguageChooser(QWidget* parent = nullptr);

private:
    QComboBox* Choice = nullptr;
};
