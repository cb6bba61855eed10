// The page "Параметры": the number of underground levels, the level table
// with the levels' heights and monthly room temperatures, the button that
// derives the depth of the building corner from the heights, and the soil
// table.
#pragma once

#include <QString>
#include <QWidget>

#include "level_rows.h"
#include "page_host.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class LevelsSoilPage : public QWidget {
    Q_OBJECT
public:
    explicit LevelsSoilPage(PageHost& host, QWidget* parent = nullptr);

    void showParameters();
    void setInputsEnabled(bool enabled);
    // Writes the header row of the level table and the names of the soil
    // table's rows (the start-up does, after its load).
    void writeTableTitles();
    // Sizes the level table to `count` rows; rows cut off come back with
    // their texts when the count rises again.
    void setLevelRowCount(int count);
    // Forgets the rows that lowering the count removed (a file was loaded).
    void forgetRemovedRows() { RemovedLevelRows.clear(); }
    // Whether `widget` is the soil table or one of its cell editors.
    bool holdsSoilTable(const QWidget* widget) const;

    // Commands, named after their controls.
    void TempInsideNumberEditChange();
    void SaveTempLevelsButtonClick();
    void SoilLayerParsGridExit();

    QTableWidget* levelTable() const { return TempInsideGrid; }
    QTableWidget* soilTable() const { return SoilLayerParsGrid; }
    QLineEdit* levelCountEdit() const { return TempInsideNumberEdit; }

signals:
    // The depth of the building corner derived from the level heights.
    void houseDepthDerived(const QString& text);

private:
    void buildLevelTable(class QVBoxLayout* layout);
    void buildSoilTable(class QVBoxLayout* layout);
    void showLevelTable();
    void fitLevelColumns();
    void levelCellChanged(int row, int column);
    void soilCellChanged(int row, int column);

    PageHost& Host;
    bool Filling = false;  // the controls are being filled from the record
    LevelRows RemovedLevelRows;

    QLineEdit* TempInsideNumberEdit = nullptr;
    QPushButton* SaveTempLevelsButton = nullptr;
    QTableWidget* TempInsideGrid = nullptr;
    QTableWidget* SoilLayerParsGrid = nullptr;
};
