/*
 * Drives the logo upload dialog: an opened image becomes a bitmap at the front of a zeroed buffer
 * of nine 64-byte chunks, Change queues every chunk, and acknowledgement refreshes and heartbeat
 * ticks end the wait. onRefresh, tick and uploadStalled share m_uploadWaits and m_ticksToFailure.
 * Each acknowledgement refills the countdown, and whichever comes first, the ninth acknowledgement
 * or the exhausted countdown, clears the wait, so only one of success or failure is reported.
 * startOver resets everything on each non-spontaneous show.
 */
#include "setup/dialogsec.h"

#include "common/bilingualtext.h"
#include "common/userprompts.h"
#include "common/waitms.h"
#include "device/linkstates.h"
#include "device/velmora.h"
#include "setup/logobitmap.h"

#include "ui_dialogsec.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int kSettleMs = 50;
constexpr BilingualText kImageFilter{"single program File (*.bmp *.jpg *.png *.JPEG)",
                                     "打开图形文件 (*.bmp *.jpg *.png *.JPEG)"};

constexpr BilingualText kUploadFailed{"The logo upload failed: the unit stopped answering.",
                                      "LOGO上传失败：机器停止应答。"};

// Texts are chosen where they are shown: nothing to relabel on a tick.
constexpr quint8 kNoTexts = 0;

} // namespace

Dialogsec::Dialogsec(QWidget* parent)
    : ChannelDialog(parent, kNoTexts)
    , m_ui(std::make_unique<Ui_Dialogsec>())
{
    m_ui->setupUi(this);
    startOver();
    attachToDevice();
}

Dialogsec::~Dialogsec() = default;

// Each opening starts as a new dialog would: no image, nothing to send,
// no upload waiting.
void Dialogsec::showEvent(QShowEvent* event)
{
    // Spontaneous shows, such as a restore by the window system, keep the chosen image and a
    // running upload.
    if (!event->spontaneous())
        startOver();
    QDialog::showEvent(event);
}

void Dialogsec::startOver()
{
    // Nine chunks of 64 bytes make 576 zero bytes, which an image's bitmap overwrites from the
    // start.
    m_logo = QByteArray(kChunks * kChunkSize, '\0');
    m_acknowledged.fill(false);
    m_uploadWaits = false;
    m_ticksToFailure = 0;
    m_ui->label_6->clear();
    m_ui->btnOkk->setEnabled(false);
}

void Dialogsec::on_btnfileopen_clicked()
{
    const QString path
        = userPrompts().openFileName(this, QString(), kImageFilter.in(device().isChinese())).path;
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cannotRead(path, file.errorString());
        return;
    }
    QImageReader reader(&file);
    // The content, not the suffix, picks the decoder, so a PNG named .jpg still opens.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        cannotRead(path, reader.errorString());
        return;
    }
    const QByteArray bitmap = LogoBitmap::fromImage(image);
    std::copy(bitmap.begin(), bitmap.end(), m_logo.begin());
    m_ui->label_6->setPixmap(QPixmap::fromImage(image));
    m_ui->btnOkk->setEnabled(true);
}

// The nine chunks go into the protocol engine's queue at once; the
// acknowledgements come back as refreshes, also while this slot waits.
void Dialogsec::on_btnOkk_clicked()
{
    // waitMs lets events run, so a second click could otherwise start another upload while this
    // one sends.
    if (m_sending)
        return;
    const QScopedValueRollback<bool> sending(m_sending, true);
    m_acknowledged.fill(false);
    const BusyGuard busy(device());
    waitMs(kSettleMs);
    m_uploadWaits = true;
    // kAckSilenceTicks heartbeats from now, unless an acknowledgement refills the count.
    m_ticksToFailure = kAckSilenceTicks;
    for (int chunk = 0; chunk < kChunks; ++chunk)
        device().sendLogoChunk(uchar(chunk),
                               reinterpret_cast<const uchar*>(m_logo.constData()) + chunk * kChunkSize);
    waitMs(kSettleMs);
}

void Dialogsec::cannotRead(const QString& path, const QString& reason)
{
    userPrompts().warning(this, tr("Read File"), tr("Cannot read file %1: %2.").arg(path, reason));
}

void Dialogsec::onRefresh(int code, int a, int)
{
    // Index 9 fits the array but lies outside the nine chunks checked below.
    if (code != RC_LOGO_ACK || !m_uploadWaits || a < 0 || a >= int(m_acknowledged.size()))
        return;
    m_acknowledged[a] = true;
    m_ticksToFailure = kAckSilenceTicks;
    if (!std::all_of(m_acknowledged.begin(), m_acknowledged.begin() + kChunks,
                     [](bool acked) { return acked; }))
        return;
    m_acknowledged.fill(false);
    m_uploadWaits = false;
    userPrompts().information(this, QStringLiteral("LOGO"),
                              QStringLiteral("This operation is success.") + QString(10, QLatin1Char(' ')));
}

void Dialogsec::tick()
{
    // Pre-decrement: with 60 heartbeats left, the 60th silent tick fails the upload.
    if (m_uploadWaits && --m_ticksToFailure <= 0)
        uploadStalled();
}

// The wait ends before the warning, whose modal loop goes on ticking.
void Dialogsec::uploadStalled()
{
    // Clearing the flag first keeps tick from calling this again on every heartbeat while the
    // warning is open.
    m_uploadWaits = false;
    m_acknowledged.fill(false);
    userPrompts().warning(this, QStringLiteral("LOGO"), kUploadFailed.in(device().isChinese()));
}
