#!/usr/bin/python3
"""Lists the cells of an .xlsx file for the tests, one line per entry:

    sheet<TAB><name as UTF-8 hex>
    cell<TAB><row><TAB><column><TAB>s<TAB><text as UTF-8 hex>
    cell<TAB><row><TAB><column><TAB>n<TAB><number, shortest round-trip form>

Exits with 77 when openpyxl is not installed.
"""
import sys

try:
    import openpyxl
except ImportError:
    print("openpyxl missing", file=sys.stderr)
    sys.exit(77)


def main(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("sheet\t" + sheet.title.encode("utf-8").hex())
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if value is None:
                    continue
                if isinstance(value, str):
                    kind, text = "s", value.encode("utf-8").hex()
                elif isinstance(value, (int, float)) and not isinstance(value, bool):
                    kind, text = "n", repr(float(value))
                else:
                    kind, text = "o", repr(value).encode("utf-8").hex()
                print("cell\t%d\t%d\t%s\t%s" % (cell.row, cell.column, kind, text))


if __name__ == "__main__":
    main(sys.argv[1])
