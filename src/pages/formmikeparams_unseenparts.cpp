/*
 * Lays out the inert parts of the microphone parameter form. A local helper gives the feedback
 * filter table narrow fixed columns, compact rows and a row number in its first column.
 * prepareUnseenParts applies that helper, sets the level type of one spin box and hides three
 * groups and the filter read button.
 */
#include "pages/formmikeparams_unseenparts.h"

#include "controls/multspinbox.h"

#include "ui_formmikeparams.h"

#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>
#include <iterator>

namespace {

// Pixel widths of the first four columns. The smallest, 20, also becomes the header's minimum
// section size, so the first column can be that narrow.
constexpr int kFilterColumnWidths[] = {20, 50, 35, 30};
constexpr int kFilterRowHeight = 16;

void prepareFilterTable(QTableWidget* table)
{
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    // The font's own minimum sections would be wider and taller.
    table->horizontalHeader()->setMinimumSectionSize(
        *std::min_element(std::begin(kFilterColumnWidths), std::end(kFilterColumnWidths)));
    table->verticalHeader()->setMinimumSectionSize(kFilterRowHeight);
    // Only these four columns get a width. Any further column keeps the table's default.
    for (int column = 0; column < int(std::size(kFilterColumnWidths)); ++column)
        table->setColumnWidth(column, kFilterColumnWidths[column]);
    // Only the filter numbers; the other columns stay empty.
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows are numbered from 1, so row 0 shows "1".
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setRowHeight(row, kFilterRowHeight);
    }
}

} // namespace

void prepareUnseenParts(Ui_FormMikeParams& ui)
{
    ui.spinbox_dis->setType(CMultSpinBox::LevelDbu);
    prepareFilterTable(ui.tablewidget_FBC);
    ui.groupBox_3->hide();
    ui.groupBox_2->hide();
    ui.groupBox_4->hide();
    ui.btnReadFBC->hide();
}
