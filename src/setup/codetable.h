#pragma once

#include "common/bilingualtext.h"

#include <QByteArray>
#include <QList>
#include <QString>

class IDEVICE;
class QSpinBox;
class QWidget;

// The message name of one checked byte of a code table.
struct CodeName
{
    int byte;
    BilingualText name;
};

// What sets one code table of the processor apart from another: its size,
// which bytes must hold distinct codes and how they are named, its messages,
// its file kind and the device model operations that carry it.
struct CodeTableKind
{
    int size;
    // The checked bytes, in the order their names are listed in a message.
    QList<CodeName> names;
    BilingualText warningTitle;
    const char* fileFilter;
    const char* fileSuffix;
    // A byte without a box that every collect sets; -1 for none.
    int forcedByte;
    quint8 forcedValue;
    void (IDEVICE::*download)(const uchar*);
    void (IDEVICE::*request)();
    uchar* (IDEVICE::*fetch)(uchar*);
};

// A code table edited in hexadecimal boxes: the page's copy of the table,
// shown in and collected from its boxes, checked for codes that two keys or
// functions share, downloaded, read back from the processor and kept in a
// raw-byte file of exactly the table's size. The boxes and the copy agree
// only after a show or a collect.
class CodeTable
{
public:
    // boxes[i] shows byte i; a null entry, and every byte past the list,
    // has no box and is carried along unseen.
    CodeTable(QWidget* page, const CodeTableKind& kind, QList<QSpinBox*> boxes, QByteArray defaults);

    const QByteArray& bytes() const { return m_bytes; }
    // Replaces the first bytes of the table (at most its size); the rest
    // stays. The boxes change only with the next show().
    void overwrite(const QByteArray& bytes);

    void show();
    void collect();
    // Sets the byte that every collect sets, if the table has one.
    void applyForcedByte();
    // True when no two checked bytes share a code; otherwise warns with
    // repeatedCodes().
    bool check();
    // One line per code that two checked bytes share, in ascending order,
    // each with the names of its keys; empty when there is none.
    QString repeatedCodes() const;
    // The names of the checked bytes that hold code, run together.
    QString namesOf(quint8 code) const;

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

    QWidget* m_page;
    const CodeTableKind& m_kind;
    QList<QSpinBox*> m_boxes;
    QByteArray m_bytes;
};
