#pragma once

#include "pagebase/channeldialog.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <memory>

class Ui_Dialogsec;

// Uploads the processor's boot logo: the operator opens an image, whose
// top-left 132 x 32 pixels become a one-bit bitmap, and "Change" sends it
// in nine chunks that the processor acknowledges one by one; once all nine
// are acknowledged the dialog says so. When the acknowledgements stop short
// of the nine, the upload fails after kAckSilenceTicks heartbeats without
// one, with a warning, and an acknowledgement that comes later reports
// nothing. The page host opens it while online and keeps it for the next
// opening, which starts afresh.
class Dialogsec : public ChannelDialog
{
    Q_OBJECT

public:
    static constexpr int kChunks = 9;
    static constexpr int kChunkSize = 64;
    // Three seconds of 50 ms heartbeats. A chunk's frame takes about 20 ms
    // at 38400 baud and the processor acknowledges it within the engine's
    // 200 ms reply wait, so acknowledgements follow one another within a
    // quarter of a second even when one chunk goes unanswered; three seconds
    // of silence leave room for a keep-alive queued ahead of the chunks and
    // a busy PC, and mean that the upload cannot complete any more.
    static constexpr int kAckSilenceTicks = 60;

    explicit Dialogsec(QWidget* parent = nullptr);
    ~Dialogsec() override;

    // The bytes "Change" sends: the bitmap, then zeros up to nine chunks.
    const QByteArray& logo() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;
    // Counts the heartbeats since the last acknowledgement.
    void tick() override;

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_btnfileopen_clicked();
    void on_btnOkk_clicked();
    void on_btnCancell_clicked() { reject(); }

private:
    void startOver();
    void cannotRead(const QString& path, const QString& reason);
    void uploadStalled();

    std::unique_ptr<Ui_Dialogsec> m_ui;
    QByteArray m_logo;
    // Acknowledged chunk indexes; 9 is recorded but never sent.
    std::array<bool, kChunks + 1> m_acknowledged{};
    bool m_uploadWaits = false;
    // Heartbeats left before a waiting upload fails.
    int m_ticksToFailure = 0;
    bool m_sending = false;
};
