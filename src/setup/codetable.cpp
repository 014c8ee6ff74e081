/*
 * Moves one code table between the page's spin boxes, the CodeTableRecord it was given, and the
 * processor or a raw-byte file; the record's kind chooses sizes, texts and device calls. Edits
 * reach the record only through collect, which also reapplies the forced byte, and check must pass
 * before anything leaves the page. Data coming in goes through overwrite and then show.
 */
#include "setup/codetable.h"

#include "common/rawbytefile.h"
#include "common/userprompts.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/velmora.h"

#include <QCoreApplication>
#include <QSpinBox>

namespace {

constexpr BilingualText kDataWrong{"Data is wrong.", "数据出错."};

// Looks texts up under the FormSystemSetup context, so they share that page's translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("FormSystemSetup", text);
}

} // namespace

CodeTable::CodeTable(QWidget* page, CodeTableRecord& record, QList<QSpinBox*> boxes)
    : m_page(page)
    , m_record(record)
    , m_boxes(std::move(boxes))
{
    // More boxes than bytes would index past the record in show and collect.
    Q_ASSERT(m_boxes.size() <= kind().size);
}

void CodeTable::show()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i])
            m_boxes[i]->setValue(quint8(m_record.bytes().at(i)));
    }
}

void CodeTable::collect()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i])
            m_record.setByte(i, quint8(m_boxes[i]->value()));
    }
    // Applied after the boxes, so the forced byte wins over whatever its box holds.
    m_record.applyForcedByte();
}

bool CodeTable::check()
{
    const bool chinese = device().isChinese();
    const QString lines = m_record.repeatedCodes(chinese);
    if (lines.isEmpty())
        return true;
    userPrompts().warning(m_page, kind().warningTitle.in(chinese), kDataWrong.in(chinese) + lines);
    return false;
}

void CodeTable::download()
{
    collect();
    if (!check())
        return;
    (device().*kind().download)(reinterpret_cast<const uchar*>(m_record.bytes().constData()));
}

void CodeTable::requestRead()
{
    (device().*kind().request)();
}

void CodeTable::reload()
{
    g_pTop->m_replyMark = ReplyMark::kArrived;
    // Zero-filled to the table's size, so fetch has a buffer of that length to write into.
    QByteArray fetched(kind().size, '\0');
    (device().*kind().fetch)(reinterpret_cast<uchar*>(fetched.data()));
    m_record.overwrite(fetched);
    show();
}

bool CodeTable::saveFile()
{
    collect();
    if (!check())
        return false;
    const QString path = userPrompts().saveFileName(m_page, QString(), filter()).path;
    if (path.isEmpty())
        return false;
    // A name without the kind's suffix gets it before writing.
    return RawByteFile::write(m_page, RawByteFile::withSuffix(path, QString::fromLatin1(kind().fileSuffix)),
                              m_record.bytes());
}

bool CodeTable::openFile()
{
    const QString path = userPrompts().openFileName(m_page, QString(), filter()).path;
    if (path.isEmpty())
        return false;
    const auto read
        = RawByteFile::read(m_page, path, {kind().size}, {tr("Read File"), tr("file size is error")});
    if (!read)
        return false;
    m_record.overwrite(*read);
    show();
    return true;
}

QString CodeTable::filter() const
{
    return tr(kind().fileFilter);
}
