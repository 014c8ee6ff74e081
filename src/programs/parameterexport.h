#pragma once

#include <QByteArray>
#include <QString>

struct ProgramImage;

// The current program as a tab-separated table, one parameter a line, for the
// operator to read, print or open in a spreadsheet. Nothing ever reads such a
// file back. The text is UTF-8 without a byte-order mark, every line ends in
// CR LF and numbers use a point whatever the locale.
class ParameterExport
{
public:
    // Filter of the save dialog: "*.txt" and "*.xls", both the same text.
    static QString fileFilter(bool chinese);

    // The exact bytes of the file for image.
    static QByteArray text(const ProgramImage& image);

    // The name the text is written under: path, with the suffix of
    // selectedFilter added when it has none.
    static QString filePath(const QString& path, const QString& selectedFilter);

    // The suffix a file-dialog filter such as "Effect Excel File(*.xls)" names,
    // without the dot; "txt" when it names none.
    static QString suffixOfFilter(const QString& selectedFilter);
};
