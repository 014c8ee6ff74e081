#include "setup/codetable.h"

#include "common/rawbytefile.h"
#include "common/userprompts.h"
#include "device/idevice.h"
#include "device/velmora.h"

#include <QCoreApplication>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace {

constexpr quint8 kArrivedMark = 100;
constexpr BilingualText kDataWrong{"Data is wrong.", "数据出错."};

QString tr(const char* text)
{
    return QCoreApplication::translate("FormSystemSetup", text);
}

} // namespace

CodeTable::CodeTable(QWidget* page, const CodeTableKind& kind, QList<QSpinBox*> boxes, QByteArray defaults)
    : m_page(page)
    , m_kind(kind)
    , m_boxes(std::move(boxes))
    , m_bytes(std::move(defaults))
{
    Q_ASSERT(m_bytes.size() == m_kind.size && m_boxes.size() <= m_kind.size);
}

void CodeTable::overwrite(const QByteArray& bytes)
{
    const int n = std::min(bytes.size(), m_bytes.size());
    std::copy_n(bytes.constData(), n, m_bytes.data());
}

void CodeTable::show()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i])
            m_boxes[i]->setValue(quint8(m_bytes.at(i)));
    }
}

void CodeTable::collect()
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i])
            m_bytes[i] = char(m_boxes[i]->value());
    }
    applyForcedByte();
}

void CodeTable::applyForcedByte()
{
    if (m_kind.forcedByte >= 0)
        m_bytes[m_kind.forcedByte] = char(m_kind.forcedValue);
}

bool CodeTable::check()
{
    const QString lines = repeatedCodes();
    if (lines.isEmpty())
        return true;
    const bool chinese = device().isChinese();
    userPrompts().warning(m_page, m_kind.warningTitle.in(chinese), kDataWrong.in(chinese) + lines);
    return false;
}

QString CodeTable::repeatedCodes() const
{
    std::array<int, 256> uses{};
    for (const CodeName& name : m_kind.names)
        ++uses[quint8(m_bytes.at(name.byte))];

    QString lines;
    for (int code = 0; code < int(uses.size()); ++code) {
        if (uses[code] < 2)
            continue;
        lines += QLatin1String("\n\r") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper()
            + QLatin1Char(':') + namesOf(quint8(code));
    }
    return lines;
}

QString CodeTable::namesOf(quint8 code) const
{
    const bool chinese = device().isChinese();
    QString names;
    for (const CodeName& name : m_kind.names) {
        if (quint8(m_bytes.at(name.byte)) == code)
            names += name.name.in(chinese);
    }
    return names;
}

void CodeTable::download()
{
    collect();
    if (!check())
        return;
    (device().*m_kind.download)(reinterpret_cast<const uchar*>(m_bytes.constData()));
}

void CodeTable::requestRead()
{
    (device().*m_kind.request)();
}

void CodeTable::reload()
{
    g_pTop->m_replyMark = kArrivedMark;
    QByteArray fetched(m_kind.size, '\0');
    (device().*m_kind.fetch)(reinterpret_cast<uchar*>(fetched.data()));
    m_bytes = fetched;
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
    return RawByteFile::write(m_page, RawByteFile::withSuffix(path, QString::fromLatin1(m_kind.fileSuffix)),
                              m_bytes);
}

bool CodeTable::openFile()
{
    const QString path = userPrompts().openFileName(m_page, QString(), filter()).path;
    if (path.isEmpty())
        return false;
    const auto read
        = RawByteFile::read(m_page, path, {m_kind.size}, {tr("Read File"), tr("file size is error")});
    if (!read)
        return false;
    m_bytes = *read;
    show();
    return true;
}

QString CodeTable::filter() const
{
    return tr(m_kind.fileFilter);
}
