// The page "Параметры": the number of underground levels, the level table
// with the levels' heights and monthly room temperatures (the depth of the
// building corner follows the heights as they are typed; the button
// "Сохранить" derives it on demand and names a height that is no number),
// and the soil table.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "window/input_problem_place.h"
#include "pages/level_rows.h"
#include "window/page_host.h"
#include "window/parameter_document.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class LevelsSoilPage : public QWidget, public FieldLocator {
    Q_OBJECT
public:
    LevelsSoilPage(ParameterDocument& document, PageHost& host, QWidget* parent = nullptr);

    // Shows the document's record (also whenever it is replaced; an edit
    // shows only what changed).
    void showParameters();
    void setInputsEnabled(bool enabled);
    // Writes the header row of the level table and the names of the soil
    // table's rows (the start-up does, after its load).
    void writeTableTitles();
    // Sizes the level table to `count` rows; rows cut off come back with
    // their texts when the count rises again.
    void setLevelRowCount(int count);
    // Whether `widget` is the soil table or one of its cell editors.
    bool holdsSoilTable(const QWidget* widget) const;
    // The level count, a level's cell and a soil value; any other text of
    // the record that no other page holds is placed at the level count.
    std::optional<FieldPlace> locate(const kellerix::InputField& field) const override;

    // Commands, named after their controls.
    void TempInsideNumberEditChange();
    void SaveTempLevelsButtonClick();
    void SoilLayerParsGridExit();

private:
    void buildLevelTable(class QVBoxLayout* layout);
    void buildSoilTable(class QVBoxLayout* layout);
    // The level table as the record has it; the columns are fitted again
    // when `fit` (a new record, another number of rows).
    void showLevelTable(bool fit);
    // Only the controls whose texts differ from the record's.
    void showEdits();
    void fitLevelColumns();
    void levelCellChanged(int row, int column);
    void soilCellChanged(int row, int column);
    // The building's depth as the sum of the level heights, whenever a
    // height or the count is typed.
    void followHouseDepth();

    ParameterDocument& Document;
    PageHost& Host;
    bool Filling = false;  // the controls are being filled from the record
    LevelRows RemovedLevelRows;

    QLineEdit* TempInsideNumberEdit = nullptr;
    QPushButton* SaveTempLevelsButton = nullptr;
    QTableWidget* TempInsideGrid = nullptr;
    QTableWidget* SoilLayerParsGrid = nullptr;
};
