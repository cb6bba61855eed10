// Copying a block of a table as tab-separated text, which a spreadsheet
// takes as cells: the titles of the block's columns first, then rows by
// line breaks, cells by tabs, each cell's text as the table shows it.
#pragma once

#include <QModelIndexList>
#include <QString>

class QAbstractItemView;

namespace kellerix::ui {

// The cells of `cells` (all of one model) as tab-separated text: the
// rectangle from the top-left to the bottom-right cell of the list, row by
// row, a cell of the rectangle that is not in the list left empty; every
// row ends in '\n'. A tab or line break inside a text becomes a space.
// Empty for an empty list. With `headerRow`, the first line holds the
// model's titles of the rectangle's columns.
QString tabSeparatedBlock(const QModelIndexList& cells, bool headerRow = false);

// Makes Ctrl+C (the platform's copy keys) on `view` put its selected block
// on the clipboard, under the titles of its columns when the view shows a
// header row, and adds "Копировать" to its context menu; Ctrl+A selects
// every cell as the views do.
void enableBlockCopy(QAbstractItemView* view);

}  // namespace kellerix::ui
