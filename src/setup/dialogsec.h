#pragma once

#include "pages/channeldialog.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <memory>

class Ui_Dialogsec;

// Uploads the processor's boot logo: the operator opens an image, whose
// top-left 132 x 32 pixels become a one-bit bitmap, and "Change" sends it
// in nine chunks that the processor acknowledges one by one; once all nine
// are acknowledged the dialog says so. The page host opens it while online
// and keeps it for the next opening, which starts afresh.
class Dialogsec : public ChannelDialog
{
    Q_OBJECT

public:
    static constexpr int kChunks = 9;
    static constexpr int kChunkSize = 64;

    explicit Dialogsec(QWidget* parent = nullptr);
    ~Dialogsec() override;

    // The bytes "Change" sends: the bitmap, then zeros up to nine chunks.
    const QByteArray& logo() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;
    // Nothing to do on the heartbeat.
    void tick() override { }

protected slots:
    void onRefresh(int code, int a, int b) override;

private slots:
    void on_btnfileopen_clicked();
    void on_btnOkk_clicked();
    void on_btnCancell_clicked() { reject(); }

private:
    void startOver();
    void cannotRead(const QString& path, const QString& reason);

    std::unique_ptr<Ui_Dialogsec> m_ui;
    QByteArray m_logo;
    // Acknowledged chunk indexes; 9 is recorded but never sent.
    std::array<bool, kChunks + 1> m_acknowledged{};
    bool m_uploadWaits = false;
    bool m_sending = false;
};
