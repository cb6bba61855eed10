// The parameters part of the sweep dialog: the entries of the parameter
// file the variants are made from, by section with their values, and the
// entries chosen for variation with their values as typed, checked as
// they are typed the way the runner's --set reads them.
#pragma once

#include <QSplitter>
#include <QString>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace kellerix {
class ParameterSweep;
struct ParameterEntry;
}

class VaryParameters : public QSplitter {
    Q_OBJECT
public:
    VaryParameters(std::string baseBytes, char decimalSeparator, QWidget* parent = nullptr);

    // Adds the entry `key` (any letter case) to the varied ones with
    // `values` typed, or gives an entry already varied the focus; false
    // for a key the parameter file format does not know.
    bool addParameter(const QString& key, const QString& values = QString());
    // The field of the values of a varied entry; null for one not varied.
    QLineEdit* valuesEdit(const QString& key) const;

    // The varied entries as they stand: the sweep, or the first problem
    // (naming the entry and the value) with the field it is in (null when
    // it concerns them all).
    struct Check {
        std::shared_ptr<const kellerix::ParameterSweep> Sweep;
        QString Problem;
        QLineEdit* Field = nullptr;
    };
    Check check() const;

    // An entry of the parameter file by what it is, in the interface's
    // language ("Уровень 2: высота, м").
    static QString entryCaption(const kellerix::ParameterEntry& entry);
    // The value of `entry` from the file as the list shows it: a layer's
    // value without the noise of its float, a layer count with the number
    // of layers.
    static QString shownValue(const kellerix::ParameterEntry& entry, const QString& value, char decimalSeparator);

private:
    QWidget* buildParameterList(const std::string& baseBytes);
    QWidget* buildVariedPart();
    void addSelectedParameter();
    void removeSelectedParameter();
    // The count of variants, or the first problem, under the list.
    void updateCount();

    std::string BaseBytes;
    char Separator;
    QTreeWidget* ParameterTree = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QTableWidget* VariedTable = nullptr;
    QLabel* CountLabel = nullptr;
};
