#pragma once

#include "common/bilingualtext.h"

#include <QByteArray>
#include <QList>
#include <QString>

class IDEVICE;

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

// The panel's copy of one code table (the remote-control codes or the serial
// commands): its bytes, which the system setup page shows and edits, and
// which the all-data file saves and replaces. Codes that two keys or
// functions share are found here; warning about them is the caller's part.
class CodeTableRecord
{
public:
    CodeTableRecord(const CodeTableKind& kind, QByteArray defaults);

    const CodeTableKind& kind() const { return m_kind; }
    const QByteArray& bytes() const { return m_bytes; }
    // Replaces the first bytes of the table (at most its size); the rest
    // stays.
    void overwrite(const QByteArray& bytes);
    void setByte(int index, quint8 code) { m_bytes[index] = char(code); }
    // Sets the byte that every collect sets, if the table has one.
    void applyForcedByte();

    // One line per code that two checked bytes share, in ascending order,
    // each with the names of its keys; empty when there is none.
    QString repeatedCodes(bool chinese) const;
    // The names of the checked bytes that hold code, run together.
    QString namesOf(quint8 code, bool chinese) const;

private:
    const CodeTableKind& m_kind;
    QByteArray m_bytes;
};
