#pragma once

#include "device/codetablerecord.h"

#include <QList>

class QSpinBox;
class QWidget;

// A code table edited in hexadecimal boxes: the panel's record of the table,
// shown in and collected from the page's boxes, checked for codes that two
// keys or functions share, downloaded, read back from the processor and kept
// in a raw-byte file of exactly the table's size. The boxes and the record
// agree only after a show or a collect.
class CodeTable
{
public:
    // boxes[i] shows byte i; a null entry, and every byte past the list,
    // has no box and is carried along unseen.
    CodeTable(QWidget* page, CodeTableRecord& record, QList<QSpinBox*> boxes);

    CodeTableRecord& record() { return m_record; }

    void show();
    void collect();
    // True when no two checked bytes share a code; otherwise warns with
    // the repeated codes.
    bool check();

    // Collects, checks and, when the check passes, downloads.
    void download();
    void requestRead();
    // Takes the processor's table after its read reply and tells the
    // connect sequence that it arrived.
    void reload();
    // Collects, checks and, when the check passes, asks for a file and
    // writes the table. True when written.
    bool saveFile();
    // Asks for a file and reads the table from it; the table and the boxes
    // change only when the file has the table's size. True when read.
    bool openFile();

private:
    QString filter() const;
    const CodeTableKind& kind() const { return m_record.kind(); }

    QWidget* m_page;
    CodeTableRecord& m_record;
    QList<QSpinBox*> m_boxes;
};
