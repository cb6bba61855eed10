// The spreadsheet program as the report reaches it: an application object
// with the four late-bound calls the report makes, and the factory that
// creates it ("Excel.Application").
#pragma once

#include "model/error.h"
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace kellerix {

// A failed call on the spreadsheet program, or one that cannot be
// created; the message is meant for the user.
class SpreadsheetError : public Error {
public:
    using Error::Error;
};

// The value of one cell: a text or a double-precision number.
using CellValue = std::variant<std::string, double>;

// The cells of one worksheet by (row, column), 1-based.
using WorkbookCells = std::map<std::pair<int, int>, CellValue>;

// The workbook collection that `workbooks` returns.
class SpreadsheetWorkbooks {
public:
    virtual ~SpreadsheetWorkbooks() = default;
    // A new, empty workbook; it becomes the active one.
    virtual void add() = 0;
};

// The application object. Every call may throw SpreadsheetError.
class SpreadsheetApplication {
public:
    virtual ~SpreadsheetApplication() = default;

    // Property put `visible`.
    virtual void visible(bool value) = 0;
    // The workbook collection; it lives as long as the application object.
    virtual SpreadsheetWorkbooks& workbooks() = 0;
    // Indexed property put `cells`: row and column are 1-based cell
    // indices of the active worksheet of the active workbook.
    virtual void cells(int row, int column, const CellValue& value) = 0;
    // A new worksheet named `name` after the last one of the active
    // workbook (Worksheets.Add, then its Name); it becomes the active sheet,
    // so the next `cells` calls write into it.
    virtual void addWorksheet(const std::string& name) = 0;

    // Lets go of the application object: the holder drops its reference
    // right after. What the spreadsheet program then does with what it
    // holds is its own affair.
    virtual void release() = 0;
};

// Creates the application object; throws SpreadsheetError when no
// spreadsheet program can be reached.
class SpreadsheetFactory {
public:
    virtual ~SpreadsheetFactory() = default;
    virtual std::unique_ptr<SpreadsheetApplication> createApplication() = 0;
};

}  // namespace kellerix
